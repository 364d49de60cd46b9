// The page in its seven views (1280 x 800, phones of 390 x 844 and 320 x 568, 400% zoom of a
// 1280 x 800 window, a phone held sideways, a projector at 200%, and dark mode): after every
// answer of a game, nothing scrolls sideways, no text is below 14 px, the prompt's line and
// the answer field are in view, and no coin is cut by the edge of a box; the stack and all
// of the strategy's words can be scrolled into full view; two rows of coins show, or "+N
// more" says what is out of view, and no words stand under the coins; the menu's buttons
// show their words where the height allows; the page does not shift while it loads, and
// prints as a record of the game. Saves the screenshots of the README.
import assert from "node:assert/strict";
import path from "node:path";

import {
  boardFirst, byTheRule, expect, lessonOf, narrow, openPage, screenshotDir, startLessons, tapAnswer, test,
  typeLine, typeLines, viewFaults, views, waitForRead, withMutant,
} from "./page.mjs";

test("every answer of a game leaves the page whole, and the stack and the strategy's words scroll into view", async ({ site, view }) => {
  const page = await openPage(site, { view });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  // On a phone held upright the board comes first, with at least 60% of the height.
  const upright = view.phone && view.viewport.height > view.viewport.width && view.viewport.height >= 480;
  const check = async (when) => {
    assert.deepEqual(await page.evaluate(viewFaults, null), [], `${view.name}, ${when}`);
    if (upright) {
      const height = await page.evaluate(() => document.getElementById("board").getBoundingClientRect().height);
      assert.ok(height >= 0.6 * view.viewport.height, `${view.name}, ${when}: the board is ${height} px high`);
    }
  };
  // At each question the board shows its top: the pile's words whole, wherever it was
  // scrolled before.
  const wordsInView = async (when) => {
    const { words, board } = await page.evaluate(() => ({
      words: document.getElementById("pile-words").getBoundingClientRect().toJSON(),
      board: document.getElementById("board").getBoundingClientRect().toJSON(),
    }));
    assert.ok(words.top >= board.top && words.bottom <= board.bottom, `${view.name}, ${when}: the pile's words are out of view`);
  };
  // A game from 130 coins at most 100 (above 100 coins a stack stands), with a take-back
  // and a review of its first move, that the computer ends; then one from 5 coins.
  const script = ["n 130", "m 100", "p", "3", "y", "5", "n", "1", "n", "c", "n 5", "m 3", "p", "2", "y", "1"];
  await check("at the first menu");
  let shot = false;
  for (const [index, line] of script.entries()) {
    await typeLine(page, line);
    await waitForRead(page);
    await check(`after ${line}`);
    await wordsInView(`after ${line}`);
    // Scrolled by hand a little, the coins settle on whole rows.
    // The scroll ends, snapped, before the check; a box that cannot scroll there ends at
    // once, and none takes a second.
    await page.evaluate(() => new Promise((resolve) => {
      const coins = document.querySelector(".coins-view");
      const from = coins.scrollTop;
      coins.addEventListener("scrollend", resolve, { once: true });
      coins.scrollBy(0, -10);
      if (coins.scrollTop === from) resolve();
      setTimeout(resolve, 1000);
    }));
    await check(`after ${line}, the coins scrolled by 10 px`);
    if (await page.locator("#coins .stack").count() > 0) {
      for (const selector of ["#coins .stack", "#strategy-here", "#strategy-rule", "#pattern-words"]) {
        for (const block of ["start", "end"]) {
          assert.deepEqual(await page.evaluate(viewFaults, [selector, block]), [],
                           `${view.name}: the ${block} of ${selector}`);
          assert.deepEqual(await page.evaluate(viewFaults, null), [], `${view.name}, after scrolling to ${selector}`);
        }
      }
    }
    if (index === script.indexOf("p")) {
      const folded = await page.evaluate(() => !document.getElementById("history-fold").open);
      assert.equal(folded, narrow(view), "the history's fold");
    }
    if (line === "5") {
      if (narrow(view)) await page.click("#history-summary");
      await page.click("#history li:first-child button");
      await check("at a review");
      await page.click("#back");
      await check("back from the review");
    }
    const pile = await page.evaluate(() => window.coins.pile);
    if (!shot && pile?.coinsLeft === 5) {
      shot = true;
      const name = `screenshot-${view.name.replace(/ /g, "-")}.png`;
      await page.screenshot({ path: path.join(screenshotDir, name) });
    }
  }
  await page.close();
});

