// The real program with a stand-in preloaded for one call of the C library, to show what no
// ordinary console can:
// - its random moves are seeded from the clock: with time() pinned, its random move is the
//   one that the same C library's generator gives from that time's low 32 bits, and not the
//   one of a fixed seed;
// - its diagnostic arrives whole on a standard error that takes a few bytes at a time, as a
//   terminal left non-blocking does.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "process.h"

namespace {

// Runs the program on input, as process::run does, with library preloaded into it.
process::Outcome runPreloaded(const char* library, const std::string& input,
                              const char* stdoutPath = nullptr)
{
    if (setenv("LD_PRELOAD", library, 1) != 0)
        throw std::runtime_error("setenv");
    process::Outcome outcome = process::run(input, stdoutPath);
    unsetenv("LD_PRELOAD");
    return outcome;
}

// The random move of 1 to most coins that the generator gives first after srand(seed).
int firstRandomMove(std::uint32_t seed, int most)
{
    std::srand(seed);
    return std::rand() % most + 1;
}

TEST(Seed, RandomMovesAreSeededFromTheClock)
{
    constexpr long long fixedTime = FIXED_TIME;
    static_assert(fixedTime > 0xFFFFFFFFLL, "the pinned time must not fit 32 bits");
    constexpr int pile = 1000000;
    const int move = firstRandomMove(static_cast<std::uint32_t>(fixedTime), pile);
    ASSERT_NE(move, firstRandomMove(1u, pile)) << "this time cannot tell the clock's seed from 1";

    const process::Outcome outcome = runPreloaded(FIXED_TIME_LIBRARY, "n 1000000 m 1000000 c p y\n");

    const std::string status = "\n1: Computer's turn: Take " + std::to_string(move) +
                               " coins from 1000000 coins; now " + std::to_string(pile - move) +
                               " coins are left\n";
    EXPECT_NE(outcome.out.find(status), std::string::npos) << outcome.out.substr(outcome.out.size() - 300);
    EXPECT_EQ(outcome.status, 0);
}

// Standard error answers EAGAIN to every other write and takes at most 10 bytes of the
// others: the line must still arrive once, whole, with its line end.
TEST(Diagnostic, ArrivesWholeOnAStandardErrorOfShortWrites)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    const process::Outcome outcome = runPreloaded(SHORT_WRITES_LIBRARY, "q\n", "/dev/full");
    EXPECT_EQ(outcome.err, "coins: write error: No space left on device\n");
    EXPECT_EQ(outcome.status, 1);
}

}  // namespace
