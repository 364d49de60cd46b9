// An exhaustive solver of the game, independent of the page's and the program's code, for
// the tests to judge what the page shows against. Pure: node and the browser tests share it.

// The best move from each pile of 0 to piles coins at most maxTake under endGame ("W" or
// "L"), found by backward induction over the game's positions: 0 where every move loses
// against best play (and for the empty pile).
export function solve(piles, maxTake, endGame) {
  const wins = [endGame === "L"];
  const best = [0];
  for (let pile = 1; pile <= piles; ++pile) {
    best[pile] = 0;
    for (let take = 1; take <= Math.min(maxTake, pile); ++take) {
      if (!wins[pile - take]) {
        best[pile] = take;
        break;
      }
    }
    wins[pile] = best[pile] > 0;
  }
  return best;
}

// Whether the player to move from coins wins against any play, under endGame in words
// ("wins" or "loses"), as the lessons' tests ask it.
export const winsFrom = (coins, maxTake, endGame) => solve(coins, maxTake, endGame === "loses" ? "L" : "W")[coins] > 0;
