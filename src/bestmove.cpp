// The best-move rule: the winning strategy of the subtraction game.
#include "coins.h"

// Under lastCoinWins the player to move wants to take the pile's last coin; under
// lastCoinLoses, the last coin is poison and the pile that matters is the coins above it.
// Either way, the winning move leaves the opponent a multiple of maxTake + 1 of those coins,
// and a position that already is such a multiple has no good move.
//
// The sum maxTake + 1 is formed only when maxTake is smaller than the pile that matters,
// which is at most INT_MAX, so it cannot overflow; a lone coin under lastCoinLoses needs no
// division at all.
int bestMove(int coinsLeft, int maxTake, char endGame)
{
    const int pile = endGame == lastCoinWins ? coinsLeft : coinsLeft - 1;
    if (pile == 0)
        return noGoodMove;
    if (maxTake >= pile)
        return pile;
    const int rest = pile % (maxTake + 1);
    return rest == 0 ? noGoodMove : rest;
}
