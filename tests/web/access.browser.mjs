// The page as a screen reader and a keyboard meet it: in each of the seven views axe-core
// finds no violation at the menu, mid-game with the strategy and its strip, at an offer, at
// a review, in the presentation view and after the end; every stop of the Tab key has a name.
import assert from "node:assert/strict";

import {
  axeViolations, byTheRule, lessonOf, narrow, openPage, startLessons, tapAnswer, test, typeLine, typeLines,
  waitForEnd, waitForRead,
} from "./page.mjs";

test("axe-core finds no violation at the menu, mid-game, at an offer, at a review, in the presentation view and at the end", async ({ site, view }) => {
  const page = await openPage(site, { view });
  await waitForRead(page);
  assert.deepEqual(await axeViolations(page), [], "at the first menu");
  await page.click("#strategy");
  await page.focus("#answer");
  await typeLines(page, ["n 13", "p", "2"]);
  assert.deepEqual(await axeViolations(page), [], "at a take-back offer, with the strategy and its strip");
  await typeLine(page, "n");
  await waitForRead(page);
  assert.deepEqual(await axeViolations(page), [], "at the computer's offer");
  if (narrow(view)) await page.click("#history-summary");
  await page.click("#history li:first-child button");
  assert.notEqual(await page.evaluate(() => window.coins.review), null);
  assert.deepEqual(await axeViolations(page), [], "at a review");
  await page.click("#back");
  await page.click("#present");
  assert.deepEqual(await axeViolations(page), [], "in the presentation view");
  await page.click("#present");
  await page.focus("#answer");
  for (const line of ["q", ""]) await typeLine(page, line);
  await page.keyboard.press("Control+D");
  await waitForEnd(page);
  assert.deepEqual(await axeViolations(page), [], "after the end");
  await page.close();
});

// Every stop of the Tab key has a role and a name: the coins' box, where it scrolls and so is
// a stop of its own, among them.
test("every stop of the Tab key has a name, the coins' box among them", async ({ site, view }) => {
  const page = await openPage(site, { view });
  await typeLines(page, ["n 30", "p"]);
  const stops = new Map();
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press("Tab");
    const which = await page.evaluate(() => (document.activeElement === document.body ? null
      : document.activeElement.id || document.activeElement.className));
    if (which !== null) stops.set(which, (await page.locator(":focus").ariaSnapshot()).split("\n")[0]);
  }
  const scrolls = await page.evaluate(() => {
    const box = document.querySelector(".coins-view");
    return box.scrollHeight > box.clientHeight;
  });
  if (scrolls) assert.ok(stops.has("coins-view"), `the coins' box is no stop: ${[...stops.keys()]}`);
  for (const [which, snapshot] of stops) assert.match(snapshot, /^- \w+ "[^"]+"/, `${which} has no name`);
  await page.close();
});

test("axe-core finds no violation in a lesson: at its start, a question, a hint, a verdict and a check", async ({ site, view }) => {
  const page = await openPage(site, { view, query: "lessons" });
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility());
  assert.deepEqual(await axeViolations(page), [], "at the lessons' start");
  await startLessons(page);
  const seen = new Set();
  for (let step = 0; step < 40 && seen.size < 4; ++step) {
    const lesson = await lessonOf(page);
    const at = lesson.verdict ? "verdict" : lesson.stage === "check" ? "check" : lesson.hints > 0 ? "hint" : "question";
    if (!seen.has(at)) {
      seen.add(at);
      assert.deepEqual(await axeViolations(page), [], `at a ${at}`);
    }
    if (lesson.stage === "practice" && !seen.has("hint") && !lesson.verdict) {
      await page.click("[data-action=hint]");
      continue;
    }
    await tapAnswer(page, byTheRule(lesson));
  }
  assert.deepEqual([...seen].sort(), ["check", "hint", "question", "verdict"]);
  await page.close();
});

test("axe-core finds no violation in a teacher's lesson: its builder, the presenter's view before and after Reveal, and the pupils' view", async ({ site, view }) => {
  const page = await openPage(site, { view });
  await waitForRead(page);
  await page.click("[data-action=make-lesson]");
  await page.click("[data-action=add-position]");
  await page.waitForFunction(() => document.getElementById("build-steps").children.length === 1);
  assert.deepEqual(await axeViolations(page), [], "in the builder");
  await page.goto(`${site.url}?lesson=1.T7~bG9vaw.H8m4`);
  await page.waitForFunction(() => window.coins?.lesson?.role === "presenter");
  assert.deepEqual(await axeViolations(page), [], "presented, before Reveal");
  await page.waitForFunction(() => performance.now() >= window.coins.tapsFrom);
  await page.click("[data-action=reveal]");
  await page.waitForFunction(() => window.coins.lesson.revealed);
  assert.deepEqual(await axeViolations(page), [], "presented, after Reveal");
  await page.goto(`${site.url}?pupil=1.T7.H8m4`);
  await page.waitForFunction(() => window.coins?.lesson?.role === "pupil");
  assert.deepEqual(await axeViolations(page), [], "for a pupil");
  await page.close();
});
