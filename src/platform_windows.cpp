// The console's platform on Windows: the C runtime's _read and _write. Standard output is in
// its text mode, as a Windows console program's is: an LF written shows as CR LF. Standard
// input is read in binary mode, so that a lone CR at the end of what has arrived is acted on
// at once (text mode would wait for the byte after it, to see whether it is an LF); the
// console reads CR LF as one line end by itself. Ctrl-Z still ends the input: in a console,
// Ctrl-Z then Enter at the start of a line, which the console itself reads as the end; on a
// pipe or a file, a byte 0x1A anywhere. A console handle is never non-blocking, so a read or
// write waits by itself.
#include <cerrno>
#include <ctime>
#include <cstring>

#include <fcntl.h>
#include <io.h>

#include "platform.h"

namespace {

constexpr char ctrlZ = 0x1A;

// Whether a byte 0x1A has ended the input of a pipe or a file: nothing after it is read.
bool endedByCtrlZ = false;

// Puts standard input in binary mode before its first read.
void readInBinaryMode(int fd)
{
    static const int textMode = _setmode(fd, _O_BINARY);
    static_cast<void>(textMode);
}

}  // namespace

namespace platform {

long readSome(int fd, char* buffer, std::size_t size, Ask)
{
    readInBinaryMode(fd);
    if (endedByCtrlZ)
        return 0;
    for (;;) {
        const int got = _read(fd, buffer, static_cast<unsigned>(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || _isatty(fd))
            return got;
        const void* end = std::memchr(buffer, ctrlZ, static_cast<std::size_t>(got));
        if (!end)
            return got;
        endedByCtrlZ = true;
        return static_cast<long>(static_cast<const char*>(end) - buffer);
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

unsigned randomSeed()
{
    return static_cast<unsigned>(std::time(nullptr));
}

long writeSomeDiagnostic(const char* bytes, std::size_t size)
{
    constexpr int standardError = 2;
    return writeSome(standardError, bytes, size);
}

}  // namespace platform
