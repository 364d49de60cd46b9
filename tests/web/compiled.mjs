// The game's own best move for the node tests of the lessons, compiled for node (the build's
// bestmove_node, which COINS_BESTMOVE names; CTest sets it), given as the page gives it:
// bestMove(coins, maxTake, endGame) with endGame "wins" or "loses", 0 where no move wins.
// Also a seeded random(), so that a failure names a draw that can be made again.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";

assert.ok(process.env.COINS_BESTMOVE, "COINS_BESTMOVE names no build of the game's best move for node");
const compiled = await createRequire(import.meta.url)(path.resolve(process.env.COINS_BESTMOVE))();
// The game answers -1 (its noGoodMove) where no move wins, which the page's session gives
// as 0.
const noGoodMove = -1;
export function bestMove(coins, maxTake, endGame) {
  const best = compiled._coinsBestMove(coins, maxTake, (endGame === "loses" ? "L" : "W").charCodeAt(0));
  return best === noGoodMove ? 0 : best;
}

// A seeded random() (mulberry32).
export function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), state | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  };
}
