// The presentation view, for a class: Present shows the board alone and large (coins of at
// least 36 px, the strip's losing piles numbered), in fullscreen where that is allowed, with
// only the transcript's lines since the read before and the answer field; everything still
// answers there; the same button, Esc and leaving fullscreen by any means end it.
import assert from "node:assert/strict";

import {
  expect, openPage, pasteInto, restart, settle, test, typeLine, typeLines, viewFaults, views,
  waitForRead,
} from "./page.mjs";

// What the user sees of the presentation view.
const presented = (page) => page.evaluate(() => {
  const shown = (element) => element.checkVisibility() && element.getBoundingClientRect().height > 0;
  const coin = document.querySelector("#coins .coin");
  return {
    pressed: document.getElementById("present").getAttribute("aria-pressed"),
    fullscreen: document.fullscreenElement === document.documentElement,
    coin: coin ? Math.min(coin.getBoundingClientRect().width, coin.getBoundingClientRect().height) : 0,
    lines: [...document.querySelectorAll(".scroller .line")].filter(shown).map((line) => line.textContent),
    numbers: [...document.querySelectorAll("#pattern [data-losing]")].filter(shown)
      .map((cell) => parseFloat(getComputedStyle(cell).fontSize) > 0 ? cell.textContent : ""),
    answerShown: shown(document.getElementById("answer")),
  };
});

// 30 at most 3: the user's 1 is not the best move (2 is), the take-back declined; the
// computer offers its best move, 1.
const toOffer = ["n 30", "p", "1", "n"];
const sinceRead = ["Enter y for YES, anything else to skip: n", "You took 1 coins from 30 coins; now 29 coins are left",
                   "", "*".repeat(41), "", "I am going to make the best move: take 1",
                   "Do you want me to make a random move instead?"];

test("Present shows the board large with the lines since the read before, and the taps, buttons and answer field answer there", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, toOffer);
  await page.click("#strategy");
  await settle(page);
  await page.click("#present");
  const seen = await presented(page);
  assert.deepEqual({ ...seen, coin: seen.coin >= 36 }, {
    pressed: "true", fullscreen: true, coin: true, lines: sinceRead, answerShown: true,
    numbers: ["4", "8", "12", "16", "20", "24", "28"],
  });
  assert.equal(await page.textContent("#recent"), sinceRead.join(""), "the lines shown and nothing between them");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "a tap on Present took the focus");
  // A button answers: the computer takes 1, and 28 coins are left for the user.
  await page.tap("#offer [data-key=n]");
  await settle(page);
  assert.equal((await page.evaluate(() => window.coins.pile)).coinsLeft, 28);
  assert.deepEqual((await presented(page)).lines, ["Enter y for YES, anything else to skip: n", "",
    "2: Computer's turn: Take 1 coins from 29 coins; now 28 coins are left", "", "*".repeat(41)]);
  // A coin answers; so does the answer field.
  await page.tap("#coins [data-take='1']");
  await settle(page);
  assert.equal((await page.evaluate(() => window.coins.lastMove)).took, 1);
  await typeLine(page, "y");
  await waitForRead(page);
  assert.equal((await presented(page)).lines[0], "Enter y for YES, anything else to skip: y");
  assert.deepEqual(await page.evaluate(viewFaults, null), []);
  // The end of the session shows its last lines there too.
  await page.keyboard.press("Control+D");
  await page.waitForFunction(() => window.coins.status !== null);
  const last = (await page.evaluate(() => window.coins.output)).trimEnd().split("\n").pop();
  assert.equal((await presented(page)).lines.pop(), last, "the session's last line");
  await page.close();
});

test("the same button, Esc, and leaving fullscreen by any means end the presentation; without fullscreen, refused or absent, it still shows", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, toOffer);
  const off = async (how) => {
    const seen = await presented(page);
    assert.equal(seen.pressed, "false", how);
    assert.equal(seen.fullscreen, false, `${how}: fullscreen stays`);
    assert.ok(seen.lines.length > sinceRead.length, `${how}: the transcript is not whole again`);
    // The whole transcript, and no line of the presentation's beside it.
    assert.deepEqual(seen.lines, await page.evaluate(() =>
      [...document.querySelectorAll("#transcript .line")].map((line) => line.textContent)), `${how}: the lines shown`);
  };
  const leave = {
    button: () => page.click("#present"),
    Esc: () => page.keyboard.press("Escape"),
    "leaving fullscreen": () => page.evaluate(() => document.exitFullscreen()),
  };
  for (const [how, action] of Object.entries(leave)) {
    await page.click("#present");
    await expect.poll(() => page.evaluate(() => document.fullscreenElement !== null)).toBe(true);
    assert.equal((await presented(page)).pressed, "true");
    await action();
    await expect.poll(() => page.evaluate(() => document.fullscreenElement)).toBeNull();
    await expect(page.locator("html")).not.toHaveClass(/presenting/);
    await off(how);
  }
  // Where fullscreen is refused, or the browser has none (as on an iPhone), the view shows
  // in the window, and the button and Esc end it.
  const refusals = {
    refused: () => Object.defineProperty(document, "fullscreenEnabled", { value: false, configurable: true }),
    absent: () => {
      for (const [owner, name] of [[document, "fullscreenEnabled"], [document, "exitFullscreen"],
                                   [Element.prototype, "requestFullscreen"]]) {
        Object.defineProperty(owner, name, { value: undefined, configurable: true });
      }
    },
  };
  for (const [refusal, setup] of Object.entries(refusals)) {
    await page.evaluate(setup);
    for (const [how, action] of Object.entries({ button: leave.button, Esc: leave.Esc })) {
      await page.click("#present");
      assert.deepEqual({ ...(await presented(page)), coin: 0 }, {
        pressed: "true", fullscreen: false, coin: 0, lines: sinceRead, answerShown: true, numbers: [] }, refusal);
      await page.focus("#answer");
      await action();
      await off(`${how} with fullscreen ${refusal}`);
    }
  }
  await page.close();
});

