// What a host that draws the game (the web page) is told of it: the setting, the positions,
// the computer's proposals, the moves and the results, each as plain numbers and letters, with the count
// of output bytes written before it (at), so that the host can place it in the dialogue. It
// knows no rule and no text of the dialogue. The page defines these calls in
// platform_web.cpp; the native builds, where no host draws the game, link host_none.cpp.
#pragma once

namespace host {

// The coach's judgement of a move that stands.
enum class Verdict {
    best,        // the best move (the user's entry, or the computer's own)
    notBest,     // the user's entry, where a better one was to be had
    noGoodMove,  // there was none: the user's any entry, or the computer's random move
    random,      // the computer's random move, at the user's request
};

// The setting that a menu shows.
struct Setting {
    int numCoins;        // the pile that a game starts from
    int maxTake;         // the most coins a move may take, as set
    int firstMostTaken;  // the most that the game's first move may take from its pile
    char endGame;        // 'W' or 'L', as the game stores the rule
    char firstPlayer;    // 'U' or 'C'
};

// A position of a game, before a move or after the last coin.
struct Position {
    int coinsLeft;  // the coins on the table (0 after the last coin)
    int maxTake;    // the game's maximum per move, as set
    int mostTaken;  // the most that a move may take from these coins: what a read accepts
    char endGame;   // 'W' or 'L'
};

// A move as it stands once it is made.
struct Move {
    int number;     // its number in the game, counted over both sides from 1
    char by;        // the side that made it, as the game stores the side: 'U' or 'C'
    int took;       // the coins it took
    int from;       // the coins before it
    Verdict verdict;
    int firstTry;   // after a take-back, the user's first entry; 0 otherwise
    int best;       // the best move from the coins before it, or -1 for none
};

// Tells the host the setting that the menu about to be written shows. settingLinesAt is the
// count of output bytes before the menu's lines of the setting.
void tellSetting(long long at, long long settingLinesAt, const Setting& setting);

// Tells the host the position of a game: before each move, and once after the last coin.
void tellPosition(long long at, const Position& position);

// Tells the host the coins that the computer proposes to take, before it offers a random
// move instead.
void tellProposal(long long at, int coins);

// Tells the host a move that has been made, before the dialogue reports it.
void tellMove(long long at, const Move& move);

// Tells the host the user's entry that the coach is about to offer to take back, and the
// best move from the same coins, which it is not; the move is not made yet.
void tellTakeBackOffer(long long at, int tried, int best);

// Tells the host how the game that has just ended came out for the user: won or lost.
void tellResult(long long at, bool userWon);

// Tells the host that the session has ended with status (the web page wants it; elsewhere
// the status is main's to return).
void reportStatus(int status);

}  // namespace host
