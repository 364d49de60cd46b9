// The console's writer of messages, say, at the limits of a message's length: a message as
// long as it allows arrives whole, even when it must first deliver what is buffered, and a
// longer one stops the program with a diagnostic instead of writing past its room.
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "session.h"

namespace {

TEST(Say, AMessageAsLongAsAllowedArrivesWholeBehindAFullBuffer)
{
    static std::FILE* outFile = nullptr;
    const int out = session::emptyFile(outFile);
    startConsole(0, out);
    const std::string longest(longestMessage, 'x');
    std::string expected;
    // Enough messages that one of them finds the buffer too full and delivers it first.
    for (int i = 0; i < 40; ++i) {
        const std::string number = std::to_string(i);
        say(number.c_str(), std::string_view(longest).substr(number.size()));
        expected += number + longest.substr(number.size());
    }
    say("n=", -2147483647 - 1, ": the least int\n");
    expected += "n=-2147483648: the least int\n";
    EXPECT_EQ(finishConsole(), 0);
    EXPECT_TRUE(session::contentOf(out) == expected) << "the output differs from 40 longest messages";
}

TEST(SayDeathTest, AMessageLongerThanAllowedStopsTheProgram)
{
    const std::string tooLong(longestMessage + 1, 'x');
    EXPECT_DEATH(say("a text of ", std::string_view(tooLong)),
                 "coins: a message of 4107 bytes is longer than 4096");
}

}  // namespace