// On a projector the class reads the board from the back of the room: in the presentation
// view at 1280 x 800 and 1366 x 768, the pile's words, the move's words, the turn, the coins,
// the question and its answers are in view without scrolling, their words at least 1/24 of
// the screen's height; the strategy's rule and the strip's words at least 1/40; and the
// hint is as dark as the words, not grey.
test("in the presentation view on a projector the board's words are large enough to read from the back of the room", async ({ site }) => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 1366, height: 768 }]) {
    const page = await openPage(site, { viewport });
    await waitForRead(page);
    await page.click("#strategy");
    await page.focus("#answer");
    // 21 at most 4: the best move is 1, so the user's 2 is offered to be taken back.
    await typeLines(page, ["n 21", "m 4", "p", "2"]);
    await page.click("#present");
    const seen = await page.evaluate(() => {
      const size = (element) => parseFloat(getComputedStyle(element).fontSize);
      const inView = (element) => {
        const box = element.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + 2, box.top + box.height / 2);
        return box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight &&
          (hit === element || element.contains(hit));
      };
      const large = ["pile-words", "move-words", "tap-hint", "current"].map((id) => document.getElementById(id));
      large.push(...document.querySelectorAll("#offer button"));
      const small = [document.getElementById("strategy-rule"), document.getElementById("pattern-words")];
      const hint = getComputedStyle(document.getElementById("tap-hint")).color;
      const words = getComputedStyle(document.getElementById("pile-words")).color;
      return {
        large: large.map((element) => [element.id || element.textContent, size(element), inView(element)]),
        small: small.map((element) => [element.id, size(element)]),
        coinsInView: inView(document.querySelector(".coins-view")),
        hintAsDark: hint === words,
      };
    });
    const label = `${viewport.width} x ${viewport.height}`;
    for (const [name, size, shown] of seen.large) {
      assert.ok(size >= viewport.height / 24 - 0.5, `${label}: ${name} at ${size} px`);
      assert.ok(shown, `${label}: ${name} out of view`);
    }
    for (const [name, size] of seen.small) assert.ok(size >= viewport.height / 40 - 0.5, `${label}: ${name} at ${size} px`);
    assert.ok(seen.coinsInView, `${label}: the coins out of view`);
    assert.ok(seen.hintAsDark, `${label}: the hint is grey`);
    await page.close();
  }
});

// A long session leaves out its oldest lines: the presentation still shows the lines since
// the read before, the same as in a short one.
test("after a session longer than the lines kept, the presentation shows the same lines since the read before", async ({ site }) => {
  const page = await openPage(site);
  // The lines after a paste of pasted keys, then one typed.
  const linesAfter = async (pasted) => {
    await restart(page);
    await waitForRead(page);
    await pasteInto(page, "x\n".repeat(pasted));
    await page.waitForFunction((count) => window.coins.output.split("Coach version:").length - 1 === count, 1 + 2 * pasted);
    await waitForRead(page);
    await typeLine(page, "x");
    await waitForRead(page);
    await page.click("#present");
    const { lines } = await presented(page);
    assert.ok(await page.isHidden("#omitted"), "the count of earlier lines in the presentation");
    await page.keyboard.press("Escape");
    return lines;
  };
  const short = await linesAfter(0);
  assert.ok(short.length > 40, "the lines of two menus");
  assert.deepEqual(await linesAfter(300), short);
  await page.close();
});

for (const view of views) {
  test(`at ${view.name} the presentation view's coins are at least 36 px, its pile's words show first, and the page stays whole`, async ({ site }) => {
    const page = await openPage(site, { view });
    await typeLines(page, toOffer);
    await page.click("#strategy");
    await settle(page);
    await page.evaluate(() => { document.getElementById("board").scrollTop = 1e9; });
    await page.click("#present");
    const seen = await presented(page);
    assert.ok(seen.coin >= 36, `coins of ${seen.coin} px`);
    assert.ok(await page.evaluate(() => {
      const words = document.getElementById("pile-words").getBoundingClientRect();
      const board = document.getElementById("board").getBoundingClientRect();
      return words.top >= board.top && words.bottom <= board.bottom;
    }), "the pile's words out of view");
    assert.deepEqual(seen.lines, sinceRead);
    assert.deepEqual(await page.evaluate(viewFaults, null), []);
    await page.close();
  });
}
