// Runs whole sessions of the command loop in-process, through the same console as the
// program, with a file of the test's as standard input and another as standard output.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include "coins.h"

struct SessionResult {
    std::string out;
    int status;
};

// Plays input through commandLoop as the whole console input and returns all it wrote.
// Files rather than pipes: a pipe would stall a session that writes more than it holds.
inline SessionResult runSession(const std::string& input)
{
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    if (!in || !out)
        throw std::runtime_error("no temporary file");
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    std::rewind(in);
    const int status = commandLoop(fileno(in), fileno(out));
    std::string written;
    std::rewind(out);
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        written.append(buffer, got);
    std::fclose(in);
    std::fclose(out);
    return {written, status};
}
