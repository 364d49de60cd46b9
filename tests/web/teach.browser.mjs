// A teacher's lesson opened by its presenter's link, as a teacher uses it on a projector:
// in the presentation view, stepped with a clicker's keys, the arrows and the buttons, and
// jumped to from the list; nothing of a puzzle's answer in the page until Reveal (no ring,
// no groups, no strip, nothing written or heard of the verdict); hands tallied by taps and
// typed, kept with their step; each answer's result after Reveal; the notes hidden until
// Show notes; a revealed puzzle played out; and axe-core finding no violation before and
// after Reveal.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

import {
  axeViolations, expect, firstMenu, lessonOf, openPage, output, screenshotDir, settledLesson, siteDir, test, tool,
  typeLine, waitForRead, waitLimit,
} from "./page.mjs";

const jsqrPath = createRequire(import.meta.url).resolve("jsqr/dist/jsQR.js");
// A setting, a take with a note of its own, a note, whether to move, and a take.
const lesson = "1.S9m2c.T7m3~bG9vaw.NbG9vaw.H8m4.T12";
const opened = (page) => page.waitForFunction(() => window.coins?.lesson?.role === "presenter", null, waitLimit);
const stepOf = async (page) => (await lessonOf(page)).step;
const atStep = (page, step) => page.waitForFunction((n) => window.coins.lesson?.step === n, step, waitLimit);

// What the page holds of an answer: the ring, the groups, the strip, the verdict's words.
const answerShown = (page) => page.evaluate(() => ({
  ringed: document.querySelectorAll("#coins [data-best]").length,
  groups: document.querySelectorAll("#coins .group").length,
  strip: !document.getElementById("pattern-view").hidden,
  verdict: document.getElementById("lesson-verdict").textContent,
  results: document.getElementById("teach-results").textContent,
}));

test("the presenter's link opens in the presentation view, and its steps move with the keys, the buttons and the list", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  assert.ok(await page.evaluate(() => document.documentElement.classList.contains("presenting")));
  assert.equal(await page.textContent("#teach-place"), "1 / 5");
  assert.ok(await page.locator("[data-action=previous-step]").isDisabled());
  await page.keyboard.press("PageDown");
  await atStep(page, 2);
  // Read from the back of the room: the question and the answers in view, each at least
  // 1/24 of the screen's height.
  const sizes = await page.evaluate(() => ["#lesson-question", "#lesson-answers button"].map((selector) => {
    const element = document.querySelector(selector);
    const { top, bottom } = element.getBoundingClientRect();
    return { size: parseFloat(getComputedStyle(element).fontSize) * 24 >= innerHeight, inView: top >= 0 && bottom <= innerHeight };
  }));
  assert.deepEqual(sizes, [{ size: true, inView: true }, { size: true, inView: true }]);
  await page.keyboard.press("PageUp");
  await atStep(page, 1);
  // In the answer field the arrows keep their own job; elsewhere they move the steps.
  await page.focus("#answer");
  await page.keyboard.press("ArrowRight");
  assert.equal(await stepOf(page), 1);
  // A clicker's keys move the steps from the field too.
  await page.keyboard.press("PageDown");
  await atStep(page, 2);
  await page.keyboard.press("PageUp");
  await atStep(page, 1);
  await page.locator("[data-action=next-step]").focus();
  await page.keyboard.press("ArrowRight");
  await atStep(page, 2);
  await page.keyboard.press("ArrowLeft");
  await atStep(page, 1);
  await page.keyboard.press("ArrowDown");
  await atStep(page, 2);
  await page.keyboard.press("ArrowUp");
  await atStep(page, 1);
  await tool(page, "next-step");
  await atStep(page, 2);
  await settledLesson(page);
  await page.click('#teach-steps [data-step="5"]');
  await atStep(page, 5);
  assert.equal(await page.textContent("#teach-place"), "5 / 5");
  assert.ok(await page.locator("[data-action=next-step]").isDisabled());
  assert.equal(await page.getAttribute('#teach-steps [data-step="5"]', "aria-current"), "step");
  assert.equal(await page.locator("#teach-steps [aria-current]").count(), 1, "one step is the class's");
  // From the keyboard, the list's button pressed keeps the focus as the list is drawn anew.
  await page.focus('#teach-steps [data-step="3"]');
  await page.keyboard.press("Enter");
  await atStep(page, 3);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.step), "3");
  // Leaving the lesson leaves nothing of the teacher's parts on the page.
  await tool(page, "leave-lessons");
  await page.waitForFunction(() => window.coins.lesson === null, null, waitLimit);
  assert.equal(await page.locator("#teach").isVisible(), false);
  // A pupil's view of the lesson moves with its answers alone, not with the keys.
  await page.goto(`${site.url}?pupil=1.T7m3.H8m4`);
  await page.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  for (const key of ["PageDown", "ArrowRight"]) await page.keyboard.press(key);
  await page.waitForTimeout(300);
  assert.deepEqual(await page.evaluate(() => [window.coins.lesson.step, window.coins.lesson.tries]), [1, 0]);
  await page.close();
});

