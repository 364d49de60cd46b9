// A console whose platform and host are the test's: the game's reads are served from a list
// of lines, one line a read as the web page serves them, its output is kept whole, and each
// read and each event that the host is told is written down with its output position.
#pragma once

#include <string>
#include <vector>

namespace recording {

// What a session did: all it wrote, each read and host event as a line of text with the
// output position it came at, and the status it reported.
struct Record {
    struct Entry {
        long long at;
        std::string what;
    };
    std::string output;
    std::vector<Entry> entries;
    int status = -1;
};

// Plays a whole session through commandLoop: lines are the answers, each handed to one
// read with its line end; once they are used up, the input ends.
Record playSession(const std::vector<std::string>& lines);

}  // namespace recording
