// The board's controls as its user touches them: what each button and each coin enters,
// where the focus goes after a tap, a key or a press, taps too soon after a read, a game
// played by taps alone, and a pupil's first three games (last, the longest, so that the
// file's two shards take about as long).
import assert from "node:assert/strict";

import {
  expect, menuEnd, openPage, output, play, restart, settle, test, typeLine, typeLines, views,
  waitForRead,
} from "./page.mjs";

const lastEcho = (page) => page.evaluate(() => [...document.querySelectorAll(".echo")].pop()?.textContent);
const focusedId = (page) => page.evaluate(() => document.activeElement?.id);

test("each button enters its own key, and a tap leaves the focus in the answer field", async ({ site }) => {
  const table = [
    { setup: [], button: "#commands [data-key=n]", key: "n" },
    { setup: [], button: "#commands [data-key=m]", key: "m" },
    { setup: [], button: "#commands [data-key=w]", key: "w" },
    { setup: [], button: "#commands [data-key=l]", key: "l" },
    { setup: [], button: "#commands [data-key=c]", key: "c" },
    { setup: [], button: "#commands [data-key=u]", key: "u" },
    { setup: [], button: "#commands [data-key=p]", key: "p" },
    // On touch, Quit takes a second tap.
    { setup: [], button: "#commands [data-key=q]", key: "q", taps: 2 },
    // A take-back offer: from 5 coins at most 3 the best move is 1.
    { setup: ["n 5", "p", "2"], button: "#offer [data-key=y]", key: "y" },
    { setup: ["n 5", "p", "2"], button: "#offer [data-key=n]", key: "n" },
    // The computer's offer of a random move.
    { setup: ["n 2", "c", "p"], button: "#offer [data-key=y]", key: "y" },
    { setup: ["n 2", "c", "p"], button: "#offer [data-key=n]", key: "n" },
    { setup: ["n 1", "p", "1"], button: "#continue [data-key=c]", key: "c" },
  ];
  const page = await openPage(site, { hasTouch: true });
  for (const row of table) {
    await restart(page);
    await typeLines(page, row.setup);
    await settle(page);
    const before = (await output(page)).length;
    for (let tap = 0; tap < (row.taps ?? 1); ++tap) await page.tap(row.button);
    await page.waitForFunction((length) => window.coins.output.length > length || window.coins.status !== null,
                               before);
    assert.equal(await lastEcho(page), row.key, `${row.button} after ${row.setup.join(", ")}`);
    if (row.key !== "q") assert.equal(await focusedId(page), "answer", `${row.button} took the focus`);
  }
  await page.close();
});

test("at a number of the setting, Keep answers the number that the setting holds", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  const table = [
    { setup: ["n"], shows: "Keep 12", echo: "12", after: /\nn=12: / },
    { setup: ["n 2147483647", "m"], shows: "Keep 3", echo: "3", after: /\nm=3: / },
    { setup: ["n"], shows: "Keep 2,147,483,647", echo: "2147483647", after: /\nn=2147483647: / },
    { setup: ["m 0"], shows: "Keep 3", echo: "3", after: /\nm=3: / },
  ];
  for (const row of table) {
    await typeLines(page, row.setup);
    await settle(page);
    assert.equal(await page.textContent("#keep"), row.shows, row.setup.join(", "));
    assert.ok(await page.isHidden("#commands"));
    await page.tap("#keep");
    await waitForRead(page);
    assert.equal(await lastEcho(page), row.echo, row.setup.join(", "));
    assert.match((await output(page)).slice(-500), row.after);
    assert.ok(await page.isHidden("#keep"), "Keep stands at the menu");
  }
  await page.close();
});

test("a game played by taps and buttons gives the bytes of the same game typed", async ({ site }) => {
  // The default game with every offer declined: the user always faces a multiple of 4, so
  // the computer never has to move at random, and taking 1 each time is as good as any.
  const typed = await openPage(site);
  const expected = await play(typed, "p\n1\nn\n1\nn\n1\nn\nc\nq\n");
  await typed.close();

  const page = await openPage(site, { hasTouch: true });
  const taps = [
    "#commands [data-key=p]", "[data-take='1']", "#offer [data-key=n]", "[data-take='1']",
    "#offer [data-key=n]", "[data-take='1']", "#offer [data-key=n]", "#continue [data-key=c]",
    "#commands [data-key=q]", "#commands [data-key=q]",
  ];
  for (const target of taps) {
    await settle(page);
    const takeable = await page.evaluate(() => document.querySelectorAll("[data-take]").length);
    if (target.startsWith("[data-take")) {
      const pile = await page.evaluate(() => window.coins.pile);
      assert.equal(takeable, Math.min(pile.maxTake, pile.coinsLeft));
      await page.tap(target);
      assert.equal(await focusedId(page), "answer", "a tap on a coin took the focus from the answer field");
    } else {
      assert.equal(takeable, 0, "coins are takeable while no count is read");
      await page.tap(target);
    }
  }
  await page.waitForFunction(() => window.coins.status !== null);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, expected.output);
  assert.equal(coins.status, 0);
  await page.close();
});

