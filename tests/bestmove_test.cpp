// The best-move rule against an exhaustive solver of the game, and at the limits of int.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "coins.h"

namespace {

// The moves that win against best play from each pile of 0 to maxPile coins, found by
// backward induction over the positions of the game. Under lastCoinWins a player facing an
// empty pile has lost (the other took the last coin); under lastCoinLoses that player has
// won.
std::vector<std::vector<int>> winningMoves(int maxPile, int maxTake, char endGame)
{
    std::vector<bool> toMoveWins(static_cast<size_t>(maxPile) + 1);
    std::vector<std::vector<int>> moves(static_cast<size_t>(maxPile) + 1);
    toMoveWins[0] = endGame == lastCoinLoses;
    for (int pile = 1; pile <= maxPile; ++pile) {
        for (int take = 1; take <= maxTake && take <= pile; ++take) {
            if (!toMoveWins[static_cast<size_t>(pile - take)])
                moves[static_cast<size_t>(pile)].push_back(take);
        }
        toMoveWins[static_cast<size_t>(pile)] = !moves[static_cast<size_t>(pile)].empty();
    }
    return moves;
}

TEST(BestMove, AgreesWithExhaustiveSolverOnEveryPosition)
{
    constexpr int maxPile = 200;
    for (const char endGame : {lastCoinWins, lastCoinLoses}) {
        for (int maxTake = 1; maxTake <= 25; ++maxTake) {
            const auto moves = winningMoves(maxPile, maxTake, endGame);
            for (int pile = 1; pile <= maxPile; ++pile) {
                SCOPED_TRACE(testing::Message() << "endGame " << endGame << ", maxTake "
                                                << maxTake << ", pile " << pile);
                const auto& wins = moves[static_cast<size_t>(pile)];
                const int best = bestMove(pile, maxTake, endGame);
                if (wins.empty()) {
                    EXPECT_EQ(best, noGoodMove);
                } else {
                    ASSERT_EQ(wins.size(), 1u) << "a winning move should be unique";
                    EXPECT_EQ(best, wins.front());
                }
            }
        }
    }
}

struct Position {
    int coinsLeft;
    int maxTake;
    int underWin;
    int underLose;
};

void expectBestMoves(const std::vector<Position>& table)
{
    for (const Position& row : table) {
        SCOPED_TRACE(testing::Message() << "coinsLeft " << row.coinsLeft << ", maxTake "
                                        << row.maxTake);
        EXPECT_EQ(bestMove(row.coinsLeft, row.maxTake, lastCoinWins), row.underWin);
        EXPECT_EQ(bestMove(row.coinsLeft, row.maxTake, lastCoinLoses), row.underLose);
    }
}

TEST(BestMove, GivesTheKnownAnswersOfSmallPositions)
{
    expectBestMoves({
        {1, 3, 1, -1},    {2, 3, 2, 1},     {3, 3, 3, 2},     {4, 3, -1, 3},
        {5, 3, 1, -1},    {6, 3, 2, 1},     {8, 3, -1, 3},    {9, 3, 1, -1},
        {12, 3, -1, 3},   {13, 3, 1, -1},   {1, 1, 1, -1},    {2, 1, -1, 1},
        {7, 1, 1, -1},    {10, 1, -1, 1},   {7, 6, -1, 6},    {8, 6, 1, -1},
        {1, 100, 1, -1},  {2, 100, 2, 1},   {50, 100, 50, 49}, {100, 7, 4, 3},
    });
}

// Run under the sanitizer build, these also show that no sum on the way overflows.
TEST(BestMove, StaysExactAtTheLimitsOfInt)
{
    expectBestMoves({
        {1, INT_MAX, 1, -1},
        {2, INT_MAX, 2, 1},
        {100, INT_MAX, 100, 99},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1},
        {INT_MAX, INT_MAX - 1, -1, INT_MAX - 1},
        {INT_MAX, INT_MAX - 2, 1, -1},
        {INT_MAX, 3, 3, 2},
        {INT_MAX, 1, 1, -1},
        {INT_MAX - 1, 1, -1, 1},
    });
}

}  // namespace
