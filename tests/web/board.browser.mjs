// The board as its user sees it: the pile's words, the tap hint and what a tap out of reach
// says, the coins within reach marked and sized for a finger, the coins lit by pointing, the
// strategy's marks and groups against an exhaustive solver of the game, its sentences, the
// stacks above 100 coins, and the move just made.
import assert from "node:assert/strict";

import {
  drawnCoins, drawnStacks, expect, newContext, openPage, output, pointBetween, restart, settle,
  solve, test, typeLine, typeLines, views, waitForEnd, waitForRead,
} from "./page.mjs";

test("the pile's words tell the coins left, what may be taken, the losing rule and who won", async ({ site }) => {
  const table = [
    { lines: [], words: "A game starts with 12 coins: take 1 to 3" },
    { lines: ["n 1"], words: "A game starts with 1 coin: take 1" },
    { lines: ["n 2", "m 5"], words: "A game starts with 2 coins: take 1 to 2" },
    { lines: ["l"], words: "A game starts with 12 coins: take 1 to 3; taking the last coin loses" },
    { lines: ["p"], words: "12 coins left: take 1 to 3" },
    { lines: ["n 2", "m 5", "p"], words: "2 coins left: take 1 to 2" },
    { lines: ["n 1", "p"], words: "1 coin left: take 1" },
    { lines: ["m 1", "p"], words: "12 coins left: take 1" },
    { lines: ["l", "p"], words: "12 coins left: take 1 to 3; whoever takes the last coin loses" },
    { lines: ["n 1000000", "m 2000000", "p"], words: "1,000,000 coins left: take 1 to 1,000,000" },
    // The computer first: 7 coins at most 5, its best move takes 1.
    { lines: ["n 7", "m 5", "c", "p", "n"], words: "6 coins left: take 1 to 5" },
    { lines: ["n 8", "m 5", "l", "c", "p", "n"], words: "7 coins left: take 1 to 5; whoever takes the last coin loses" },
    // From the last coin to the next game, how the game came out.
    { lines: ["n 1", "p", "1"], words: "You won. No coins left." },
    { lines: ["n 1", "l", "p", "1"], words: "You lost. No coins left." },
    { lines: ["n 1", "c", "p", "n"], words: "You lost. No coins left." },
    { lines: ["n 1", "l", "c", "p"], words: "You won. No coins left." },
  ];
  const page = await openPage(site);
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.lines);
    assert.equal(await page.textContent("#pile-words"), row.words, row.lines.join(", "));
  }
  await page.close();
});

// On a slow device a new session's game takes a moment to start: the board says so, and
// then shows the game's first menu.
// Under the pile, for a pupil: the game's goal at the menu, at the user's count whose turn it
// is and what a move may take, at the computer's offer its turn; nothing once a game is
// over (the pile's words tell how it came out), nor in a review.
test("the board says the game's goal at the menu and whose turn it is in a game, and nothing after it or in a review", async ({ site }) => {
  const table = [
    { lines: [], turn: "Take the last coin to win." },
    { lines: ["l"], turn: "Whoever takes the last coin loses." },
    { lines: ["p"], turn: "Your turn: take 1 to 3. Take the last coin to win." },
    { lines: ["n 1", "l", "p"], turn: "Your turn: take 1: whoever takes the last coin loses." },
    { lines: ["n 7", "m 5", "c", "p"], turn: "The computer's turn" },
    // A game won: the pile's words tell how it came out, and nothing stands under them.
    { lines: ["n 1", "p", "1"], turn: null },
  ];
  const page = await openPage(site);
  const turn = page.locator("#turn-words");
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.lines);
    if (row.turn === null) {
      await expect(turn, row.lines.join(", ")).toBeHidden();
    } else {
      await expect(turn, row.lines.join(", ")).toBeVisible();
      await expect(turn, row.lines.join(", ")).toHaveText(row.turn);
    }
  }
  await restart(page);
  // 13 at most 3: the user's 2, a take-back and a random move declined, the computer's move.
  await typeLines(page, ["n 13", "p", "2", "n", "n"]);
  await expect(turn).toHaveText("Your turn: take 1 to 3. Take the last coin to win.");
  await page.click('#history [data-move="1"]');
  await expect(page.locator("#review-bar")).toBeVisible();
  await expect(turn, "in a review").toBeHidden();
  await page.close();
});

