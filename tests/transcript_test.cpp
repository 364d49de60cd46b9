// Whole sessions of the real program against golden transcripts: for every NAME.in in the
// transcripts folder, coins run on NAME.in as its standard input, with its line ends as
// they are and as CR LF, must write exactly NAME.out, nothing on standard error, and end
// with status 0.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "process.h"

namespace {

std::vector<std::string> transcriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TRANSCRIPT_DIR)) {
        if (entry.path().extension() == ".in")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Transcript : public testing::TestWithParam<std::string> {};

TEST_P(Transcript, MatchesTheGoldenOutputExactly)
{
    const std::string base = std::string(TRANSCRIPT_DIR) + "/" + GetParam();
    const process::Outcome outcome = process::run(process::readFile(base + ".in"));
    EXPECT_EQ(outcome.out, process::readFile(base + ".out"));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

// The same script with CR LF line ends, as a Windows editor saves it, plays exactly alike.
TEST_P(Transcript, MatchesTheGoldenOutputWithCrLfLineEnds)
{
    const std::string base = std::string(TRANSCRIPT_DIR) + "/" + GetParam();
    std::string input;
    for (const char c : process::readFile(base + ".in"))
        input += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const process::Outcome outcome = process::run(input);
    EXPECT_EQ(outcome.out, process::readFile(base + ".out"));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Golden, Transcript, testing::ValuesIn(transcriptNames()),
                         [](const testing::TestParamInfo<std::string>& name) {
                             return name.param;
                         });

}  // namespace