test("a puzzle's answer stays out of the page until Reveal, the tally is kept with its step, and after Reveal each answer shows its result", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  await tool(page, "next-step");
  await atStep(page, 2);  // 7 at most 3: take 3
  const heard = () => page.textContent("#announcer");
  assert.deepEqual(await answerShown(page), { ringed: 0, groups: 0, strip: false, verdict: "", results: "" });
  assert.equal(await page.evaluate(() => document.getElementById("teach-results").checkVisibility()), false,
               "no empty list of results shows, nor its room");
  assert.doesNotMatch(await heard(), /Right|Not this time|The answer/);
  assert.equal(await page.locator("[data-best]").count(), 0, "no best move marked anywhere");
  for (const value of ["3", "3", "1"]) {
    await settledLesson(page);
    await page.click(`[data-action=tally][data-answer="${value}"]`);
    await page.waitForTimeout(350);
  }
  await page.focus("#answer");
  await typeLine(page, "none 4");
  await page.waitForFunction(() => window.coins.lesson.tally.none === 4, null, waitLimit);
  assert.deepEqual((await lessonOf(page)).tally, { 1: 1, 3: 2, none: 4 });
  assert.doesNotMatch(await heard(), /Right|Not this time|The answer/, "a tally tells nothing of the answer");
  assert.equal(await page.textContent('[data-action=tally][data-answer="3"]'), "Take 3 — 2 hands");
  // Away and back: the tally is still the step's.
  await tool(page, "next-step");
  await atStep(page, 3);
  await tool(page, "previous-step");
  await atStep(page, 2);
  assert.deepEqual((await lessonOf(page)).tally, { 1: 1, 3: 2, none: 4 });
  await tool(page, "reveal");
  await page.waitForFunction(() => window.coins.lesson.revealed, null, waitLimit);
  const after = await answerShown(page);
  assert.deepEqual([after.ringed, after.groups > 0, after.strip], [3, true, true]);
  assert.match(after.verdict, /^The answer: Take 3\./);
  assert.deepEqual(await page.locator("#teach-results li").allTextContents(), [
    "Take 1 — 1 hand. Not this time. Then the computer takes 2 and leaves 4.",
    "Take 2 — 0 hands. Not this time. Then the computer takes 1 and leaves 4.",
    "Take 3 — 2 hands. Right.",
    "No move wins — 4 hands. Not this time.",
  ]);
  assert.match(await heard(), /^The answer: Take 3\./);
  assert.equal(await page.locator("#teach-results").isVisible(), true);
  assert.equal(await page.locator("[data-action=reveal]").isVisible(), false);
  assert.deepEqual(await axeViolations(page), []);
  // Played out on the board against the coach, from the puzzle's pile.
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile?.coinsLeft === 7 && window.coins.waiting, null, waitLimit);
  await tool(page, "back-to-lesson");
  await page.waitForFunction(() => window.coins.lesson?.step === 2 && window.coins.lesson.revealed, null, waitLimit);
  await page.close();
});

