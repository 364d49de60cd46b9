// Game play: the loop of moves, the computer's turn, and the user's turn with its coaching.
#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "coins.h"
#include "console.h"

namespace {

// The state of one game, made afresh by playGame and shared by both sides' turns.
struct GameState {
    int coinsLeft = 0;
    int maxTake = 0;
    char endGame = lastCoinWins;
    char turn = userSide;
    int turnNumber = 0;
    int randomMoves = 0;
    int regrets = 0;
    int numTaken = 0;
};

// A move of 1 to mostTaken coins, drawn from rand(). The plain remainder is the rule, slight
// bias and all.
int randomMove(const GameState& game)
{
    return std::rand() % mostTaken(game.coinsLeft, game.maxTake) + 1;
}

// Makes the move of numTaken coins by the side to move, judged verdict against the best move
// best (after a take-back, firstTry is the entry taken back): tells the console the move,
// takes the coins off the table, and tells it the position when none are left. Every caller
// has made numTaken a legal move.
void makeMove(GameState& game, Verdict verdict, int best, int firstTry = 0)
{
    assert(game.numTaken >= 1 && game.numTaken <= game.maxTake);
    assert(game.numTaken <= game.coinsLeft);
    tellMove({game.turnNumber, game.turn, game.numTaken, game.coinsLeft, verdict, firstTry, best});
    game.coinsLeft -= game.numTaken;
    if (game.coinsLeft == 0)
        tellPosition(game.coinsLeft, game.maxTake, mostTaken(game.coinsLeft, game.maxTake),
                     game.endGame);
}

// How a game closes, by the side that took the last coin: a row each, as a type, so that say
// still proves at compile time that each text fits. The rows differ in more than the result,
// in quirks that are kept letter for letter because players' scripts and the golden
// transcripts depend on them: the blank before the line end of the closing note's first line
// after the user's last coin and not after the computer's, and "Press c" against "Enter c".
struct UserTookLast {
    static constexpr char userWinsUnder = lastCoinWins;
    static constexpr char comment[] = "\n\nComputer's comments: You just took the last coin\n";
    static constexpr char randomMovesFor[] = " random moves for you and \n";
    static constexpr char continuePrompt[] = "Press c to continue. ";
};
struct ComputerTookLast {
    static constexpr char userWinsUnder = lastCoinLoses;
    static constexpr char comment[] = "\n\nComputer's comments: I just took the last coin\n";
    static constexpr char randomMovesFor[] = " random moves for you and\n";
    static constexpr char continuePrompt[] = "Enter c to continue. ";
};

// Ends the game that TookLast's side has just won or lost by taking the last coin: the host
// is told the result; then the comment, the result with the closing note when the user has
// won, and the wait for a key.
// Returns false when the console closed.
template <typename TookLast>
bool closeGame(const GameState& game)
{
    const bool userWon = game.endGame == TookLast::userWinsUnder;
    tellResult(userWon);
    say(TookLast::comment);
    if (userWon) {
        say("What a great player you are! You won.\n"
            "Note that I made ", game.randomMoves, TookLast::randomMovesFor,
            "you regreted ", game.regrets, " times to win the game.\n");
    } else {
        say("You lost. But we have played a good game! \n");
    }
    say(TookLast::continuePrompt);
    char c;
    return readChar(c, Ask::continueKey);
}

// The computer plays the best move, or a random one when there is none or when the user
// asks for one. Returns false when the console closed.
bool computerTurn(GameState& game)
{
    const int best = bestMove(game.coinsLeft, game.maxTake, game.endGame);
    Verdict verdict = Verdict::best;
    game.numTaken = best;
    if (best == noGoodMove) {
        say("\nThere is no good move for the Computer \n");
        game.numTaken = randomMove(game);
        verdict = Verdict::noGoodMove;
    } else {
        tellProposal(best);
        say("\nI am going to make the best move: take ", best, "\n"
            "Do you want me to make a random move instead?\n"
            "Enter y for YES, anything else to skip: ");
        char choice;
        if (!readChar(choice, Ask::offerAnswer))
            return false;
        if (choice == acceptOffer) {
            game.numTaken = randomMove(game);
            ++game.randomMoves;
            verdict = Verdict::random;
        }
    }

    makeMove(game, verdict, best);
    say("\n", game.turnNumber, ": Computer's turn: Take ", game.numTaken, " coins from ",
        game.coinsLeft + game.numTaken, " coins; now ", game.coinsLeft, " coins are left\n");
    if (game.coinsLeft > 0) {
        game.turn = userSide;
        return true;
    }

    return closeGame<ComputerTookLast>(game);
}

// Reads the user's count of coins into numTaken until it is a legal move.
bool readUserEntry(GameState& game)
{
    return readNumberIn(game.numTaken, 1, mostTaken(game.coinsLeft, game.maxTake),
                        "User's turn: How many coins do you want to take?",
                        "Computer's comments: Rule violation !!! Not a valid move.",
                        Ask::coinCount);
}

// The coach's judgement of the user's entry against the best move.
Verdict judge(int entry, int bestNum)
{
    if (bestNum == noGoodMove)
        return Verdict::noGoodMove;
    return entry == bestNum ? Verdict::best : Verdict::notBest;
}

// The user moves; the coach judges the move against the best one and, when it is not the
// best, offers one take-back. Returns false when the console closed.
bool userTurn(GameState& game)
{
    say(game.turnNumber, ": User's turn: How many coins do you want to take?");
    if (!readUserEntry(game))
        return false;

    const int bestNum = bestMove(game.coinsLeft, game.maxTake, game.endGame);
    int firstTry = 0;
    if (bestNum == noGoodMove) {
        say("\nComputer's comments: There is no good move for the User. \n");
    } else if (game.numTaken == bestNum) {
        say("\nComputer's comments: Good job! That is the best move.\n");
    } else {
        tellTakeBackOffer(game.numTaken, bestNum);
        say("\nComputer's comments: Well! That is NOT the best move.\n"
            "Do you want to try again?\n"
            "Enter y for YES, anything else to skip: ");
        char choice;
        if (!readChar(choice, Ask::offerAnswer))
            return false;
        if (choice == acceptOffer) {
            firstTry = game.numTaken;
            say("\nHow many coins do you want to take instead?");
            if (!readUserEntry(game))
                return false;
            if (game.numTaken == bestNum)
                say("\nGood job. The best move is indeed ", bestNum, ".\n");
            else
                say("\nUnfortunately, the best move is actually ", bestNum, ".\n");
            ++game.regrets;
        }
    }

    makeMove(game, judge(game.numTaken, bestNum), bestNum, firstTry);
    if (game.coinsLeft > 0) {
        say("You took ", game.numTaken, " coins from ", game.coinsLeft + game.numTaken,
            " coins; now ", game.coinsLeft, " coins are left\n");
        game.turn = computerSide;
        return true;
    }

    return closeGame<UserTookLast>(game);
}

// A move never puts coins back, and the counters only grow: each random move on request and
// each take-back belongs to a move of its own. Checked where asserts are on (the sanitizer
// and fuzzing builds), so that a broken move stops the run where it happens.
void checkMove(const GameState& before, const GameState& after)
{
    assert(after.coinsLeft >= 0 && after.coinsLeft < before.coinsLeft);
    assert(after.randomMoves >= before.randomMoves && after.regrets >= before.regrets);
    assert(after.randomMoves + after.regrets <= after.turnNumber);
    static_cast<void>(before);
    static_cast<void>(after);
}

}  // namespace

int mostTaken(int coinsLeft, int maxTake)
{
    return std::min(coinsLeft, maxTake);
}

void playGame(int coinsLeft, int maxTake, char endGame, char turn)
{
    GameState game{coinsLeft, maxTake, endGame, turn};
    while (game.coinsLeft > 0) {
        ++game.turnNumber;
        tellPosition(game.coinsLeft, game.maxTake, mostTaken(game.coinsLeft, game.maxTake),
                     game.endGame);
        say("\n*****************************************\n");
        const GameState before = game;
        const bool open = game.turn == userSide ? userTurn(game) : computerTurn(game);
        if (!open)
            return;
        checkMove(before, game);
    }
}
