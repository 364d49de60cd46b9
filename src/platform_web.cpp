// The console's platform in the web page: the page's script is the console. It hands over
// a line at a time, its line end included, once the user has entered it, takes every byte
// written, and draws the setting and the positions it is told. The script defines
// coinsReadLine, coinsWrite, coinsSetting, coinsPosition and coinsExit on Module.
#include <string>

#include <emscripten.h>

#include "platform.h"

namespace {

// Waits for the page's next line: at most size bytes of it (the rest comes with the next
// call); no bytes mean that the user has ended the input. asking is an Ask.
EM_ASYNC_JS(int, awaitPageLine, (char* buffer, int size, int asking), {
    const bytes = await Module.coinsReadLine(size, asking);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, handToPage, (const char* bytes, int size), {
    Module.coinsWrite(HEAPU8.slice(bytes, bytes + size));
});

// at is handed over as a double: JavaScript's numbers hold it exactly.
EM_JS(void, handSettingToPage, (double at, int numCoins, int maxTake, int endGame), {
    Module.coinsSetting(at, numCoins, maxTake, String.fromCharCode(endGame));
});

EM_JS(void, handPositionToPage, (double at, int coinsLeft, int maxTake, int endGame), {
    Module.coinsPosition(at, coinsLeft, maxTake, String.fromCharCode(endGame));
});

EM_JS(void, reportErrorToPage, (const char* line), {
    err(UTF8ToString(line));
});

EM_JS(void, reportStatusToPage, (int status), {
    Module.coinsExit(status);
});

}  // namespace

namespace platform {

long readSome(int, char* buffer, std::size_t size, Ask asking)
{
    return awaitPageLine(buffer, static_cast<int>(size), static_cast<int>(asking));
}

void showSetting(long long at, int numCoins, int maxTake, char endGame)
{
    handSettingToPage(static_cast<double>(at), numCoins, maxTake, endGame);
}

void showPosition(long long at, int coinsLeft, int maxTake, char endGame)
{
    handPositionToPage(static_cast<double>(at), coinsLeft, maxTake, endGame);
}

// The page takes every byte at once.
long writeSome(int, const char* bytes, std::size_t size)
{
    handToPage(bytes, static_cast<int>(size));
    return static_cast<long>(size);
}

// The page's reads and writes cannot fail, so no diagnostic is ever written there; the
// browser's console would take one.
void writeDiagnostic(const char* line, std::size_t size)
{
    reportErrorToPage(std::string(line, size).c_str());
}

void reportStatus(int status)
{
    reportStatusToPage(status);
}

}  // namespace platform