test("a second tap 30 ms after the first is ignored; one 500 ms later is taken", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, ["n 1", "p", "1"]);
  await settle(page);
  const box = await page.locator("#continue [data-key=c]").boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  // The second tap of a double tap, 30 ms after the first: it lands on the menu's buttons.
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(30);
  await page.touchscreen.tap(x, y);
  // Once taps count again, the menu's w button answers; the menu's first answer must be
  // its, so the second tap answered nothing.
  await settle(page);
  await page.tap("#commands [data-key=w]");
  await page.waitForFunction(() => window.coins.output.includes("Taking the last coin ==> WINNING"));
  await waitForRead(page);
  const menus = (text) => text.split("Coach version:").length - 1;
  const out = await output(page);
  assert.match(out, /Press c to continue. \nCoach version:[^]*\n\nTaking the last coin ==> WINNING the game\.\nCoach version:[^]*\n\n$/,
               "the second tap answered the menu that came under it");
  assert.equal(menus(out), 4);
  await page.close();
});

test("keys are taken at once after a read starts; taps are not", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, ["n 1"]);
  await typeLine(page, "p");
  // A tap on the coin the moment the count's read waits, in the page itself, so that however
  // loaded the machine, it comes within the guard.
  await page.evaluate(() => new Promise((resolve) => {
    const tapWhenAsked = () => {
      const coin = document.querySelector("[data-take='1']");
      if (!window.coins.waiting || !coin) {
        setTimeout(tapWhenAsked, 0);
        return;
      }
      for (const type of ["pointerdown", "pointerup", "click"]) {
        coin.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerType: "touch" }));
      }
      resolve();
    };
    tapWhenAsked();
  }));
  // The 1 typed next must be the move: had the tap been taken, it would answer "Press c".
  await typeLine(page, "1");
  await waitForRead(page);
  const out = await output(page);
  assert.ok(out.endsWith("Press c to continue. "), "a tap at once after the read was taken");
  // A browser whose clicks carry no pointer type tells a tap by its count of clicks: one
  // with a count, as soon after the read, is ignored, and the c typed next continues.
  await page.evaluate(() => document.querySelector("#continue [data-key=c]")
    .dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 1 })));
  await typeLine(page, "c");
  await waitForRead(page);
  const after = (await output(page)).slice(out.length);
  assert.ok(after.endsWith(menuEnd) && after.split("Coach version:").length === 2,
            `the click with a count was taken: ${after}`);
  await page.close();
});

// The focus stays on the button while it shows, and goes to the answer field when the next
// read hides it.
test("Enter and Space on a focused button answer at once after a read starts, as keys do", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const focusedOn = (selector) => page.evaluate((within) => document.activeElement.matches(within), selector);
  for (const [key, letter, said] of [["Enter", "w", "WINNING"], ["Space", "l", "LOSING"]]) {
    await page.focus(`#commands [data-key=${letter}]`);
    await page.keyboard.press(key);
    await page.waitForFunction((text) => window.coins.output.includes(text), said, { timeout: 5000 });
    await waitForRead(page);
    assert.ok(await focusedOn(`#commands [data-key=${letter}]`), `${key} on ${letter} moved the focus`);
  }
  // From 5 coins at most 3 the best move is 1: 2 is offered to be taken back.
  await page.focus("#answer");
  await typeLines(page, ["n 5", "p", "2"]);
  await page.focus("#offer [data-key=n]");
  const before = (await output(page)).length;
  await page.keyboard.press("Enter");
  await page.waitForFunction((length) => window.coins.output.length > length, before);
  await waitForRead(page);
  assert.ok(await focusedOn("#answer"), "the focus stayed on the offer's button, hidden");
  await page.close();
});

