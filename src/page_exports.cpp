// What the web page calls in the program itself, built only for the page: the best move of
// each position that it draws, from the game's own rule, so that the page holds no copy of
// it.
//
// The page makes these calls while the game is suspended in a read: the console's readSome
// waits for the page's next line, and Asyncify has unwound the game's calls to do so, their
// locals saved in memory and their frames of the C stack left in place, to be rewound when
// the line comes. A call into the program at that moment runs beside the suspended game, so
// a function may be called that way only when it
// - reads and writes no memory that the game uses: no setting, no console, no heap, and no
//   frame of the C stack beyond its own (bestMove keeps its three ints in the machine's
//   locals and takes no address),
// - calls no import of the page's, least of all readSome, which would suspend a second time
//   while the first waits, and
// - gives the same answer whenever it is called.
// coinsBestMove is such a function, and the only one exported for the page; any other added
// here must keep the same three promises. The browser test plays every golden transcript
// with the strategy and its strip drawn at every read, which calls it more than a hundred
// times at each, and the game must go on byte for byte as without.
#include <emscripten.h>

#include "coins.h"

// bestMove under a C name the page can call: endGame is the character code of lastCoinWins
// or lastCoinLoses. The caller keeps bestMove's guarantees: coinsLeft and maxTake 1 or more.
extern "C" EMSCRIPTEN_KEEPALIVE int coinsBestMove(int coinsLeft, int maxTake, int endGame)
{
    return bestMove(coinsLeft, maxTake, static_cast<char>(endGame));
}