// The answer field's focus ring stands clear of the prompt's letters, beside the prompt or
// on a line of its own below it.
test("the answer field's focus ring crosses no letter of the prompt", async ({ site, view }) => {
  const page = await openPage(site, { view });
  for (const lines of [[], ["n 13", "p"], ["2"]]) {
    await typeLines(page, lines);
    await page.focus("#answer");
    const crossed = await page.evaluate(() => {
      const field = document.getElementById("answer");
      const style = getComputedStyle(field);
      const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
      const box = field.getBoundingClientRect();
      const ring = { top: box.top - reach, bottom: box.bottom + reach, left: box.left - reach, right: box.right + reach };
      const range = document.createRange();
      range.selectNodeContents(document.getElementById("current"));
      return [...range.getClientRects()].filter((letters) => letters.width > 0 &&
        letters.left < ring.right && letters.right > ring.left && letters.top < ring.bottom - 0.5 &&
        letters.bottom > ring.top + 0.5).map((letters) => JSON.stringify(letters));
    });
    assert.deepEqual(crossed, [], `${view.name}, after ${lines.join(", ") || "nothing"}: the ring crosses the prompt`);
  }
  await page.close();
});

// On phones every button that answers a read is a tap target as high as a coin: the menu's
// commands, Keep, Yes and No, Continue and Play again.
test("on phones every button that answers a read is at least 44 px high", async ({ site, view }) => {
  test.skip(!["390x844", "320x568", "844x390"].includes(view.name), "the phones' views");
  const page = await openPage(site, { view });
  const heights = () => page.evaluate(() => [...document.querySelectorAll(".choices button")]
    .filter((button) => button.checkVisibility()).map((button) => [button.textContent.trim(),
                                                                  button.getBoundingClientRect().height]));
  const seen = [];
  for (const lines of [[], ["n"], ["5", "p", "2"], ["n", "1"], ["n 1", "p", "1"]]) {
    await typeLines(page, lines);
    seen.push(...await heights());
  }
  const low = seen.filter(([, height]) => height < 44);
  assert.deepEqual(low, [], `${view.name}: buttons below 44 px`);
  for (const name of ["n Coins", "Keep", "Yes", "No", "Continue", "Play again"]) {
    assert.ok(seen.some(([text]) => text.replace(/\s+/g, " ").startsWith(name)), `${view.name}: ${name} not seen`);
  }
  await page.close();
});

// The README's pictures of the board: an offer of the computer's, with the move just made,
// the proposal, the strategy, its strip and the history, on a desktop (light and dark) and
// on a phone, scrolled down to the strip and the history.
const readmePictures = { "1280x800": "screenshot-board.png", "1280x800-dark": "screenshot-dark.png",
                         "390x844": "screenshot-board-phone.png" };
test("the board at an offer, for the README", async ({ site, view }) => {
  const name = readmePictures[view.name];
  test.skip(name === undefined, "the README shows three views");
  const page = await openPage(site, { view });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  // 23 at most 4: the user's 1 is not the best move (3 is); the computer offers its 2.
  await typeLines(page, ["n 23", "m 4", "p", "1", "n"]);
  if (view.phone) {
    await page.click("#history-summary");
    await page.evaluate(() => document.getElementById("pattern-view").scrollIntoView());
  }
  await page.focus("#answer");
  await page.mouse.move(0, 0);
  assert.deepEqual(await page.evaluate(viewFaults, null), []);
  await page.screenshot({ path: path.join(screenshotDir, name) });
  await page.close();
});

