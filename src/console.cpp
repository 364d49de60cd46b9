// The console: every read of standard input and every write of standard output, through two
// buffers of the program's own, over the platform's calls.
//
// One rule governs them: all output written so far is delivered before the program reads
// its input from the platform, that is, whenever the input buffer is empty and more input is
// needed. A prompt therefore stands on the console before the program waits for its answer,
// and answers already in the buffer (typed ahead, or read in one go from a file) are served
// without a write of their own.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console.h"
#include "host.h"
#include "platform.h"

namespace {

constexpr int endOfInput = -1;

// Large enough that a long session's output goes out in few writes and a script of answers
// comes in with few reads, so few flushes.
constexpr std::size_t bufferSize = consoleBufferSize;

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
    long long delivered = 0;  // bytes delivered before those
    Ask asking = Ask::command;  // what the read in progress asks for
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
        const long put =
            platform::writeSome(console.out, console.output + done, console.pending - done);
        if (put > 0)
            done += static_cast<std::size_t>(put);
        else
            console.writeFault = {true, put < 0 ? errno : 0};
    }
    console.delivered += static_cast<long long>(console.pending);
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
    const long got = platform::readSome(console.in, console.input, bufferSize, console.asking);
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

bool isLineEnd(int ch)
{
    return ch == '\n' || ch == '\r';
}

// Drops the rest of the current line, its line end included. A lone CR ends a line as LF
// does; the LF of a CR LF is then white space that the next read skips, so that CR LF
// stays one line end without a look past the CR (which could wait for input).
void dropLine(int ch)
{
    while (ch != endOfInput && !isLineEnd(ch))
        ch = nextInput();
    if (ch != endOfInput)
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

// Writes a line of diagnostic on standard error, whole, however few bytes each write takes;
// it gives up when a write fails, for there is nowhere else to tell it.
void writeDiagnostic(const std::string& line)
{
    const char* bytes = line.data();
    std::size_t size = line.size();
    while (size > 0) {
        const long put = platform::writeSomeDiagnostic(bytes, size);
        if (put <= 0)
            return;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
}

// Writes the line that tells what failed on standard error, as the user reads it there, when
// it did fail.
void reportFault(const char* what, const Fault& fault)
{
    if (!fault.happened)
        return;
    std::string line = std::string("coins: ") + what + " error";
    if (fault.error != 0)
        line += std::string(": ") + std::strerror(fault.error);
    line += "\n";
    writeDiagnostic(line);
}

// The count of output bytes written so far, delivered or not: where in the output an event
// that the host is told belongs.
long long written()
{
    return console.delivered + static_cast<long long>(console.pending);
}

}  // namespace

void startConsole(int in, int out)
{
    console.in = in;
    console.out = out;
    console.next = console.end = console.pending = 0;
    console.delivered = 0;
    console.inputEnded = console.closed = false;
    console.readFault = console.writeFault = Fault{};
}

namespace sayPrivate {

char* reserveOutput(std::size_t most)
{
    if (most > bufferSize - console.pending)
        deliverOutput();
    return console.output + console.pending;
}

void commitOutput(char* end)
{
    console.pending = static_cast<std::size_t>(end - console.output);
}

void messageTooLong(std::size_t most)
{
    const std::string line = "coins: a message of " + std::to_string(most) + " bytes is longer than " +
                             std::to_string(longestMessage) + "\n";
    writeDiagnostic(line);
    std::abort();
}

}  // namespace sayPrivate

bool readChar(char& c, Ask asking)
{
    console.asking = asking;
    const int ch = skipSpace();
    if (ch == endOfInput)
        return markClosed();
    ++console.next;
    c = static_cast<char>(ch);
    return true;
}

bool readNumberIn(int& value, int low, int high, const char* prompt, const char* comment,
                  Ask asking)
{
    console.asking = asking;
    if (!readNumber(value))
        return false;
    while (value < low || value > high) {
        say("\n", comment, "\nTry it again, please.\n\n", prompt);
        if (!readNumber(value))
            return false;
    }
    return true;
}

void tellSetting(std::size_t settingLinesFrom, int numCoins, int maxTake, int firstMostTaken,
                 char endGame, char firstPlayer)
{
    host::tellSetting(written(), written() + static_cast<long long>(settingLinesFrom),
                      {numCoins, maxTake, firstMostTaken, endGame, firstPlayer});
}

void tellPosition(int coinsLeft, int maxTake, int mostTaken, char endGame)
{
    host::tellPosition(written(), {coinsLeft, maxTake, mostTaken, endGame});
}

void tellProposal(int coins)
{
    host::tellProposal(written(), coins);
}

void tellMove(const Move& move)
{
    host::tellMove(written(), move);
}

void tellTakeBackOffer(int tried, int best)
{
    host::tellTakeBackOffer(written(), tried, best);
}

void tellResult(bool userWon)
{
    host::tellResult(written(), userWon);
}

bool consoleClosed()
{
    return console.closed || console.writeFault.happened;
}

int finishConsole()
{
    deliverOutput();
    reportFault("read", console.readFault);
    reportFault("write", console.writeFault);
    const int status = console.readFault.happened || console.writeFault.happened ? 1 : 0;
    host::reportStatus(status);
    return status;
}
