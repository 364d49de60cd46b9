// A teacher builds a lesson beside the board, as a teacher would: eight steps from the
// menu's position, a game's and numbers typed, and a note, reordered, in at most 40 taps or
// keys; a kind that the position cannot make refused with the reason; the draft kept on the
// device until it is cleared; the presenter's link it gives opening in a new context,
// stepped with the keys, tallied, revealed and played out; and its pupils' link finished at
// 390×844 by taps alone.
import assert from "node:assert/strict";

import {
  axeViolations, byTheRule, lessonOf, newContext, openPage, tapAnswer, test, typeLine, waitForRead, waitLimit,
} from "./page.mjs";

// A teacher's hands, counted: each tap, each choice from a list, each key.
function counted(page) {
  let actions = 0;
  return {
    tap: async (selector) => { ++actions; await page.click(selector); await page.waitForTimeout(320); },
    choose: async (selector, value) => { actions += 2; await page.selectOption(selector, value); },
    type: async (selector, text) => {
      ++actions;
      await page.click(selector);
      await page.keyboard.press("Control+A");
      actions += text.length;
      await page.keyboard.type(text);
    },
    get actions() { return actions; },
  };
}
const said = (page) => page.textContent("#build-said");
const linkIn = (text) => text.slice(text.indexOf("http"));

test("a lesson of 8 steps is built in at most 40 taps or keys, and its presenter's link opens it step by step", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const hands = counted(page);
  await hands.tap("[data-action=make-lesson]");
  await hands.tap("[data-action=add-position]");  // 12 at most 3, from the menu
  assert.equal(await said(page), "Added: Take, 12.");
  for (const kind of ["handed", "first", "setting"]) {
    await hands.choose("#build-kind", kind);
    await hands.tap("[data-action=add-position]");
  }
  await hands.type("#build-coins", "21");
  for (const kind of ["predict", "reason", "mistake"]) {
    await hands.choose("#build-kind", kind);
    await hands.tap("[data-action=add-by-numbers]");
  }
  await hands.type("#build-note", "Ask first.");
  await hands.tap("[data-action=add-note]");
  await hands.tap('[data-action=move-up][data-step="8"]');
  await hands.tap("[data-action=copy-presenter-link]");
  assert.ok(hands.actions <= 40, `${hands.actions} taps and keys`);
  assert.deepEqual(await page.locator("#build-steps li span").allTextContents(), [
    "1. Take, 12", "2. Yes or no, 12", "3. First or second, 12", "4. A game of 12", "5. Predict, 21", "6. Why, 21",
    "7. A note: Ask first.", "8. The mistake, 21"]);
  assert.deepEqual(await axeViolations(page), []);
  const presenter = linkIn(await said(page));
  assert.match(presenter, /\?lesson=1\.T12\.H12\.F12\.S12\.P21t1\.R21[abc]{3}\.N[\w-]+\.M21(-\d+){3,6}$/);
  // Opened as a presenter in a new context: stepped with the keys, tallied, revealed.
  const context = await newContext(site);
  const shown = await openPage(site, { context, url: presenter });
  await shown.waitForFunction(() => window.coins?.lesson?.role === "presenter", null, waitLimit);
  assert.equal((await lessonOf(shown)).steps, 8);
  await shown.waitForTimeout(350);
  await shown.keyboard.press("PageDown");
  await shown.waitForFunction(() => window.coins.lesson.step === 2, null, waitLimit);
  await shown.waitForTimeout(350);
  await shown.click('[data-action=tally][data-answer="no"]');
  await shown.waitForTimeout(350);
  await shown.click("[data-action=reveal]");
  await shown.waitForFunction(() => window.coins.lesson.revealed, null, waitLimit);
  assert.deepEqual((await lessonOf(shown)).tally, { no: 1 });
  assert.match(await shown.textContent("#teach-results"), /No — 1 hand\. Right\./);
  await shown.waitForTimeout(350);
  await shown.click("[data-action=play-out]");
  await shown.waitForFunction(() => window.coins.pile?.coinsLeft === 12 && window.coins.waiting, null, waitLimit);
  await context.close();
  // The same lesson handed to a pupil, finished at 390×844 by taps alone.
  await page.click("[data-action=copy-pupil-link]");
  await page.waitForFunction(() => document.getElementById("build-said").textContent.includes("?pupil="));
  const phone = await newContext(site, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const pupil = await openPage(site, { context: phone, url: linkIn(await said(page)) });
  await pupil.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  assert.equal((await lessonOf(pupil)).steps, 7, "the pupils' lesson carries no note");
  for (let taps = 0; taps < 30 && (await lessonOf(pupil)).stage !== "summary"; ++taps) {
    await tapAnswer(pupil, byTheRule(await lessonOf(pupil)));
  }
  assert.equal(await pupil.textContent("#lesson-question"), "6 of 6 puzzles right at the first try.");
  await phone.close();
  await page.close();
});

