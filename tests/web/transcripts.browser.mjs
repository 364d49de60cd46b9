// Every golden transcript played in the page, typed line by line as the game waits: the
// exact output and status, and after every answer the board as the dialogue states it (the
// pile, the move just made, the game's history), read independently of the page. Played
// with the strategy and its strip on, the page calls into the game at every read while the
// game waits, and the game goes on exactly as without.
import assert from "node:assert/strict";
import path from "node:path";

import {
  dialogueGame, golden, openPage, play, screenshotDir, statedPile, test, transcripts,
} from "./page.mjs";

// The board's view of the game in progress: the pile, the move just made, the history
// entries' attributes, and the history's heading.
function boardState() {
  const entries = [...document.querySelectorAll("#history li[data-by]")].map((li) => {
    const entry = { by: li.dataset.by, took: Number(li.dataset.took), from: Number(li.dataset.from),
                    verdict: li.dataset.verdict };
    if (li.dataset.firstTry !== undefined) entry.firstTry = Number(li.dataset.firstTry);
    return entry;
  });
  const fold = document.getElementById("history-fold");
  const result = document.getElementById("history-result");
  return {
    coins: window.coins, entries, shown: !fold.hidden,
    result: result.hidden ? null : result.textContent,
  };
}

// Checks the board against the dialogue so far.
async function checkBoard(page, input) {
  const { coins, entries, shown, result } = await page.evaluate(boardState);
  const where = `after:\n${coins.output.slice(-300)}`;
  assert.deepEqual(coins.pile, statedPile(coins.output), where);
  const game = dialogueGame(coins.output, input);
  if (!game) {
    assert.equal(coins.lastMove, null, where);
    return;
  }
  const last = game.moves[game.moves.length - 1] ?? null;
  assert.deepEqual(coins.lastMove, last, where);
  assert.equal(shown, game.moves.length > 0, "the history is hidden in a game, or shown before its first move");
  assert.deepEqual(entries, game.moves, where);
  assert.equal(result, game.result === "won" ? "You won." : game.result === "lost" ? "You lost." : null);
}

for (const name of transcripts) {
  for (const strategy of [false, true]) {
    test(`the ${name} transcript plays exactly${strategy ? " with the strategy and its strip on" : ""}, ` +
         `the board as the dialogue states it`, async ({ site }) => {
      const page = await openPage(site);
      const input = golden(`${name}.in`);
      let switched = !strategy;
      const coins = await play(page, input, async () => {
        if (!switched) {
          await page.click("#strategy");
          switched = true;
        }
        await checkBoard(page, input);
        // The desktop's picture: the default game at its fifth move, 4 coins left.
        const pile = await page.evaluate(() => window.coins.pile);
        if (name === "DefaultGame" && pile?.coinsLeft === 4 && !strategy) {
          await page.screenshot({ path: path.join(screenshotDir, "screenshot.png") });
        }
      });
      assert.equal(coins.output, golden(`${name}.out`));
      assert.equal(coins.status, 0);
      assert.equal(coins.pile, null);
      assert.equal(coins.lastMove, null);
      await page.close();
    });
  }
}
