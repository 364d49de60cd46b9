// coins: a console game of taking coins, played against a computer that also coaches.
//
// The program's logic is here as free functions over std::cin and std::cout, so that tests
// can run whole sessions in-process with the two streams redirected.
#pragma once

// The two end-game rules and the two sides, as the setting and a game store them.
constexpr char lastCoinWins = 'W';
constexpr char lastCoinLoses = 'L';
constexpr char userSide = 'U';
constexpr char computerSide = 'C';

// What the user types to accept an offer; any other answer declines it.
constexpr char yes = 'y';

// bestMove's answer when every legal move loses against best play.
constexpr int noGoodMove = -1;

// The setting: process-wide, written only by the command loop. numCoins and maxTake are
// always 1 or more, endGame is lastCoinWins or lastCoinLoses, firstPlayer is userSide or
// computerSide.
namespace setting {
constexpr int defaultNumCoins = 12;
constexpr int defaultMaxTake = 3;
constexpr char defaultEndGame = lastCoinWins;
constexpr char defaultFirstPlayer = userSide;

extern int numCoins;
extern int maxTake;
extern char endGame;
extern char firstPlayer;

// Puts the setting back to its values at start, as a new run of the program would.
void reset();
}  // namespace setting

// Runs the command loop until q or until the console closes, and returns the exit status:
// 0 on q and at end of input, 1 when standard output could not be written (reported on
// standard error). Nothing is written before the first menu.
int commandLoop();

// Writes the menu of key commands with the current setting.
void displayMenu();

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

// The console. Every read of the program goes through one of these three routines, so that
// end of input, text that is no number, and output that can no longer be written are
// handled in one place. Each returns false when the console has closed: the input has
// ended or standard output has failed. The program then writes nothing more.

// Reads the next character that is not white space; the rest of the line stays for later.
bool readChar(char& c);

// Reads an optionally signed decimal whole number after any white space, leaving what
// follows it for later. Text that is no number in the range of int is dropped with the rest
// of its line and reads as 0, which every prompt refuses as below its least value.
bool readNumber(int& value);

// Reads a whole number into value until one from low to high arrives. Each refusal writes
// NL + comment + NL + "Try it again, please." + NL + NL + prompt; the first prompt is the
// caller's to write.
bool readNumberIn(int& value, int low, int high, const char* comment, const char* prompt);

// Whether a read has found the console closed.
bool consoleClosed();

// Delivers all output and returns the exit status: 0, or 1 with a message on standard error
// when standard output could not be written.
int closeConsole();