// A pointer press on a control of the board takes no focus from the answer field, so that a
// phone's keyboard, which the field holds up, stays up: the field never loses the focus.
test("a tap on a coin, a button or the switch never takes the focus from the answer field", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, ["n 20", "p"]);
  await page.evaluate(() => {
    window.focusLost = 0;
    document.getElementById("answer").addEventListener("focusout", () => { window.focusLost += 1; });
  });
  await page.tap(".switch");
  await settle(page);
  await page.tap("[data-take='2']");
  await settle(page);
  await page.tap("#offer [data-key=n]");
  await settle(page);
  await page.tap("#history-summary");
  assert.equal(await page.evaluate(() => window.focusLost), 0, "a tap took the focus from the answer field");
  assert.equal(await focusedId(page), "answer");
  await page.close();
});

// Where the keyboard has left the focus elsewhere, a pointer press on the board brings it
// back to the answer field.
test("a tap on the board brings the focus back to the answer field from wherever the keyboard left it", async ({ site }) => {
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, ["n 20", "p", "2", "n"]);
  await settle(page);
  for (const tapped of ["[data-take='1']", "#history-summary"]) {
    await page.focus("#history [data-move='1']");
    await page.tap(tapped);
    await waitForRead(page);
    assert.equal(await focusedId(page), "answer", `the tap on ${tapped} left the focus where the keyboard had`);
  }
  await page.close();
});

test("a pointer press on the board's controls leaves the focus in the answer field, keys leave it where they move it", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await page.click("#strategy");
  assert.equal(await focusedId(page), "answer", "the switch took the focus");
  await page.keyboard.type("n 7");
  await page.keyboard.press("Enter");
  await waitForRead(page);
  assert.match(await output(page), /\nn=7: /);
  await page.click(".switch");
  assert.equal(await focusedId(page), "answer", "the switch's label took the focus");
  await page.focus("#strategy");
  await page.keyboard.press("Space");
  assert.equal(await focusedId(page), "strategy", "a key on the switch moved the focus away");
  assert.equal(await page.isChecked("#strategy"), true);
  await page.close();
});

// The guard after each question is 300 ms from its start: a tap 150 ms in, as the second tap
// of a double tap on Continue lands on the menu's Quit, is not taken, and neither is a press
// that began within it and ended after it; a tap after it is.
test("taps count only when they begin 300 ms or more after the question, however late they end", async ({ site }) => {
  const page = await openPage(site);
  // In the page itself, so that a loaded machine cannot delay it: answers the read that
  // waits with a click on answer (a selector) or by typing it ({typed}), waits for the next
  // read to wait,
  // then presses on target from down ms into that question until up ms into it, and clicks
  // there. Gives when the press began, in ms into the question.
  const pressInto = (answer, target, down, up) => page.evaluate(async ({ answer, target, down, up }) => {
    const fire = (element, type) => element.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, pointerType: "mouse", detail: 1 }));
    const asked = window.coins.tapsFrom;
    if (answer.typed) {
      const field = document.getElementById("answer");
      field.value = answer.typed;
      field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
    } else {
      for (const type of ["pointerdown", "pointerup", "click"]) fire(document.querySelector(answer), type);
    }
    while (!(window.coins.waiting && window.coins.tapsFrom !== asked)) {
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    const seen = performance.now();
    const element = document.querySelector(target);
    while (performance.now() < seen + down) { /* waits without giving the thread up */ }
    fire(element, "pointerdown");
    const pressedAt = performance.now() - seen;
    while (performance.now() < seen + up) { /* the press held */ }
    fire(element, "pointerup");
    fire(element, "click");
    return pressedAt;
  }, { answer, target, down, up });
  await typeLines(page, ["n 1", "p", "1"]);
  await settle(page);
  // The second tap of a double tap on Continue, 150 ms into the menu, lands on Quit.
  const at = await pressInto("#continue [data-key=c]", "#commands [data-key=q]", 150, 160);
  assert.ok(at < 300, `the tap came ${at} ms into the question, too late to test the guard`);
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.status), null, "a tap 150 ms into the question quit");
  // A press begun 100 ms into a question and ended after the guard takes no coin.
  const pressed = await pressInto({ typed: "p" }, "[data-take='1']", 100, 450);
  assert.ok(pressed < 300, `the press came ${pressed} ms into the question, too late to test the guard`);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
  assert.equal(await page.evaluate(() => window.coins.lastMove), null, "a press begun within the guard took a coin");
  // One begun after it does.
  await settle(page);
  await page.click("[data-take='1']");
  await page.waitForFunction(() => window.coins.lastMove !== null);
  assert.deepEqual(await page.evaluate(() => window.coins.lastMove), { by: "user", took: 1, from: 1, verdict: "best" });
  await page.close();
});

