// The console's platform in the web page: the page's script is the console. It hands over
// a line at a time, its line end included, once the user has entered it, and takes every
// byte written. The script defines coinsReadLine, coinsWrite and coinsExit on Module.
#include <string>

#include <emscripten.h>

#include "platform.h"

namespace {

// Waits for the page's next line: at most size bytes of it (the rest comes with the next
// call); no bytes mean that the user has ended the input.
EM_ASYNC_JS(int, awaitPageLine, (char* buffer, int size), {
    const bytes = await Module.coinsReadLine(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, handToPage, (const char* bytes, int size), {
    Module.coinsWrite(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, reportErrorToPage, (const char* line), {
    err(UTF8ToString(line));
});

EM_JS(void, reportStatusToPage, (int status), {
    Module.coinsExit(status);
});

}  // namespace

namespace platform {

long readSome(int, char* buffer, std::size_t size)
{
    return awaitPageLine(buffer, static_cast<int>(size));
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