test("a line typed at the presenter's keyboard: each short form, a count that sets the hands, and a line it cannot take told what it takes", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  await page.focus("#answer");
  // Moving between steps: the short and the long words, both ways.
  for (const [line, step] of [["n", 2], ["next", 3], ["p", 2], ["previous", 1], [" N ", 2]]) {
    await typeLine(page, line);
    await atStep(page, step);
  }
  // At 7 at most 3: hands raised one at a time, then a count that sets them.
  for (const [line, tally] of [["3", { 3: 1 }], ["no move", { 3: 1, none: 1 }], ["3 12", { 3: 12, none: 1 }],
                               ["No move  5", { 3: 12, none: 5 }], ["2 0", { 2: 0, 3: 12, none: 5 }]]) {
    await typeLine(page, line);
    await page.waitForFunction((want) => JSON.stringify(window.coins.lesson.tally) === JSON.stringify(want), tally, waitLimit);
    assert.doesNotMatch(await page.textContent("#announcer"), /^This step takes/, `${line} was taken`);
  }
  // A count of more than three figures is no count.
  await typeLine(page, "3 1000");
  await page.waitForFunction(() => /^This step takes/.test(document.getElementById("announcer").textContent), null, waitLimit);
  await typeLine(page, "3");
  await page.waitForFunction(() => window.coins.lesson.tally[3] === 13, null, waitLimit);
  await typeLine(page, "banana");
  await page.waitForFunction(() => /^This step takes/.test(document.getElementById("announcer").textContent), null, waitLimit);
  assert.equal(await page.textContent("#announcer"),
               "This step takes Take 1, Take 2, Take 3, No move wins, Reveal or Next.", "no hint in class");
  assert.deepEqual((await lessonOf(page)).tally, { 2: 0, 3: 13, none: 5 }, "the count of four figures set nothing");
  await typeLine(page, "R");
  await page.waitForFunction(() => window.coins.lesson.revealed, null, waitLimit);
  // The answer is heard once: the notes shown after it do not tell it again.
  await typeLine(page, "banana");
  await tool(page, "show-notes");
  await page.waitForFunction(() => document.querySelector("[data-action=show-notes]").getAttribute("aria-pressed") === "true", null, waitLimit);
  assert.match(await page.textContent("#announcer"), /^This step takes/);
  // A projector's device keeps nothing of the lesson.
  assert.equal(await page.evaluate(() => localStorage.length), 0);
  await page.close();
});

test("the teacher's notes stay hidden until Show notes, which starts off at every load", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  await tool(page, "next-step");
  await atStep(page, 2);
  assert.equal(await page.locator("#teach-note").isVisible(), false);
  assert.deepEqual(await axeViolations(page), []);
  await tool(page, "show-notes");
  await page.waitForFunction(() => document.getElementById("teach-note").checkVisibility(), null, waitLimit);
  assert.equal(await page.textContent("#teach-note"), "look");
  assert.equal(await page.getAttribute("[data-action=show-notes]", "aria-pressed"), "true");
  await tool(page, "next-step");
  await atStep(page, 3);
  assert.equal(await page.textContent("#lesson-question"), "look");
  await tool(page, "next-step");
  await atStep(page, 4);
  assert.equal(await page.evaluate(() => document.getElementById("teach-note").checkVisibility()), false,
               "a step without a note shows no empty note, nor its room");
  await page.reload();
  await opened(page);
  await settledLesson(page);
  await page.click('#teach-steps [data-step="3"]');
  await atStep(page, 3);
  assert.equal(await page.textContent("#lesson-question"), "A teacher's note. Show notes to read it.");
  await page.close();
});

