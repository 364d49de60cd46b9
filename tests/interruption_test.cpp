// Whole sessions in-process under a storm of signals: a 1 ms interval timer whose SIGALRM
// handler is installed without SA_RESTART, so that every read, write and wait of the
// console that blocks is interrupted again and again. The session runs in this thread;
// the threads that answer late and read late block the signal, so that it always lands
// here. The dialogue must be exactly as without the signals.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include "coins.h"
#include "session.h"

namespace {

std::atomic<int> interruptions{0};

void countInterruption(int)
{
    interruptions.fetch_add(1, std::memory_order_relaxed);
}

// Fires SIGALRM every millisecond at a handler without SA_RESTART while it lives.
class IntervalTimer {
public:
    IntervalTimer()
    {
        struct sigaction action {};
        action.sa_handler = countInterruption;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGALRM, &action, &previous_);
        const itimerval everyMillisecond{{0, 1000}, {0, 1000}};
        setitimer(ITIMER_REAL, &everyMillisecond, nullptr);
    }
    ~IntervalTimer()
    {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previous_, nullptr);
    }
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

private:
    struct sigaction previous_ {};
};

// Starts a thread with SIGALRM blocked, so that the timer's signals go to this one.
std::thread startUninterrupted(std::function<void()> work)
{
    sigset_t alarm, previous;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &previous);
    std::thread thread(std::move(work));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

void setNonBlocking(int fd)
{
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0)
        throw std::runtime_error("fcntl");
}

void writeAll(int fd, const std::string& text)
{
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("write");
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

struct InterruptedConsole {
    const char* name;
    bool nonBlockingInput;
    // Output into a small pipe that already holds bytes nobody has read yet, read only later
    // and slowly: the console must wait for room, interrupted all the while.
    bool outputReadLate;
    // That pipe left blocking, so that the writes themselves are interrupted while they
    // wait; otherwise it is non-blocking, and the console waits in poll.
    bool outputBlocking;
};

TEST(Interruption, SessionPlaysExactlyUnderAnIntervalTimerWithoutRestart)
{
    const std::string input = golden("DefaultGame.in");
    const std::string expected = golden("DefaultGame.out");
    const std::vector<InterruptedConsole> table = {
        {"blocking input", false, false, false},
        {"non-blocking input", true, false, false},
        {"output to a non-blocking pipe read late", false, true, false},
        {"output to a blocking pipe read late", false, true, true},
    };
    for (const InterruptedConsole& row : table) {
        SCOPED_TRACE(row.name);
        int in[2], out[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_EQ(pipe(out), 0);
        if (row.nonBlockingInput)
            setNonBlocking(in[0]);

        // One line of the script every 20 ms, as a slow typist would answer.
        std::thread answers = startUninterrupted([&] {
            std::size_t start = 0;
            while (start < input.size()) {
                const std::size_t end = input.find('\n', start) + 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                writeAll(in[1], input.substr(start, end - start));
                start = end;
            }
            close(in[1]);
        });

        const std::string filler(4000, '.');
        std::FILE* file = nullptr;
        int output = -1;
        std::string readLate;
        std::thread reader;
        if (row.outputReadLate) {
            ASSERT_EQ(fcntl(out[1], F_SETPIPE_SZ, 4096), 4096);
            writeAll(out[1], filler);
            if (!row.outputBlocking)
                setNonBlocking(out[1]);
            output = out[1];
            reader = startUninterrupted([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                char buffer[256];
                for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
                    readLate.append(buffer, static_cast<std::size_t>(got));
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
        } else {
            output = session::emptyFile(file);
        }

        interruptions = 0;
        int status;
        {
            const IntervalTimer timer;
            status = commandLoop(in[0], output);
        }
        answers.join();
        close(in[0]);
        close(out[1]);
        std::string written;
        if (row.outputReadLate) {
            reader.join();
            ASSERT_EQ(readLate.compare(0, filler.size(), filler), 0);
            written = readLate.substr(filler.size());
        } else {
            lseek(output, 0, SEEK_SET);
            written = readAll(output);
            std::fclose(file);
        }
        close(out[0]);

        EXPECT_EQ(written, expected);
        EXPECT_EQ(status, 0);
        EXPECT_GT(interruptions.load(), 50) << "the timer hardly fired";
    }
}

}  // namespace
