// What the board tells of the game beyond the pile: the words of the move just made, for
// every judgement; the move just made while a take-back is offered and entered; the
// history kept to its last 5,000 moves; a review of a past move, stepped through; the
// moves copied; and the last five games finished, looked back on.
import assert from "node:assert/strict";

import {
  expect, newContext, openPage, output, pasteInto, pointBetween, redrawByResize, restart, settle, test, typeLine,
  typeLines, views, waitForEnd, waitForRead,
} from "./page.mjs";

const lastMove = (page) => page.evaluate(() => window.coins.lastMove);
const lastEntry = (page) => page.evaluate(() => {
  const li = [...document.querySelectorAll("#history li[data-by]")].pop();
  return li && { ...li.dataset, text: li.textContent };
});

test("the words above the pile tell each kind of move and its judgement", async ({ site }) => {
  const table = [
    { lines: ["n 3", "p", "3"], words: "You took 3: the best move.",
      move: { by: "user", took: 3, from: 3, verdict: "best" } },
    { lines: ["n 3", "p", "1", "n"], words: "You took 1: not the best move (3 was).",
      move: { by: "user", took: 1, from: 3, verdict: "notBest" } },
    { lines: ["p", "2"], words: "You took 2: there was no good move.",
      move: { by: "user", took: 2, from: 12, verdict: "noGoodMove" } },
    { lines: ["n 7", "c", "p", "n"], words: "The computer took 3: its best move.",
      move: { by: "computer", took: 3, from: 7, verdict: "best" } },
    // A take-back declined: by the user's next entry the board tells the computer's move.
    { lines: ["n 9", "p", "2", "n", "n"], words: "The computer took 3: its best move.",
      move: { by: "computer", took: 3, from: 7, verdict: "best" } },
    // At most 1 a move, a random move takes 1.
    { lines: ["m 1", "n 3", "c", "p", "y"], words: "The computer took 1 at random, as you asked.",
      move: { by: "computer", took: 1, from: 3, verdict: "random" } },
    { lines: ["m 1", "n 2", "c", "p"], words: "The computer took 1 at random: it had no good move.",
      move: { by: "computer", took: 1, from: 2, verdict: "noGoodMove" } },
    { lines: ["n 3", "p", "1", "y", "3"], words: "You took 3 instead of 1: the best move.",
      move: { by: "user", took: 3, from: 3, verdict: "best", firstTry: 1 } },
    { lines: ["n 3", "p", "1", "y", "1"], words: "You took 1 again: not the best move (3 was).",
      move: { by: "user", took: 1, from: 3, verdict: "notBest", firstTry: 1 } },
    { lines: ["n 3", "p", "1", "y", "2"], words: "You took 2 instead of 1: not the best move (3 was).",
      move: { by: "user", took: 2, from: 3, verdict: "notBest", firstTry: 1 } },
  ];
  const page = await openPage(site);
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.lines);
    const label = row.lines.join(", ");
    assert.equal(await page.textContent("#move-words"), row.words, label);
    assert.deepEqual(await lastMove(page), row.move, label);
    const entry = await lastEntry(page);
    assert.equal(entry.by, row.move.by);
    assert.equal(Number(entry.took), row.move.took);
    assert.equal(Number(entry.from), row.move.from);
    assert.equal(entry.verdict, row.move.verdict);
    assert.equal(entry.firstTry === undefined ? undefined : Number(entry.firstTry), row.move.firstTry, label);
    assert.match(entry.text, new RegExp(`^Move \\d+: .*from ${row.move.from} to ${row.move.from - row.move.took} coins?`));
    if (row.move.firstTry) assert.match(entry.text, new RegExp(`you tried ${row.move.firstTry}, then took ${row.move.took}`));
  }
  await page.close();
});

test("a take-back offer draws the entry tried in place of the move before, and the second entry the whole pile; the move just made stands through both", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 5", "p", "2"]);
  assert.equal(await lastMove(page), null, "before the first move");
  assert.equal(await page.textContent("#move-words"), "You tried 2: not the best move (1 was).");
  // 3 coins at most 2: the computer has no good move and takes 1 or 2 at random. From 2
  // coins left the user's 1 is not the best move, and the take-back is offered.
  for (let tries = 0; ; ++tries) {
    assert.ok(tries < 30, "the computer never left 2 coins");
    await restart(page);
    await typeLines(page, ["m 2", "n 3", "c", "p"]);
    if ((await page.evaluate(() => window.coins.pile)).coinsLeft === 2) break;
  }
  const computer = await lastMove(page);
  assert.equal(computer.by, "computer");
  const board = () => page.evaluate(() => {
    const words = document.querySelector("#move-words");
    return {
      outlines: document.querySelectorAll("#coins [data-taken]").length,
      tried: [...document.querySelectorAll("#coins [data-tried]")].map((coin) => coin.dataset.coin),
      coins: document.querySelectorAll("#coins [data-coin]").length,
      words: words.checkVisibility() ? words.textContent : null,
    };
  });
  const result = () => page.evaluate(() => {
    const heading = document.getElementById("history-result");
    return heading.checkVisibility() ? heading.textContent : null;
  });
  assert.deepEqual(await board(), { outlines: 1, tried: [], coins: 2, words: computer.took === 1
    ? "The computer took 1 at random: it had no good move." : "The computer took 2 at random: it had no good move." });
  // At the offer the entry tried stands on the whole pile in place of the move before; taken
  // back, the pile stands whole for the second entry.
  const expected = {
    1: { outlines: 0, tried: ["1"], coins: 2, words: "You tried 1: not the best move (2 was)." },
    y: { outlines: 0, tried: [], coins: 2, words: "You took back 1." },
  };
  for (const line of ["1", "y"]) {
    await typeLine(page, line);
    await waitForRead(page);
    assert.deepEqual(await lastMove(page), computer, `after ${line}`);
    assert.deepEqual(await board(), expected[line], `after ${line}`);
  }
  await typeLine(page, "2");
  await waitForRead(page);
  assert.deepEqual(await lastMove(page), { by: "user", took: 2, from: 2, verdict: "best", firstTry: 1 });
  assert.deepEqual(await board(), { outlines: 2, tried: [], coins: 0, words: "You took 2 instead of 1: the best move." });
  assert.equal(await result(), "You won.");
  await typeLine(page, "c");
  await waitForRead(page);
  assert.equal(await lastMove(page), null, "at the menu");
  assert.equal(await result(), "You won.", "the result went before the next game");
  await typeLine(page, "p");
  await waitForRead(page);
  assert.equal(await page.locator("#history li[data-by]").count(), 1, "the last game's moves stay into the next");
  assert.ok(await page.isHidden("#history-result"), "the last game's result stays into the next");
  await page.close();
});

