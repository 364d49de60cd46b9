// The calls beneath the console: the only place where the program meets its platform. Each
// platform has a file of its own that defines every one of them (platform_posix.cpp,
// platform_windows.cpp, platform_web.cpp), and the build compiles exactly one; a call that
// means nothing on a platform is defined there to do nothing.
//
// What this knows of the game is what a host that draws it (the web page) is told: the kind
// of answer that each read asks for, the setting, the positions, the computer's proposals
// and the moves, each as plain numbers and letters, with the count of output bytes written
// before it (at), so that the host can place it in the dialogue. It knows no rule and no
// text of the dialogue.
#pragma once

#include <cstddef>

namespace platform {

// What a read of the console asks the user for: a host that draws the game offers buttons
// and keypads by it.
enum class Ask {
    command,        // a key of the command loop
    settingNumber,  // a number of the setting: the pile at the beginning, or the maximum
    coinCount,      // the user's count of coins: the turn's, a refusal's or a take-back's
    offerAnswer,    // y or anything else, at an offer of a take-back or a random move
    continueKey,    // the key that continues after a game
};

// The coach's judgement of a move that stands.
enum class Verdict {
    best,        // the best move (the user's entry, or the computer's own)
    notBest,     // the user's entry, where a better one was to be had
    noGoodMove,  // there was none: the user's any entry, or the computer's random move
    random,      // the computer's random move, at the user's request
};

// A move as it stands once it is made.
struct Move {
    int number;     // its number in the game, counted over both sides from 1
    char by;        // the side that made it, as the game stores the side: 'U' or 'C'
    int took;       // the coins it took
    int from;       // the coins before it
    Verdict verdict;
    int firstTry;   // after a take-back, the user's first entry; 0 otherwise
    int best;       // the best move from the coins before it, or -1 for none
};

// Reads at most size bytes of input from descriptor fd into buffer, waiting until some
// arrive: the count of bytes, 0 at end of input, or -1 with errno set on a fault. asking
// tells what the read is for. Interruptions by signals are retried, and a descriptor left
// non-blocking is waited for.
long readSome(int fd, char* buffer, std::size_t size, Ask asking);

// Writes some of the size bytes to descriptor fd, waiting until it takes any: the count
// written (at least 1), or -1 with errno set on a fault. Interruptions are retried, and a
// descriptor left non-blocking is waited for.
long writeSome(int fd, const char* bytes, std::size_t size);

// Tells the host the setting that the menu about to be written shows: the pile that a game
// starts from, the maximum per move, the end-game rule and the side that moves first.
// settingLinesAt is the count of output bytes before the menu's lines of the setting.
void tellSetting(long long at, long long settingLinesAt, int numCoins, int maxTake,
                 char endGame, char firstPlayer);

// Tells the host the position of a game: the coins before a move (0 after the last coin),
// the game's maximum per move as set, and its end-game rule.
void tellPosition(long long at, int coinsLeft, int maxTake, char endGame);

// Tells the host the coins that the computer proposes to take, before it offers a random
// move instead.
void tellProposal(long long at, int coins);

// Tells the host a move that has been made, before the dialogue reports it.
void tellMove(long long at, const Move& move);

// Writes one line that reports a fault where the user will see it (standard error).
void writeDiagnostic(const char* line, std::size_t size);

// Tells the host that the session has ended with status (the web page wants it; elsewhere
// the status is main's to return).
void reportStatus(int status);

}  // namespace platform
