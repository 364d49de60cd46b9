// The console's platform on POSIX systems: read(2) and write(2) on the descriptors, with
// poll(2) for a descriptor that a parent left non-blocking.
#include <cerrno>
#include <ctime>

#include <poll.h>
#include <unistd.h>

#include "platform.h"

namespace {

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

}  // namespace

namespace platform {

long readSome(int fd, char* buffer, std::size_t size, Ask)
{
    return transfer(fd, POLLIN, [&] { return read(fd, buffer, size); });
}

long writeSome(int fd, const char* bytes, std::size_t size)
{
    return transfer(fd, POLLOUT, [&] { return write(fd, bytes, size); });
}

unsigned randomSeed()
{
    return static_cast<unsigned>(std::time(nullptr));
}

long writeSomeDiagnostic(const char* bytes, std::size_t size)
{
    return writeSome(STDERR_FILENO, bytes, size);
}

}  // namespace platform