// A move reviewed belongs to its session: the next session, however many answers in, shows
// its own game.
test("a review chosen in a session does not come back in the next", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["p", "3"]);
  const pile = await page.textContent("#pile-words");
  await page.click("#history li:first-child button");
  assert.match(await page.textContent("#pile-words"), /^Before move 1:/);
  await page.focus("#answer");
  await page.keyboard.press("Control+D");
  await waitForEnd(page);
  await page.click("#again");
  await typeLines(page, ["p", "3"]);
  assert.deepEqual([await page.textContent("#pile-words"), await page.isVisible("#back")],
                   [pile, false]);
  await page.close();
});

test("the history keeps the last 5,000 moves and says how many earlier ones it leaves out", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 1000000", "m 1", "p"]);
  await pasteInto(page, "1\nn\n".repeat(2600));
  await page.waitForFunction(() => window.coins.pile?.coinsLeft === 1000000 - 5200 && window.coins.waiting,
                             null, { timeout: 60000 });
  // The board scrolled to a share of its height, and drawn since.
  const scrollBoard = (share) => page.evaluate(async (share) => {
    const board = document.getElementById("board");
    board.scrollTop = share * board.scrollHeight;
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }, share);
  // What a screen reader and the eye find at either end of the list, scrolled there.
  const end = async (where) => {
    await scrollBoard(where === "top" ? 0 : 1);
    return page.evaluate((top) => {
      const board = document.getElementById("board");
      const entries = [...document.querySelectorAll("#history li[data-by]")];
      const entry = top ? entries[0] : entries[entries.length - 1];
      const box = entry.getBoundingClientRect();
      const view = board.getBoundingClientRect();
      return {
        text: entry.textContent, position: entry.getAttribute("aria-posinset"), of: entry.getAttribute("aria-setsize"),
        inView: box.bottom > view.top && box.top < view.bottom,
        earlier: document.getElementById("history-earlier").checkVisibility()
          ? document.getElementById("history-earlier").textContent : null,
        summary: document.getElementById("history-summary").textContent,
      };
    }, where === "top");
  };
  const shared = { earlier: "200 earlier moves are not shown here.", summary: "Moves: 5,200", of: "5000", inView: true };
  assert.deepEqual(await end("bottom"), {
    ...shared, position: "5000", text: "Move 5,200: the computer took 1, from 994,801 to 994,800 coins: its best move." });
  assert.deepEqual(await end("top"), {
    ...shared, position: "1", text: "Move 201: you took 1, from 999,800 to 999,799 coins: there was no good move." });

  // Tab and Shift+Tab step from entry to entry, also from one whose place is scrolled far
  // out of view.
  const focused = () => page.evaluate(() => document.activeElement.dataset.move);
  await page.focus('#history [data-move="201"]');
  for (let i = 0; i < 5; ++i) await page.keyboard.press("Tab");
  assert.equal(await focused(), "206");
  await scrollBoard(1);
  await page.keyboard.press("Tab");
  assert.equal(await focused(), "207");
  await scrollBoard(1);
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), "206");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(), "205");
  // The first entry kept keeps the focus too, scrolled far away; the list stands as high as
  // all its entries would, and its room between them is not heard.
  await page.focus('#history [data-move="201"]');
  await scrollBoard(1);
  assert.equal(await focused(), "201");
  assert.deepEqual(await page.evaluate(() => {
    const list = document.getElementById("history");
    const entry = list.querySelector("li[data-by]").offsetHeight;
    const room = [...list.children].filter((item) => item.dataset.by === undefined);
    return {
      entries: Math.round(list.getBoundingClientRect().height / entry),
      room: room.length > 0 && room.every((item) => item.getAttribute("aria-hidden") === "true"),
    };
  }), { entries: 5000, room: true });
  // From the last entry kept Tab leaves the list, and from the first Shift+Tab, to the
  // controls after and before it.
  const outside = () => page.evaluate(() => !document.activeElement.closest("#history"));
  await end("bottom");
  await page.focus('#history [data-move="5200"]');
  await page.keyboard.press("Tab");
  assert.ok(await outside(), "Tab from the last entry");
  await end("top");
  await page.focus('#history [data-move="201"]');
  await page.keyboard.press("Shift+Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "copy-moves", "Shift+Tab from the first entry");
  // The focus gone from the list, the entry it left is no longer drawn far from the view.
  await scrollBoard(1);
  assert.equal(await page.locator('#history [data-move="201"]').count(), 0, "the entry left stays drawn");
  // A window grown shows entries down to the board's foot, not room left undrawn.
  await page.setViewportSize({ width: 1280, height: 300 });
  await scrollBoard(0.5);
  await page.setViewportSize({ width: 1280, height: 1600 });
  const atFoot = () => page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const board = document.getElementById("board").getBoundingClientRect();
    const list = document.getElementById("history").getBoundingClientRect();
    return document.elementFromPoint(list.left + list.width / 2, board.bottom - 5)?.closest("li")?.dataset.by ?? null;
  });
  assert.notEqual(await atFoot(), null, "the board's foot shows no entry after the window grew");
  // Printing draws every entry; printed, the list draws those near its view alone again.
  const drawn = () => page.locator("#history li[data-by]").count();
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  assert.equal(await drawn(), 5000, "printing");
  await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  assert.ok(await drawn() < 1000, "every entry stays drawn after printing");
  await page.close();
});