// A pupil sets a pile of 20 and a maximum of 1 with "−" and "+" alone: the keyboard need not
// open, and Keep answers the number shown, as typing it would.
test("− and + beside Keep set the number that Keep answers, as typing it does", async ({ site }) => {
  const typed = await openPage(site);
  await typeLines(typed, ["n", "20", "m", "1"]);
  const expected = await output(typed);
  await typed.close();
  const page = await openPage(site, { hasTouch: true });
  const keep = page.locator("#keep");
  await typeLines(page, ["n"]);
  await settle(page);
  for (let tap = 0; tap < 8; ++tap) await page.tap("#keep-more");
  await expect(keep).toHaveText("Keep 20");
  await expect(page.locator("#announcer")).toHaveText("Keep 20");
  await page.tap("#keep");
  await waitForRead(page);
  await typeLines(page, ["m"]);
  await settle(page);
  await expect(keep).toHaveText("Keep 3");
  for (let tap = 0; tap < 4; ++tap) await page.tap("#keep-fewer", { force: tap >= 2 });
  await expect(keep).toHaveText("Keep 1");
  await expect(page.locator("#keep-fewer")).toBeDisabled();
  await page.tap("#keep-more");
  await expect(keep).toHaveText("Keep 2");
  await expect(page.locator("#keep-fewer")).toBeEnabled();
  await page.tap("#keep-fewer");
  await expect(keep).toHaveText("Keep 1");
  await page.tap("#keep");
  await waitForRead(page);
  assert.equal(await output(page), expected);
  await page.close();
});

// A press on "+" or "−" that comes as the read is answered, in the same task as Enter and so
// before the board is drawn again, with the buttons still shown, is no answer: the game goes
// on as typed, nothing is heard of a keep, and nothing breaks.
test("− and + pressed as their read is answered, before the board is drawn again, change nothing", async ({ site }) => {
  const typed = await openPage(site);
  await typeLines(typed, ["n", "20"]);
  const expected = await output(typed);
  await typed.close();
  const page = await openPage(site);
  await typeLines(page, ["n"]);
  await settle(page);
  const shownAtPress = await page.evaluate(() => {
    const field = document.getElementById("answer");
    field.value = "20";
    field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    const shown = document.getElementById("keep").parentElement.checkVisibility();
    document.getElementById("keep-more").click();
    document.getElementById("keep-fewer").click();
    return shown;
  });
  assert.ok(shownAtPress, "the buttons were no longer shown");
  await waitForRead(page);
  await settle(page);
  assert.equal(await output(page), expected);
  await expect(page.locator("#keep")).toBeHidden();
  await expect(page.locator("#announcer")).not.toHaveText(/Keep/);
  await page.close();
});

// Quit asked again after an answer has its own 3 s: the first ask's time running out does not
// take back the second.
test("on touch a second ask of Quit, after an answer, keeps its own 3 s", async ({ site }) => {
  const quit = "#commands [data-key=q]";
  const page = await openPage(site, { hasTouch: true });
  const hint = page.locator("#tap-hint");
  await settle(page);
  const asked = Date.now();
  await page.tap(quit);
  await expect(hint).toHaveText("Tap Quit again to end the session.");
  await page.tap("#commands [data-key=w]");
  await waitForRead(page);
  await expect(hint).toBeHidden();
  await settle(page);
  await page.waitForTimeout(Math.max(0, asked + 1500 - Date.now()));
  await page.tap(quit);
  await expect(hint).toHaveText("Tap Quit again to end the session.");
  // Past the first ask's 3 s, and well within the second's.
  await page.waitForTimeout(Math.max(0, asked + 3500 - Date.now()));
  await expect(hint).toBeVisible();
  await page.tap(quit);
  await expect.poll(() => page.evaluate(() => window.coins.status)).toBe(0);
  await page.close();
});

// On touch a slip of the finger on Quit would end the session: it asks to be tapped again,
// and a second tap within 3 s quits; after that, a tap asks again. A click quits at once.
// After the end the board holds no control, and Start a new session stands.
test("on touch Quit ends the session only when tapped again within 3 s; a click ends it at once", async ({ site }) => {
  const quit = "#commands [data-key=q]";
  const status = (tab) => tab.evaluate(() => window.coins.status);
  const page = await openPage(site, { hasTouch: true });
  const hint = page.locator("#tap-hint");
  await settle(page);
  const before = await output(page);
  await page.tap(quit);
  await expect(hint).toBeVisible();
  await expect(hint).toHaveText("Tap Quit again to end the session.");
  await expect(page.locator("#announcer")).toHaveText("Tap Quit again to end the session.");
  assert.deepEqual([await output(page), await status(page)], [before, null], "the first tap reached the game");
  await expect(hint).toBeHidden({ timeout: 5000 });
  await page.tap(quit);
  await expect(hint).toBeVisible();
  assert.equal(await status(page), null, "a tap after 3 s quit");
  await page.tap(quit);
  await expect.poll(() => status(page)).toBe(0);
  // After the end the board shows the end alone: no control but Start a new session.
  const controls = await page.locator("#board button, #board input, #board summary").evaluateAll((found) =>
    found.filter((control) => control.checkVisibility()).map((control) => control.textContent.trim() || control.id));
  assert.deepEqual(controls, [], "controls left on the board after the end");
  await expect(page.locator("#again")).toBeVisible();
  await page.close();
  const clicked = await openPage(site);
  await settle(clicked);
  await clicked.click(quit);
  await expect.poll(() => status(clicked)).toBe(0);
  await clicked.close();
});

