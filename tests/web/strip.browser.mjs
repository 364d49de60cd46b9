// The strip of pile sizes under "Show the strategy": the piles that lose for the player to
// move, against an exhaustive solver of the game, its words, and where it follows the pile.
import assert from "node:assert/strict";

import { openPage, solve, test, typeLine, waitForRead } from "./page.mjs";

// The strip's words for a few of those piles, as the user reads them.
const sentences = new Map([
  ["7 coins, at most 10, W", "No pile from 1 to 7 loses for the player to move"],
  ["7 coins, at most 3, W", "Losing piles for the player to move: 4 (the multiples of 4, the maximum + 1)"],
  ["100 coins, at most 1, W", "Losing piles for the player to move: 2, 4, 6, 8, 10, 12, … (the multiples of 2, the maximum + 1)"],
  ["200 coins, at most 99, W", "Losing piles for the player to move: 100, 200 (the multiples of 100, the maximum + 1)"],
  ["7 coins, at most 2, L", "Losing piles for the player to move: 1, 4, 7 (one more than a multiple of 3)"],
  ["200 coins, at most 150, L", "Losing piles for the player to move: 152 (one more than a multiple of 151)"],
]);

test("the strip marks the piles that lose for the player to move, as the game's rule has it, from 1 to 200", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await page.click("#strategy");
  assert.equal(await page.getAttribute("#pattern", "aria-hidden"), "true", "the strip's cells are heard");
  for (const endGame of ["W", "L"]) {
    for (const maxTake of [1, 2, 3, 4, 7, 10, 99, 150]) {
      const solved = solve(200, maxTake, endGame).map((best) => best === 0);
      for (const pile of [7, 100, 200]) {
        await page.focus("#answer");
        await typeLine(page, `n ${pile} m ${maxTake} ${endGame === "L" ? "l" : "w"}`);
        await page.waitForFunction((text) => window.coins.output.endsWith(text), "*".repeat(60) + "\n\n");
        await waitForRead(page);
        const label = `${pile} coins, at most ${maxTake}, ${endGame}`;
        const strip = await page.evaluate(() => [...document.querySelectorAll("#pattern [data-pile]")].map((cell) => ({
          pile: Number(cell.dataset.pile), losing: cell.dataset.losing === "true",
          current: cell.dataset.current !== undefined,
        })));
        const from = Math.max(1, pile - 100);
        assert.deepEqual(strip, Array.from({ length: pile - from + 1 }, (_, i) => ({
          pile: from + i, losing: solved[from + i], current: from + i === pile })), label);
        const sentence = sentences.get(label);
        if (sentence) assert.equal(await page.textContent("#pattern-words"), sentence, label);
        // Its cells are too small for numbers: those show in the presentation view alone.
        assert.equal(await page.evaluate(() => document.getElementById("pattern").textContent), "", label);
      }
    }
  }
  // In a game the strip follows the pile; with no pile shown it is hidden.
  await page.focus("#answer");
  await typeLine(page, "n 1 w p");
  await waitForRead(page);
  assert.equal(await page.locator("#pattern [data-current]").getAttribute("data-pile"), "1");
  await typeLine(page, "1");
  await waitForRead(page);
  assert.ok(await page.isHidden("#pattern"));
  await page.close();
});


// In forced colours the cells' fills and the groups' bands are gone: each cell of the strip
// and each group's band keeps an edge (the coin set apart, its own), so that the scale and
// the groups still show.
test("in forced colours every cell of the strip and every group has an edge", async ({ site }) => {
  const page = await openPage(site, { forcedColors: "active" });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLine(page, "n 13 m 3 l p");
  await waitForRead(page);
  const edgeless = await page.evaluate(() => {
    const edged = (style) => style.borderTopStyle !== "none" && parseFloat(style.borderTopWidth) > 0;
    const cells = [...document.querySelectorAll("#pattern > span")].filter((cell) => !edged(getComputedStyle(cell)));
    const outlined = (style) => style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0;
    const grouped = [...document.querySelectorAll("#coins .group:not(.apart)")]
      .filter((group) => !outlined(getComputedStyle(group)))
      .concat([...document.querySelectorAll("#coins .group.apart > *")]
        .filter((item) => !edged(getComputedStyle(item, "::before"))));
    return { cells: cells.length, grouped: grouped.length,
             groups: document.querySelectorAll("#coins .group").length };
  });
  assert.ok(edgeless.groups > 0, "no group drawn");
  assert.deepEqual({ cells: edgeless.cells, grouped: edgeless.grouped }, { cells: 0, grouped: 0 });
  await page.close();
});

// The pile shown stands ringed in the strip, and no other cell does.
test("the strip rings the pile shown, and no other size", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLine(page, "n 13");
  await waitForRead(page);
  const ringed = await page.evaluate(() => [...document.querySelectorAll("#pattern > span")]
    .filter((cell) => {
      const style = getComputedStyle(cell);
      return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
    }).map((cell) => cell.dataset.pile));
  assert.deepEqual(ringed, ["13"]);
  await page.close();
});
