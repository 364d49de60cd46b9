// The cost of one call of the best-move rule, over a spread of positions and both rules.
#include <climits>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "coins.h"

namespace {

struct Position {
    int coinsLeft;
    int maxTake;
    char endGame;
};

// Positions from small piles to the limits of int, so that no branch is always taken.
std::vector<Position> positions()
{
    std::vector<Position> all;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 1) | 1;
    };
    for (int i = 0; i < 4096; ++i) {
        const int coinsLeft = i % 4 == 0 ? INT_MAX : next() % (i % 3 == 0 ? 100 : INT_MAX) + 1;
        const int maxTake = i % 5 == 0 ? INT_MAX : next() % (i % 2 == 0 ? 10 : INT_MAX) + 1;
        all.push_back({coinsLeft, maxTake, i % 2 == 0 ? lastCoinWins : lastCoinLoses});
    }
    return all;
}

void BM_BestMove(benchmark::State& state)
{
    const std::vector<Position> all = positions();
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = all[i++ & (all.size() - 1)];
        benchmark::DoNotOptimize(bestMove(p.coinsLeft, p.maxTake, p.endGame));
    }
}
BENCHMARK(BM_BestMove);

}  // namespace

BENCHMARK_MAIN();