// The layout shifts from navigation to 500 ms after the first read waits, as the
// cumulative layout shift counts them: the sum of the shifts with no recent input.
test("the page does not shift while it loads", async ({ site, view }) => {
  test.skip(!["1280x800", "390x844"].includes(view.name), "a desktop and a phone are enough");
  const page = await withMutant(await site.browser.newPage({ viewport: view.viewport, deviceScaleFactor: view.scale }));
  await page.addInitScript(() => {
    window.shifts = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shifts += entry.value;
    }).observe({ type: "layout-shift", buffered: true });
  });
  await page.goto(`${site.url}?record`);
  await waitForRead(page);
  await page.waitForTimeout(500);
  const shifts = await page.evaluate(() => window.shifts);
  assert.ok(shifts < 0.1, `a layout shift score of ${shifts}`);
  await page.close();
});

// The stylesheet and the script hold one breakpoint between the narrow layout and the wide:
// at 895 px the board stands above the console and the history starts folded, at 897 px
// the board stands beside it and the history starts open.
test("the stylesheet and the script agree on the breakpoint of the wide layout", async ({ site, view }) => {
  test.skip(view.name !== views[0].name, "the test sets its own widths");
  for (const [width, wide] of [[895, false], [897, true]]) {
    const page = await openPage(site, { viewport: { width, height: 800 } });
    await waitForRead(page);
    const seen = await page.evaluate(() => ({
      beside: document.getElementById("board").getBoundingClientRect().top <
              document.getElementById("console").getBoundingClientRect().bottom &&
              document.getElementById("board").getBoundingClientRect().left > 0,
      open: document.getElementById("history-fold").open,
    }));
    assert.deepEqual(seen, { beside: wide, open: wide }, `at ${width} px`);
    await page.close();
  }
});