test("a past move chosen shows the position before it, changes nothing, and ends with Back or an answer", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  // 13 at most 3: the user's 2 is not the best move (1 is); then the computer's best 3.
  await typeLines(page, ["n 13", "p", "2", "n", "n"]);
  await page.click("#strategy");
  const before = await output(page);
  const review = () => page.evaluate(() => window.coins.review);
  const choose = async (how, number) => {
    const entry = `#history [data-move="${number}"]`;
    if (how === "click") await page.click(entry);
    else if (how === "tap") await page.tap(entry);
    else {
      await page.focus(entry);
      await page.keyboard.press(how);
    }
  };
  for (const [how, number, coinsLeft] of [["click", 1, 13], ["tap", 2, 11], ["Enter", 1, 13], ["Space", 2, 11]]) {
    await settle(page);
    await choose(how, number);
    assert.deepEqual(await review(), { coinsLeft, maxTake: 3, endGame: "W" }, how);
    assert.equal(await page.textContent("#pile-words"), `Before move ${number}: ${coinsLeft} coins left: take 1 to 3`);
    assert.equal(await page.textContent("#announcer"), `Before move ${number}: ${coinsLeft} coins left: take 1 to 3\n` +
      (number === 1 ? "You took 2: not the best move (1 was)." : "The computer took 3: its best move."), `heard at ${how}`);
    assert.equal(await page.locator("#coins [data-coin]").count(), coinsLeft);
    assert.equal(await page.locator("#coins [data-take]").count(), 0, "a reviewed coin can be tapped");
    assert.equal(await page.locator("#coins [data-best]").count(), coinsLeft % 4, "the strategy's marks");
    // A tap that is taken hands its answer over at once: the read would no longer wait.
    await page.tap("#coins [data-coin='1']");
    assert.deepEqual([await page.evaluate(() => window.coins.waiting), await output(page)], [true, before],
                     "a tap in a review answered the game");
    assert.equal(await page.locator("#coins [data-taken]").count(), 0, "the last move's outlines on a reviewed pile");
    await page.click("#back");
    assert.equal(await review(), null);
    assert.equal(await page.textContent("#pile-words"), "8 coins left: take 1 to 3");
    assert.equal(await page.textContent("#announcer"), "8 coins left: take 1 to 3\n" +
      "3: User's turn: How many coins do you want to take?", `heard back from ${how}`);
  }
  // A click in the history between its entries leaves the review as it is.
  await choose("click", 1);
  await page.mouse.click(...await pointBetween(page, "#history", "button"));
  assert.deepEqual(await review(), { coinsLeft: 13, maxTake: 3, endGame: "W" }, "a click between the entries");
  // Back chosen by key: the focus goes to the answer field, not to nowhere with the button.
  await choose("click", 1);
  await page.focus("#back");
  await page.keyboard.press("Enter");
  assert.equal(await review(), null);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "Back by key left the focus on itself");
  // Esc leaves a review as Back does; in the presentation view it leaves the presentation,
  // and the review stays.
  await choose("click", 1);
  await page.keyboard.press("Escape");
  assert.equal(await review(), null, "Esc left the review on");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "Esc left the focus behind");
  await page.click("#present");
  await choose("click", 1);
  await page.keyboard.press("Escape");
  await expect(page.locator("html")).not.toHaveClass(/presenting/);
  assert.deepEqual(await review(), { coinsLeft: 13, maxTake: 3, endGame: "W" }, "Esc in the presentation left the review");
  // Previous and Next at the ends of the moves kept say so, and the review stays.
  await page.focus("#review-previous");
  await page.keyboard.press("Enter");
  await expect(page.locator("#announcer")).toHaveText("This is the first move kept.");
  assert.deepEqual(await review(), { coinsLeft: 13, maxTake: 3, endGame: "W" });
  await page.focus("#review-next");
  for (let step = 0; step < 10; ++step) await page.keyboard.press("Enter");
  await expect(page.locator("#announcer")).toHaveText("This is the last move kept.");
  await page.click("#back");
  await choose("click", 1);
  await page.focus("#answer");
  await typeLine(page, "1");
  await waitForRead(page);
  assert.equal(await review(), null, "an answer typed leaves the review on");
  assert.ok((await output(page)).length > before.length);
  await settle(page);
  await choose("click", 1);
  await settle(page);
  await page.tap("#offer [data-key=n]");
  await waitForRead(page);
  assert.equal(await review(), null, "an answer button leaves the review on");
  await page.close();
});

