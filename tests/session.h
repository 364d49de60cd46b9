// Runs whole sessions of the command loop in-process, with the console streams redirected
// and the setting as at the start of a run.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "coins.h"

struct SessionResult {
    std::string out;
    int status;
};

// Plays input through commandLoop as the whole console input and returns all it wrote.
inline SessionResult runSession(const std::string& input)
{
    setting::reset();
    std::istringstream in(input);
    std::ostringstream out;
    std::streambuf* const savedIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* const savedOut = std::cout.rdbuf(out.rdbuf());
    std::cin.clear();
    std::cout.clear();
    const int status = commandLoop();
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cin.clear();
    std::cout.clear();
    return {out.str(), status};
}
