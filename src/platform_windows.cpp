// The console's platform on Windows: the C runtime's _read and _write. Standard input and
// output are in its text mode, as a Windows console program's are: a CR LF typed reads as
// LF, an LF written shows as CR LF, and Ctrl-Z ends the input. A console handle is never
// non-blocking, so a read or write waits by itself.
#include <cerrno>

#include <io.h>

#include "platform.h"

namespace platform {

long readSome(int fd, char* buffer, std::size_t size, Ask)
{
    for (;;) {
        const int got = _read(fd, buffer, static_cast<unsigned>(size));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

long writeSome(int fd, const char* bytes, std::size_t size)
{
    for (;;) {
        const int put = _write(fd, bytes, static_cast<unsigned>(size));
        if (put >= 0 || errno != EINTR)
            return put;
    }
}

void writeDiagnostic(const char* line, std::size_t size)
{
    constexpr int standardError = 2;
    static_cast<void>(writeSome(standardError, line, size));
}

// No host draws the game here: the setting and the positions are for the page.
void showSetting(long long, int, int, char) {}

void showPosition(long long, int, int, char) {}

void reportStatus(int) {}

}  // namespace platform
