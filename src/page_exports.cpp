// What the web page calls in the program itself, built only for the page: the best move of
// each position that it draws, from the game's own rule, so that the page holds no copy of
// it.
#include <emscripten.h>

#include "coins.h"

// bestMove under a C name the page can call: endGame is the character code of lastCoinWins
// or lastCoinLoses. The caller keeps bestMove's guarantees: coinsLeft and maxTake 1 or more.
extern "C" EMSCRIPTEN_KEEPALIVE int coinsBestMove(int coinsLeft, int maxTake, int endGame)
{
    return bestMove(coinsLeft, maxTake, static_cast<char>(endGame));
}
