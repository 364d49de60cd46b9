// What the game tells a host that draws it, and what each read asks for, each at its output
// position: whole sessions played on recording doubles of the platform and the host.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording.h"

namespace {

// The expected texts below are written to this width: twelve stars and two line ends, or thirteen
// stars and one, make 14 characters. Changing the number means rewriting every tail in the table
// and in the helpers.
constexpr std::size_t tailShown = 14;

// A record's entries, each with the output just before its position ("@" then the last
// tailShown characters, a line end shown as "⏎"), so that an entry told one byte early or
// late reads differently.
std::vector<std::string> entriesOf(const recording::Record& record)
{
    // Gets one string for each entry, in the order recorded, so the result can be compared with a
    // session's list element by element.
    std::vector<std::string> shown;
    for (const auto& entry : record.entries) {
        const auto at = static_cast<std::size_t>(entry.at);
        // A position equal to the output's size is valid: it means the entry came after everything
        // written. The sign is tested first because a negative position turns into a huge value in
        // the cast above. Without this check, a start beyond the end would make substr throw, and
        // the test would end without showing which entry was wrong.
        if (entry.at < 0 || at > record.output.size()) {
            // This text matches no expected entry, so the comparison fails and shows the bad
            // position, while the entries after it are still listed.
            shown.push_back(entry.what + " @ outside the output: " + std::to_string(entry.at));
            continue;
        }
        // The comparison keeps the unsigned subtraction from wrapping near the start. Position 20
        // gives 6 and so 14 characters; position 5 gives 0 and so 5 characters; position 0 leaves
        // the tail empty, which is how the first menu's setting reads.
        const std::size_t from = at > tailShown ? at - tailShown : 0;
        std::string tail;
        // The tail is cut before line ends are replaced, so each one counts as a single character
        // of output although its visible mark takes several bytes.
        for (char c : record.output.substr(from, at - from))
            tail += c == '\n' ? std::string("⏎") : std::string(1, c);
        shown.push_back(entry.what + " @ " + tail);
    }
    return shown;
}

// PrintTo is found through the namespace of this type, so the two must stay in the same one.
struct Session {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    // One answer for each read in entries, in order; a list that is one short makes the input end
    // at the last read.
    std::vector<std::string> answers;
    // The full expected list in the form that entriesOf produces, tails included.
    std::vector<std::string> entries;
};

// A session as GoogleTest names it in its output: by its name, not its bytes.
void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

class HostEvents : public testing::TestWithParam<Session> {};

TEST_P(HostEvents, AreToldWithTheirValuesAtTheirOutputPositions)
{
    const Session& session = GetParam();
    const std::vector<std::string> entries = entriesOf(recording::playSession(session.answers));
    // Compares length, order and text at once, so a missing, extra or swapped entry fails as
    // surely as a wrong value.
    EXPECT_EQ(entries, session.entries);
}

// The entries of a menu that shows setting, after the output before: told before it, its
// setting's lines, then the read of a command after it.
std::vector<std::string> menu(const std::string& setting, const std::string& before)
{
    // The before argument must be the exact tail, with the mark for each line end. An empty one
    // leaves "setting ... @ " with its closing space, as entriesOf writes it at position 0.
    return {"setting " + setting + " @ " + before, "setting's lines @ *************⏎",
            "read command @ ************⏎⏎"};
}

// The entries of a setting's number asked for (asking), then the menu of the new setting.
std::vector<std::string> setNumber(const std::string& asking, const std::string& prompt,
                                   const std::string& setting)
{
    // The typed number is input and never part of the output, so the prompt is still the last text
    // when the new setting is told. That is why the same prompt serves as the tail of both
    // entries.
    std::vector<std::string> entries = {"read " + asking + " @ " + prompt};
    for (const std::string& entry : menu(setting, prompt))
        entries.push_back(entry);
    return entries;
}

// The entries from the key after a game to the end: the read of the key, the menu of
// setting again, and q's end of the session.
std::vector<std::string> continuedAndQuit(const std::string& setting)
{
    std::vector<std::string> entries = {"read continueKey @  to continue. "};
    for (const std::string& entry : menu(setting, " to continue. "))
        entries.push_back(entry);
    // Nothing is written between the menu's read of a command and the end, so this entry has the
    // same tail as the read before it.
    entries.push_back("status 0 @ ************⏎⏎");
    return entries;
}

// The last 14 characters of each prompt, cut in mid-word where the width falls; the leading space
// of the second one counts.
const std::string numCoinsPrompt = "g do you want?";
const std::string maxTakePrompt = " on each turn?";

// Joins lists of entries in order.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    // Order matters here: each menu ends with the read that takes the command leading to the next
    // part.
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// To add a session, work the numbers through by hand. "Up to" is the smaller of the maximum and
// the coins left: 2 coins with max 3 give up to 2. Under W, 5 coins with max 3 have best 1, which
// leaves 4, and from 4 there is no good move, shown as best -1. Under L, 6 coins have best 1 as
// well, leaving 5, and 4 coins have best 3, leaving the last coin to the other side. A refused
// number, such as 9 with max 3, shows only as a second read of coinCount.
INSTANTIATE_TEST_SUITE_P(Sessions, HostEvents, testing::Values(
    Session{"NoGoodMoveForTheUserThenTheComputersBestMove", {"n", "4", "p", "3", "n", "c", "q"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                setNumber("numCoins", numCoinsPrompt, "4 max 3 first move up to 3 W U"),
                {"position 4 max 3 up to 3 W @ ************⏎⏎",
                 "read coinCount @  want to take?",
                 "move 1 by U took 3 from 4 noGoodMove first try 0 best -1 @ or the User. ⏎",
                 "position 1 max 3 up to 1 W @ oins are left⏎",
                 "proposal 1 @ *************⏎",
                 "read offerAnswer @ else to skip: ",
                 "move 2 by C took 1 from 1 best first try 0 best 1 @ else to skip: ",
                 "position 0 max 3 up to 0 W @ else to skip: ",
                 "result: the user lost @ oins are left⏎"},
                continuedAndQuit("4 max 3 first move up to 3 W U")})},
    Session{"ATakeBackTakenWithTheSameEntryAgain", {"n", "5", "p", "2", "y", "2", "n", "c", "q"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                setNumber("numCoins", numCoinsPrompt, "5 max 3 first move up to 3 W U"),
                {"position 5 max 3 up to 3 W @ ************⏎⏎",
                 "read coinCount @  want to take?",
                 "take-back offer: tried 2 best 1 @  want to take?",
                 "read offerAnswer @ else to skip: ",
                 "read coinCount @  take instead?",
                 "move 1 by U took 2 from 5 notBest first try 2 best 1 @ s actually 1.⏎",
                 "position 3 max 3 up to 3 W @ oins are left⏎",
                 "proposal 3 @ *************⏎",
                 "read offerAnswer @ else to skip: ",
                 "move 2 by C took 3 from 3 best first try 0 best 3 @ else to skip: ",
                 "position 0 max 3 up to 0 W @ else to skip: ",
                 "result: the user lost @ oins are left⏎"},
                continuedAndQuit("5 max 3 first move up to 3 W U")})},
    Session{"TheComputersMoveWithNoGoodOneThenTheUserWins", {"m", "1", "n", "2", "c", "p", "1", "c", "q"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                setNumber("maxTake", maxTakePrompt, "12 max 1 first move up to 1 W U"),
                setNumber("numCoins", numCoinsPrompt, "2 max 1 first move up to 1 W U"),
                menu("2 max 1 first move up to 1 W C", "tart the game."),
                {"position 2 max 1 up to 1 W @ ************⏎⏎",
                 "move 1 by C took 1 from 2 noGoodMove first try 0 best -1 @ the Computer ⏎",
                 "position 1 max 1 up to 1 W @ oins are left⏎",
                 "read coinCount @  want to take?",
                 "move 2 by U took 1 from 1 best first try 0 best 1 @ he best move.⏎",
                 "position 0 max 1 up to 0 W @ he best move.⏎",
                 "result: the user won @ he best move.⏎"},
                continuedAndQuit("2 max 1 first move up to 1 W C")})},
    // With at most 1 a move, the random move is the only one.
    Session{"ARandomMoveOnRequest", {"m", "1", "n", "3", "c", "p", "y", "1", "n", "c", "q"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                setNumber("maxTake", maxTakePrompt, "12 max 1 first move up to 1 W U"),
                setNumber("numCoins", numCoinsPrompt, "3 max 1 first move up to 1 W U"),
                menu("3 max 1 first move up to 1 W C", "tart the game."),
                {"position 3 max 1 up to 1 W @ ************⏎⏎",
                 "proposal 1 @ *************⏎",
                 "read offerAnswer @ else to skip: ",
                 "move 1 by C took 1 from 3 random first try 0 best 1 @ else to skip: ",
                 "position 2 max 1 up to 1 W @ oins are left⏎",
                 "read coinCount @  want to take?",
                 "move 2 by U took 1 from 2 noGoodMove first try 0 best -1 @ or the User. ⏎",
                 "position 1 max 1 up to 1 W @ oins are left⏎",
                 "proposal 1 @ *************⏎",
                 "read offerAnswer @ else to skip: ",
                 "move 3 by C took 1 from 1 best first try 0 best 1 @ else to skip: ",
                 "position 0 max 1 up to 0 W @ else to skip: ",
                 "result: the user lost @ oins are left⏎"},
                continuedAndQuit("3 max 1 first move up to 1 W C")})},
    Session{"UnderTheLosingRuleARefusalAndATakeBackDeclined",
            {"l", "n", "6", "p", "9", "2", "n", "n", "1", "c", "q"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                menu("12 max 3 first move up to 3 L U", "SING the game."),
                setNumber("numCoins", numCoinsPrompt, "6 max 3 first move up to 3 L U"),
                {"position 6 max 3 up to 3 L @ ************⏎⏎",
                 "read coinCount @  want to take?",
                 "read coinCount @  want to take?",
                 "take-back offer: tried 2 best 1 @  want to take?",
                 "read offerAnswer @ else to skip: ",
                 "move 1 by U took 2 from 6 notBest first try 0 best 1 @ else to skip: ",
                 "position 4 max 3 up to 3 L @ oins are left⏎",
                 "proposal 3 @ *************⏎",
                 "read offerAnswer @ else to skip: ",
                 "move 2 by C took 3 from 4 best first try 0 best 3 @ else to skip: ",
                 "position 1 max 3 up to 1 L @ oins are left⏎",
                 "read coinCount @  want to take?",
                 "move 3 by U took 1 from 1 noGoodMove first try 0 best -1 @ or the User. ⏎",
                 "position 0 max 3 up to 0 L @ or the User. ⏎",
                 "result: the user lost @ or the User. ⏎"},
                continuedAndQuit("6 max 3 first move up to 3 L U")})},
    Session{"TheInputEndingAtATakeBackOffer", {"n", "2", "p", "1"},
        joined({menu("12 max 3 first move up to 3 W U", ""),
                setNumber("numCoins", numCoinsPrompt, "2 max 3 first move up to 2 W U"),
                {"position 2 max 3 up to 2 W @ ************⏎⏎",
                 "read coinCount @  want to take?",
                 "take-back offer: tried 1 best 2 @  want to take?",
                 "read offerAnswer @ else to skip: ",
                 "status 0 @ else to skip: "}})}
), [](const testing::TestParamInfo<Session>& param) { return std::string(param.param.name); });

}  // namespace