test("the first load shows nothing until the game is ready, and a new session says that the game is loading until its first question", async ({ site }) => {
  const context = await newContext(site);
  await context.addInitScript(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((resolve) => setTimeout(resolve, 1000))
      .then(() => instantiate(...args));
  });
  const page = await openPage(site, { context });
  // The page's first load shows nothing until the game is ready, so that nothing shifts.
  await expect(page.locator("#board")).toBeHidden();
  await typeLines(page, ["q"], { awaitLast: false });
  await waitForEnd(page);
  await page.click("#again");
  assert.deepEqual([await page.textContent("#pile-words"), await page.textContent("#coins"),
                    await page.isVisible("#link-tools"), await page.isVisible("#finished")],
                   ["The game is loading.", "", false, false]);
  await waitForRead(page);
  assert.equal(await page.textContent("#pile-words"), "A game starts with 12 coins: take 1 to 3");
  await context.close();
});

// The input may end at any read: at an offer the session ends as at any other, and the
// page shows its end.
test("the end of input at either offer ends the session, and the page shows its end, with no link to copy", async ({ site }) => {
  for (const lines of [["n 5", "p", "2"], ["n 2", "c", "p"]]) {
    const page = await openPage(site);
    await typeLines(page, lines);
    await page.keyboard.press("Control+D");
    await waitForEnd(page);
    assert.deepEqual([await page.isVisible("#again"), await page.isVisible("#link-tools")], [true, false],
                     lines.join(", "));
    await page.close();
  }
});

test("at a read of the count the board says how to tap, a tap out of reach enters nothing and says why, one between the controls or on a coin at an offer enters nothing, and each offer says what Yes and No do", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  const hint = page.locator("#tap-hint");
  // The hint shows, and says text.
  const hintSays = async (text) => {
    await expect(hint).toBeVisible();
    await expect(hint).toHaveText(text);
  };
  const announcer = page.locator("#announcer");
  const howToTap = "Tap a coin to take it and every coin after it, to the end of the bottom row.";
  await test.step("no hint at the menu; at a read of the count, how to tap", async () => {
    await waitForRead(page);
    await expect(hint).toBeHidden();
    await typeLines(page, ["p"]);
    await hintSays(howToTap);
  });
  const before = await output(page);
  await test.step("a tap out of reach enters nothing and says why", async () => {
    await settle(page);
    await page.tap("[data-coin='9']");
    await hintSays("You may take at most 3.");
    await expect(announcer).toHaveText("You may take at most 3.");
    assert.equal(await output(page), before, "the tap out of reach entered something");
  });
  await test.step("a tap between the coins enters nothing and says nothing", async () => {
    await settle(page);
    const heard = await announcer.textContent();
    await page.touchscreen.tap(...await pointBetween(page, "#coins", "[data-coin]"));
    assert.deepEqual([await output(page), await announcer.textContent()], [before, heard]);
  });
  await test.step("the computer's offer says what Yes and No do, and a tap on a coin or between the buttons enters nothing", async () => {
    await page.tap("[data-take='3']");
    await expect.poll(() => output(page)).toMatch(/Enter y for YES, anything else to skip: $/);
    await expect(hint).toHaveText("No lets the computer take the ringed coins; Yes makes it move at random instead.");
    await settle(page);
    const [atOffer, heardAtOffer] = [await output(page), await announcer.textContent()];
    await page.tap("[data-coin='1']");
    await page.touchscreen.tap(...await pointBetween(page, "#choices", "button"));
    assert.deepEqual([await output(page), await announcer.textContent()], [atOffer, heardAtOffer]);
    await typeLines(page, ["n"]);
    await hintSays(howToTap);
  });
  await test.step("the take-back offer says what Yes and No do", async () => {
    // From 9 coins at most 3, 1 is the best move, and 2 is offered to be taken back.
    await restart(page);
    await typeLines(page, ["n 9", "p", "2"]);
    await expect(hint).toHaveText("Yes takes your move back, to choose again; No keeps it.");
    await typeLines(page, ["y"]);
    await hintSays(howToTap);
  });
  await page.close();
});

