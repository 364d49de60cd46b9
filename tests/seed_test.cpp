// The program seeds its random moves from the clock: run with time() pinned by a preloaded
// stand-in, its random move is the one that the same C library's generator gives from that
// time's low 32 bits, and not the one of a fixed seed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "process.h"

namespace {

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

    ASSERT_EQ(setenv("LD_PRELOAD", FIXED_TIME_LIBRARY, 1), 0);
    const process::Outcome outcome = process::run("n 1000000 m 1000000 c p y\n");
    unsetenv("LD_PRELOAD");

    const std::string status = "\n1: Computer's turn: Take " + std::to_string(move) +
                               " coins from 1000000 coins; now " + std::to_string(pile - move) +
                               " coins are left\n";
    EXPECT_NE(outcome.out.find(status), std::string::npos) << outcome.out.substr(outcome.out.size() - 300);
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