// On a phone the board is a box of its own, scrolled down to the history: the board stays
// where the user scrolled it while a read waits, and the next question shows it from its top.
test("on a phone each question shows the board from its top, which stays where it is scrolled until then", async ({ site }) => {
  const page = await openPage(site, { view: views.find((view) => view.name === "390x844") });
  await typeLines(page, ["n 40", "p", "1", "n", "n", "1", "n"]);
  await page.click("#strategy");
  await page.click("#history-summary");
  const boardScroll = () => page.evaluate(() => document.getElementById("board").scrollTop);
  await page.evaluate(() => { const board = document.getElementById("board"); board.scrollTop = board.scrollHeight; });
  const scrolled = await boardScroll();
  assert.ok(scrolled > 0, "the board does not scroll");
  // Pointing at a coin, where it stands, draws the board again.
  const coin = await page.evaluate(() => {
    const box = document.querySelector("#coins [data-take='2']").getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
  await page.mouse.move(coin.x, coin.y);
  await expect(page.locator("#aim")).not.toHaveText("");
  assert.equal(await boardScroll(), scrolled, "the board scrolled back while the read waits");
  await page.focus("#answer");
  await typeLine(page, "1");
  await waitForRead(page);
  assert.equal(await boardScroll(), 0, "the next question");
  await page.close();
});

// An offer's marks belong to the pile in play: a move reviewed at an offer shows only what
// it took, and Back shows the offer's marks again.
test("a move reviewed at an offer marks only what it took, not the entry tried or the coins proposed", async ({ site }) => {
  const page = await openPage(site);
  const marks = () => page.evaluate(() => Object.fromEntries(["chosen", "tried", "proposed"].map((mark) =>
    [mark, document.querySelectorAll(`#coins [data-coin][data-${mark}]`).length])));
  const reviewFirst = async () => {
    await page.click('#history [data-move="1"]');
    const seen = await marks();
    await page.click("#back");
    return seen;
  };
  // 13 at most 3: the user's 2 declined to be taken back, the computer offers its best, 3.
  await typeLines(page, ["n 13", "p", "2", "n"]);
  assert.deepEqual(await marks(), { chosen: 0, tried: 0, proposed: 3 }, "at the computer's offer");
  assert.deepEqual(await reviewFirst(), { chosen: 2, tried: 0, proposed: 0 }, "move 1 reviewed at the computer's offer");
  assert.deepEqual(await marks(), { chosen: 0, tried: 0, proposed: 3 }, "back at the computer's offer");
  // 12 coins, the computer first: with no good move it takes at random; the user then
  // tries other than the best move, and the take-back is offered.
  await restart(page);
  await typeLines(page, ["n 12", "c", "p"]);
  const left = (await page.evaluate(() => window.coins.pile)).coinsLeft;
  const tried = left % 4 === 1 ? 2 : 1;
  await typeLines(page, [String(tried)]);
  assert.deepEqual(await marks(), { chosen: 0, tried, proposed: 0 }, "at the take-back offer");
  assert.deepEqual(await reviewFirst(), { chosen: 12 - left, tried: 0, proposed: 0 },
                   "the computer's move reviewed at the take-back offer");
  assert.deepEqual(await marks(), { chosen: 0, tried, proposed: 0 }, "back at the take-back offer");
  await page.close();
});

test("on a phone the history folds under its summary line", async ({ site }) => {
  const page = await openPage(site, { viewport: { width: 390, height: 844 }, hasTouch: true });
  await typeLines(page, ["n 13", "p", "2", "n", "n", "1"]);
  assert.equal(await page.textContent("#history-summary"), "Moves: 3");
  assert.ok(await page.isHidden("#history"));
  await page.click("#history-summary");
  assert.ok(await page.isVisible("#history"));
  await page.close();
});

test("the history leaves the board when the session ends", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 13", "p"]);
  assert.ok(await page.isHidden("#history-fold"), "a history before the first move");
  await typeLines(page, ["1"]);
  assert.ok(await page.isVisible("#history-fold"));
  await page.keyboard.press("Control+D");
  await page.waitForFunction(() => window.coins.status !== null);
  assert.ok(await page.isHidden("#history-fold"), "the history stands after the end");
  assert.equal(await page.textContent("#pile-words"), "", "the board still speaks of a pile after the end");
  await page.close();
});

// On a phone the board is a short box of its own, scrolled down to the history to choose an
// entry: the review's words and Back must come into view, and Back must return there.
test("on a phone a review brings its words and Back into view, and Back restores the board's scroll and the fold", async ({ site }) => {
  const page = await openPage(site, { viewport: { width: 320, height: 568 }, hasTouch: true });
  // 40 at most 3: the user has no good move at 40, 36 and 32, and the computer takes 3 each time.
  await typeLines(page, ["n 40", "p", "1", "n", "1", "n", "1", "n"]);
  await page.click("#strategy");
  await page.click("#history-summary");
  const inView = (selector) => page.evaluate((chosen) => {
    const board = document.getElementById("board").getBoundingClientRect();
    const coins = document.querySelector(".coins-view").getBoundingClientRect();
    const box = document.querySelector(chosen).getBoundingClientRect();
    // In the board's view, and not under the coins, which stick at its top.
    return box.top >= board.top && box.bottom <= board.bottom &&
      (box.bottom <= coins.top || box.top >= coins.bottom);
  }, selector);
  const boardScroll = () => page.evaluate(() => document.getElementById("board").scrollTop);
  // The user's last move, whose words take two lines.
  const last = "#history [data-move='5']";
  // The history draws the entries near the board's view: scrolled to its end, the last ones.
  await page.evaluate(() => { const board = document.getElementById("board"); board.scrollTop = board.scrollHeight; });
  await expect(page.locator(last)).toBeAttached();
  await page.evaluate((entry) => document.querySelector(entry).scrollIntoView({ block: "end" }), last);
  const scrolled = await boardScroll();
  assert.ok(scrolled > 0, "the board does not scroll to its history");
  await settle(page);
  await page.tap(last);
  assert.notEqual(await page.evaluate(() => window.coins.review), null);
  for (const selector of ["#pile-words", "#move-words", "#back"]) assert.ok(await inView(selector), `${selector} is out of view`);
  // An entry chosen again during the review, by key, which scrolls to it: Back still
  // returns to where the review began.
  await page.focus(last);
  await page.keyboard.press("Enter");
  // Folded during the review, the history opens again with Back.
  await page.tap("#history-summary");
  assert.equal(await page.evaluate(() => document.getElementById("history-fold").open), false, "folded");
  await page.tap("#back");
  assert.equal(await page.evaluate(() => window.coins.review), null);
  assert.equal(await page.evaluate(() => document.getElementById("history-fold").open), true, "the fold");
  assert.equal(await boardScroll(), scrolled, "the board's scroll");
  await page.close();
});

// 13 at most 3: the user's 2 from 13 (not the best), the computer's 3 from 11, the user's 1
// from 8 (no good move), the computer's 3 from 7; 4 coins left.
const fourMoves = ["n 13", "p", "2", "n", "n", "1", "n"];
const fourMovesHeader = "Game 1, in progress: 13 coins, at most 3, the last coin wins; 4 moves so far.";
const fourMovesText = [
  "Move 1: you took 2, from 13 to 11 coins: not the best move (1 was).",
  "Move 2: the computer took 3, from 11 to 8 coins: its best move.",
  "Move 3: you took 1, from 8 to 7 coins: there was no good move.",
  "Move 4: the computer took 3, from 7 to 4 coins: its best move.",
];

test("a review steps through the moves with Previous, Next and the arrow keys, marks what each move took, and keeps the focus on its steps", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, fourMoves);
  await page.click("#strategy");
  const seen = () => page.evaluate(() => ({
    review: window.coins.review?.coinsLeft ?? null,
    focus: document.activeElement.id,
    chosen: [...document.querySelectorAll("#coins [data-chosen]")].map((coin) => Number(coin.dataset.coin)).sort(),
    best: document.querySelectorAll("#coins [data-best]").length,
    ends: [document.getElementById("review-previous").getAttribute("aria-disabled"),
           document.getElementById("review-next").getAttribute("aria-disabled")],
    heard: document.getElementById("announcer").textContent,
    current: [...document.querySelectorAll("#history [aria-current='true']")].map((entry) => entry.dataset.move),
  }));
  const at = (coinsLeft, took, focus, ends, number, words) => ({
    review: coinsLeft, focus, chosen: Array.from({ length: took }, (_, i) => i + 1), best: coinsLeft % 4, ends,
    heard: `Before move ${number}: ${coinsLeft} coins left: take 1 to 3\n${words}`, current: [String(number)],
  });
  const move = {
    1: [13, 2, 1, "You took 2: not the best move (1 was)."],
    2: [11, 3, 2, "The computer took 3: its best move."],
    3: [8, 1, 3, "You took 1: there was no good move."],
    4: [7, 3, 4, "The computer took 3: its best move."],
  };
  const expect = (number, focus) => {
    const [coinsLeft, took, , said] = move[number];
    return at(coinsLeft, took, focus, [String(number === 1), String(number === 4)], number, said);
  };
  // A pointer press on an entry puts the focus on Next, and Next keeps it.
  await settle(page);
  await page.click("#history [data-move='2']");
  assert.deepEqual(await seen(), expect(2, "review-next"), "the entry chosen");
  await page.click("#review-next");
  assert.deepEqual(await seen(), expect(3, "review-next"), "Next clicked");
  // At an end the review stays, and says that it is at the end.
  const last = "This is the last move kept.";
  const first = "This is the first move kept.";
  for (const [key, number, heard] of [["ArrowRight", 4], ["ArrowRight", 4, last], ["ArrowLeft", 3]]) {
    await page.keyboard.press(key);
    assert.deepEqual(await seen(), { ...expect(number, "review-next"), ...(heard ? { heard } : {}) }, `${key} on Next`);
  }
  // An arrow with a modifier is the browser's or the system's, not a step.
  for (const modifier of ["Shift", "Control", "Meta"]) {
    await page.keyboard.press(`${modifier}+ArrowLeft`);
    assert.deepEqual(await seen(), expect(3, "review-next"), `${modifier}+ArrowLeft on Next`);
  }
  await page.tap("#review-previous");
  assert.deepEqual(await seen(), expect(2, "review-previous"), "Previous tapped");
  for (const [key, number, heard] of [["ArrowLeft", 1], ["ArrowLeft", 1, first], ["ArrowRight", 2]]) {
    await page.keyboard.press(key);
    assert.deepEqual(await seen(), { ...expect(number, "review-previous"), ...(heard ? { heard } : {}) },
                     `${key} on Previous`);
  }
  // A step at an end answers nothing, and does not leave the review.
  await page.keyboard.press("ArrowLeft");
  await page.click("#review-previous", { force: true });
  assert.deepEqual(await seen(), { ...expect(1, "review-previous"), heard: first }, "Previous at the first move");
  // From an entry, by key: Enter chooses it, the arrows step from the move reviewed.
  await page.click("#back");
  await page.focus("#history [data-move='3']");
  await page.keyboard.press("ArrowRight");
  assert.equal((await seen()).review, 7, "the arrow on an entry with no review");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  assert.equal((await seen()).review, 11, "the arrows on an entry in a review");
  await page.click("#back");
  assert.equal((await seen()).focus, "answer");
  await page.close();
});