// The bar under each coin within reach, and its contrast against the panel it stands on.
const reachMarks = (page) => page.evaluate(() => {
  const channels = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
  const luminance = (colour) => {
    const [r, g, b] = channels(colour).map((c) => {
      const v = c / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
  };
  const panel = getComputedStyle(document.querySelector(".coins-view")).backgroundColor;
  return [...document.querySelectorAll("#coins [data-coin]")].map((coin) => {
    const bar = getComputedStyle(coin, "::after");
    return { coin: Number(coin.dataset.coin), barred: bar.content !== "none" && bar.display !== "none",
             contrast: bar.content !== "none" ? Math.round(contrast(bar.backgroundColor, panel) * 10) / 10 : 0 };
  });
});

test("the coins within reach stand on a bar of 3:1 against the panel, in light, dark and forced colours, and the others on none", async ({ site }) => {
  for (const options of [{ colorScheme: "light" }, { colorScheme: "dark" }, { forcedColors: "active" }]) {
    const page = await openPage(site, options);
    await typeLines(page, ["n 10", "p"]);
    const marks = await reachMarks(page);
    const label = JSON.stringify(options);
    assert.deepEqual(marks.filter((mark) => mark.barred).map((mark) => mark.coin), [3, 2, 1], label);
    for (const mark of marks.filter((m) => m.barred)) assert.ok(mark.contrast >= 3, `${label}: ${mark.contrast}`);
    // At the take-back offer (the best move was 2) no coin can be tapped: none has a bar.
    await typeLines(page, ["1"]);
    assert.deepEqual((await reachMarks(page)).filter((mark) => mark.barred), [], `${label} at the offer`);
    await page.close();
  }
});

test("on phones and touch screens each coin within reach is a target of 44 px square, 44 px from the next", async ({ site }) => {
  const phones = [
    { viewport: { width: 390, height: 844 } },
    { viewport: { width: 320, height: 568 } },
    { viewport: { width: 1280, height: 800 }, hasTouch: true, isMobile: false },
  ];
  for (const options of phones) {
    const page = await openPage(site, options);
    if (options.hasTouch) await page.emulateMedia({ media: "screen" });
    await typeLines(page, ["n 30", "m 9", "p"]);
    const boxes = await page.evaluate(() => [...document.querySelectorAll("#coins [data-take]")].map((coin) => {
      const box = coin.getBoundingClientRect();
      return { width: box.width, height: box.height, x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }));
    const label = JSON.stringify(options.viewport);
    assert.equal(boxes.length, 9, label);
    for (const box of boxes) assert.ok(box.width >= 44 && box.height >= 44, `${label}: ${box.width} x ${box.height}`);
    for (let i = 1; i < boxes.length; ++i) {
      const apart = Math.hypot(boxes[i].x - boxes[i - 1].x, boxes[i].y - boxes[i - 1].y);
      assert.ok(apart >= 44, `${label}: ${apart} px between centres`);
    }
    await page.close();
  }
});

test("pointing at coin K lights K coins and shows the count, until the pointer leaves", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 20", "m 9", "p"]);
  for (const k of [1, 2, 5, 9]) {
    await page.hover(`[data-take='${k}']`);
    const lit = await page.evaluate(() => [...document.querySelectorAll("#coins .aimed")]
      .map((coin) => Number(coin.dataset.coin)).sort((a, b) => a - b));
    assert.deepEqual(lit, Array.from({ length: k }, (_, i) => i + 1), `pointing at ${k}`);
    assert.equal(await page.textContent("#aim"), `Take ${k}`);
  }
  // The pointer gone from the coins, none is lit.
  await page.hover("#transcript");
  assert.deepEqual([await page.locator("#coins .aimed").count(), await page.textContent("#aim")], [0, ""],
                   "the pointer left the coins");
  // The coins lit belong to the pile pointed at: an answer typed clears them, and so does
  // a review chosen by key while the pointer stays.
  await page.focus("#answer");
  await typeLine(page, "1");
  await waitForRead(page);
  assert.deepEqual([await page.locator("#coins .aimed").count(), await page.textContent("#aim")], [0, ""]);
  await typeLine(page, "n");
  await waitForRead(page);
  await page.hover("[data-take='2']");
  assert.equal(await page.textContent("#aim"), "Take 2");
  await page.focus('#history [data-move="1"]');
  await page.keyboard.press("Enter");
  assert.notEqual(await page.evaluate(() => window.coins.review), null);
  assert.equal(await page.textContent("#aim"), "", "the aim on a reviewed pile");
  await page.close();
});

// What the strategy's layout must show of a pile, whatever draws it: the coins drawn from
// the far end to the tap end, the best move's (as the solver finds it) in a group of their
// own at the tap end, then numbered groups from the tap end, each of maximum + 1 coins, and
// under the losing rule the far coin set apart in a group of its own. Its faults, none for
// a right layout.
function layoutFaults(drawn, coins, maxTake, endGame, best) {
  const faults = [];
  const ks = drawn.map((coin) => coin.k);
  if (ks.join() !== Array.from({ length: coins }, (_, i) => coins - i).join()) faults.push(`coins ${ks}`);
  const byGroup = new Map();
  for (const coin of drawn) byGroup.set(coin.group, [...(byGroup.get(coin.group) ?? []), coin.k]);
  const bestCoins = byGroup.get("best") ?? [];
  if (bestCoins.join() !== Array.from({ length: best }, (_, i) => best - i).join()) faults.push(`best ${bestCoins}`);
  if (drawn.some((coin) => coin.best !== (coin.group === "best"))) faults.push("marks outside the best move's group");
  const apart = byGroup.get("apart") ?? [];
  if (apart.join() !== (endGame === "L" ? String(coins) : "")) faults.push(`apart ${apart}`);
  const numbered = [...byGroup.keys()].filter((group) => group !== "best" && group !== "apart");
  numbered.forEach((group, i) => {
    const held = byGroup.get(group);
    if (held.length !== maxTake + 1) faults.push(`group ${group} holds ${held.length}`);
    // Numbered from the tap end: group 1 holds the coins next after the best move's.
    const expectedNumber = numbered.length - i;
    if (group !== String(expectedNumber)) faults.push(`group ${group} stands where ${expectedNumber} should`);
  });
  const groupsInOrder = drawn.map((coin) => coin.group).filter((group, i, all) => group !== all[i - 1]);
  if (new Set(groupsInOrder).size !== groupsInOrder.length) faults.push("a group is split");
  return faults;
}

test("the strategy lays out the pile from the tap end: the best move, then groups of maximum + 1, the last coin apart", async ({ site }) => {
  const table = [
    [12, 3, "W"], [13, 3, "W"], [7, 10, "W"], [1, 5, "L"], [2, 5, "L"], [9, 3, "L"],
    [10, 4, "L"], [13, 3, "L"], [23, 4, "W"], [30, 6, "L"],
  ];
  const page = await openPage(site);
  for (const [coins, maxTake, endGame] of table) {
    const best = solve(coins, maxTake, endGame)[coins];
    for (const where of ["menu", "game"]) {
      await restart(page);
      await typeLines(page, [`n ${coins}`, `m ${maxTake}`, endGame === "L" ? "l" : "w",
                             ...(where === "game" ? ["p"] : [])]);
      await page.click("#strategy");
      const label = `${coins} coins, at most ${maxTake}, ${endGame}, at the ${where}`;
      const drawn = await drawnCoins(page);
      assert.deepEqual(layoutFaults(drawn, coins, maxTake, endGame, best), [], label);
      // What the eye sees: a wider gap where a group ends than between coins of one group.
      const gaps = await page.evaluate(() => {
        const coinsDrawn = [...document.querySelectorAll("#coins [data-coin]")];
        const found = { within: [], between: [] };
        for (let i = 1; i < coinsDrawn.length; ++i) {
          const a = coinsDrawn[i - 1].getBoundingClientRect();
          const b = coinsDrawn[i].getBoundingClientRect();
          if (Math.abs(a.top - b.top) > 1) continue;
          const same = coinsDrawn[i - 1].closest("[data-group]") === coinsDrawn[i].closest("[data-group]");
          found[same ? "within" : "between"].push(b.left - a.right);
        }
        return found;
      });
      if (gaps.between.length > 0 && gaps.within.length > 0) {
        assert.ok(Math.min(...gaps.between) > Math.max(...gaps.within) + 2, `${label}: groups are not set off`);
      }
      await page.click("#strategy");
      assert.equal((await drawnCoins(page)).filter((coin) => coin.best || coin.group).length, 0,
                   `${label}: marks with the switch off`);
    }
  }
  await page.close();
});

// How the groups stand in rows: for each group, whether its coins share one row, whether it
// is wider than a row, and whether it begins a row of its own.
function groupRows() {
  const box = document.getElementById("coins");
  const width = box.clientWidth - parseFloat(getComputedStyle(box).paddingLeft) -
                parseFloat(getComputedStyle(box).paddingRight);
  const top = (item) => Math.round(item.getBoundingClientRect().top);
  const groups = [...box.querySelectorAll("[data-group]")];
  return groups.map((group, i) => {
    const coins = [...group.children];
    const previous = groups[i - 1]?.lastElementChild;
    return {
      group: group.dataset.group,
      oneRow: new Set(coins.map(top)).size === 1,
      // A group that needs more than a row is as wide as the row, and wraps inside.
      wide: group.getBoundingClientRect().width >= width - 1,
      ownRow: !previous || top(previous) !== top(coins[0]),
    };
  });
}

test("in every view the coins of a group share one row, and a group wider than a row begins one of its own", async ({ site }) => {
  const viewports = [[1280, 800], [960, 540], [390, 844], [320, 568]];
  const table = [["n 12", "m 3", "w"], ["n 21", "m 4", "l"], ["n 100", "m 29", "w"], ["n 64", "m 9", "w"]];
  for (const [width, height] of viewports) {
    const page = await openPage(site, { viewport: { width, height } });
    await waitForRead(page);
    await page.click("#strategy");
    for (const lines of table) {
      await page.focus("#answer");
      await typeLines(page, lines);
      const label = `${lines.join(", ")} at ${width}x${height}`;
      for (const row of await page.evaluate(groupRows)) {
        if (!row.wide) assert.ok(row.oneRow, `${label}: group ${row.group} splits across rows`);
        else assert.ok(row.ownRow, `${label}: group ${row.group}, wider than a row, shares one`);
      }
    }
    await page.close();
  }
});

// Each group's band is drawn from its class: the best move's, the last coin's set apart,
// and the numbered groups alternating from the tap end, so that neighbours differ.
test("the strategy's groups carry their bands: the best move's, the last coin's apart, and the others alternating", async ({ site }) => {
  const page = await openPage(site);
  // 23 coins at most 4 under the losing rule: the best move takes 2, then four groups of 5,
  // and the last coin apart.
  await typeLines(page, ["n 23", "m 4", "l", "p"]);
  await page.click("#strategy");
  const bands = await page.evaluate(() => [...document.querySelectorAll("#coins [data-group]")].map((group) => ({
    group: group.dataset.group, className: group.className, coins: group.children.length,
  })));
  assert.deepEqual(bands, [
    { group: "apart", className: "group apart", coins: 1 },
    { group: "4", className: "group even", coins: 5 },
    { group: "3", className: "group", coins: 5 },
    { group: "2", className: "group even", coins: 5 },
    { group: "1", className: "group", coins: 5 },
    { group: "best", className: "group best", coins: 2 },
  ]);
  await page.close();
});

test("the strategy's sentence tells the best move, the whole pile and the last coin", async ({ site }) => {
  const table = [
    { lines: ["p"], here: "The player to move has no good move: the coins already form whole groups of 4, so whatever is taken, the other side can take the rest of that group." },
    { lines: ["n 13", "p"], here: "The player to move should take 1 coin (marked), leaving whole groups of 4." },
    { lines: ["n 13"], here: "Whoever moves first should take 1 coin (marked), leaving whole groups of 4." },
    { lines: ["n 3", "p"], here: "The player to move should take all 3 coins (marked)." },
    { lines: ["n 3"], here: "Whoever moves first should take all 3 coins (marked)." },
    { lines: ["n 1", "p"], here: "The player to move should take the last coin (marked)." },
    { lines: ["n 130", "m 200", "l", "p"], here: "The player to move should take 129 coins (marked), leaving the last coin." },
    { lines: ["n 11", "l", "p"], here: "The player to move should take 2 coins (marked), leaving whole groups of 4 above the last coin." },
    { lines: ["n 9", "l", "p"], here: "The player to move has no good move: the coins above the last one already form whole groups of 4, so whatever is taken, the other side can take the rest of that group." },
  ];
  const page = await openPage(site);
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.lines);
    await page.click("#strategy");
    assert.equal(await page.textContent("#strategy-here"), row.here, row.lines.join(", "));
  }
  await page.close();
});