test("a kind the position cannot make is refused with the reason, and the draft stays on the device until it is cleared", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const hands = counted(page);
  await hands.tap("[data-action=make-lesson]");
  await hands.choose("#build-kind", "predict");
  await hands.tap("[data-action=add-position]");
  assert.equal(await said(page), "Not added: a prediction needs a pile from which the computer has a best move.");
  assert.equal(await page.textContent("#build-count"), "No steps yet.");
  assert.ok(await page.locator("[data-action=copy-pupil-link]").isDisabled());
  // A draft of no steps prints nothing.
  await page.evaluate(() => { window.printed = 0; window.print = () => { ++window.printed; }; });
  await hands.tap("#builder [data-action=print-lesson]");
  assert.deepEqual(await page.evaluate(() => [window.printed, document.getElementById("worksheet").hidden]), [0, true]);
  await hands.choose("#build-kind", "take");
  await hands.tap("[data-action=add-position]");
  await hands.type("#build-note", "Hands up.");
  await hands.tap("[data-action=add-note]");
  await hands.tap("[data-action=copy-pupil-link]");
  assert.match(linkIn(await said(page)), /\?pupil=1\.T12$/, "the pupils' link carries no notes");
  await page.goto(`${site.url}?record`);
  await waitForRead(page);
  await hands.tap("[data-action=make-lesson]");
  assert.deepEqual(await page.locator("#build-steps li span").allTextContents(), ["1. Take, 12", "2. A note: Hands up."]);
  // A step edited in place: its numbers in the fields, changed, and put back where it was.
  await hands.tap('[data-action=edit-step][data-step="1"]');
  assert.deepEqual([await page.inputValue("#build-coins"), await page.inputValue("#build-kind"),
                    await page.textContent("[data-action=add-by-numbers]")], ["12", "take", "Replace step 1"]);
  await hands.type("#build-coins", "15");
  await hands.choose("#build-kind", "handed");
  await hands.tap("[data-action=add-by-numbers]");
  assert.deepEqual(await page.locator("#build-steps li span").allTextContents(), ["1. Yes or no, 15", "2. A note: Hands up."]);
  assert.equal(await page.textContent("[data-action=add-by-numbers]"), "Add by its numbers");
  await hands.tap('[data-action=remove-step][data-step="1"]');
  assert.deepEqual(await page.locator("#build-steps li span").allTextContents(), ["1. A note: Hands up."]);
  await hands.tap("[data-action=clear-draft]");
  assert.equal(await page.textContent("#build-count"), "No steps yet.");
  await page.goto(`${site.url}?record`);
  await waitForRead(page);
  await hands.tap("[data-action=make-lesson]");
  assert.equal(await page.textContent("#build-count"), "No steps yet.");
  await page.close();
});