test("Copy the moves copies the history as its entries read, or shows it selected where the clipboard is refused", async ({ site }) => {
  const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(site, { context });
  await typeLines(page, fourMoves);
  await page.click("#copy-moves");
  await expect(page.locator("#moves-result")).toBeVisible();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
               [fourMovesHeader, ...fourMovesText].join("\n"));
  assert.equal(await page.textContent("#moves-said"), "The moves are copied.");
  assert.ok(await page.isHidden("#moves-text"));
  // The line of the moves left out comes first.
  await restart(page);
  await typeLines(page, ["n 10000", "m 1", "p"]);
  await pasteInto(page, "1\nn\n".repeat(2501));
  await page.waitForFunction(() => window.coins.pile?.coinsLeft === 10000 - 5002 && window.coins.waiting, null,
                             { timeout: 60000 });
  await page.click("#copy-moves");
  await expect(page.locator("#moves-result")).toBeVisible();
  const copied = (await page.evaluate(() => navigator.clipboard.readText())).split("\n");
  assert.equal(copied.length, 5002);
  assert.equal(copied[0], "Game 1, in progress: 10,000 coins, at most 1, the last coin wins; 5,002 moves so far.",
               "the game's first pile, with its first moves left out");
  assert.equal(copied[1], "2 earlier moves are not shown here.");
  assert.equal(copied[2], "Move 3: you took 1, from 9,998 to 9,997 coins: there was no good move.");
  assert.equal(copied[5001], "Move 5,002: the computer took 1, from 4,999 to 4,998 coins: its best move.");
  await context.close();

  const refused = await openPage(site);
  await refused.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  await typeLines(refused, fourMoves);
  await refused.click("#copy-moves");
  await expect(refused.locator("#moves-text")).toBeVisible();
  assert.deepEqual(await refused.evaluate(() => {
    const field = document.getElementById("moves-text");
    return [field.value, document.activeElement === field,
            field.value.slice(field.selectionStart, field.selectionEnd), document.getElementById("moves-said").textContent];
  }), [[fourMovesHeader, ...fourMovesText].join("\n"), true, [fourMovesHeader, ...fourMovesText].join("\n"),
        "Copy these moves:"]);
  // Drawn again (here by a window resized), the moves stay selected to be copied by hand.
  await redrawByResize(refused);
  assert.equal(await refused.evaluate(() => {
    const field = document.getElementById("moves-text");
    return field.value.slice(field.selectionStart, field.selectionEnd);
  }), [fourMovesHeader, ...fourMovesText].join("\n"), "the moves selected after a redraw");
  await refused.focus("#answer");
  await typeLine(refused, "1");
  await waitForRead(refused);
  assert.ok(await refused.isHidden("#moves-result"), "the copy outlives the answer");
  await refused.close();
});

