// The real program on a pseudo-terminal, typed at as a person would: the terminal echoes
// what is typed, turns line ends into CR LF, and Ctrl-D on an empty line ends the input.
#include <chrono>
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "process.h"

namespace {

// Starts coins on a new pseudo-terminal; the child's input and output are both the
// terminal's master side. With ignoreHangup, the program starts with SIGHUP ignored, as
// under nohup or trap '' HUP.
process::Child startOnTerminal(bool ignoreHangup = false)
{
    process::Child child;
    int master = -1;
    const char* program = process::binary();
    child.pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (child.pid == 0) {
        signal(SIGHUP, ignoreHangup ? SIG_IGN : SIG_DFL);
        execl(program, "coins", static_cast<char*>(nullptr));
        _exit(127);
    }
    child.in = child.out = master;
    return child;
}

// The child's exit status once it has ended, or -1 if it has not ended within timeout (it
// is killed then). The terminal stays open meanwhile, so the end is the program's own.
int exitStatus(process::Child& child, std::chrono::milliseconds timeout)
{
    process::Outcome outcome;
    process::reap(child.pid, outcome, timeout);
    return outcome.status;
}

const std::string menuEnd = "************************************************************\r\n\r\n";

TEST(Terminal, PlaysAWholeGameWithATakeBackAndEndsOnCtrlD)
{
    process::Child child = startOnTerminal();
    ASSERT_GT(child.pid, 0);
    const std::vector<std::pair<std::string, std::string>> dialogue = {
        {menuEnd, "n\n"},
        {"How many coins in the beginning do you want?", "3\n"},
        {menuEnd, "p\n"},
        {"1: User's turn: How many coins do you want to take?", "1\n"},
        {"Enter y for YES, anything else to skip: ", "y\n"},
        {"How many coins do you want to take instead?", "3\n"},
        {"Press c to continue. ", "c\n"},
        {menuEnd, "\x04"},
    };
    std::string screen;
    for (const auto& [prompt, keys] : dialogue) {
        ASSERT_TRUE(process::awaitOutput(child, screen, prompt))
            << "no \"" << prompt << "\" on:\n" << screen;
        process::send(child, keys);
    }
    EXPECT_EQ(exitStatus(child, std::chrono::seconds(5)), 0);
    close(child.out);

    EXPECT_NE(screen.find("n=3: Number of conins in the beginning\r\n"), std::string::npos);
    EXPECT_NE(screen.find("1: User's turn: How many coins do you want to take?1\r\n\r\n"
                          "Computer's comments: Well! That is NOT the best move.\r\n"),
              std::string::npos);
    EXPECT_NE(screen.find("How many coins do you want to take instead?3\r\n\r\n"
                          "Good job. The best move is indeed 3.\r\n"),
              std::string::npos);
    EXPECT_NE(screen.find("Note that I made 0 random moves for you and \r\n"
                          "you regreted 1 times to win the game.\r\n"
                          "Press c to continue. c\r\n"),
              std::string::npos);
}

TEST(Terminal, CtrlDThatEndsANumberEndsTheProgram)
{
    process::Child child = startOnTerminal();
    ASSERT_GT(child.pid, 0);
    std::string screen;
    ASSERT_TRUE(process::awaitOutput(child, screen, menuEnd));
    process::send(child, "n\n");
    ASSERT_TRUE(process::awaitOutput(child, screen, "How many coins in the beginning do you want?"));
    // The first Ctrl-D hands over 25 without a line end, the second ends the input.
    process::send(child, "25\x04");
    ASSERT_TRUE(process::awaitOutput(child, screen, "25"));
    process::send(child, "\x04");
    EXPECT_EQ(exitStatus(child, std::chrono::seconds(5)), 0);
    EXPECT_TRUE(process::awaitOutput(child, screen, menuEnd));
    close(child.out);
    EXPECT_NE(screen.find("n=25: Number of conins in the beginning\r\n"), std::string::npos)
        << screen;
}

// A terminal that goes away while the program waits, with SIGHUP ignored, leaves it a read
// that fails or finds the end; either way it ends by itself, without a signal.
TEST(Terminal, HangUpWithSighupIgnoredEndsTheProgram)
{
    process::Child child = startOnTerminal(true);
    ASSERT_GT(child.pid, 0);
    std::string screen;
    ASSERT_TRUE(process::awaitOutput(child, screen, menuEnd));
    process::send(child, "p\n");
    ASSERT_TRUE(process::awaitOutput(child, screen, "How many coins do you want to take?"));
    close(child.out);
    process::Outcome outcome;
    process::reap(child.pid, outcome, std::chrono::seconds(10));
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 1) << "status " << outcome.status;
}

}  // namespace
