// coins: takes no arguments; the whole program is the command loop on standard input and
// output.
#include <cstdlib>

#include "coins.h"
#include "platform.h"

int main()
{
    constexpr int standardInput = 0;
    constexpr int standardOutput = 1;
    std::srand(platform::randomSeed());
    return commandLoop(standardInput, standardOutput);
}
