// Runs the coins program as a child process, as a shell or a script would. The program is
// the one this tree built, or the one that the environment variable COINS_BINARY names, so
// that a build with another compiler or library can be played through the same tests.
#pragma once

#include <chrono>
#include <string>

#include <sys/types.h>

#include "golden.h"

namespace process {

// How a run ended: its whole standard output and standard error and its exit status, or
// -1 with signal set when a signal ended it.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
    int signal = 0;
};

// The path of the program under test.
const char* binary();

// Runs coins with input as the whole of its standard input. stdoutPath, when given, is
// opened as its standard output instead of a capture (out stays empty then).
Outcome run(const std::string& input, const char* stdoutPath = nullptr);

// Runs coins with descriptor in as its standard input (-1: standard input closed) and
// captures what it writes.
Outcome runOn(int in);

// A coins started on pipes, for tests that answer each prompt only after it has arrived.
struct Child {
    pid_t pid = -1;
    int in = -1;   // the write end of its standard input
    int out = -1;  // the read end of its standard output
    int err = -1;  // the read end of its standard error
};

// How start sets up the child's console.
struct Options {
    // SIGPIPE ignored, so that a write to a pipe without a reader fails with EPIPE instead
    // of ending the program.
    bool ignoreSigpipe = false;
    // The pipes of standard input and of standard output left non-blocking, as a parent
    // may leave a shared descriptor.
    bool nonBlockingInput = false;
    bool nonBlockingOutput = false;
    // A file to open as its standard output instead of a pipe (child.out is -1 then).
    const char* outputPath = nullptr;
};

// Starts coins on three pipes.
Child start(Options options = {});

// Reads the child's standard output into seen until it ends with expected. False when the
// output ends or the time is up first.
bool awaitOutput(const Child& child, std::string& seen, const std::string& expected,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Writes text to the child's standard input.
void send(const Child& child, const std::string& text);

// Closes the child's standard input, then as awaitEnd.
Outcome finish(Child& child, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Collects the rest of the child's output and waits for it to end, up to timeout, leaving
// its standard input as it is; a child that has not ended by then is killed. A test may
// have closed child.out itself (and set it to -1) to take the reader away.
Outcome awaitEnd(Child& child, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Waits for the process to end, up to timeout; one that has not ended by then is killed.
// Fills status (or signal) of outcome.
void reap(pid_t pid, Outcome& outcome, std::chrono::milliseconds timeout);

// The whole content of a file.
std::string readFile(const std::string& path);

}  // namespace process
