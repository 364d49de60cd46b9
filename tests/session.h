// Runs whole sessions of the command loop in-process, through the same console as the
// program, with a file of the test's as standard input and another as standard output.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "coins.h"
#include "golden.h"

struct SessionResult {
    std::string out;
    int status;
};

namespace session {

// A temporary file's descriptor, made once and emptied for every session: files rather
// than pipes, since a pipe would stall a session that writes more than it holds, and made
// once so that the fuzzer's millions of sessions cost no file each.
inline int emptyFile(std::FILE*& file)
{
    if (!file && !(file = std::tmpfile()))
        throw std::runtime_error("no temporary file");
    const int fd = fileno(file);
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        throw std::runtime_error("cannot empty a temporary file");
    return fd;
}

// The whole content of the file of descriptor fd, from its start.
inline std::string contentOf(int fd)
{
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace session

// Plays a session through commandLoop with descriptor in as the whole console input, and
// returns all it wrote.
inline SessionResult runSessionOn(int in)
{
    static std::FILE* outFile = nullptr;
    const int out = session::emptyFile(outFile);

    const int status = commandLoop(in, out);
    return {session::contentOf(out), status};
}

namespace session {

// A descriptor whose whole content is input, from the start.
inline int inputFile(const std::string& input)
{
    static std::FILE* inFile = nullptr;
    const int in = emptyFile(inFile);
    if (pwrite(in, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write the input");
    return in;
}

}  // namespace session

// Plays input through commandLoop as the whole console input and returns all it wrote.
inline SessionResult runSession(const std::string& input)
{
    return runSessionOn(session::inputFile(input));
}

// Plays input through commandLoop into descriptor out, and returns its status.
inline int runSessionInto(const std::string& input, int out)
{
    return commandLoop(session::inputFile(input), out);
}
