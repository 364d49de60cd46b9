// coins: takes no arguments; the whole program is the command loop on standard input and
// output.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "coins.h"

int main()
{
    constexpr int standardInput = 0;
    constexpr int standardOutput = 1;
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    return commandLoop(standardInput, standardOutput);
}
