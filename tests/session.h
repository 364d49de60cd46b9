// Runs whole sessions of the command loop in-process, with the console streams redirected
// and the setting as at the start of a run.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "coins.h"

// Runs commandLoop from the setting at start, reading in and writing out, and returns its
// exit status. The console streams are put back afterwards.
inline int runCommandLoop(std::streambuf& in, std::streambuf& out)
{
    setting::reset();
    std::streambuf* const savedIn = std::cin.rdbuf(&in);
    std::streambuf* const savedOut = std::cout.rdbuf(&out);
    std::cin.clear();
    std::cout.clear();
    const int status = commandLoop();
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cin.clear();
    std::cout.clear();
    return status;
}

struct SessionResult {
    std::string out;
    int status;
};

// Plays input through commandLoop as the whole console input and returns all it wrote.
inline SessionResult runSession(const std::string& input)
{
    std::stringbuf in(input, std::ios::in);
    std::stringbuf out(std::ios::out);
    const int status = runCommandLoop(in, out);
    return {out.str(), status};
}
