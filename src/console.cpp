// The console: every read of standard input and every write of standard output, through two
// buffers of the program's own, and beneath them the only platform calls of the program.
//
// One rule governs them: all output written so far is delivered before the program reads
// its input from the platform, that is, whenever the input buffer is empty and more input is
// needed. A prompt therefore stands on the console before the program waits for its answer,
// and answers already in the buffer (typed ahead, or read in one go from a file) are served
// without a write of their own.
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "coins.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace {

// ---- The platform: read some input, write some output, report a fault. ----

#if defined(__EMSCRIPTEN__)

// The page hands over a line at a time, its line end included, once the user has entered
// it (at most size bytes of it; the rest comes with the next call); no bytes mean that the
// user has ended the input. The page's script defines coinsReadLine, coinsWrite and
// coinsExit on Module.
EM_ASYNC_JS(int, awaitPageLine, (char* buffer, int size), {
    const bytes = await Module.coinsReadLine(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, handToPage, (const char* bytes, int size), {
    Module.coinsWrite(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, reportErrorToPage, (const char* line), {
    err(UTF8ToString(line));
});

EM_JS(void, reportStatusToPage, (int status), {
    Module.coinsExit(status);
});

// Reads some input into buffer: the count of bytes, 0 at end of input.
long readSome(int, char* buffer, std::size_t size)
{
    return awaitPageLine(buffer, static_cast<int>(size));
}

// Writes some of bytes: the count written. The page takes them all.
long writeSome(int, const char* bytes, std::size_t size)
{
    handToPage(bytes, static_cast<int>(size));
    return static_cast<long>(size);
}

void reportStatus(int status)
{
    reportStatusToPage(status);
}

// The page's reads and writes cannot fail, so no diagnostic is ever written there; the
// browser's console would take one.
void writeDiagnostic(const std::string& line)
{
    reportErrorToPage(line.c_str());
}

#elif defined(_WIN32)

// Standard input and output are in the C runtime's text mode, as a Windows console program's
// are: a CR LF typed reads as LF, an LF written shows as CR LF, and Ctrl-Z ends the input.
// A console handle is never non-blocking, so a read or write waits by itself.
long readSome(int fd, char* buffer, std::size_t size)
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

void reportStatus(int) {}

void writeDiagnostic(const std::string& line)
{
    static_cast<void>(writeSome(2, line.data(), line.size()));
}

#else

// Waits until fd is ready for events. A descriptor that a parent left non-blocking answers
// EAGAIN instead of waiting; the program then waits here, as it would on a blocking one.
// False, with errno set, when even poll fails.
bool awaitReady(int fd, short events)
{
    pollfd ready{fd, events, 0};
    for (;;) {
        if (poll(&ready, 1, -1) >= 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool mustWait(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Makes one read or write (attempt) on fd until it goes through: its count, or -1 with
// errno set on a fault. Interruptions are retried; a non-blocking descriptor is waited for
// until it is ready for events.
template <typename Attempt>
long transfer(int fd, short events, Attempt attempt)
{
    for (;;) {
        const ssize_t done = attempt();
        if (done >= 0)
            return done;
        if (errno == EINTR || (mustWait(errno) && awaitReady(fd, events)))
            continue;
        return -1;
    }
}

// Reads some input into buffer: the count of bytes, 0 at end of input, or -1 with errno set
// on a fault.
long readSome(int fd, char* buffer, std::size_t size)
{
    return transfer(fd, POLLIN, [&] { return read(fd, buffer, size); });
}

// Writes some of bytes: the count written, or -1 with errno set on a fault.
long writeSome(int fd, const char* bytes, std::size_t size)
{
    return transfer(fd, POLLOUT, [&] { return write(fd, bytes, size); });
}

void reportStatus(int) {}

void writeDiagnostic(const std::string& line)
{
    static_cast<void>(writeSome(STDERR_FILENO, line.data(), line.size()));
}

#endif

// ---- The buffers, and the reads that every prompt uses. ----

constexpr int endOfInput = -1;

// Large enough that a long session's output goes out in few writes and a script of answers
// comes in with few reads, so few flushes.
constexpr std::size_t bufferSize = std::size_t{64} * 1024;

// What went wrong with a stream: errno of the failed call (0 when it gave none).
struct Fault {
    bool happened = false;
    int error = 0;
};

struct Console {
    int in = 0;
    int out = 1;
    char input[bufferSize];
    std::size_t next = 0;  // the first byte of input not taken yet
    std::size_t end = 0;   // one past the last byte read
    char output[bufferSize];
    std::size_t pending = 0;  // bytes written to the buffer and not yet delivered
    bool inputEnded = false;  // kept once seen: the user who typed Ctrl-D has ended the session
    bool closed = false;      // a read has found the console closed
    Fault readFault;
    Fault writeFault;
};

Console console;

// Delivers the buffered output. Once a write has failed, output is dropped: the program
// is on its way out and reports the fault at the end. False when the output has failed.
bool deliverOutput()
{
    std::size_t done = 0;
    while (!console.writeFault.happened && done < console.pending) {
        const long put = writeSome(console.out, console.output + done, console.pending - done);
        if (put > 0)
            done += static_cast<std::size_t>(put);
        else
            console.writeFault = {true, put < 0 ? errno : 0};
    }
    console.pending = 0;
    return !console.writeFault.happened;
}

// The next input character without taking it, or endOfInput when the input has ended, a
// read has failed, or standard output has failed. Output is delivered before every read of
// the platform's input, and only then.
int peekInput()
{
    if (console.next < console.end)
        return static_cast<unsigned char>(console.input[console.next]);
    if (console.inputEnded || console.readFault.happened || !deliverOutput())
        return endOfInput;
    const long got = readSome(console.in, console.input, bufferSize);
    if (got <= 0) {
        if (got < 0)
            console.readFault = {true, errno};
        else
            console.inputEnded = true;
        return endOfInput;
    }
    console.next = 0;
    console.end = static_cast<std::size_t>(got);
    return static_cast<unsigned char>(console.input[0]);
}

// Takes the character that peekInput showed and peeks at the one after it.
int nextInput()
{
    ++console.next;
    return peekInput();
}

// The white space that reads skip: what isspace matches in the C locale, line ends
// included.
bool isSpace(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}

int skipSpace()
{
    int ch = peekInput();
    while (ch != endOfInput && isSpace(ch))
        ch = nextInput();
    return ch;
}

// Marks the console closed, for consoleClosed, and gives the reader its false.
bool markClosed()
{
    console.closed = true;
    return false;
}

// Drops the rest of the current line, its line end included.
void dropLine(int ch)
{
    while (ch != endOfInput && ch != '\n')
        ch = nextInput();
    if (ch == '\n')
        ++console.next;
}

// Reads an optionally signed decimal whole number after any white space, leaving what
// follows it for later. Text that is no number in the range of int is dropped with the rest
// of its line and reads as 0, which every prompt refuses as below its least value.
bool readNumber(int& value)
{
    int ch = skipSpace();
    if (ch == endOfInput)
        return markClosed();

    const bool negative = ch == '-';
    if (ch == '-' || ch == '+')
        ch = nextInput();
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    bool anyDigit = false;
    while (isDigit(ch)) {
        anyDigit = true;
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (ch - '0');
        ch = nextInput();
    }

    if (!anyDigit || magnitude > limit) {
        dropLine(ch);
        value = 0;
        return true;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// The line that tells what failed, as the user reads it on standard error.
std::string faultLine(const char* what, const Fault& fault)
{
    std::string line = std::string("coins: ") + what + " error";
    if (fault.error != 0)
        line += std::string(": ") + std::strerror(fault.error);
    return line + "\n";
}

}  // namespace

void startConsole(int in, int out)
{
    console.in = in;
    console.out = out;
    console.next = console.end = console.pending = 0;
    console.inputEnded = console.closed = false;
    console.readFault = console.writeFault = Fault{};
}

void writeText(std::string_view text)
{
    while (text.size() > bufferSize - console.pending) {
        const std::size_t room = bufferSize - console.pending;
        std::memcpy(console.output + console.pending, text.data(), room);
        console.pending = bufferSize;
        text.remove_prefix(room);
        deliverOutput();
    }
    std::memcpy(console.output + console.pending, text.data(), text.size());
    console.pending += text.size();
}

void writeNumber(int number)
{
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    writeText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

bool readChar(char& c)
{
    const int ch = skipSpace();
    if (ch == endOfInput)
        return markClosed();
    ++console.next;
    c = static_cast<char>(ch);
    return true;
}

bool readNumberIn(int& value, int low, int high, const char* prompt, const char* comment)
{
    if (!readNumber(value))
        return false;
    while (value < low || value > high) {
        say("\n", comment, "\nTry it again, please.\n\n", prompt);
        if (!readNumber(value))
            return false;
    }
    return true;
}

bool consoleClosed()
{
    return console.closed || console.writeFault.happened;
}

int finishConsole()
{
    deliverOutput();
    if (console.readFault.happened)
        writeDiagnostic(faultLine("read", console.readFault));
    if (console.writeFault.happened)
        writeDiagnostic(faultLine("write", console.writeFault));
    const int status = console.readFault.happened || console.writeFault.happened ? 1 : 0;
    reportStatus(status);
    return status;
}
