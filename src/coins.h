// coins: a console game of taking coins, played against a computer that also coaches.
//
// The game's declarations: the setting, the command loop, one game and the best-move rule,
// as free functions over the console (console.h), so that tests can run whole sessions
// in-process on descriptors of their choosing.
#pragma once

// The two end-game rules and the two sides, as the setting and a game store them.
constexpr char lastCoinWins = 'W';
constexpr char lastCoinLoses = 'L';
constexpr char userSide = 'U';
constexpr char computerSide = 'C';

// The answer that accepts an offer (a take-back, or a random move instead of the best);
// any other answer declines it.
constexpr char acceptOffer = 'y';

// The most coins a move may take from coinsLeft with at most maxTake per move: the smaller
// of the two, so 0 once no coins are left.
int mostTaken(int coinsLeft, int maxTake);

// bestMove's answer when every legal move loses against best play.
constexpr int noGoodMove = -1;

// The setting: process-wide, written only by the command loop. numCoins and maxTake are
// always 1 or more, endGame is lastCoinWins or lastCoinLoses, firstPlayer is userSide or
// computerSide.
namespace setting {
extern int numCoins;
extern int maxTake;
extern char endGame;
extern char firstPlayer;
}  // namespace setting

// Runs a session on the console of descriptors in and out (main passes standard input and
// output) from the setting at start, until q or until the console closes, and returns the
// exit status: 0 on q and at end of input, 1 when a read or a write failed (reported on
// standard error). Nothing is written before the first menu.
int commandLoop(int in, int out);

// Plays one game from the given position to its end, on its own copies of the values.
// Returns at once, writing nothing, when coinsLeft is 0 or less; returns early, writing
// nothing more, when the console closes mid-game (see consoleClosed).
void playGame(int coinsLeft, int maxTake, char endGame, char turn);

// The number of coins the player to move should take from coinsLeft (1 or more) with at most
// maxTake (1 or more) per move under endGame, or noGoodMove when every move loses against
// best play. A result is always a legal move: from 1 to the smaller of maxTake and
// coinsLeft, and under lastCoinLoses never the last coin. Pure, constant time, and free of
// overflow over the whole int range.
int bestMove(int coinsLeft, int maxTake, char endGame);
