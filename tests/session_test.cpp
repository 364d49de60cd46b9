// Whole sessions in-process: the computer's random moves, replayed from a known seed, and
// the end of input at every kind of read.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "session.h"

namespace {

// The move that randomMove will draw next from a generator seeded with seed, for a choice
// of 1 to most coins. The generator is seeded again so that the game draws the same number.
int nextRandomMove(unsigned seed, int most)
{
    std::srand(seed);
    const int move = std::rand() % most + 1;
    std::srand(seed);
    return move;
}

std::string computerMove(int turnNumber, int taken, int from)
{
    return "\n" + std::to_string(turnNumber) + ": Computer's turn: Take " +
           std::to_string(taken) + " coins from " + std::to_string(from) + " coins; now " +
           std::to_string(from - taken) + " coins are left\n";
}

TEST(RandomMove, IsMadeUnaskedWhenTheComputerHasNoGoodMove)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        const int move = nextRandomMove(seed, 3);
        const SessionResult session = runSession("c p");
        EXPECT_NE(session.out.find("\nThere is no good move for the Computer \n" +
                                   computerMove(1, move, 12) +
                                   "\n*****************************************\n"
                                   "2: User's turn: How many coins do you want to take?"),
                  std::string::npos)
            << session.out;
    }
}

TEST(RandomMove, OnRequestTakesAtMostThePileWhenMaxTakeIsLarger)
{
    for (unsigned seed : {7u, 8u, 9u, 10u}) {
        const int move = nextRandomMove(seed, 5);
        const SessionResult session = runSession("n 5 m 100 c p y");
        EXPECT_NE(session.out.find("I am going to make the best move: take 5\n"
                                   "Do you want me to make a random move instead?\n"
                                   "Enter y for YES, anything else to skip: " +
                                   computerMove(1, move, 5)),
                  std::string::npos)
            << session.out;
    }
}

TEST(RandomMove, RequestedMovesAreCountedInTheUsersClosingNote)
{
    // From 5 coins the best move leaves 4; a random move of 2 or 3 lets the user take the
    // rest and win.
    unsigned seed = 1;
    while (nextRandomMove(seed, 3) == 1)
        ++seed;
    const int move = nextRandomMove(seed, 3);
    const SessionResult session =
        runSession("n 5 c p y " + std::to_string(5 - move) + " c q");
    EXPECT_NE(session.out.find(computerMove(1, move, 5) +
                               "\n*****************************************\n"
                               "2: User's turn: How many coins do you want to take?\n"
                               "Computer's comments: Good job! That is the best move.\n\n\n"
                               "Computer's comments: You just took the last coin\n"
                               "What a great player you are! You won.\n"
                               "Note that I made 1 random moves for you and \n"
                               "you regreted 0 times to win the game.\n"
                               "Press c to continue. "),
              std::string::npos)
        << session.out;
    EXPECT_EQ(session.status, 0);
}

TEST(RandomMove, UnaskedMovesAreNotCountedInTheClosingNote)
{
    // Under the losing rule 5 coins with at most 3 leave the computer no good move; after
    // its random move the user leaves it the last coin.
    for (unsigned seed : {11u, 12u, 13u}) {
        const int move = nextRandomMove(seed, 3);
        const SessionResult session =
            runSession("l n 5 c p " + std::to_string(5 - move - 1) + " c q");
        EXPECT_NE(session.out.find("Computer's comments: Good job! That is the best move.\n"),
                  std::string::npos);
        EXPECT_NE(session.out.find("What a great player you are! You won.\n"
                                   "Note that I made 0 random moves for you and\n"
                                   "you regreted 0 times to win the game.\n"
                                   "Enter c to continue. "),
                  std::string::npos)
            << session.out;
    }
}

struct DeclinedTakeBack {
    const char* name;
    const char* input;
};

// Any answer but y to the take-back offer lets the first entry stand: the move is reported
// at once, with no second entry asked for, and no take-back is counted.
TEST(TakeBack, AnyAnswerButYDeclinesTheOffer)
{
    const std::vector<DeclinedTakeBack> table = {
        {"n", "n 6 p 1 n"},
        {"another letter", "n 6 p 1 x"},
        {"an upper-case Y", "n 6 p 1 Y"},
        {"an empty line, then n", "n 6 p 1\n\nn\n"},
    };
    // From 6 coins at most 3 the best move is 2; the user takes 1 and declines, and the
    // computer offers its best move from 5, at which the input ends.
    const std::string declined =
        "\nComputer's comments: Well! That is NOT the best move.\n"
        "Do you want to try again?\n"
        "Enter y for YES, anything else to skip: "
        "You took 1 coins from 6 coins; now 5 coins are left\n"
        "\n*****************************************\n"
        "\nI am going to make the best move: take 1\n"
        "Do you want me to make a random move instead?\n"
        "Enter y for YES, anything else to skip: ";
    for (const DeclinedTakeBack& row : table) {
        SCOPED_TRACE(row.name);
        const SessionResult session = runSession(row.input);
        ASSERT_GE(session.out.size(), declined.size());
        EXPECT_EQ(session.out.substr(session.out.size() - declined.size()), declined);
        EXPECT_EQ(session.status, 0);
    }
}