test("the last five games finished are listed, and one chosen shows its history to review and copy until Back or an answer", async ({ site }) => {
  const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(site, { context });
  // From 3 at most 3: the user's 3 wins in one move; the user's 1 loses in two.
  const won = ["p", "3", "c"];
  const lost = ["p", "1", "n", "n", "c"];
  await typeLines(page, ["n 3", ...won, ...lost, ...won, ...lost, ...won]);
  const listed = () => page.locator("#finished-games button").allTextContents();
  assert.deepEqual(await listed(), ["Game 5: you won, 1 move", "Game 4: you lost, 2 moves", "Game 3: you won, 1 move",
                                    "Game 2: you lost, 2 moves", "Game 1: you won, 1 move"]);
  await typeLines(page, ["p", "1"]);
  assert.deepEqual(await listed(), ["Game 5: you won, 1 move", "Game 4: you lost, 2 moves", "Game 3: you won, 1 move",
                                    "Game 2: you lost, 2 moves", "Game 1: you won, 1 move"], "a game in progress is listed");
  await typeLines(page, ["n", "n", "c"]);
  assert.deepEqual((await listed())[0], "Game 6: you lost, 2 moves");
  assert.equal((await listed()).length, 5, "more than five games kept");
  await typeLines(page, ["p", "1", "n"]);
  const history = () => page.evaluate(() => ({
    summary: document.getElementById("history-summary").textContent,
    result: document.getElementById("history-result").textContent,
    entries: [...document.querySelectorAll("#history button")].map((button) => button.textContent),
    back: !document.getElementById("back").closest("[hidden]"),
  }));
  const inProgress = { summary: "Moves: 1", result: "", entries: ["Move 1: you took 1, from 3 to 2 coins: not the best move (3 was)."],
                       back: false };
  assert.deepEqual(await history(), inProgress);
  // A click between the games' buttons chooses none.
  await page.mouse.click(...await pointBetween(page, "#finished-games", "button"));
  assert.deepEqual(await history(), inProgress, "a click between the games' buttons");
  await settle(page);
  await page.click("#finished-games [data-game='4']");
  assert.deepEqual(await history(), { summary: "Game 4: 2 moves", result: "You lost.", back: true, entries: [
    "Move 1: you took 1, from 3 to 2 coins: not the best move (3 was).",
    "Move 2: the computer took 2, from 2 to 0 coins: its best move."] });
  assert.equal(await page.textContent("#announcer"), "Game 4: 2 moves\nYou lost.");
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#finished-games [aria-current='true']")]
    .map((button) => button.dataset.game)), ["4"], "the games heard as the one shown");
  await page.click("#history [data-move='2']");
  assert.deepEqual(await page.evaluate(() => window.coins.review), { coinsLeft: 2, maxTake: 3, endGame: "W" });
  await page.click("#copy-moves");
  await expect(page.locator("#moves-result")).toBeVisible();
  assert.equal((await page.evaluate(() => navigator.clipboard.readText())).split("\n")[2],
               "Move 2: the computer took 2, from 2 to 0 coins: its best move.");
  await page.click("#back");
  assert.deepEqual(await history(), inProgress, "Back");
  assert.equal(await page.evaluate(() => window.coins.review), null);
  await settle(page);
  await page.click("#finished-games [data-game='3']");
  assert.equal((await history()).summary, "Game 3: 1 move");
  await page.focus("#answer");
  await typeLine(page, "n");
  await waitForRead(page);
  assert.deepEqual((await history()).summary, "Moves: 2", "an answer keeps the earlier game's history");
  await context.close();
});

