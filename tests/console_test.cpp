// The real program over pipes and unwritable outputs: prompts arrive before it waits, end of
// input ends it at once, and a failed write ends it with status 1 and a message.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "process.h"

namespace {

const std::string menuEnd = "************************************************************\n\n";

struct Exchange {
    std::string prompt;  // what the output must end with before the answer is sent
    std::string answer;
};

TEST(Console, DeliversEachPromptBeforeWaitingForItsAnswer)
{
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
    process::Child child = process::start();
    std::string seen;
    for (const Exchange& step : dialogue) {
        ASSERT_TRUE(process::awaitOutput(child, seen, step.prompt))
            << "no prompt \"" << step.prompt << "\" after:\n" << seen;
        process::send(child, step.answer);
    }
    const process::Outcome outcome = process::finish(child);
    EXPECT_EQ(seen + outcome.out,
              process::readFile(std::string(TRANSCRIPT_DIR) + "/DefaultGame.out"));
    EXPECT_EQ(outcome.status, 0);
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
    process::Child child = process::start(true);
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
