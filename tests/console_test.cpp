// The real program over pipes, unreadable inputs and unwritable outputs: prompts arrive
// before it waits, end of input ends it at once, a descriptor left non-blocking is waited
// for, and a failed read or write ends it with status 1 and a message.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "process.h"

namespace {

const std::string menuEnd = "************************************************************\n\n";

std::string golden(const std::string& name)
{
    return process::readFile(std::string(TRANSCRIPT_DIR) + "/" + name);
}

// The menu as the program shows it at start.
std::string firstMenu()
{
    const std::string session = golden("DefaultGame.out");
    return session.substr(0, session.find(menuEnd) + menuEnd.size());
}

struct Exchange {
    std::string prompt;  // what the output must end with before the answer is sent
    std::string answer;
};

struct ConsoleKind {
    const char* name;
    process::Options options;
};

// Each prompt must have arrived before its answer is sent; a descriptor that a parent left
// non-blocking makes no difference to the dialogue.
TEST(Console, DeliversEachPromptBeforeWaitingForItsAnswer)
{
    const std::vector<ConsoleKind> kinds = {
        {"blocking pipes", {}},
        {"non-blocking input", {false, true, false}},
        {"non-blocking input and output", {false, true, true}},
    };
    const std::vector<Exchange> dialogue = {
        {menuEnd, "p\n"},
        {"1: User's turn: How many coins do you want to take?", "1\n"},
        {"Enter y for YES, anything else to skip: ", "n\n"},
        {"3: User's turn: How many coins do you want to take?", "2\n"},
        {"Enter y for YES, anything else to skip: ", "x\n"},
        {"5: User's turn: How many coins do you want to take?", "3\n"},
        {"Enter y for YES, anything else to skip: ", "Y\n"},
        {"Enter c to continue. ", "c\n"},
        {menuEnd, "q\n"},
    };
    for (const ConsoleKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        process::Child child = process::start(kind.options);
        std::string seen;
        for (const Exchange& step : dialogue) {
            ASSERT_TRUE(process::awaitOutput(child, seen, step.prompt))
                << "no prompt \"" << step.prompt << "\" after:\n" << seen;
            process::send(child, step.answer);
        }
        const process::Outcome outcome = process::finish(child);
        EXPECT_EQ(seen + outcome.out, golden("DefaultGame.out"));
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// Output that fills a non-blocking pipe whose reader comes late is waited for, not lost.
TEST(Console, FullNonBlockingOutputIsWaitedFor)
{
    const std::string input = std::string(400, 'x') + "q\n";
    process::Child child = process::start({false, false, true});
    process::send(child, input);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const process::Outcome outcome = process::finish(child);
    const process::Outcome expected = process::run(input);
    EXPECT_GT(expected.out.size(), 200000u);
    EXPECT_EQ(outcome.out, expected.out);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

struct UnreadableInput {
    const char* name;
    int (*makeInput)();  // the descriptor to give the program as its standard input, or -1
    const char* error;
};

TEST(Console, UnreadableInputEndsAfterTheFirstMenuWithStatusOne)
{
    const std::vector<UnreadableInput> table = {
        {"a directory", [] { return open("/tmp", O_RDONLY | O_DIRECTORY); }, "Is a directory"},
        {"standard input closed", [] { return -1; }, "Bad file descriptor"},
        {"a write-only descriptor", [] { return open("/dev/null", O_WRONLY); },
         "Bad file descriptor"},
    };
    for (const UnreadableInput& row : table) {
        SCOPED_TRACE(row.name);
        const int in = row.makeInput();
        const process::Outcome outcome = process::runOn(in);
        if (in >= 0)
            close(in);
        EXPECT_EQ(outcome.out, firstMenu());
        EXPECT_EQ(outcome.err, std::string("coins: read error: ") + row.error + "\n");
        EXPECT_EQ(outcome.status, 1);
    }
}

TEST(Console, EndOfInputWhileWaitingEndsAtOnceWithStatusZero)
{
    process::Child child = process::start();
    std::string seen;
    ASSERT_TRUE(process::awaitOutput(child, seen, menuEnd));
    process::send(child, "p\n");
    ASSERT_TRUE(process::awaitOutput(child, seen, "take?"));
    const process::Outcome outcome = process::finish(child);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Console, UnwritableOutputEndsTheProgramWithStatusOne)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    const std::string manyMenus(200000, 'x');
    for (const std::string& input : {std::string(), std::string("q\n"),
                                     std::string("p\n1\nn\n2\n"), manyMenus}) {
        SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
        const process::Outcome outcome = process::run(input, "/dev/full");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "coins: write error: No space left on device\n");
    }
}

TEST(Console, ClosedPipeWithSigpipeIgnoredEndsTheProgramWithStatusOne)
{
    process::Child child = process::start({true});
    std::string seen;
    ASSERT_TRUE(process::awaitOutput(child, seen, menuEnd));
    close(child.out);
    child.out = -1;
    process::send(child, "x\n");
    const process::Outcome outcome = process::finish(child);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "coins: write error: Broken pipe\n");
}

}  // namespace