test("the presenter's view shows the pupils' link as a code to scan that reads back to it, and each view links to the other", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  const pupils = `${site.url}?pupil=1.S9m2c.T7m3.H8m4.T12`;
  assert.equal(await page.getAttribute("#teach-other", "href"), pupils);
  assert.equal(await page.textContent("#teach-code-words"), "Scan to open this lesson on a phone.");
  // The code as drawn, read by a decoder that only the tests load.
  await page.addScriptTag({ path: jsqrPath });
  const read = await page.evaluate(async () => {
    const svg = document.getElementById("teach-code");
    const size = 400;
    const image = new Image();
    image.src = `data:image/svg+xml,${encodeURIComponent(new XMLSerializer().serializeToString(svg))}`;
    await image.decode();
    const canvas = Object.assign(document.createElement("canvas"), { width: size, height: size });
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, size, size);
    context.drawImage(image, 0, 0, size, size);
    return window.jsQR(context.getImageData(0, 0, size, size).data, size, size)?.data ?? null;
  });
  assert.equal(read, pupils);
  // In the presentation view the code takes at least 40% of the screen's height.
  const { height } = await page.locator("#teach-code").boundingBox();
  assert.ok(height >= 0.4 * (await page.evaluate(() => window.innerHeight)), `${height} px`);
  const pupil = await openPage(site, { query: "pupil=1.S9m2c.T7m3.H8m4.T12" });
  await pupil.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  assert.equal(await pupil.getAttribute("#lesson-other", "href"), `${site.url}?lesson=1.S9m2c.T7m3.H8m4.T12`);
  await pupil.close();
  await page.close();
});

test("a lesson too long for a code says so in place of one", async ({ site }) => {
  const long = `1.${Array.from({ length: 60 }, (_, i) => `T${10 + i}`).join(".")}`;
  const page = await openPage(site, { query: `lesson=${long}` });
  await opened(page);
  assert.equal(await page.locator("#teach-code").isVisible(), false);
  assert.match(await page.textContent("#teach-code-words"), /^This lesson is too long for a code/);
  await page.close();
});

test("a page opened from a file shows no code to scan, and says why, nor prints one from the builder", async ({ site }) => {
  const fromFile = pathToFileURL(path.join(siteDir, "index.html")).href;
  const page = await openPage(site, { url: `${fromFile}?lesson=${lesson}` });
  await opened(page);
  assert.equal(await page.locator("#teach-code").isVisible(), false);
  assert.equal(await page.textContent("#teach-code-words"),
               "A page opened from a file has no address that a phone can open, so no code to scan is shown.");
  await page.goto(fromFile);
  await page.waitForFunction(() => window.coins?.waiting === true, null, waitLimit);
  await page.evaluate(() => { window.print = () => {}; });
  await page.click("[data-action=make-lesson]");
  await page.click("#builder [data-action=add-position]");
  await page.click("#builder [data-action=print-lesson]");
  await page.emulateMedia({ media: "print" });
  assert.deepEqual(await page.evaluate(() => ["worksheet", "worksheet-steps", "worksheet-code"]
    .filter((id) => document.getElementById(id).checkVisibility())), ["worksheet", "worksheet-steps"]);
  await page.close();
});