struct EndOfInput {
    const char* input;
    const char* lastWords;  // what the output must end with: the read that found the end
};

TEST(EndOfInput, EndsTheSessionAtOnceAtEveryKindOfRead)
{
    const std::vector<EndOfInput> table = {
        {"", "*****\n\n"},
        {"  \n\n ", "*****\n\n"},
        {"n", "How many coins in the beginning do you want?"},
        {"m -1", "Try it again, please.\n\n"
                 "What is the maximum number of coins allowed to take on each turn?"},
        {"n abc", "Try it again, please.\n\nHow many coins in the beginning do you want?"},
        {"p", "1: User's turn: How many coins do you want to take?"},
        {"p 9", "Try it again, please.\n\nUser's turn: How many coins do you want to take?"},
        {"p 1", "Enter y for YES, anything else to skip: "},
        {"n 6 p 1", "Do you want to try again?\nEnter y for YES, anything else to skip: "},
        {"n 6 p 1 y", "How many coins do you want to take instead?"},
        {"n 3 p 3", "Press c to continue. "},
        {"n 1 c p y", "Enter c to continue. "},
    };
    for (const EndOfInput& row : table) {
        SCOPED_TRACE(std::string("input \"") + row.input + "\"");
        const SessionResult session = runSession(row.input);
        const std::string lastWords = row.lastWords;
        ASSERT_GE(session.out.size(), lastWords.size());
        EXPECT_EQ(session.out.substr(session.out.size() - lastWords.size()), lastWords);
        EXPECT_EQ(session.status, 0);
    }
}

struct AlikeInputs {
    const char* name;
    std::string input;
    std::string sameAs;  // an input that must give exactly the same session
};

// Inputs that differ only where the reads do not look: the kind of line end that ends a
// line of junk (LF, CR LF, or a lone CR as old Mac editors write it), the kind of white
// space between answers, and the byte value of a character that is no command.
TEST(Session, InputsThatDifferOnlyWhereNoReadLooksPlayAlike)
{
    const std::vector<AlikeInputs> table = {
        {"junk ended by CR LF", "n\r\nx 3\r\n7\r\nq\r\n", "n\nx 3\n7\nq\n"},
        {"junk ended by a lone CR", "n\rx 3\r7\rq\r", "n\nx 3\n7\nq\n"},
        {"vertical tab and form feed", "n\v5\fq\n", "n 5 q\n"},
        {"all of C's white space", "n\t\n\v\f\r 5\t\n\v\f\r q", "n 5 q\n"},
        {"a byte 0xFF that is no command", "w\xffq\n", "wxq\n"},
        {"a byte 0xFF after a number", "n 5\xff\nq\n", "n 5x\nq\n"},
        {"a byte 0xFF at an offer", "n 1 c p\xff\xff", "n 1 c pxx"},
        {"a NUL that is no command", std::string("w\0q\n", 4), "wxq\n"},
    };
    for (const AlikeInputs& row : table) {
        SCOPED_TRACE(row.name);
        const SessionResult expected = runSession(row.sameAs);
        const SessionResult session = runSession(row.input);
        EXPECT_EQ(session.out, expected.out);
        EXPECT_EQ(session.status, 0);
    }
    EXPECT_NE(runSession("n\nx 3\n7\nq\n").out.find("\nn=7: Number of conins"), std::string::npos);
    EXPECT_NE(runSession("n 5 q\n").out.find("\nn=5: Number of conins"), std::string::npos);
}

struct FailedFirst {
    const char* name;
    int (*play)();  // plays the first session; its status
    int status;
};

