// The console's writer of messages, say, at the limits of a message's length and of the
// output buffer: a message as long as it allows arrives whole, even when it must first
// deliver what is buffered; a message of each kind arrives whole wherever it ends against
// the buffer's end; and a longer one stops the program with a diagnostic instead of writing
// past its room.
#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "session.h"

namespace {

// Puts the console on a fresh output file, and returns it.
int startOnEmptyOutput()
{
    static std::FILE* outFile = nullptr;
    const int out = session::emptyFile(outFile);
    startConsole(0, out);
    return out;
}

// Says size bytes of filler, in messages as long as allowed, and returns them.
std::string sayFiller(std::size_t size)
{
    std::string filler;
    while (filler.size() < size) {
        const std::string piece(std::min(longestMessage, size - filler.size()),
                                static_cast<char>('a' + filler.size() % 26));
        say(std::string_view(piece));
        filler += piece;
    }
    return filler;
}

TEST(Say, AMessageAsLongAsAllowedArrivesWholeBehindAFullBuffer)
{
    const int out = startOnEmptyOutput();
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

struct EdgeMessage {
    const char* kind;
    std::function<void()> sayIt;
    std::string text;  // what it writes: as many bytes as say finds room for
};

// Each kind of message, ending one byte before the output buffer's end, at it, and one byte
// past it (where it must first deliver what is buffered), arrives whole after all that went
// before it. A text chosen at run time is a view that ends before its string does: only the
// view is written.
TEST(Say, AMessageOfEachKindArrivesWholeWhereverItMeetsTheBuffersEnd)
{
    static const std::string chosen = "chosen at run time, and more that is not in the view";
    const std::vector<EdgeMessage> table = {
        {"literals only", [] { say("Taking the last coin ==> ", "LOSING the game."); },
         "Taking the last coin ==> LOSING the game."},
        {"literals and ints", [] { say("n=", INT_MIN, ": the least int\n"); },
         "n=-2147483648: the least int\n"},
        {"a text chosen at run time",
         [] { say("a text ", std::string_view(chosen).substr(0, 18), "."); },
         "a text chosen at run time."},
    };
    for (const EdgeMessage& row : table) {
        for (const int past : {-1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << row.kind << ", ending " << past
                                            << " bytes past the buffer's end");
            const int out = startOnEmptyOutput();
            std::string expected = sayFiller(consoleBufferSize - row.text.size() +
                                             static_cast<std::size_t>(static_cast<long>(past)));
            row.sayIt();
            say("\n");
            expected += row.text + "\n";
            EXPECT_EQ(finishConsole(), 0);
            const std::string written = session::contentOf(out);
            ASSERT_EQ(written.size(), expected.size());
            EXPECT_TRUE(written == expected)
                << "first difference at byte "
                << std::mismatch(written.begin(), written.end(), expected.begin()).first -
                       written.begin();
        }
    }
}

TEST(SayDeathTest, AMessageOneByteLongerThanAllowedStopsTheProgram)
{
    const std::string tooLong(longestMessage + 1, 'x');
    EXPECT_EXIT(say(std::string_view(tooLong)), testing::KilledBySignal(SIGABRT),
                "coins: a message of 4097 bytes is longer than 4096");
}

}  // namespace