// The menu's buttons: each named by its letter and word, showing both where the view has
// room (below 30rem of height and 40rem of width only Play keeps its word, the others their
// letters); Play filled with the accent colour, Lessons beside it; Quit last, at least 1rem
// from every other button.
test("each command button is named and shown by its word, Play filled, Quit last and apart", async ({ site, view }) => {
  const words = { n: "Coins", m: "Most", w: "Last wins", l: "Last loses", c: "Computer first",
                  u: "You first", p: "Play", q: "Quit" };
  const page = await openPage(site, { view });
  await waitForRead(page);
  const buttons = await page.evaluate(() => [...document.querySelectorAll("#commands button")].map((button) => {
    const box = button.getBoundingClientRect();
    const style = getComputedStyle(button);
    return { key: button.dataset.key ?? button.dataset.action, shown: button.innerText.replace(/\s+/g, ""),
             box: { left: box.left, right: box.right, top: box.top, bottom: box.bottom },
             background: style.backgroundColor };
  }));
  const accent = await page.evaluate(() => {
    const probe = document.createElement("span");
    probe.style.color = "var(--accent)";
    document.body.appendChild(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  });
  // Only a short and narrow view (a desktop zoomed far in) has no room for the words.
  const short = view.viewport.height < 30 * 16 && view.viewport.width < 40 * 16;
  const label = view.name;
  // Lessons stands beside Play, a button of the page's own, not a command of the game's.
  assert.deepEqual(buttons.map((button) => button.key), [...Object.keys(words).slice(0, -1), "lessons", "q"], label);
  assert.equal(buttons.find((button) => button.key === "lessons").shown, "Lessons", label);
  for (const button of buttons.filter(({ key }) => key !== "lessons")) {
    const name = await page.locator(`#commands [data-key=${button.key}]`).getAttribute("aria-label");
    assert.equal(name, `${button.key} ${words[button.key]}`, `${label}: the name of ${button.key}`);
    const shown = short && button.key !== "p" ? button.key : `${button.key}${words[button.key]}`.replace(/\s+/g, "");
    assert.equal(button.shown, shown, `${label}: what ${button.key} shows`);
  }
  const play = buttons.find((button) => button.key === "p");
  assert.equal(play.background, accent, `${label}: Play is not filled with the accent`);
  const quit = buttons.at(-1);
  for (const other of buttons.slice(0, -1)) {
    const apart = Math.max(quit.box.left - other.box.right, other.box.left - quit.box.right,
                           quit.box.top - other.box.bottom, other.box.top - quit.box.bottom);
    assert.ok(apart >= 16, `${label}: Quit is ${apart} px from ${other.key}`);
  }
  await page.close();
});

// Printed, the page is a record of the game: the board first, its history whole and open,
// then the transcript whole, with no control but the history's entries, as text.
test("printed, the board stands first with its history whole, then the whole transcript, and no button or field", async ({ site, view }) => {
  test.skip(view.name !== views[0].name, "the test sets its own view");
  const page = await openPage(site, { viewport: { width: 390, height: 844 } });
  // 40 at most 3: the user has no good move at 40, 36 and 32, and the computer takes 3 each time.
  await typeLines(page, ["n 40", "p", "1", "n", "1", "n", "1", "n"]);
  await page.emulateMedia({ media: "print" });
  await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await expect(page.locator("#history li[data-by]")).toHaveCount(6);
  const printed = await page.evaluate(() => {
    const shown = (element) => element.checkVisibility() && element.getBoundingClientRect().height > 0;
    const scroller = document.querySelector(".scroller");
    return {
      boardFirst: document.getElementById("board").getBoundingClientRect().bottom <=
                  document.getElementById("console").getBoundingClientRect().top,
      transcriptWhole: scroller.scrollHeight <= scroller.clientHeight + 1 &&
                       shown(document.querySelector("#transcript .line")),
      entriesShown: [...document.querySelectorAll("#history li[data-by]")].filter(shown).length,
      controls: [...document.querySelectorAll("button, input")].filter((element) => shown(element) &&
        !(element.closest("#history") && getComputedStyle(element).borderStyle === "none"))
        .map((element) => element.id || element.textContent),
    };
  });
  assert.deepEqual(printed, { boardFirst: true, transcriptWhole: true, entriesShown: 6, controls: [] });
  await page.close();
});

// Printed without background graphics (the browser's default), the strip and the groups
// keep their marks: each cell of the strip has an edge and a losing one is filled by it,
// and each group's band has an edge of its own around all its coins, the best move's and
// the alternate bands told apart by it.
test("printed without background graphics, the strip and the groups keep their marks in edges", async ({ site, view }) => {
  test.skip(view.name !== views[0].name, "print has one view");
  const page = await openPage(site, { viewport: { width: 390, height: 844 } });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLines(page, ["n 14", "p"]);
  await page.emulateMedia({ media: "print" });
  const marks = await page.evaluate(() => {
    const edge = (element) => {
      const style = getComputedStyle(element);
      return `${style.outlineWidth} ${style.outlineStyle}`;
    };
    const cells = [...document.querySelectorAll("#pattern > span")];
    const filled = (cell) => parseFloat(getComputedStyle(cell).borderTopWidth) * 2 >= cell.getBoundingClientRect().width;
    return {
      cellsEdged: cells.every((cell) => parseFloat(getComputedStyle(cell).borderTopWidth) >= 1),
      losingFilled: cells.every((cell) => filled(cell) === (cell.dataset.losing !== undefined)),
      bands: [...new Set([...document.querySelectorAll("#coins .group")].map((group) =>
        `${[...group.classList].filter((name) => name !== "group").join(" ") || "odd"}: ${edge(group)}`))].sort(),
    };
  });
  assert.deepEqual(marks, { cellsEdged: true, losingFilled: true,
                            bands: ["best: 3px solid", "even: 1px dashed", "odd: 1px solid"] });
  await page.close();
});

// In every view the coins show two rows where the pile has them, or say how many are out of
// view ("+N more", whenever any are); and the board's words never stand under the coins.
test("two rows of coins show or +N more tells what is out of view, and no words stand under the coins", async ({ site, view }) => {
  const seen = () => page.evaluate(() => {
    const box = document.querySelector(".coins-view").getBoundingClientRect();
    const items = [...document.querySelectorAll("#coins [data-coin], #coins .stack:not(.taken)")];
    const inView = items.filter((item) => {
      const { top, bottom } = item.getBoundingClientRect();
      return top >= box.top - 0.5 && bottom <= box.bottom + 0.5;
    });
    const count = (list) => list.reduce((sum, item) => sum + (item.dataset.count ? Number(item.dataset.count) : 1), 0);
    const more = document.getElementById("more-coins");
    const under = ["pile-words", "move-words", "turn-words", "tap-hint"].filter((id) => {
      const words = document.getElementById(id);
      if (!words.checkVisibility()) return false;
      const { top, bottom } = words.getBoundingClientRect();
      return top < box.bottom - 0.5 && bottom > box.top + 0.5;
    });
    return { rows: new Set(inView.map((item) => Math.round(item.getBoundingClientRect().top))).size,
             out: count(items) - count(inView), more: more.checkVisibility() ? more.textContent : null, under };
  });
  const page = await openPage(site, { view });
  // A menu of 289 and one of 40 coins; at a take-back offer of 41 coins, with the strategy;
  // at a count of 37. Each question shows the board from its top.
  // A menu of 289 coins first, whose 189 beyond the 100 drawn stand in a stack.
  for (const [lines, when] of [[["n 289"], "a menu of 289"], [["n 40"], "the menu"],
                               [["n 42", "p", "1"], "the take-back offer"], [["n", "n"], "a count"]]) {
    if (when === "the take-back offer") {
      await page.click("#strategy");
      await page.focus("#answer");
    }
    await typeLines(page, lines);
    // As the coins' box settles at its tap end, a frame or two after the read under load.
    await expect.poll(async () => {
      const now = await seen();
      return now.more === (now.out > 0 ? `+${now.out} more` : null);
    }, { timeout: 2000 }).toBe(true).catch(() => {});
    const { rows, out, more, under } = await seen();
    const label = `${view.name}, at ${when}`;
    assert.ok(rows >= 2 || out === 0 || more !== null, `${label}: ${rows} row(s) and no +N more`);
    assert.equal(more, out > 0 ? `+${out} more` : null, `${label}: what is out of view`);
    assert.deepEqual(under, [], `${label}: words under the coins`);
    // The coins scrolled to their far end: "+N more" tells what is out of view now.
    if (out > 0) {
      await page.evaluate(() => {
        const box = document.querySelector(".coins-view");
        box.scrollTop = -box.scrollHeight;
      });
      await expect.poll(async () => {
        const now = await seen();
        return [now.out > 0, now.more === (now.out > 0 ? `+${now.out} more` : null)];
      }, { message: `${label}, scrolled` }).toEqual([true, true]);
      await page.evaluate(() => { document.querySelector(".coins-view").scrollTop = 0; });
    }
  }
  await page.close();
});

// On a phone's width, or in a short view that is not wide, the board comes first: the
// answers' buttons stand on it, and the transcript shows only the lines since the read
// before, until "Show the whole dialogue" opens it all, a choice that a reload keeps.
test("where the board comes first the answers stand on it, and the whole dialogue opens on asking, through a reload too", async ({ site, view }) => {
  const page = await openPage(site, { view });
  await typeLines(page, ["n 8", "p", "1"]);
  const seen = () => page.evaluate(() => ({
    toggle: document.getElementById("whole-dialogue").hidden ? null
      : document.getElementById("whole-dialogue").getAttribute("aria-pressed"),
    answersOnBoard: document.getElementById("board").contains(document.getElementById("choices")),
    lines: [...document.querySelectorAll(".scroller .line")].filter((line) => line.getClientRects().length > 0)
      .map((line) => line.textContent),
  }));
  const since = ["1: User's turn: How many coins do you want to take?1", "",
                 "Computer's comments: There is no good move for the User. ",
                 "You took 1 coins from 8 coins; now 7 coins are left", "", "*".repeat(41), "",
                 "I am going to make the best move: take 3",
                 "Do you want me to make a random move instead?"];
  if (!boardFirst(view)) {
    const whole = await seen();
    assert.deepEqual([whole.toggle, whole.answersOnBoard], [null, false]);
    assert.ok(whole.lines.length > since.length, "the transcript is not whole");
    return;
  }
  const first = await seen();
  assert.deepEqual(first, { toggle: "false", answersOnBoard: true, lines: since });
  await expect(page.locator("#offer button").first()).toBeVisible();
  await page.click("#whole-dialogue");
  const whole = await seen();
  assert.deepEqual([whole.toggle, whole.answersOnBoard], ["true", false]);
  assert.ok(whole.lines.length > 40, "the whole dialogue did not open");
  await page.reload();
  await waitForRead(page);
  assert.deepEqual(await seen(), whole, "a reload did not keep the whole dialogue open");
  await page.click("#whole-dialogue");
  assert.deepEqual(await seen(), first);
  await page.close();
});

// The row a pupil taps from is always in view: at a read of the count every coin within
// reach, for maxima up to 6, with the strategy off and on, wherever the pile's rows break;
// at a take-back offer, the coins tried; and "+N more" wherever it shows.
test("every coin within reach is in view at a count, and the coins tried at a take-back offer", async ({ site, view }) => {
  const page = await openPage(site, { view });
  const outOfView = (selector) => page.evaluate((chosen) => {
    const coins = document.querySelector(".coins-view").getBoundingClientRect();
    const board = document.getElementById("board").getBoundingClientRect();
    const out = (box, within) => box.top < within.top - 0.5 || box.bottom > within.bottom + 0.5;
    const more = document.getElementById("more-coins");
    return [...document.querySelectorAll(chosen)]
      .filter((coin) => out(coin.getBoundingClientRect(), coins) || out(coin.getBoundingClientRect(), board))
      .map((coin) => coin.dataset.coin)
      .concat(!more.hidden && out(more.getBoundingClientRect(), board) ? [more.textContent] : []);
  }, selector);
  for (const strategy of [false, true]) {
    for (let maxTake = 1; maxTake <= 6; ++maxTake) {
      const group = maxTake + 1;
      for (const coins of [2 * group, 2 * group + 1, 3 * group + maxTake, 77]) {
        await page.goto(`${site.url}?n=${coins}&m=${maxTake}&first=user&play`);
        await waitForRead(page);
        // The switch, scrolled into view to be clicked; the board then back at its top, as the
        // next question shows it.
        if (strategy) await page.click("#strategy");
        await page.evaluate(() => { document.getElementById("board").scrollTop = 0; });
        const label = `${view.name}: ${coins} coins at most ${maxTake}${strategy ? ", with the strategy" : ""}`;
        // Once the coins' fit has settled: the board is measured after its first drawing.
        await expect.poll(() => outOfView("#coins [data-take]"), { message: label }).toEqual([]);
      }
    }
  }
  // From 13 at most 3 the best move is 1: taking 3 is offered back, its coins tried.
  await page.goto(`${site.url}?n=13&m=3&first=user&play`);
  await waitForRead(page);
  await typeLines(page, ["3"]);
  assert.equal(await page.locator("#coins [data-tried]").count(), 3);
  assert.deepEqual(await outOfView("#coins [data-tried]"), [], `${view.name}: the coins tried`);
  await page.close();
});

// The coins stick at the board's top while it scrolls: what passes under them fades out
// before their edge (the board's mask turns clear at the coins' lower edge), so that no word
// stands half under them; at the board's top nothing is faded.
test("words that scroll under the stuck coins fade out before their edge", async ({ site, view }) => {
  const page = await openPage(site, { view });
  // Six moves in the history, opened, and the strategy: a board taller than any view.
  await typeLines(page, ["n 40", "p", "1", "n", "1", "n", "1", "n"]);
  await page.click("#strategy");
  if (await page.evaluate(() => !document.getElementById("history-fold").open)) await page.click("#history-summary");
  const at = (scrollTop) => page.evaluate(async (scrollTop) => {
    const board = document.getElementById("board");
    board.scrollTop = scrollTop;
    for (let frame = 0; frame < 3; ++frame) await new Promise((resolve) => requestAnimationFrame(resolve));
    const coins = document.querySelector(".coins-view").getBoundingClientRect();
    const top = board.getBoundingClientRect().top + board.clientTop;
    const mask = getComputedStyle(board).maskImage;
    // The first gradient's stops, in px from the board's top.
    const stops = [...(mask.match(/linear-gradient\((.*?)\)\)?(,|$)/)?.[1] ?? "").matchAll(/(-?[\d.]+)px/g)]
      .map((stop) => Number(stop[1]));
    return { scrolled: board.scrollTop, stuck: board.scrollTop > 0 && coins.top <= top + 0.5,
             coinsEdge: coins.bottom - top, stops };
  }, scrollTop);
  const still = await at(0);
  assert.equal(still.stuck, false);
  if (!boardFirst(view)) assert.deepEqual(still.stops, [], `${view.name}: faded at the board's top`);
  let stuck = 0;
  for (const scrollTop of [60, 150, 1e6]) {
    const seen = await at(scrollTop);
    if (!seen.stuck) continue;
    ++stuck;
    assert.ok(Math.abs(seen.stops[1] - seen.coinsEdge) <= 1,
              `${view.name}, scrolled to ${seen.scrolled}: the fade begins at ${seen.stops[1]} px, the coins end at ${seen.coinsEdge}`);
  }
  assert.ok(stuck > 0, `${view.name}: the coins never stuck`);
  await page.close();
});

