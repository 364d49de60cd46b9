// The calls beneath the console: the only place where the program meets its platform. Each
// platform has a file of its own that defines every one of them (platform_posix.cpp,
// platform_windows.cpp, platform_web.cpp), and the build compiles exactly one; a call that
// means nothing on a platform is defined there to do nothing. Nothing here knows the game:
// the positions and setting are plain numbers.
#pragma once

#include <cstddef>

namespace platform {

// What a read of the console asks the user for: a host that draws the game (the web page)
// offers buttons and keypads by it.
enum class Ask {
    command,        // a key of the command loop
    settingNumber,  // a number of the setting: the pile at the beginning, or the maximum
    coinCount,      // the user's count of coins: the turn's, a refusal's or a take-back's
    offerAnswer,    // y or anything else, at an offer of a take-back or a random move
    continueKey,    // the key that continues after a game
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
// starts from, the maximum per move and the end-game rule. at is the count of output bytes
// written before that menu.
void showSetting(long long at, int numCoins, int maxTake, char endGame);

// Tells the host the position of a game: the coins before a move (0 after the last coin),
// the game's maximum per move as set, and its end-game rule. at is the count of output bytes
// written before the move.
void showPosition(long long at, int coinsLeft, int maxTake, char endGame);

// Writes one line that reports a fault where the user will see it (standard error).
void writeDiagnostic(const char* line, std::size_t size);

// Tells the host that the session has ended with status (the web page wants it; elsewhere
// the status is main's to return).
void reportStatus(int status);

}  // namespace platform
