/*
 * Plays the coins program as a child process and gathers what it writes and how it ends. There are
 * two ways through: run and runOn hand over a complete standard input and go through runWith in
 * one step, while start returns a Child that a test drives with awaitOutput and send and must end
 * with finish or awaitEnd. Both rest on spawn, then collect, then reap. Output is drained before
 * the wait for the end, since a child blocked on a full pipe would not exit. Failed system calls
 * that go through check become exceptions.
 */
#include "process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process {

namespace {

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Reads both descriptors until their writers close them or the deadline passes. Either may
// be -1 when there is nothing to read there.
void collect(int out, int err, Outcome& outcome, std::chrono::steady_clock::time_point deadline)
{
    // poll skips entries with a negative descriptor, so -1 marks both a stream that was not given
    // and one that has ended.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&outcome.out, &outcome.err};
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        const int polled = poll(fds, 2, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        check(polled >= 0, "poll");
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a closed pipe may report only POLLHUP,
            // and the read then returns 0, which ends that stream.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                fds[i].fd = -1;
            else
                texts[i]->append(buffer, static_cast<size_t>(got));
        }
    }
}

// Forks coins with the given descriptors as its standard input (-1: closed), output and
// error.
pid_t spawn(int in, int out, int err, bool ignoreSigpipe, const int* closeInChild, int count)
{
    const char* program = binary();
    const pid_t pid = fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        if (in >= 0)
            dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // These copies must go before the program starts. A child that kept the write end of its
        // own input pipe would never see the end of its input.
        for (int i = 0; i < count; ++i)
            close(closeInChild[i]);
        // An ignored signal stays ignored across exec, so SIG_DFL is set explicitly in case the
        // test process ignores SIGPIPE.
        signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
        if (in < 0)
            close(0);
        execl(program, "coins", static_cast<char*>(nullptr));
        // Reached only when execl fails; the parent then sees exit status 127. _exit leaves the
        // stdio buffers copied from the parent unflushed.
        _exit(127);
    }
    return pid;
}

// The flag belongs to the open pipe end, not to the descriptor number, so it reaches the child
// through fork and dup2.
void setNonBlocking(int fd)
{
    check(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0, "fcntl");
}

// Starts coins on the given standard input and output and collects what it writes there.
Outcome runWith(int in, const char* stdoutPath)
{
    int outPipe[2], errPipe[2];
    check(pipe(outPipe) == 0 && pipe(errPipe) == 0, "pipe");
    const int outFile = stdoutPath ? open(stdoutPath, O_WRONLY) : outPipe[1];
    check(outFile >= 0, "open");
    // in stands last so that a count of 4 leaves it out when it is -1.
    const int inherited[] = {outPipe[0], outPipe[1], errPipe[0], errPipe[1], in};
    const pid_t pid = spawn(in, outFile, errPipe[1], false, inherited, in >= 0 ? 5 : 4);
    // While the parent held a write end, collect would never see the end of that stream.
    close(outPipe[1]);
    close(errPipe[1]);
    if (stdoutPath)
        close(outFile);

    Outcome outcome;
    const auto timeout = std::chrono::seconds(30);
    // collect and reap each get the full timeout, so a child that hangs with its output open is
    // killed after about 60 seconds.
    collect(outPipe[0], errPipe[0], outcome, std::chrono::steady_clock::now() + timeout);
    close(outPipe[0]);
    close(errPipe[0]);
    reap(pid, outcome, timeout);
    return outcome;
}

}  // namespace

const char* binary()
{
    const char* chosen = std::getenv("COINS_BINARY");
    // An empty variable counts as unset. The bare COINS_BINARY is the build's macro, the quoted
    // one the environment variable.
    return chosen && *chosen ? chosen : COINS_BINARY;
}

void reap(pid_t pid, Outcome& outcome, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int wstatus = 0;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop asks again about
        // every millisecond.
        const pid_t done = waitpid(pid, &wstatus, WNOHANG);
        check(done >= 0, "waitpid");
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be waited for; it normally leaves signal at SIGKILL and
            // status at -1.
            check(waitpid(pid, &wstatus, 0) == pid, "waitpid");
            break;
        }
        usleep(1000);
    }
    if (WIFEXITED(wstatus))
        outcome.status = WEXITSTATUS(wstatus);
    else
        outcome.signal = WTERMSIG(wstatus);
}

Outcome run(const std::string& input, const char* stdoutPath)
{
    char inputPath[] = "/tmp/coins-input-XXXXXX";
    const int inputFile = mkstemp(inputPath);
    check(inputFile >= 0, "mkstemp");
    // The file lives on without a name while a descriptor is open, so nothing is left behind in
    // /tmp.
    unlink(inputPath);
    check(write(inputFile, input.data(), input.size()) == static_cast<ssize_t>(input.size()),
          "write");
    // The child shares this file offset and would otherwise start reading at the end.
    check(lseek(inputFile, 0, SEEK_SET) == 0, "lseek");
    Outcome outcome = runWith(inputFile, stdoutPath);
    close(inputFile);
    return outcome;
}

Outcome runOn(int in)
{
    return runWith(in, nullptr);
}

Child start(Options options)
{
    int inPipe[2], outPipe[2], errPipe[2];
    check(pipe(inPipe) == 0 && pipe(outPipe) == 0 && pipe(errPipe) == 0, "pipe");
    if (options.nonBlockingInput)
        setNonBlocking(inPipe[0]);
    if (options.nonBlockingOutput)
        setNonBlocking(outPipe[1]);
    const int outFile = options.outputPath ? open(options.outputPath, O_WRONLY) : outPipe[1];
    check(outFile >= 0, "open");
    const int inherited[] = {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1],
                             outFile};
    Child child;
    // Without outputPath, outFile equals outPipe[1], which is already listed, so only the first 6
    // are closed.
    child.pid = spawn(inPipe[0], outFile, errPipe[1], options.ignoreSigpipe, inherited,
                      options.outputPath ? 7 : 6);
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    child.in = inPipe[1];
    child.out = outPipe[0];
    child.err = errPipe[0];
    if (options.outputPath) {
        close(outFile);
        close(child.out);
        child.out = -1;
    }
    return child;
}

bool awaitOutput(const Child& child, std::string& seen, const std::string& expected,
                 std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Only the tail of seen counts. Text already there can match without a read, and output
    // running on past expected does not match.
    auto endsWithExpected = [&] {
        return seen.size() >= expected.size() &&
               seen.compare(seen.size() - expected.size(), expected.size(), expected) == 0;
    };
    while (!endsWithExpected()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{child.out, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = read(child.out, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

void send(const Child& child, const std::string& text)
{
    check(write(child.in, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
          "write");
}

Outcome finish(Child& child, std::chrono::milliseconds timeout)
{
    if (child.in >= 0)
        close(child.in);
    // Keeps awaitEnd from closing the same number twice.
    child.in = -1;
    return awaitEnd(child, timeout);
}

Outcome awaitEnd(Child& child, std::chrono::milliseconds timeout)
{
    Outcome outcome;
    collect(child.out, child.err, outcome, std::chrono::steady_clock::now() + timeout);
    reap(child.pid, outcome, timeout);
    for (int fd : {child.in, child.out, child.err})
        if (fd >= 0)
            close(fd);
    child.in = child.out = child.err = -1;
    return outcome;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file makes this insertion set failbit, yet str() still returns the empty text.
    text << file.rdbuf();
    return text.str();
}

}  // namespace process
