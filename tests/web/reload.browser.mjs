// A reload of the page, or a return to it, plays the session kept in the tab again where it
// stood: the same transcript byte for byte, random moves and all, the same board, history and
// earlier games, the switch and the fold. A new address, a session that has ended, and what
// cannot be read start afresh, the last with one line saying why.
import assert from "node:assert/strict";

import {
  expect, firstMenu, openPage, output, test, typeLine, typeLines, waitForRead,
} from "./page.mjs";

const randomHint = "No lets the computer take the ringed coins; Yes makes it move at random instead.";
const takeBackHint = "Yes takes your move back, to choose again; No keeps it.";

// What the page shows of the session: every byte, the pile, the last move, the history's
// entries, the earlier games, the switch, the fold and the pile's words. The history draws
// the entries in view: the board is scrolled to its end, and read once drawn there.
const state = (page) => page.evaluate(() => new Promise((resolve) => {
  const board = document.getElementById("board");
  board.scrollTop = board.scrollHeight;
  requestAnimationFrame(() => requestAnimationFrame(resolve));
})).then(() => page.evaluate(() => ({
  output: window.coins.output,
  pile: window.coins.pile,
  lastMove: window.coins.lastMove,
  history: [...document.querySelectorAll("#history li")].map((li) => li.textContent),
  finished: [...document.querySelectorAll("#finished-games button")].map((b) => b.textContent),
  strategy: document.getElementById("strategy").checked,
  historyOpen: document.getElementById("history-fold").open,
  pileWords: document.getElementById("pile-words").textContent,
})));

// Plays the game in progress by the page's own hints: Yes to every offer of a random move,
// No to every take-back, 1 coin at every count, for at most moves answers or to its end.
async function playRandomly(page, moves) {
  for (let i = 0; i < moves; ++i) {
    await waitForRead(page);
    const { hint, ended } = await page.evaluate(() => ({
      hint: document.getElementById("tap-hint").checkVisibility()
        ? document.getElementById("tap-hint").textContent : "",
      ended: window.coins.pile === null || window.coins.pile.coinsLeft === 0,
    }));
    if (ended) return;
    await typeLine(page, hint === randomHint ? "y" : hint === takeBackHint ? "n" : "1");
  }
  await waitForRead(page);
}

test("a reload at each kind of read plays the session again, byte for byte, with its board", async ({ site }) => {
  // The reads: the menu's command, the setting's two numbers, a count, a take-back offer, an
  // offer of a random move, and Continue after a game; the earlier ones after a game played
  // with random moves, so that only the same seed plays the same session.
  const table = [
    { at: "the menu", lines: [] },
    { at: "the number of coins", lines: ["n"] },
    { at: "the maximum", lines: ["m"] },
    { at: "a count", lines: ["n 9", "p"] },
    { at: "a take-back offer", lines: ["n 9", "p", "1"] },
    { at: "an offer of a random move", lines: ["n 10", "c", "p"] },
    { at: "Continue", lines: ["n 1", "p", "1"] },
  ];
  const page = await openPage(site);
  for (const row of table) {
    await test.step(`at ${row.at}`, async () => {
      await page.goto(`${site.url}?record&row=${encodeURIComponent(row.at)}`);
      await waitForRead(page);
      await page.click("#strategy");
      await page.focus("#answer");
      await typeLines(page, ["n 40", "m 6", "c", "p"]);
      await playRandomly(page, 60);
      await typeLines(page, ["c", "u", ...row.lines]);
      const before = await state(page);
      assert.match(before.output, /Enter y for YES[^]*Enter y for YES[^]*Enter y for YES/,
                   "too few random moves to tell one seed from another");
      await page.reload();
      await waitForRead(page);
      await expect.poll(() => output(page)).toBe(before.output);
      assert.deepEqual(await state(page), before);
      await page.keyboard.press("Control+D");
      await expect.poll(() => page.evaluate(() => window.coins.status)).toBe(0);
    });
  }
  await page.close();
});

test("a session is kept again after a reload, and a second reload plays it again", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 21", "m 4", "p", "1"]);
  await page.reload();
  await waitForRead(page);
  await typeLines(page, ["n", "2"]);
  const before = await state(page);
  await page.reload();
  await waitForRead(page);
  await expect.poll(() => output(page)).toBe(before.output);
  assert.deepEqual(await state(page), before);
  await page.close();
});

test("a new address in the same tab, a session that has ended, and Start a new session start afresh", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 9", "p"]);
  await page.goto(`${site.url}?record&n=5`);
  await waitForRead(page);
  assert.match(await output(page), /\nn=5:/, "the new address's setting");
  assert.doesNotMatch(await output(page), /n=9:/, "another address played the session kept");
  // Back to the first address: the session of the second is not the first's.
  await page.goBack();
  await waitForRead(page);
  assert.equal(await output(page), firstMenu, "a return to the first address played another's session");
  // A session that has ended is not kept.
  const playAndQuit = async () => {
    await typeLines(page, ["n 9"]);
    await typeLine(page, "q");
    await expect.poll(() => page.evaluate(() => window.coins.status)).toBe(0);
  };
  await playAndQuit();
  await page.reload();
  await waitForRead(page);
  assert.equal(await output(page), firstMenu, "an ended session came back");
  // Start a new session: the session before it is not kept.
  await playAndQuit();
  await page.click("#again");
  await waitForRead(page);
  await page.reload();
  await waitForRead(page);
  assert.equal(await output(page), firstMenu);
  await expect(page.locator("#kept-notice")).toBeHidden();
  await page.close();
});

test("what the tab kept that cannot be played again starts a new session with one line saying why", async ({ site }) => {
  const table = [
    { what: "broken text", spoil: () => sessionStorage.setItem("coins-session", "{"),
      says: "The game kept in this tab could not be read: a new session has started." },
    { what: "a missing block", spoil: () => sessionStorage.removeItem("coins-session-0"),
      says: "The game kept in this tab could not be read: a new session has started." },
    { what: "another build's", spoil: () => {
        const kept = JSON.parse(sessionStorage.getItem("coins-session"));
        sessionStorage.setItem("coins-session", JSON.stringify({ ...kept, build: "another" }));
      }, says: "The game kept in this tab is of another version of the page: a new session has started." },
    { what: "a storage that refuses", spoil: () => {
        Storage.prototype.getItem = () => { throw new DOMException("refused", "SecurityError"); };
      }, says: "This browser keeps no game for this tab: a reload starts a new session." },
  ];
  for (const row of table) {
    const page = await openPage(site);
    await typeLines(page, ["n 9", "p"]);
    // Spoiled as the reloaded page starts, after the page before it has written all it keeps.
    await page.addInitScript(row.spoil);
    await page.reload();
    await waitForRead(page);
    assert.equal(await output(page), firstMenu, row.what);
    await expect(page.locator("#kept-notice"), row.what).toHaveText(row.says);
    await expect(page.locator("#kept-notice"), row.what).toBeVisible();
    await page.close();
  }
});
