// Recording doubles of the platform and the host, linked in place of the real ones: every
// read, write and event of the game's goes into the session's record.
#include "recording.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "coins.h"
#include "host.h"
#include "platform.h"

namespace {

// Keeps one session's record in state shared by the whole file. playSession resets that state,
// loads the answers and runs commandLoop; the platform and host functions called meanwhile serve
// the answers and add to the record. Entries stand in the order of the calls, each with the output
// position it was given or the output's size at that moment.
recording::Record record;
std::vector<std::string> answers;
std::size_t nextAnswer = 0;
std::size_t answerOffset = 0;  // how much of the next answer earlier reads have taken

// Indexed by the numeric value of an Ask, so the order here must follow that enumeration's.
const char* const askNames[] = {"command", "numCoins", "maxTake", "coinCount", "offerAnswer",
                                "continueKey"};
const char* const verdictNames[] = {"best", "notBest", "noGoodMove", "random"};

void note(long long at, const std::string& what)
{
    record.entries.push_back({at, what});
}

// std::to_string would turn a char into its character code in digits.
std::string letter(char c)
{
    return std::string(1, c);
}

}  // namespace

namespace recording {

Record playSession(const std::vector<std::string>& lines)
{
    record = Record{};
    answers.clear();
    // With its line end even an empty line is one byte long, so serving it is not mistaken for the
    // end of input.
    for (const std::string& line : lines)
        answers.push_back(line + "\n");
    nextAnswer = answerOffset = 0;
    const int status = commandLoop(0, 1);
    // Adds an entry only when the returned status differs from the last one reported, or from the
    // initial -1 if none was.
    if (status != record.status)
        note(static_cast<long long>(record.output.size()),
             "loop returned " + std::to_string(status));
    return record;
}

}  // namespace recording

namespace platform {

// The read is noted before it is served, so one that finds the end of input is recorded too.
long readSome(int, char* buffer, std::size_t size, Ask asking)
{
    note(static_cast<long long>(record.output.size()),
         std::string("read ") + askNames[static_cast<int>(asking)]);
    if (nextAnswer == answers.size())
        return 0;
    const std::string& answer = answers[nextAnswer];
    // A read never runs on into the next answer: with room for 2 bytes, "12\n" is served as "12",
    // then as "\n".
    const std::size_t taken = std::min(size, answer.size() - answerOffset);
    std::memcpy(buffer, answer.data() + answerOffset, taken);
    answerOffset += taken;
    if (answerOffset == answer.size()) {
        ++nextAnswer;
        answerOffset = 0;
    }
    return static_cast<long>(taken);
}

long writeSome(int, const char* bytes, std::size_t size)
{
    record.output.append(bytes, size);
    return static_cast<long>(size);
}

// Goes to the entries and not to the output, so that later positions are not shifted.
long writeSomeDiagnostic(const char* bytes, std::size_t size)
{
    note(static_cast<long long>(record.output.size()), "diagnostic " + std::string(bytes, size));
    return static_cast<long>(size);
}

}  // namespace platform

namespace host {

void tellSetting(long long at, long long settingLinesAt, const Setting& setting)
{
    note(at, "setting " + std::to_string(setting.numCoins) + " max " +
                 std::to_string(setting.maxTake) + " first move up to " +
                 std::to_string(setting.firstMostTaken) + " " + letter(setting.endGame) + " " +
                 letter(setting.firstPlayer));
    note(settingLinesAt, "setting's lines");
}

void tellPosition(long long at, const Position& position)
{
    note(at, "position " + std::to_string(position.coinsLeft) + " max " +
                 std::to_string(position.maxTake) + " up to " +
                 std::to_string(position.mostTaken) + " " + letter(position.endGame));
}

void tellProposal(long long at, int coins)
{
    note(at, "proposal " + std::to_string(coins));
}

void tellMove(long long at, const Move& move)
{
    note(at, "move " + std::to_string(move.number) + " by " + letter(move.by) + " took " +
                 std::to_string(move.took) + " from " + std::to_string(move.from) + " " +
                 verdictNames[static_cast<int>(move.verdict)] + " first try " +
                 std::to_string(move.firstTry) + " best " + std::to_string(move.best));
}

void tellTakeBackOffer(long long at, int tried, int best)
{
    note(at, "take-back offer: tried " + std::to_string(tried) + " best " + std::to_string(best));
}

void tellResult(long long at, bool userWon)
{
    note(at, userWon ? "result: the user won" : "result: the user lost");
}

// A later report replaces the status, while each one keeps its own entry.
void reportStatus(int status)
{
    record.status = status;
    note(static_cast<long long>(record.output.size()), "status " + std::to_string(status));
}

}  // namespace host