test("above 100 coins the rest stand in stacks, split where a mark ends", async ({ site }) => {
  const stack = (count, marks = {}) => ({ count, best: false, proposed: false, tried: false, group: null, ...marks });
  const best = { best: true, group: "best" };
  const table = [
    // 281 coins at most 150: the best move takes 130, into the stack.
    { lines: ["n 281", "m 150", "p"], strategy: true, apart: null, stacks: [stack(151), stack(30, best)] },
    { lines: ["n 281", "m 150", "p"], strategy: false, apart: null, stacks: [stack(181)] },
    // Under the losing rule the last coin stands apart, before the stack.
    { lines: ["n 282", "m 150", "l", "p"], strategy: true, apart: 282, stacks: [stack(151), stack(30, best)] },
    { lines: ["n 150", "l", "p"], strategy: true, apart: 150, stacks: [stack(49)] },
    // The computer proposes 149 of 350.
    { lines: ["n 350", "m 200", "c", "p"], strategy: false, apart: null,
      stacks: [stack(201), stack(49, { proposed: true })] },
    // 200 of 400 at most 250 tried, where the best move takes 149: two marks end in the
    // stacks, the far one first in the row.
    { lines: ["n 400", "m 250", "p", "200"], strategy: true, apart: null,
      stacks: [stack(200), stack(51, { tried: true }), stack(49, { ...best, tried: true })] },
    // At the edges: 100 coins stand whole, also with the last apart, and so do 101 under
    // the losing rule; a mark that ends at the 100th coin splits nothing; the whole pile
    // tried under the losing rule, its last coin apart, marks the one stack.
    { lines: ["n 100", "p"], strategy: true, apart: null, stacks: [] },
    { lines: ["n 100", "l", "p"], strategy: true, apart: 100, stacks: [] },
    { lines: ["n 101", "l", "p"], strategy: true, apart: 101, stacks: [] },
    { lines: ["n 201", "m 100", "p"], strategy: true, apart: null, stacks: [stack(101)] },
    { lines: ["n 150", "m 150", "l", "p", "150"], strategy: true, apart: 150,
      stacks: [stack(49, { ...best, tried: true })] },
  ];
  const page = await openPage(site);
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.lines);
    if (row.strategy) await page.click("#strategy");
    const label = `${row.lines.join(", ")}${row.strategy ? " with the strategy" : ""}`;
    const stacks = await drawnStacks(page);
    assert.deepEqual(stacks.map(({ count, best, proposed, tried, group }) => ({ count, best, proposed, tried, group })),
                     row.stacks, label);
    for (const { count, text, title } of stacks) {
      assert.deepEqual([text, title], [`+${count}`, `${count} more coins before these`], label);
    }
    const drawn = await drawnCoins(page);
    const first = await page.evaluate(() => document.querySelector("#coins [data-coin], #coins .stack").dataset.coin);
    if (row.apart) {
      assert.equal(Number(first), row.apart, `${label}: the coin set apart stands first`);
      assert.equal(drawn.find((coin) => coin.k === row.apart).group, "apart");
    }
    assert.deepEqual(drawn.filter((coin) => coin.k <= 100).map((coin) => coin.k),
                     Array.from({ length: 100 }, (_, i) => 100 - i), `${label}: the last 100 coins`);
  }
  await page.close();
});

