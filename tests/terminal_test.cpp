// The real program on a pseudo-terminal, typed at as a person would: the terminal echoes
// what is typed, turns line ends into CR LF, and Ctrl-D on an empty line ends the input.
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A coins started on a new pseudo-terminal, seen from the terminal's side.
class Terminal {
public:
    Terminal()
    {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execl(COINS_BINARY, "coins", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~Terminal()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads the screen until it ends with expected; false if ten seconds pass first.
    bool waitFor(const std::string& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (screen_.size() < expected.size() ||
               screen_.compare(screen_.size() - expected.size(), expected.size(), expected) != 0) {
            if (!readSome(deadline))
                return false;
        }
        return true;
    }

    void type(const std::string& keys)
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits for the program to end, reading the screen meanwhile; its exit status, or -1.
    int exitStatus(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int wstatus = 0;
            if (waitpid(pid_, &wstatus, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            readSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
        }
    }

    const std::string& screen() const { return screen_; }

private:
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{master_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(master_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        screen_.append(buffer, static_cast<size_t>(got));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
};

const std::string menuEnd = "************************************************************\r\n\r\n";

TEST(Terminal, PlaysAWholeGameWithATakeBackAndEndsOnCtrlD)
{
    Terminal terminal;
    ASSERT_TRUE(terminal.started());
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
    for (const auto& [prompt, keys] : dialogue) {
        ASSERT_TRUE(terminal.waitFor(prompt)) << "no \"" << prompt << "\" on:\n"
                                              << terminal.screen();
        terminal.type(keys);
    }
    EXPECT_EQ(terminal.exitStatus(std::chrono::seconds(5)), 0);

    const std::string& screen = terminal.screen();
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

}  // namespace
