// The calls beneath the console: the only place where the program meets its platform. Each
// platform has a file of its own that defines every one of them (platform_posix.cpp,
// platform_windows.cpp, platform_web.cpp), and the build compiles exactly one; a call that
// means nothing on a platform is defined there to do nothing.
#pragma once

#include <cstddef>

namespace platform {

// Reads at most size bytes of input from descriptor fd into buffer, waiting until some
// arrive: the count of bytes, 0 at end of input, or -1 with errno set on a fault.
// Interruptions by signals are retried, and a descriptor left non-blocking is waited for.
long readSome(int fd, char* buffer, std::size_t size);

// Writes some of the size bytes to descriptor fd, waiting until it takes any: the count
// written (at least 1), or -1 with errno set on a fault. Interruptions are retried, and a
// descriptor left non-blocking is waited for.
long writeSome(int fd, const char* bytes, std::size_t size);

// Writes one line that reports a fault where the user will see it (standard error).
void writeDiagnostic(const char* line, std::size_t size);

// Tells the host that the session has ended with status (the web page's host wants it;
// elsewhere the status is main's to return).
void reportStatus(int status);

}  // namespace platform