// The strategy speaks of a pile: once the last coin is taken, and after the session, it
// says nothing and its words leave the board.
test("the strategy says nothing once no coins are left, nor after the session", async ({ site }) => {
  const page = await openPage(site);
  await page.click("#strategy");
  await typeLines(page, ["n 1", "p", "1"]);
  // Whether the strategy's words are hidden, and the sentence seen.
  const strategy = () => page.evaluate(() => {
    const seen = document.getElementById("strategy-words").checkVisibility();
    return [!seen, seen ? document.getElementById("strategy-here").textContent : ""];
  });
  assert.equal(await page.textContent("#pile-words"), "You won. No coins left.");
  assert.deepEqual(await strategy(), [true, ""], "no coins left");
  await typeLine(page, "c");
  await waitForRead(page);
  assert.deepEqual(await strategy(), [false, "Whoever moves first should take the last coin (marked)."], "at the menu");
  await typeLine(page, "q");
  await page.waitForFunction(() => window.coins.status !== null);
  assert.deepEqual(await strategy(), [true, ""], "after the session");
  assert.ok(await page.isHidden("#history-fold"), "the board after the session");
  await page.close();
});

test("the coins of the move just made stand as outlines after the tap end, in a stack above 100", async ({ site }) => {
  const page = await openPage(site);
  const taken = () => page.evaluate(() => {
    const items = [...document.querySelectorAll("#coins [data-coin], #coins [data-taken]")];
    const first = items.findIndex((item) => item.dataset.taken !== undefined);
    return {
      outlines: document.querySelectorAll("#coins .coin[data-taken]").length,
      tappable: document.querySelectorAll("#coins [data-taken][data-coin], #coins [data-taken][data-take]").length,
      afterTapEnd: items[first - 1]?.dataset.coin === "1",
      last: items.slice(first).every((item) => item.dataset.taken !== undefined),
    };
  });
  // Of 300 at most 200 neither move is the best (99 is): its take-back declined, the
  // computer's offer waits. A move of exactly 100 stands as outlines alone.
  const table = [
    { took: 150, stacks: [{ count: 50, text: "+50", title: "50 more coins taken" }] },
    { took: 100, stacks: [] },
  ];
  for (const row of table) {
    await restart(page);
    await typeLines(page, ["n 300", "m 200", "p", String(row.took), "n"]);
    assert.deepEqual(await taken(), { outlines: 100, tappable: 0, afterTapEnd: true, last: true }, `${row.took}`);
    assert.deepEqual((await drawnStacks(page)).filter((stack) => stack.taken).map(({ count, text, title }) => ({ count, text, title })),
                     row.stacks, `${row.took}`);
  }
  await page.close();
});

