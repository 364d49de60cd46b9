// The system's calls beneath the console: reading input, writing output, writing a
// diagnostic and the seed of the random moves, the only place where the program meets its system's I/O. Each platform has a
// file of its own that defines them (platform_posix.cpp, platform_windows.cpp,
// platform_web.cpp), and the build compiles exactly one. What a host that draws the game is
// told of it is the other face of the platform, in host.h.
#pragma once

#include <cstddef>

namespace platform {

// What a read of the console asks the user for: a host that draws the game offers buttons
// and keypads by it.
enum class Ask {
    command,        // a key of the command loop
    numCoins,       // the setting's number of coins at the beginning
    maxTake,        // the setting's most coins a move may take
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

// The seed of the game's random moves, taken once as the program starts: the clock's seconds
// on a console, so that each run differs; the page's own number on the web build, so that
// the page can play a session again, random moves and all.
unsigned randomSeed();

// Writes some of the size bytes of a diagnostic where the user will see it (standard
// error), as writeSome does: the count written (at least 1), or -1 on a fault.
long writeSomeDiagnostic(const char* bytes, std::size_t size);

}  // namespace platform