test("on a phone an earlier game chosen shows its history where the board stands", async ({ site }) => {
  const page = await openPage(site, { view: views.find((view) => view.name === "320x568") });
  await typeLines(page, ["n 3", "p", "3", "c", "p", "1"]);
  await page.click("#strategy");
  const gameShown = () => page.evaluate(() => {
    const button = document.querySelector("#finished-games [data-game='1']");
    const board = document.getElementById("board");
    return { scrolled: board.scrollTop > 0, inView: button.getBoundingClientRect().top >= board.getBoundingClientRect().top };
  });
  await page.evaluate(() => document.querySelector("#finished-games [data-game='1']").scrollIntoView({ block: "end" }));
  assert.deepEqual(await gameShown(), { scrolled: true, inView: true });
  await page.tap("#finished-games [data-game='1']");
  assert.equal((await page.textContent("#history-summary")), "Game 1: 1 move");
  assert.deepEqual(await gameShown(), { scrolled: true, inView: true }, "the board moved away from the game chosen");
  await page.close();
});

// A review chosen while a paste plays whole games ends with the game it was chosen in: at
// the paste's end the board shows the menu's pile, with no review bar and no entry current.
test("a move chosen while a long paste plays is no longer reviewed once a new game begins", async ({ site }) => {
  const page = await openPage(site);
  // From 4 at most 3: the user's 1, the computer's best 3 wins; the user continues.
  await typeLines(page, ["n 4"]);
  await pasteInto(page, "p\n1\nn\nc\n".repeat(1500));
  await expect(page.locator("#history [data-move='1']")).toBeAttached();
  const choseWhilePlaying = await page.evaluate(() => {
    document.querySelector("#history [data-move='1']").click();
    return !window.coins.waiting && window.coins.review !== null;
  });
  assert.ok(choseWhilePlaying, "the paste ended before a move was chosen");
  await page.waitForFunction(() => window.coins.waiting && (window.coins.output.match(/You lost/g) ?? []).length === 1500,
                             null, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => ({
    review: window.coins.review,
    pile: document.getElementById("pile-words").textContent,
    bar: document.getElementById("review-bar").hidden,
    current: document.querySelectorAll("#history [aria-current]").length,
  })), { review: null, pile: "A game starts with 4 coins: take 1 to 3", bar: true, current: 0 });
  await page.close();
});

// With the clipboard refused, the moves stand selected in their box; a tap on an earlier
// game hides the box, and the focus goes to the answer field, not to the page's body.
test("where the clipboard is refused, an earlier game chosen after Copy the moves leaves the focus in the answer field", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  await typeLines(page, ["n 3", "p", "3", "c", "p", "1", "n"]);
  await page.click("#copy-moves");
  await expect(page.locator("#moves-text")).toBeVisible();
  assert.equal(await page.evaluate(() => document.activeElement.id), "moves-text");
  await settle(page);
  await page.tap("#finished-games [data-game='1']");
  assert.deepEqual(await page.evaluate(() => ({
    summary: document.getElementById("history-summary").textContent,
    box: document.getElementById("moves-result").hidden,
    focus: document.activeElement.id,
  })), { summary: "Game 1: 1 move", box: true, focus: "answer" });
  await page.close();
});

// The fold is the model's: taps on its summary in quick succession leave it as their count
// says, open or folded, and what it shows follows.
test("the history's fold opened and closed quickly ends as the last tap left it", async ({ site }) => {
  const page = await openPage(site, { view: views.find((view) => view.name === "390x844") });
  await typeLines(page, ["p", "1", "n"]);
  const folded = () => page.evaluate(() => ({
    open: document.getElementById("history-fold").open,
    entries: document.getElementById("history").checkVisibility(),
  }));
  assert.deepEqual(await folded(), { open: false, entries: false }, "at the start on a phone");
  for (const taps of [1, 2, 3, 4, 5]) {
    const before = (await folded()).open;
    await page.evaluate((count) => {
      for (let i = 0; i < count; ++i) document.getElementById("history-summary").click();
    }, taps);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    const open = taps % 2 === 1 ? !before : before;
    assert.deepEqual(await folded(), { open, entries: open }, `${taps} taps`);
  }
  await page.close();
});

// An earlier game's history has Back but no steps: Previous and Next step through a move
// reviewed, and none is. The list of earlier games goes with the session's end.
test("an earlier game chosen shows Back without Previous and Next, and the earlier games leave with the session", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 3", "p", "3", "c", "p", "1", "n"]);
  await page.click("#finished-games [data-game='1']");
  const shownControls = () => page.evaluate(() => ["back", "review-previous", "review-next", "finished"]
    .filter((id) => document.getElementById(id).checkVisibility()));
  assert.deepEqual(await shownControls(), ["back", "finished"]);
  await page.click("#history [data-move='1']");
  assert.deepEqual(await shownControls(), ["back", "review-previous", "review-next", "finished"]);
  await page.click("#back");
  await page.focus("#answer");
  await typeLines(page, ["n", "c", "q"], { awaitLast: false });
  await waitForEnd(page);
  assert.deepEqual(await shownControls(), []);
  await page.close();
});

// Copying is heard as it is seen: copied, or shown to be copied by hand.
test("copying the moves and the link is heard, copied or shown", async ({ site }) => {
  for (const clipboard of ["granted", "refused"]) {
    const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
    const page = await openPage(site, { context });
    if (clipboard === "refused") {
      await page.evaluate(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
      });
    }
    await typeLines(page, ["p", "1"]);
    for (const [button, copied, shownWords] of [["#copy-moves", "The moves are copied.", "Copy these moves:"],
                                                ["#copy-link", "The link to this setting is copied.",
                                                 "Copy this link to the setting:"]]) {
      await page.click(button);
      const said = clipboard === "granted" ? copied : shownWords;
      await expect(page.locator("#announcer")).toHaveText(said);
    }
    await context.close();
  }
});