// At a game's end, Play again answers Continue and then Play: the bytes of c and p typed,
// and a new game of the same setting.
test("Play again at a game's end starts a game of the same setting, as Continue and Play typed do", async ({ site }) => {
  // 2 coins at most 3, taking the last loses: the user's 1 leaves the computer the last.
  const setup = ["n 2", "m 3", "l", "p", "1"];
  const typed = await openPage(site);
  await typeLines(typed, [...setup, "c", "p"]);
  const expected = await output(typed);
  await typed.close();
  const page = await openPage(site, { hasTouch: true });
  await typeLines(page, setup);
  await settle(page);
  await expect(page.locator("#continue [data-key='c p']")).toBeVisible();
  await expect(page.locator("#continue [data-key='c p']")).toHaveText("Play again");
  await page.tap("#continue [data-key='c p']");
  await waitForRead(page);
  assert.equal(await output(page), expected);
  assert.deepEqual(await page.evaluate(() => window.coins.pile), { coinsLeft: 2, maxTake: 3, endGame: "L" });
  await page.close();
});

// A pupil on a phone who has never seen the page: the end rule and the first player set,
// the numbers kept, and three games played to their ends, by taps alone, each step told on
// the screen (the buttons' words, the tap hint) and none needing a key.
test("a pupil plays three games and sets the end rule and the first player by taps alone", async ({ site }) => {
  const page = await openPage(site, { view: views.find((view) => view.name === "390x844") });
  const tap = async (selector) => {
    await settle(page);
    assert.ok(await page.isVisible(selector), `${selector} is not shown`);
    await page.tap(selector);
  };
  const word = (key) => page.textContent(`#commands [data-key=${key}] .word`);
  const games = [["l", "c", "taking the last coin loses, the computer first"],
                 ["w", "u", "taking the last coin wins, the pupil first"],
                 ["l", "u", "taking the last coin loses, the pupil first"]];
  for (const [number, [rule, first, setting]] of games.entries()) await test.step(`game ${number + 1}: ${setting}`, async () => {
    await tap(`#commands [data-key=${rule}]`);
    await tap(`#commands [data-key=${first}]`);
    for (const setting of ["n", "m"]) {
      await tap(`#commands [data-key=${setting}]`);
      assert.equal(await page.getAttribute("#answer", "inputmode"), "numeric", "a number is typed on the numeric keyboard");
      await tap("#keep");
    }
    assert.equal(await word("p"), "Play");
    await tap("#commands [data-key=p]");
    await settle(page);
    assert.equal((await page.evaluate(() => window.coins.pile)).endGame, rule.toUpperCase(), "the end rule tapped");
    assert.equal(await page.isVisible("#offer"), first === "c", "the first player tapped: the computer offers first");
    // Through the game: a coin at each count, No at each offer, Continue at its end.
    for (let step = 0; ; ++step) {
      assert.ok(step < 100, "the game never ended");
      await settle(page);
      const asking = await page.evaluate(() => ({
        count: document.querySelectorAll("[data-take]").length > 0,
        offer: !document.getElementById("offer").hidden,
        end: !document.getElementById("continue").hidden,
        hint: document.getElementById("tap-hint").checkVisibility() ? document.getElementById("tap-hint").textContent : null,
      }));
      if (asking.count) {
        assert.equal(asking.hint, "Tap a coin to take it and every coin after it, to the end of the bottom row.");
        await tap("[data-take='1']");
      } else if (asking.offer) {
        await tap("#offer [data-key=n]");
      } else {
        assert.ok(asking.end, "a read that taps cannot answer");
        await tap("#continue [data-key=c]");
        break;
      }
    }
  });
  await settle(page);
  assert.deepEqual((await page.locator("#finished-games button").allTextContents()).map((name) => name.replace(/:.*/, "")),
                   ["Game 3", "Game 2", "Game 1"]);
  await page.close();
});