// Where coins are out of the box's view, the outlines of the move just made give their room
// to coins (the move's words tell it), and where every coin shows, the outlines stand.
test("the outlines of the move just made stand where every coin shows, and give their room where coins are out of view", async ({ site }) => {
  // 13 and 90 at most 3: the user's 2, a take-back and a random move declined, the
  // computer's move; 300 at most 200, the user's 150, its take-back declined.
  const table = [
    { size: [1280, 800], lines: ["n 13", "p", "2", "n", "n"], outlines: true, more: false },
    { size: [1280, 300], lines: ["n 90", "p", "2", "n", "n"], outlines: false, more: true },
    // Without the outlines, every coin left shows.
    { size: [1280, 800], lines: ["n 300", "m 200", "p", "150", "n"], outlines: false, more: false },
  ];
  for (const { size: [width, height], lines, outlines, more } of table) {
    const label = `${width}x${height}, ${lines.join(", ")}`;
    const page = await openPage(site, { viewport: { width, height } });
    await typeLines(page, lines);
    const shownOutlines = () => page.evaluate(() =>
      [...document.querySelectorAll("#coins .taken")].filter((item) => item.checkVisibility()).length);
    await expect(page.locator("#more-coins"), label).toBeVisible({ visible: more });
    await expect.poll(shownOutlines, { message: label }).toBe(outlines
      ? await page.locator("#coins .taken").count() : 0);
    assert.ok(await page.locator("#coins .taken").count() > 0, `${label}: no move just made`);
    await page.close();
  }
});

