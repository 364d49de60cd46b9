// Whole sessions of the real program against golden transcripts: for every NAME.in in the
// transcripts folder, coins run on NAME.in as its standard input, with each kind of line end
// that a script may have (LF as saved, CR LF as a Windows editor saves it), must write
// exactly NAME.out, nothing on standard error, and end with status 0.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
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

struct LineEnd {
    const char* name;
    const char* text;
};

const LineEnd lineEnds[] = {{"Lf", "\n"}, {"CrLf", "\r\n"}};

void PrintTo(const LineEnd& lineEnd, std::ostream* os)
{
    *os << lineEnd.name;
}

// text with each LF replaced by lineEnd.
std::string withLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string changed;
    for (const char c : text)
        changed += c == '\n' ? lineEnd : std::string(1, c);
    return changed;
}

class Transcript : public testing::TestWithParam<std::tuple<std::string, LineEnd>> {};

TEST_P(Transcript, MatchesTheGoldenOutputExactly)
{
    const auto& [name, lineEnd] = GetParam();
    const process::Outcome outcome = process::run(withLineEnds(golden(name + ".in"), lineEnd.text));
    EXPECT_EQ(outcome.out, golden(name + ".out"));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Golden, Transcript,
                         testing::Combine(testing::ValuesIn(transcriptNames()),
                                          testing::ValuesIn(lineEnds)),
                         [](const testing::TestParamInfo<Transcript::ParamType>& test) {
                             return std::get<0>(test.param) + std::get<1>(test.param).name;
                         });

}  // namespace