test("Print the lesson prints a worksheet alone: each step in a box with its pile as circles, no notes, the pupils' link under its code", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}` });
  await opened(page);
  await page.evaluate(() => { window.print = () => {}; });
  await tool(page, "print-lesson");
  await page.emulateMedia({ media: "print" });
  const sheet = await page.evaluate(() => ({
    shown: [...document.body.children].filter((element) => element.checkVisibility()).map((element) => element.id),
    boxes: [...document.querySelectorAll("#worksheet-steps > li")].map((box) => ({
      heading: box.querySelector("h2").textContent,
      circles: box.querySelectorAll(".worksheet-coins span").length,
    })),
    text: document.getElementById("worksheet").textContent,
    code: document.getElementById("worksheet-code").checkVisibility(),
    // Outlines, not fills: the same with and without background graphics.
    circle: (() => {
      const style = getComputedStyle(document.querySelector(".worksheet-coins span"));
      return [style.borderTopStyle, style.backgroundColor];
    })(),
  }));
  assert.deepEqual(sheet.shown, ["worksheet"]);
  assert.deepEqual(sheet.boxes, [{ heading: "Step 1", circles: 9 }, { heading: "Step 2", circles: 7 },
                                 { heading: "Step 3", circles: 8 }, { heading: "Step 4", circles: 12 }]);
  assert.ok(!sheet.text.includes("look"), "no teacher's note on the sheet");
  assert.ok(sheet.text.includes(`${site.url}?pupil=1.S9m2c.T7m3.H8m4.T12`));
  assert.deepEqual([sheet.code, sheet.circle], [true, ["solid", "rgba(0, 0, 0, 0)"]]);
  // Printing ends the worksheet (afterprint): it is asked for again before each print.
  for (const printBackground of [false, true]) {
    await page.emulateMedia({ media: "screen" });
    await tool(page, "print-lesson");
    await page.emulateMedia({ media: "print" });
    const pdf = await page.pdf({ printBackground, path: `${screenshotDir}/worksheet-${printBackground ? "with" : "without"}-backgrounds.pdf` });
    assert.ok(pdf.length > 1000);
  }
  // A pile of more coins than the sheet draws says how many more, and a mistake's line
  // stands with its moves.
  await page.emulateMedia({ media: "screen" });
  await page.goto(`${site.url}?lesson=1.T75.M14-1-1-3`);
  await opened(page);
  await page.evaluate(() => { window.print = () => {}; });
  await tool(page, "print-lesson");
  const boxes = await page.evaluate(() => [...document.querySelectorAll("#worksheet-steps > li")].map((box) => ({
    label: box.querySelector(".worksheet-coins").getAttribute("aria-label"),
    circles: box.querySelectorAll(".worksheet-coins span").length,
    coins: box.querySelector(".worksheet-coins").textContent,
    line: [...box.querySelectorAll("ol li")].map((move) => move.textContent),
    // Nothing in the box but its heading, its question, its moves and its coins.
    whole: box.textContent === [...box.children].map((part) => part.textContent).join(""),
  })));
  assert.deepEqual(boxes, [{ label: "75 coins", circles: 60, coins: "and 15 coins more", line: [], whole: true },
                           { label: "14 coins", circles: 14, coins: "", whole: true,
                             line: ["1. You took 1 from 14.", "2. The computer took 1 from 13.", "3. You took 3 from 12."] }]);
  // The code to scan on the sheet is the presenter's.
  assert.equal(await page.getAttribute("#worksheet-code path", "d"), await page.getAttribute("#teach-code path", "d"));
  await page.close();
});

test("a long lesson presented to its end: a hundred steps stepped, tallied and revealed, each keeping its own", async ({ site }) => {
  const steps = Array.from({ length: 100 }, (_, i) => (i % 2 ? `H${10 + i}` : `T${10 + i}`));
  const page = await openPage(site, { query: `lesson=1.${steps.join(".")}` });
  await opened(page);
  // Typed at the answer field, as a teacher at the keyboard does: an answer, reveal, and an
  // empty line for the next step.
  const typed = async (line) => {
    await page.fill("#answer", line);
    await page.press("#answer", "Enter");
  };
  for (let step = 1; step <= 100; ++step) {
    await atStep(page, step);
    const [first] = (await lessonOf(page)).answers;
    await typed(first);
    await page.waitForFunction((value) => window.coins.lesson.tally[value] === 1, first, waitLimit);
    await typed("reveal");
    await page.waitForFunction(() => window.coins.lesson.revealed, null, waitLimit);
    if (step < 100) await typed("");
  }
  assert.equal(await page.textContent("#teach-place"), "100 / 100");
  await settledLesson(page);
  await page.click('#teach-steps [data-step="37"]');
  await atStep(page, 37);
  assert.deepEqual([(await lessonOf(page)).revealed, Object.values((await lessonOf(page)).tally)], [true, [1]]);
  assert.equal(await page.locator("#teach-steps button").count(), 100);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A presenter's link that carries a setting too opens the lesson alone: the setting is left
// aside, as the lessons leave it, and said to be; nothing of it reaches the game.
test("a setting in a presenter's link is left aside, and the page says so", async ({ site }) => {
  const page = await openPage(site, { query: `lesson=${lesson}&n=15&m=4&play` });
  await opened(page);
  await expect(page.locator("#lesson-notice")).toBeVisible();
  await expect(page.locator("#lesson-notice")).toHaveText(/leave the setting in the address aside/);
  await tool(page, "leave-lessons");
  await waitForRead(page);
  assert.equal(await output(page), firstMenu, "the game's output");
  await page.close();
});