// Coins scrolled by the user stay where they were scrolled to, and "+N more" follows them;
// only new coins show from the tap end again.
test("the coins scrolled to their far end stay there, and new coins show from the tap end", async ({ site }) => {
  const page = await openPage(site, { viewport: { width: 1280, height: 300 } });
  await typeLines(page, ["n 289"]);
  const box = page.locator(".coins-view");
  const more = page.locator("#more-coins");
  await expect(more).toBeVisible();
  const atEnd = await more.textContent();
  const frames = () => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));
  await frames();
  await box.evaluate((element) => { element.scrollTop = -element.scrollHeight; });
  await expect(more).not.toHaveText(atEnd);
  await frames();
  expect(await box.evaluate((element) => element.scrollTop), "scrolled back").toBeLessThan(0);
  await typeLines(page, ["n 288"]);
  await expect.poll(() => box.evaluate((element) => element.scrollTop), "new coins").toBe(0);
  await page.close();
});

// The coins' rows are fitted while the board stands at its top: scrolled, with the coins
// stuck at its top, the box keeps its height, however its coins are scrolled.
test("the coins stuck at the board's top keep their box's height while their coins are scrolled", async ({ site }) => {
  const page = await openPage(site, { viewport: { width: 1280, height: 300 } });
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLines(page, ["n 289"]);
  const box = page.locator(".coins-view");
  await expect(page.locator("#more-coins")).toBeVisible();
  const height = await box.evaluate((element) => element.offsetHeight);
  await page.locator("#board").evaluate((board) => { board.scrollTop = board.scrollHeight; });
  await expect(page.locator("#board")).toHaveClass(/coins-stuck/);
  await box.evaluate((element) => { element.scrollTop = -element.scrollHeight; });
  await expect.poll(() => box.evaluate((element) => element.scrollTop)).toBeLessThan(0);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  expect(await box.evaluate((element) => element.offsetHeight), "the box's height").toBe(height);
  await page.close();
});