// The strategy's groups never break: a group that fits a row stands on one row, and one
// wider than a row is a block of its own rows, the whole row wide, with no other group's
// coins beside it but the best move's, which may share its first row; the coins shrink so
// that a group fits a row, down to their least size; the coin of the tap end never stands
// alone on a row. Every maximum from 1 to 12, at the piles where it matters (multiples of
// the maximum + 1, one and the maximum beyond them), under both rules; in the presentation
// view too, on the desktop.
test("the strategy's groups never break across rows, and a group wider than a row has its rows to itself", async ({ site, view }) => {
  test.skip(view.name === "320x200", "one row of coins shows, where the groups' coins flow one by one on their bands, " +
            "so that the row holds every coin within reach");
  const page = await openPage(site, { view });
  await waitForRead(page);
  await page.click("#strategy");
  // The least a coin shrinks to at the menu, where no coin is a tap target: 20 px, and 36 in
  // the presentation.
  const faults = (least) => page.evaluate((least) => {
    const coins = document.getElementById("coins");
    const width = coins.clientWidth - parseFloat(getComputedStyle(coins).paddingLeft) -
      parseFloat(getComputedStyle(coins).paddingRight);
    const rowsOf = (group) => new Set([...group.querySelectorAll(".coin, .stack")]
      .map((item) => Math.round(item.getBoundingClientRect().top)));
    const groups = [...coins.querySelectorAll(".group")].map((group) => ({
      name: group.dataset.group, rows: rowsOf(group), wide: group.getBoundingClientRect().width, element: group,
    }));
    const found = [];
    for (const group of groups) {
      if (group.rows.size < 2) continue;
      if (group.wide < width - 1) found.push(`group ${group.name} wraps in ${group.wide} of ${width} px`);
      // Where its coins could shrink to fit a row (with room for a scroll bar), they do.
      // (A block that the best move's coins share wraps for them.)
      const size = group.element.querySelectorAll(":scope > .coin, :scope > .stack").length;
      const gap = parseFloat(getComputedStyle(group.element).columnGap);
      const shared = group.element.querySelector(":scope > .group") !== null;
      if (!shared && size * least + (size - 1) * gap <= width - 16) {
        found.push(`group ${group.name} of ${size} wraps where its coins could shrink`);
      }
      for (const other of groups) {
        // The best move's coins may share the first row of the block they stand in.
        const sharing = other.element.parentElement === group.element && other.name === "best";
        if (other !== group && !sharing && [...other.rows].some((row) => group.rows.has(row))) {
          found.push(`group ${other.name} stands beside group ${group.name}`);
        }
      }
    }
    // The coin of the tap end never stands alone on its row.
    const items = [...coins.querySelectorAll(".coin:not(.taken), .stack:not(.taken)")];
    const tapEnd = coins.querySelector("[data-coin='1']");
    const top = (item) => Math.round(item.getBoundingClientRect().top);
    if (items.length > 1 && items.filter((item) => top(item) === top(tapEnd)).length === 1) {
      found.push("the coin of the tap end stands alone on its row");
    }
    return found;
  }, least);
  const presentations = view.name === "1280x800" ? [false, true] : [false];
  for (const presenting of presentations) {
    if (presenting) await page.click("#present");
    for (const rule of ["w", "l"]) {
      for (let maxTake = 1; maxTake <= 12; ++maxTake) {
        const group = maxTake + 1;
        for (const coins of new Set([2 * group, 3 * group, 2 * group + 1, 2 * group + maxTake])) {
          await page.focus("#answer");
          await typeLines(page, [rule, `n ${coins}`, `m ${maxTake}`]);
          const label = `${view.name}${presenting ? ", presenting" : ""}: ${coins} coins at most ${maxTake}, ${rule}`;
          assert.deepEqual(await faults(presenting ? 36 : 20), [], label);
        }
      }
    }
  }
  await page.close();
});

