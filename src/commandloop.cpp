// The command loop with its menu and setting, and the console reads that every prompt uses.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "coins.h"

namespace setting {
int numCoins = defaultNumCoins;
int maxTake = defaultMaxTake;
char endGame = defaultEndGame;
char firstPlayer = defaultFirstPlayer;

void reset()
{
    numCoins = defaultNumCoins;
    maxTake = defaultMaxTake;
    endGame = defaultEndGame;
    firstPlayer = defaultFirstPlayer;
}
}  // namespace setting

namespace {

constexpr int endOfInput = EOF;

// The white space that reads skip: the C locale's, line ends included.
bool isBlank(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}

// The next input character without taking it, or endOfInput when the input has ended or
// standard output has failed. All output is delivered first whenever the read would have to
// wait for input, so a prompt stands on the console before the user answers it. Input that
// is already at hand was typed before any of this output could be seen, so serving it
// without a flush shows nothing late and saves a write for every answer typed ahead.
// The end of input is kept once seen: a terminal would deliver more after a Ctrl-D, but the
// user who typed it has ended the session.
int peekInput()
{
    if (std::cin.eof())
        return endOfInput;
    std::streambuf& in = *std::cin.rdbuf();
    if (in.in_avail() <= 0)
        std::cout.flush();
    if (std::cout.bad())
        return endOfInput;
    const int ch = in.sgetc();
    if (ch == endOfInput)
        std::cin.setstate(std::ios::eofbit);
    return ch;
}

// Takes the character that peekInput showed and peeks at the one after it.
int nextInput()
{
    std::cin.rdbuf()->sbumpc();
    return peekInput();
}

int skipBlanks()
{
    int ch = peekInput();
    while (ch != endOfInput && isBlank(ch))
        ch = nextInput();
    return ch;
}

// Marks the console closed for consoleClosed and reports it to the reader.
bool closed()
{
    std::cin.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
}

// Drops the rest of the current line, its line end included.
void dropLine(int ch)
{
    while (ch != endOfInput && ch != '\n')
        ch = nextInput();
    if (ch == '\n')
        std::cin.rdbuf()->sbumpc();
}

// Asks for a number of the setting and refuses numbers below 1. The setting changes only to
// an accepted number.
bool enterNumber(int& value, const char* prompt, const char* comment)
{
    std::cout << prompt;
    int entry;
    if (!readNumberIn(entry, 1, INT_MAX, comment, prompt))
        return false;
    value = entry;
    return true;
}

}  // namespace

bool readChar(char& c)
{
    const int ch = skipBlanks();
    if (ch == endOfInput)
        return closed();
    std::cin.rdbuf()->sbumpc();
    c = static_cast<char>(ch);
    return true;
}

bool readNumber(int& value)
{
    int ch = skipBlanks();
    if (ch == endOfInput)
        return closed();

    const bool negative = ch == '-';
    if (ch == '-' || ch == '+')
        ch = nextInput();
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    bool anyDigit = false;
    while (isDigit(ch)) {
        anyDigit = true;
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (ch - '0');
        ch = nextInput();
    }

    if (!anyDigit || magnitude > limit) {
        dropLine(ch);
        value = 0;
        return true;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool readNumberIn(int& value, int low, int high, const char* comment, const char* prompt)
{
    if (!readNumber(value))
        return false;
    while (value < low || value > high) {
        std::cout << "\n" << comment << "\n"
                  << "Try it again, please.\n\n"
                  << prompt;
        if (!readNumber(value))
            return false;
    }
    return true;
}

bool consoleClosed()
{
    return std::cin.fail() || std::cout.bad();
}

int closeConsole()
{
    std::cout.flush();
    if (!std::cout.bad())
        return 0;
    const int error = errno;
    std::cerr << "coins: write error";
    if (error != 0)
        std::cerr << ": " << std::strerror(error);
    std::cerr << "\n";
    return 1;
}

void displayMenu()
{
    const char* endGameSetting = setting::endGame == lastCoinWins
                                     ? "WINNER: the player who takes the last coin"
                                     : "LOSER: the player who takes the last coin";
    const char* firstPlayerSetting = setting::firstPlayer == userSide
                                         ? "USER to make the first move "
                                         : "COMPUTER to make the first move ";
    std::cout << "\n"
                 "Coach version:   Key commands : n,m, w,l, c,u, p, q:\n"
                 "\n"
                 "*************** About coins ********************************\n"
                 "n: set the NUMBER of coins in the BEGIINING of the game\n"
                 "m: set the MAXIMUM number of coins allowed to take each time\n"
                 "**************  About the end game *************************\n"
                 "w: WIN the game when taking the last coin\n"
                 "l: LOSE the game when taking the last coin\n"
                 "**************  About the first move ***********************\n"
                 "c: COMPUTER makes the first move\n"
                 "u: USER makes the first move\n"
                 "\n"
                 "**************  Play the game or Quit **********************\n"
                 "p: PLAY the game according to the current setting\n"
                 "q: QUIT the program\n"
                 "\n"
                 "*************** Current Setting ****************************\n"
              << "n=" << setting::numCoins << ": Number of conins in the beginning\n"
              << "m=" << setting::maxTake << ": Maximum number of coins allowed each time: \n"
              << endGameSetting << "\n"
              << firstPlayerSetting << "\n"
              << "************************************************************\n"
                 "\n";
}

int commandLoop()
{
    for (;;) {
        displayMenu();
        char key;
        if (!readChar(key))
            return closeConsole();
        switch (key) {
        case 'n':
            if (!enterNumber(setting::numCoins, "How many coins in the beginning do you want?",
                             "!!! No way !!! At least one or more coins must be there."))
                return closeConsole();
            break;
        case 'm':
            if (!enterNumber(setting::maxTake,
                             "What is the maximum number of coins allowed to take on each turn?",
                             "!!! No way !!! At least one or more coins must be taken"))
                return closeConsole();
            break;
        case 'w':
            setting::endGame = lastCoinWins;
            std::cout << "Taking the last coin ==> WINNING the game.";
            break;
        case 'l':
            setting::endGame = lastCoinLoses;
            std::cout << "Taking the last coin ==> LOSING the game.";
            break;
        case 'c':
            setting::firstPlayer = computerSide;
            std::cout << "The COMPUTER will be the first to start the game.";
            break;
        case 'u':
            setting::firstPlayer = userSide;
            std::cout << "The USER will be the first to start the game.";
            break;
        case 'p':
            playGame(setting::numCoins, setting::maxTake, setting::endGame, setting::firstPlayer);
            if (consoleClosed())
                return closeConsole();
            break;
        case 'q':
            return closeConsole();
        default:
            displayMenu();
            break;
        }
    }
}
