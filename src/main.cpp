// coins: takes no arguments; the whole program is the command loop.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "coins.h"

int main()
{
    // The console is read and written through the streams' own buffers, which lets a read
    // tell answers typed ahead from a wait for the user.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
    return commandLoop();
}