// A board resized lays its coins out as one drawn at the new size: the best move's coins,
// which share the next group's first row on a phone, stand apart again on a wide screen.
test("the coins resized from a phone's width to a wide one stand as the coins drawn wide", async ({ site }) => {
  // Each coin's place in the box and the group that holds it.
  const layout = (page) => page.evaluate(() => {
    const box = document.getElementById("coins").getBoundingClientRect();
    return [...document.querySelectorAll("#coins [data-coin]")].map((coin) => {
      const { left, top } = coin.getBoundingClientRect();
      return [Math.round(left - box.left), Math.round(top - box.top), coin.closest("[data-group]")?.dataset.group];
    });
  });
  const open = async (width, height) => {
    const page = await openPage(site, { viewport: { width, height } });
    await page.click("#strategy");
    await page.focus("#answer");
    // 23 at most 4: the best move takes 3, and groups of 5 follow.
    await typeLines(page, ["n 23", "m 4", "p"]);
    return page;
  };
  const wide = await open(1280, 800);
  const drawnWide = await layout(wide);
  await wide.close();
  const resized = await open(320, 700);
  assert.notDeepEqual(await layout(resized), drawnWide, "the phone's coins as the wide ones");
  await resized.setViewportSize({ width: 1280, height: 800 });
  await expect.poll(() => layout(resized), { message: "resized" }).toEqual(drawnWide);
  await resized.close();
});

// The bar under each coin within reach stands inside the coins' box, on the bottom row
// too, in every view: the box's edge cuts no part of it.
test("in every view the bar under the coins within reach stands whole inside the coins' box", async ({ site }) => {
  for (const view of views) {
    const page = await openPage(site, { view });
    await typeLines(page, ["n 10", "p"]);
    const cut = await page.evaluate(() => {
      const coinsView = document.querySelector(".coins-view");
      const box = coinsView.getBoundingClientRect();
      const bottom = box.top + coinsView.clientTop + coinsView.clientHeight;
      // The coins in the box's view, and how far below its edge each one's bar reaches.
      const inView = [...document.querySelectorAll("#coins [data-take]")].filter((coin) => {
        const rect = coin.getBoundingClientRect();
        return rect.top >= box.top - 0.5 && rect.bottom <= bottom + 0.5;
      });
      return { inView: inView.length, cut: inView.map((coin) => {
        const rect = coin.getBoundingClientRect();
        const bar = getComputedStyle(coin, "::after");
        const barBottom = rect.bottom - parseFloat(getComputedStyle(coin).borderBottomWidth) - parseFloat(bar.bottom);
        return { coin: coin.dataset.take, below: barBottom - bottom };
      }).filter((coin) => coin.below > 0.5) };
    });
    assert.ok(cut.inView > 0, `${view.name}: no coin within reach in view`);
    assert.deepEqual(cut.cut, [], `${view.name}: bars cut by the box's edge`);
    await page.close();
  }
});

// In forced colours, where the page's own colours give way, the best move's coins still
// differ from the others: by the system's highlight colour as well as by their double edge.
test("in forced colours the best move's coins and the coins tried are edged apart from the others", async ({ site }) => {
  const page = await openPage(site, { forcedColors: "active" });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLines(page, ["n 13", "p"]);
  const edges = await page.evaluate(() => {
    const edge = (selector) => getComputedStyle(document.querySelector(selector)).borderTopColor;
    return { best: edge("#coins .coin[data-best]"), other: edge("#coins .coin:not([data-best])") };
  });
  assert.notEqual(edges.best, edges.other, JSON.stringify(edges));
  // At a take-back offer the coins tried keep an edge of their own, as their stripes go.
  await typeLine(page, "2");
  await waitForRead(page);
  const tried = await page.evaluate(() => {
    const edge = (selector) => getComputedStyle(document.querySelector(selector)).borderTopStyle;
    return { tried: edge("#coins .coin[data-tried]"), other: edge("#coins .coin:not([data-tried]):not([data-best])") };
  });
  assert.notEqual(tried.tried, tried.other, `the coins tried: ${JSON.stringify(tried)}`);
  await page.close();
});
