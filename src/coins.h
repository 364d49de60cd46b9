// coins: a console game of taking coins, played against a computer that also coaches.
//
// The program's logic is here as free functions over a console of its own, so that tests can
// run whole sessions in-process on descriptors of their choosing.
#pragma once

#include <string_view>
#include <type_traits>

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

// The console. Every read of the program goes through readChar or readNumberIn, and every
// write through say, so that end of input, text that is no number, and a read or write that
// fails are handled in one place. A read returns false when the console has closed: the
// input has ended, or a read or write has failed. The program then writes nothing more.

// Puts the console on descriptors in and out, with empty buffers and nothing seen yet.
void startConsole(int in, int out);

// Appends text, or a number as a decimal integer, to the output. Output is delivered before
// the program has to wait for input, and at the end.
void writeText(std::string_view text);
void writeNumber(int number);

// Writes one message of the dialogue: its texts and int values in order.
template <typename... Pieces>
void say(const Pieces&... pieces)
{
    auto writePiece = [](const auto& piece) {
        if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, int>)
            writeNumber(piece);
        else
            writeText(piece);
    };
    (writePiece(pieces), ...);
}

// Reads the next character that is not white space; the rest of the line stays for later.
bool readChar(char& c);

// Reads a whole number into value until one from low to high arrives. Text that is no
// number in the range of int reads as 0, after the rest of its line is dropped. Each refusal
// writes NL + comment + NL + "Try it again, please." + NL + NL + prompt; the first prompt is
// the caller's to write.
bool readNumberIn(int& value, int low, int high, const char* prompt, const char* comment);

// Whether a read has found the console closed, or output has failed.
bool consoleClosed();

// Delivers all output, reports a failed read or write on standard error, and returns the
// exit status: 0, or 1 when a read or a write failed.
int finishConsole();
