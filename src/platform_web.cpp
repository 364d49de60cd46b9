// The console's platform and host in the web page: the page's script is the console. It
// hands over a line at a time, its line end included, once the user has entered it, takes
// every byte written, and draws what it is told of the game. Each call of the platform and of
// the host has a handler of the same name on Module, which the script defines: readSome,
// writeSome, tellSetting, tellPosition, tellProposal, tellMove, tellTakeBackOffer, tellResult,
// reportStatus and randomSeed.
#include <string>

#include <emscripten.h>

#include "host.h"
#include "platform.h"

namespace page {

// Waits for the page's next line: at most size bytes of it (the rest comes with the next
// call); no bytes mean that the user has ended the input. asking is an Ask.
EM_ASYNC_JS(int, readSome, (char* buffer, int size, int asking), {
    const bytes = await Module.readSome(size, asking);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, writeSome, (const char* bytes, int size), {
    Module.writeSome(HEAPU8.slice(bytes, bytes + size));
});

// Output positions are handed over as doubles: JavaScript's numbers hold them exactly. The
// letters go as character codes.
EM_JS(void, tellSetting,
      (double at, double settingLinesAt, int numCoins, int maxTake, int firstMostTaken,
       int endGame, int firstPlayer), {
    Module.tellSetting(at, settingLinesAt, numCoins, maxTake, firstMostTaken,
                       String.fromCharCode(endGame), String.fromCharCode(firstPlayer));
});

EM_JS(void, tellPosition, (double at, int coinsLeft, int maxTake, int mostTaken, int endGame), {
    Module.tellPosition(at, coinsLeft, maxTake, mostTaken, String.fromCharCode(endGame));
});

EM_JS(void, tellProposal, (double at, int coins), {
    Module.tellProposal(at, coins);
});

// verdict is a host::Verdict; firstTry is 0 where there was no take-back.
EM_JS(void, tellMove,
      (double at, int number, int by, int took, int from, int verdict, int firstTry, int best), {
    Module.tellMove(at, number, String.fromCharCode(by), took, from, verdict, firstTry, best);
});

EM_JS(void, tellTakeBackOffer, (double at, int tried, int best), {
    Module.tellTakeBackOffer(at, tried, best);
});

EM_JS(void, tellResult, (double at, int userWon), {
    Module.tellResult(at, userWon !== 0);
});

// The page's seed, a whole number below 2^32.
EM_JS(double, randomSeed, (), {
    return Module.randomSeed();
});

EM_JS(void, writeSomeDiagnostic, (const char* line), {
    err(UTF8ToString(line));
});

EM_JS(void, reportStatus, (int status), {
    Module.reportStatus(status);
});

}  // namespace page

namespace platform {

long readSome(int, char* buffer, std::size_t size, Ask asking)
{
    return page::readSome(buffer, static_cast<int>(size), static_cast<int>(asking));
}

// The page takes every byte at once.
long writeSome(int, const char* bytes, std::size_t size)
{
    page::writeSome(bytes, static_cast<int>(size));
    return static_cast<long>(size);
}

unsigned randomSeed()
{
    return static_cast<unsigned>(page::randomSeed());
}

// The page's reads and writes cannot fail, so no diagnostic is ever written there; the
// browser's console would take one, whole.
long writeSomeDiagnostic(const char* bytes, std::size_t size)
{
    page::writeSomeDiagnostic(std::string(bytes, size).c_str());
    return static_cast<long>(size);
}

}  // namespace platform

namespace host {

void tellSetting(long long at, long long settingLinesAt, const Setting& setting)
{
    page::tellSetting(static_cast<double>(at), static_cast<double>(settingLinesAt),
                      setting.numCoins, setting.maxTake, setting.firstMostTaken, setting.endGame,
                      setting.firstPlayer);
}

void tellPosition(long long at, const Position& position)
{
    page::tellPosition(static_cast<double>(at), position.coinsLeft, position.maxTake,
                       position.mostTaken, position.endGame);
}

void tellProposal(long long at, int coins)
{
    page::tellProposal(static_cast<double>(at), coins);
}

void tellMove(long long at, const Move& move)
{
    page::tellMove(static_cast<double>(at), move.number, move.by, move.took, move.from,
                   static_cast<int>(move.verdict), move.firstTry, move.best);
}

void tellTakeBackOffer(long long at, int tried, int best)
{
    page::tellTakeBackOffer(static_cast<double>(at), tried, best);
}

void tellResult(long long at, bool userWon)
{
    page::tellResult(static_cast<double>(at), userWon ? 1 : 0);
}

void reportStatus(int status)
{
    page::reportStatus(status);
}

}  // namespace host