// A session in the same process leaves nothing behind, whatever became of it: the next one
// plays from the start, as a new run of the program would.
TEST(Session, AfterAFailedSessionTheNextPlaysFromTheStart)
{
    const std::vector<FailedFirst> table = {
        {"unreadable input",
         [] {
             const int directory = open("/tmp", O_RDONLY | O_DIRECTORY);
             const int status = runSessionOn(directory).status;
             close(directory);
             return status;
         },
         1},
        {"unwritable output",
         [] {
             const int full = open("/dev/full", O_WRONLY);
             const int status = runSessionInto("p 1 n", full);
             close(full);
             return status;
         },
         1},
        {"input left unread", [] { return runSession("q x").status; }, 0},
        {"a changed setting", [] { return runSession("n 7 m 5 l c q").status; }, 0},
    };
    for (const FailedFirst& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.play(), row.status);
        const SessionResult next = runSession(golden("DefaultGame.in"));
        EXPECT_EQ(next.out, golden("DefaultGame.out"));
        EXPECT_EQ(next.status, 0);
    }
}

}  // namespace

namespace {

struct Boundary {
    const char* input;
    std::vector<std::string> excerpts;  // stretches of the output that show the game went right
};

// Piles and maxima at 1 and at the largest int, under both rules, with either side first.
// Under the sanitizer build these also show that no count overflows on the way.
TEST(Boundary, GamesAtTheLimitsOfTheSettingPlayOut)
{
    const std::vector<Boundary> table = {
        {"n 1 m 1 p 1 c q",
         {"Computer's comments: Good job! That is the best move.\n\n\n"
          "Computer's comments: You just took the last coin\nWhat a great player you are!"}},
        {"n 1 m 1 l p 1 c q",
         {"Computer's comments: There is no good move for the User. \n\n\n"
          "Computer's comments: You just took the last coin\nYou lost."}},
        {"n 1 m 2147483647 c p n c q",
         {"1: Computer's turn: Take 1 coins from 1 coins; now 0 coins are left\n"}},
        {"n 1 m 2147483647 l c p c q",
         {"There is no good move for the Computer \n\n"
          "1: Computer's turn: Take 1 coins from 1 coins; now 0 coins are left\n"}},
        {"n 2147483647 m 2147483647 p 2147483647 c q",
         {"n=2147483647: Number of conins in the beginning\n"
          "m=2147483647: Maximum number of coins allowed each time: \n",
          "Computer's comments: Good job! That is the best move.\n\n\n"
          "Computer's comments: You just took the last coin\nWhat a great player you are!"}},
        {"n 2147483647 m 2147483647 l p 2147483647 y 2147483646 c q",
         {"Good job. The best move is indeed 2147483646.\n"
          "You took 2147483646 coins from 2147483647 coins; now 1 coins are left\n",
          "2: Computer's turn: Take 1 coins from 1 coins; now 0 coins are left\n\n\n"
          "Computer's comments: I just took the last coin\nWhat a great player you are!"}},
        {"n 2147483647 m 2147483647 c p n c q",
         {"I am going to make the best move: take 2147483647\n"}},
        {"n 2147483647 m 2147483647 l c p n 1 c q",
         {"1: Computer's turn: Take 2147483646 coins from 2147483647 coins; now 1 coins are left\n",
          "You lost. But we have played a good game! \n"}},
        {"n 2147483647 m 1 c p n 1 n 1",
         {"4: User's turn: How many coins do you want to take?\n"
          "Computer's comments: There is no good move for the User. \n"
          "You took 1 coins from 2147483644 coins; now 2147483643 coins are left\n"}},
        {"n 2147483647 m 1 l p 1",
         {"Computer's comments: There is no good move for the User. \n"
          "You took 1 coins from 2147483647 coins; now 2147483646 coins are left\n"}},
    };
    for (const Boundary& row : table) {
        SCOPED_TRACE(std::string("input \"") + row.input + "\"");
        std::srand(1);
        const SessionResult session = runSession(row.input);
        for (const std::string& excerpt : row.excerpts)
            EXPECT_NE(session.out.find(excerpt), std::string::npos) << session.out;
        EXPECT_EQ(session.status, 0);
    }
}

// A random move stays within the pile and the maximum, whichever is the smaller, up to the
// largest pile with the largest maximum.
TEST(Boundary, RandomMoveStaysInRange)
{
    const std::string status = "1: Computer's turn: Take ";
    for (const auto& [pile, maxTake] : {std::pair{2147483647, 2147483647}, std::pair{5, 2147483647},
                                        std::pair{2147483647, 7}, std::pair{2, 2}}) {
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << "pile " << pile << ", maxTake " << maxTake
                                            << ", seed " << seed);
            std::srand(seed);
            const SessionResult session = runSession("n " + std::to_string(pile) + " m " +
                                                     std::to_string(maxTake) + " c p y");
            const std::size_t at = session.out.find(status);
            ASSERT_NE(at, std::string::npos) << session.out;
            const long long move = std::stoll(session.out.substr(at + status.size()));
            EXPECT_GE(move, 1);
            EXPECT_LE(move, std::min(pile, maxTake));
        }
    }
}

}  // namespace