test("the builder from the keyboard: Make a lesson opens and closes it, and a step moved or removed leaves the focus on a button of the list", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const builder = () => page.evaluate(() => ({
    shown: document.getElementById("builder").checkVisibility(),
    pressed: document.querySelector("[data-action=make-lesson]").getAttribute("aria-pressed"),
    said: document.getElementById("build-said").checkVisibility(),
  }));
  const focused = () => page.evaluate(() => ({ ...document.activeElement.dataset }));
  const press = async (selector) => {
    await page.focus(selector);
    await page.keyboard.press("Enter");
  };
  assert.deepEqual(await builder(), { shown: false, pressed: "false", said: false });
  await press("[data-action=make-lesson]");
  assert.deepEqual(await builder(), { shown: true, pressed: "true", said: false }, "nothing said yet shows no line");
  for (const kind of ["take", "handed", "first"]) {
    await page.selectOption("#build-kind", kind);
    await press("[data-action=add-position]");
  }
  assert.deepEqual(await builder(), { shown: true, pressed: "true", said: true });
  // Moved down, the focus goes with the step; moved up to the top, where it cannot go up
  // again, and removed, to the list's first button.
  await press('[data-action=move-down][data-step="1"]');
  assert.deepEqual(await focused(), { action: "move-down", step: "2" });
  await press('[data-action=move-up][data-step="2"]');
  assert.deepEqual(await focused(), { action: "edit-step", step: "1" });
  await press('[data-action=move-up][data-step="3"]');
  assert.deepEqual(await focused(), { action: "move-up", step: "2" });
  await press('[data-action=remove-step][data-step="3"]');
  assert.deepEqual(await focused(), { action: "edit-step", step: "1" });
  await press('[data-action=remove-step][data-step="1"]');
  assert.deepEqual(await focused(), { action: "remove-step", step: "1" });
  await press("[data-action=make-lesson]");
  assert.deepEqual(await builder(), { shown: false, pressed: "false", said: false });
  await page.close();
});

test("the builder's other paths: a game's first player kept, a note and a setting brought back into the fields, a blank note left out, the links said and heard as copied, the worksheet printed, and no pile refused", async ({ site }) => {
  const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(site, { context });
  await waitForRead(page);
  const hands = counted(page);
  await page.focus("#answer");
  await typeLine(page, "c");  // the computer moves first
  await waitForRead(page);
  await hands.tap("[data-action=make-lesson]");
  await hands.choose("#build-kind", "setting");
  await hands.tap("[data-action=add-position]");
  assert.equal(await page.textContent("#announcer"), "Added: A game of 12.");
  // A blank note is left out; a note's blanks go, and its field is emptied.
  await hands.type("#build-note", "   ");
  await hands.tap("[data-action=add-note]");
  assert.equal(await page.textContent("#build-count"), "1 step.");
  await hands.type("#build-note", "  Pairs.  ");
  await hands.tap("[data-action=add-note]");
  assert.deepEqual([await page.inputValue("#build-note"), await page.locator("#build-steps li span").allTextContents()],
                   ["", ["1. A game of 12", "2. A note: Pairs."]]);
  // A step edited brings its own back into the fields.
  await hands.tap('[data-action=edit-step][data-step="2"]');
  assert.deepEqual([await page.inputValue("#build-note"), await said(page)],
                   ["Pairs.", "Editing step 2: change it above, then press Replace step 2."]);
  await hands.choose("#build-kind", "take");
  await hands.tap('[data-action=edit-step][data-step="1"]');
  assert.deepEqual([await page.inputValue("#build-kind"), await page.inputValue("#build-coins")], ["setting", "12"]);
  // The pupils' link, said as copied once the clipboard has it.
  await hands.tap("[data-action=copy-pupil-link]");
  const pupils = `${site.url}?pupil=1.S12c`;
  await page.waitForFunction(() => /is copied/.test(document.getElementById("build-said").textContent), null, waitLimit);
  assert.deepEqual([await said(page), await page.evaluate(() => navigator.clipboard.readText())],
                   [`The pupils' link is copied: ${pupils}`, pupils]);
  // Selected to be copied by hand, the words stay selected while the page is drawn again.
  await page.evaluate(() => window.getSelection().selectAllChildren(document.getElementById("build-said")));
  await page.click("#strategy");
  assert.equal(await page.evaluate(() => window.getSelection().toString()), `The pupils' link is copied: ${pupils}`);
  await page.click("#strategy");
  // Printed from the builder: the worksheet alone.
  await page.evaluate(() => { window.print = () => {}; });
  await hands.tap("#builder [data-action=print-lesson]");
  await page.emulateMedia({ media: "print" });
  assert.deepEqual(await page.evaluate(() => [...document.body.children].filter((element) => element.checkVisibility())
    .map((element) => element.id)), ["worksheet"]);
  assert.equal(await page.textContent("#worksheet-steps h2"), "Step 1");
  await page.emulateMedia({ media: "screen" });
  // Once the session has ended, the board shows no pile to add.
  await page.focus("#answer");
  await typeLine(page, "q");
  await page.waitForFunction(() => window.coins.status !== null, null, waitLimit);
  await hands.tap("[data-action=add-position]");
  assert.equal(await said(page), "Not added: the board shows no pile.");
  await context.close();
});
