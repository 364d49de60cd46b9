// A stand-in for the C library's time(), preloaded into the program by a test so that the
// seed of its random moves is known: every call answers FIXED_TIME, which the build sets
// above 2^32 so that only its low 32 bits can reach srand.
#include <ctime>

extern "C" std::time_t time(std::time_t* now) noexcept
{
    const std::time_t fixed = FIXED_TIME;
    if (now)
        *now = fixed;
    return fixed;
}
