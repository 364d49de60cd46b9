// The real program over files, pipes, unreadable inputs and unwritable outputs: prompts
// arrive before it waits, long output arrives whole, numbers are read whole, end of input
// ends it, a descriptor left non-blocking is waited for without burning time, and a failed
// read or write ends it with status 1 and a message.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "process.h"

namespace {

const std::string menuEnd = "************************************************************\n\n";

// The menu as the program shows it at start.
std::string firstMenu()
{
    const std::string session = golden("DefaultGame.out");
    return session.substr(0, session.find(menuEnd) + menuEnd.size());
}

// The consoles that the program is started on, by what sets them apart from plain blocking
// pipes.
namespace consoles {

process::Options with(bool process::Options::*flag)
{
    process::Options options;
    options.*flag = true;
    return options;
}

const process::Options blockingPipes;
const process::Options nonBlockingInput = with(&process::Options::nonBlockingInput);
const process::Options nonBlockingOutput = with(&process::Options::nonBlockingOutput);
const process::Options nonBlockingInputAndOutput = [] {
    process::Options options = nonBlockingInput;
    options.nonBlockingOutput = true;
    return options;
}();
const process::Options sigpipeIgnored = with(&process::Options::ignoreSigpipe);
const process::Options outputToDevFull = [] {
    process::Options options;
    options.outputPath = "/dev/full";
    return options;
}();

}  // namespace consoles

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
        {"blocking pipes", consoles::blockingPipes},
        {"non-blocking input", consoles::nonBlockingInput},
        {"non-blocking input and output", consoles::nonBlockingInputAndOutput},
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

struct OutputKind {
    const char* name;
    process::Outcome (*play)(const std::string& input);
};

// Output of many buffers' length arrives whole and in order wherever it goes, counted
// against what it must be: 400 keys that are no command, then q, write the first menu once
// and twice more for each key.
TEST(Console, OutputOfManyBuffersArrivesWhole)
{
    const std::vector<OutputKind> table = {
        {"a file",
         [](const std::string& input) {
             char path[] = "/tmp/coins-output-XXXXXX";
             const int file = mkstemp(path);
             close(file);
             process::Outcome outcome = process::run(input, path);
             outcome.out = process::readFile(path);
             unlink(path);
             return outcome;
         }},
        {"a blocking pipe", [](const std::string& input) { return process::run(input); }},
        {"a non-blocking pipe read late",
         [](const std::string& input) {
             process::Child child = process::start(consoles::nonBlockingOutput);
             process::send(child, input);
             std::this_thread::sleep_for(std::chrono::milliseconds(200));
             return process::finish(child);
         }},
    };
    const std::string input = std::string(400, 'x') + "q\n";
    std::string expected;
    for (int menus = 0; menus < 801; ++menus)
        expected += firstMenu();
    for (const OutputKind& row : table) {
        SCOPED_TRACE(row.name);
        const process::Outcome outcome = row.play(input);
        EXPECT_EQ(outcome.out.size(), expected.size());
        EXPECT_TRUE(outcome.out == expected) << "the output differs from 801 first menus";
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

struct NumberText {
    const char* text;
    int refusals;
    const char* lastNumCoins;  // the n= of the last menu
};

// A number is taken whole or refused whole: text beyond the range of int is dropped with the
// rest of its line, and a number in range that is refused leaves the rest of the line.
TEST(Console, NumbersAtTheLimitsOfIntAreTakenOrRefusedWhole)
{
    const std::vector<NumberText> table = {
        {"2147483647", 0, "2147483647"},
        {"21474836470", 1, "9"},
        {"18446744073709551617", 1, "9"},
        {"-2147483648 5", 1, "5"},
        {"-2147483649 5", 1, "9"},
    };
    const std::string refusal = "!!! No way !!! At least one or more coins must be there.";
    for (const NumberText& row : table) {
        SCOPED_TRACE(row.text);
        const process::Outcome outcome = process::run(std::string("n\n") + row.text + "\n9\nq\n");
        int refusals = 0;
        for (std::size_t at = outcome.out.find(refusal); at != std::string::npos;
             at = outcome.out.find(refusal, at + 1))
            ++refusals;
        const std::size_t last = outcome.out.rfind("\nn=") + 3;
        EXPECT_EQ(refusals, row.refusals);
        EXPECT_EQ(outcome.out.substr(last, outcome.out.find(':', last) - last), row.lastNumCoins);
        EXPECT_EQ(outcome.status, 0);
    }
}

// The user's CPU time, system time included, that process pid has used so far.
std::chrono::milliseconds cpuTime(pid_t pid)
{
    const std::string stat = process::readFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // After the name come the state (field 3) and ten more before utime (14) and stime (15).
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14)
            ticks += std::stol(field);
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

// A non-blocking input that stays empty for a while is slept on, not polled in a loop, and
// the answer that comes at last is taken.
TEST(Console, NonBlockingInputIsWaitedForWithoutBurningTime)
{
    if (access("/proc/self/stat", R_OK) != 0)
        GTEST_SKIP() << "this system has no /proc to read a process's time from";
    process::Child child = process::start(consoles::nonBlockingInput);
    std::string seen;
    ASSERT_TRUE(process::awaitOutput(child, seen, menuEnd));
    const std::chrono::milliseconds before = cpuTime(child.pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::chrono::milliseconds after = cpuTime(child.pid);
    process::send(child, "p\n");
    EXPECT_TRUE(process::awaitOutput(child, seen,
                                     "1: User's turn: How many coins do you want to take?"));
    const process::Outcome outcome = process::finish(child);
    EXPECT_LT((after - before).count(), 100) << "CPU time used while waiting 300 ms";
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

struct FailedOutput {
    const char* name;
    process::Options options;
    bool takeReaderAway;  // close the reading end of the output pipe once the menu is there
    const char* error;
};

// Output that fails ends the program by itself, while its input stays open, with one line
// on standard error: it does not wait for input that it could never answer.
TEST(Console, FailedOutputEndsTheProgramWhileInputStaysOpen)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    const std::vector<FailedOutput> table = {
        {"/dev/full", consoles::outputToDevFull, false, "No space left on device"},
        {"a closed pipe with SIGPIPE ignored", consoles::sigpipeIgnored, true, "Broken pipe"},
    };
    for (const FailedOutput& row : table) {
        SCOPED_TRACE(row.name);
        process::Child child = process::start(row.options);
        if (row.takeReaderAway) {
            std::string seen;
            ASSERT_TRUE(process::awaitOutput(child, seen, menuEnd));
            close(child.out);
            child.out = -1;
            process::send(child, "x\n");
        }
        const process::Outcome outcome = process::awaitEnd(child, std::chrono::seconds(5));
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, std::string("coins: write error: ") + row.error + "\n");
    }
}

}  // namespace
