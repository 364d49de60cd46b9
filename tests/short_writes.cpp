// A stand-in for the C library's write(), preloaded into the program by a test, that makes
// standard error behave as a terminal left non-blocking with little room: every other write
// there answers EAGAIN, and the others take at most 10 bytes. Other descriptors are written
// as usual.
#include <cerrno>
#include <cstddef>

#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* bytes, std::size_t size)
{
    constexpr std::size_t room = 10;
    static bool full = true;
    if (fd == STDERR_FILENO) {
        full = !full;
        if (!full) {
            errno = EAGAIN;
            return -1;
        }
        if (size > room)
            size = room;
    }
    return syscall(SYS_write, fd, bytes, size);
}
