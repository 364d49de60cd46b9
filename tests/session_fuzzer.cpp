// libFuzzer target: arbitrary bytes as the whole console input of a session, played
// in-process through the real command loop and console.
//
// Every run must end with status 0 (end of input or q: nothing else ends a session on a
// writable console), write output bounded by a linear function of the input's length, and
// leave the setting valid. The game's own asserts check each move as it is made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "session.h"

namespace {

// Between two reads the program writes at most two menus and a few lines, and every read
// but the last takes at least one byte of input.
constexpr size_t mostOutputPerRead = 4096;

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "session_fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::srand(1);
    const SessionResult session =
        runSession(std::string(reinterpret_cast<const char*>(data), size));
    require(session.status == 0, "the session did not end with status 0");
    require(session.out.size() <= mostOutputPerRead * (size + 1),
            "the output is out of proportion to the input");
    require(setting::numCoins >= 1 && setting::maxTake >= 1, "a number of the setting is below 1");
    require(setting::endGame == lastCoinWins || setting::endGame == lastCoinLoses,
            "the end-game rule is neither W nor L");
    require(setting::firstPlayer == userSide || setting::firstPlayer == computerSide,
            "the first player is neither U nor C");
    return 0;
}