// A lesson in every view: at each of its first steps the page is whole, and the question,
// every answer offered (its coin or its button) and the verdict can be brought into full
// view; on a phone, the coins within reach are in view as the step opens.
test("a lesson's question, its answers and its verdict stand in view at every step", async ({ site, view }) => {
  const page = await openPage(site, { view, query: "lessons" });
  await startLessons(page);
  for (let step = 0; step < 16; ++step) {
    const lesson = await lessonOf(page);
    const where = `${view.name}, step ${lesson.number} (${lesson.stage} ${lesson.kind})`;
    assert.deepEqual(await page.evaluate(viewFaults, null), [], where);
    const targets = ["#lesson-question", ...lesson.answers.map((value) =>
      (/^\d+$/.test(value) && ["take", "predict"].includes(lesson.kind)
        ? `#coins [data-take="${value}"]` : `#lesson-answers [data-answer="${value}"]`))];
    if (lesson.verdict) targets.push("#lesson-verdict");
    for (const selector of targets) {
      assert.deepEqual(await page.evaluate(viewFaults, [selector, "end"]), [], `${where}: ${selector}`);
    }
    await tapAnswer(page, byTheRule(lesson));
  }
  await page.close();
});

// A window made narrow, or a phone turned, lays the page out for its new size: the board
// comes first, with the whole dialogue's toggle and the answers' buttons, and made wide
// again, beside the dialogue. A button of an answer that has the focus keeps it as it moves.
test("a window resized from wide to narrow and back lays the board out for its new width, the focus kept", async ({ site, view }) => {
  test.skip(view.name !== "1280x800", "one view, resized");
  const page = await openPage(site, { view });
  await waitForRead(page);
  const toggle = page.locator("#whole-dialogue");
  await expect(toggle).toBeHidden();
  // 13 at most 3: the user's 2 is not the best move, and a take-back is offered.
  await typeLines(page, ["n 13", "p", "2"]);
  const no = page.locator("#offer button[data-key=n]");
  await no.focus();
  await page.setViewportSize({ width: 390, height: 844 });
  await expect(toggle).toBeVisible();
  await expect(page.locator("#board #offer")).toBeVisible();
  await expect(no).toBeFocused();
  await page.setViewportSize(view.viewport);
  await expect(toggle).toBeHidden();
  await expect(page.locator("#board #offer")).toHaveCount(0);
  await expect(no).toBeFocused();
  await page.close();
});
