// The command loop with its menu and the setting that it keeps.
#include <climits>

#include "coins.h"
#include "console.h"

// The dialogue's odd letters are kept letter for letter on purpose: BEGIINING and conins in
// the menu, regreted in the closing notes (whose other quirks game.cpp lists beside them).
// Players' scripts and the golden transcripts depend on them.

namespace setting {
int numCoins;
int maxTake;
char endGame;
char firstPlayer;
}  // namespace setting

namespace {

constexpr int defaultNumCoins = 12;
constexpr int defaultMaxTake = 3;
constexpr char defaultEndGame = lastCoinWins;
constexpr char defaultFirstPlayer = userSide;

// Puts the setting to its values at start: every run begins from them.
void startSetting()
{
    setting::numCoins = defaultNumCoins;
    setting::maxTake = defaultMaxTake;
    setting::endGame = defaultEndGame;
    setting::firstPlayer = defaultFirstPlayer;
}

// Writes the menu of key commands with the current setting, which the console hears first.
void displayMenu()
{
    constexpr char commands[] =
        "\n"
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
        "*************** Current Setting ****************************\n";
    tellSetting(sizeof commands - 1, setting::numCoins, setting::maxTake,
                mostTaken(setting::numCoins, setting::maxTake), setting::endGame,
                setting::firstPlayer);
    const char* endGameSetting = setting::endGame == lastCoinWins
                                     ? "WINNER: the player who takes the last coin"
                                     : "LOSER: the player who takes the last coin";
    const char* firstPlayerSetting = setting::firstPlayer == userSide
                                         ? "USER to make the first move "
                                         : "COMPUTER to make the first move ";
    say(commands,
        "n=", setting::numCoins, ": Number of conins in the beginning\n"
        "m=", setting::maxTake, ": Maximum number of coins allowed each time: \n",
        endGameSetting, "\n",
        firstPlayerSetting, "\n"
        "************************************************************\n"
        "\n");
}

// Asks for a number of the setting, the one that asking names, and refuses numbers below 1.
// The setting changes only to an accepted number.
bool enterNumber(int& value, const char* prompt, const char* comment, Ask asking)
{
    say(prompt);
    int entry;
    if (!readNumberIn(entry, 1, INT_MAX, prompt, comment, asking))
        return false;
    value = entry;
    return true;
}

}  // namespace

int commandLoop(int in, int out)
{
    startConsole(in, out);
    startSetting();
    for (;;) {
        displayMenu();
        char key;
        if (!readChar(key, Ask::command))
            return finishConsole();
        switch (key) {
        case 'n':
            if (!enterNumber(setting::numCoins, "How many coins in the beginning do you want?",
                             "!!! No way !!! At least one or more coins must be there.",
                             Ask::numCoins))
                return finishConsole();
            break;
        case 'm':
            if (!enterNumber(setting::maxTake,
                             "What is the maximum number of coins allowed to take on each turn?",
                             "!!! No way !!! At least one or more coins must be taken",
                             Ask::maxTake))
                return finishConsole();
            break;
        case 'w':
            setting::endGame = lastCoinWins;
            say("Taking the last coin ==> WINNING the game.");
            break;
        case 'l':
            setting::endGame = lastCoinLoses;
            say("Taking the last coin ==> LOSING the game.");
            break;
        case 'c':
            setting::firstPlayer = computerSide;
            say("The COMPUTER will be the first to start the game.");
            break;
        case 'u':
            setting::firstPlayer = userSide;
            say("The USER will be the first to start the game.");
            break;
        case 'p':
            playGame(setting::numCoins, setting::maxTake, setting::endGame, setting::firstPlayer);
            if (consoleClosed())
                return finishConsole();
            break;
        case 'q':
            return finishConsole();
        default:
            displayMenu();
            break;
        }
    }
}