// A long history draws only the entries near the board's view, with room for the rest:
// wherever the board is scrolled, entries stand in its view, and the list keeps its height
// (the room left for an entry undrawn is that of one drawn), so that nothing jumps.
test("a long history shows entries wherever the board is scrolled, and keeps its height", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 100000", "m 1", "p"]);
  await pasteInto(page, "1\nn\n".repeat(400));
  await page.waitForFunction(() => window.coins.pile?.coinsLeft === 100000 - 800 && window.coins.waiting,
                             null, { timeout: 60000 });
  const seen = (share) => page.evaluate(async (share) => {
    const board = document.getElementById("board");
    board.scrollTop = share * board.scrollHeight;
    // The scroll's event comes with the next frame, and the drawing it asks for with the one
    // after.
    for (let frame = 0; frame < 4; ++frame) await new Promise((resolve) => requestAnimationFrame(resolve));
    const view = board.getBoundingClientRect();
    const entries = [...document.querySelectorAll("#history li[data-by]")];
    const inView = entries.filter((entry) => {
      const box = entry.getBoundingClientRect();
      return box.bottom > view.top && box.top < view.bottom;
    });
    return { height: document.getElementById("history").getBoundingClientRect().height,
             inView: inView.length, drawn: entries.length,
             high: entries[0].getBoundingClientRect().height };
  }, share);
  const atTop = await seen(0);
  for (const share of [0.5, 0.25, 1]) {
    const at = await seen(share);
    assert.ok(at.inView > 0, `scrolled to ${share}: no entry in view`);
    assert.ok(Math.abs(at.height - atTop.height) <= 2 * at.high, `scrolled to ${share}: ${at.height} px high, not ${atTop.height}`);
    assert.ok(at.drawn < 800, `scrolled to ${share}: every entry drawn`);
  }
  await page.close();
});

// The focus stays on the history's entry or the earlier game that has it while the page is
// drawn again (the board scrolled, a read announced); and choosing another earlier game
// moves the mark of the one shown to it alone.
test("an entry or an earlier game keeps the focus while the page is drawn again, and one game alone is marked shown", async ({ site }) => {
  const page = await openPage(site);
  // From 3 at most 3: the user's 3 wins in one move, twice; then a game in progress, whose
  // first move is kept at the computer's offer.
  await typeLines(page, ["n 3", "p", "3", "c", "p", "3", "c", "p", "1", "n"]);
  const redrawn = () => page.evaluate(async () => {
    const board = document.getElementById("board");
    board.scrollTop += 1;
    board.dispatchEvent(new Event("scroll"));
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const focused = document.activeElement;
    return { move: focused.dataset.move ?? null, game: focused.dataset.game ?? null };
  });
  await page.focus("#history [data-move='1']");
  assert.deepEqual(await redrawn(), { move: "1", game: null }, "the entry lost the focus");
  await page.focus("#finished-games [data-game='1']");
  assert.deepEqual(await redrawn(), { move: null, game: "1" }, "the earlier game lost the focus");
  const marked = () => page.locator("#finished-games [aria-current]").evaluateAll((buttons) =>
    buttons.map((button) => button.dataset.game));
  await page.click("#finished-games [data-game='1']");
  assert.deepEqual(await marked(), ["1"]);
  await page.click("#finished-games [data-game='2']");
  assert.deepEqual(await marked(), ["2"]);
  await page.close();
});

// A move chosen far down a long history, by a click or by an arrow key from an entry, shows
// the board from its top, with the review's words, its bar and the coins.
test("a move chosen from far down the history shows the board from its top", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 1000", "m 1", "p"]);
  await pasteInto(page, "1\nn\n".repeat(40));
  await page.waitForFunction(() => window.coins.pile?.coinsLeft === 1000 - 80 && window.coins.waiting);
  await page.click("#strategy");
  await page.evaluate(() => { const board = document.getElementById("board"); board.scrollTop = board.scrollHeight; });
  await settle(page);
  const last = page.locator("#history li[data-by] button").last();
  await expect(last).toHaveAttribute("data-move", "80");
  await last.click();
  assert.notEqual(await page.evaluate(() => window.coins.review), null);
  assert.equal(await page.evaluate(() => document.getElementById("board").scrollTop), 0, "the board stays scrolled");
  // Stepped by an arrow key from an entry far down, whose focus stays there, too.
  await page.click("#back");
  await page.evaluate(() => { const board = document.getElementById("board"); board.scrollTop = board.scrollHeight; });
  // The list draws the entries in view once the board has scrolled: the last is move 80.
  await expect(last).toHaveAttribute("data-move", "80");
  await last.focus();
  await page.keyboard.press("ArrowLeft");
  assert.equal(await page.evaluate(() => window.coins.review?.coinsLeft), 1000 - 80 + 2);
  assert.equal(await page.evaluate(() => document.getElementById("board").scrollTop), 0, "the board stays scrolled");
  await page.close();
});

// On a phone, where the history starts folded, a click between the earlier games' buttons
// chooses none: the fold stays shut, no Back stands, and nothing is heard.
test("on a phone a click between the earlier games' buttons opens nothing", async ({ site }) => {
  const page = await openPage(site, { view: views.find((view) => view.name === "390x844") });
  // From 3 at most 3: the user's 3 wins in one move, twice.
  await typeLines(page, ["n 3", "p", "3", "c", "p", "3", "c"]);
  const heard = await page.textContent("#announcer");
  await page.locator("#finished-games").scrollIntoViewIfNeeded();
  await page.mouse.click(...await pointBetween(page, "#finished-games", "button"));
  await settle(page);
  assert.deepEqual(await page.evaluate(() => ({
    open: document.getElementById("history-fold").open,
    back: document.getElementById("back").checkVisibility(),
  })), { open: false, back: false });
  assert.equal(await page.textContent("#announcer"), heard, "something was heard");
  await page.close();
});
