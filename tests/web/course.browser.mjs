// A teacher's lesson opened by its pupils' link, as a pupil meets it: finished at 390×844 by
// taps alone, each step judged here by the tests' own solver, with a summary of the steps
// right at the first try; resumed at the same step after a reload, under the lesson's own
// key; a setting step played out with who moves first as it says; and a link that cannot be
// read refused with its step named, nothing of it played.
import assert from "node:assert/strict";

import {
  axeViolations, byTheRule, lessonOf, openPage, tapAnswer, test, tool, waitForRead, waitLimit,
} from "./page.mjs";

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
// Every kind of step: a setting where the computer moves first, a take, whether to move,
// first or second, a prediction under "loses", a mistake's line, a reason and a last take; a
// teacher's note between them, which the pupils' link would not carry, is left out here too.
const steps = "1.S9m2c.T7m3.H8m4.F10.P9lt2.M14m3w-1-1-3.R11bca.T12";
const opened = (page) => page.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);

test("a pupil finishes a teacher's lesson at 390×844 by taps alone, and the summary names the steps right at the first try", async ({ site }) => {
  const page = await openPage(site, { query: `pupil=${steps}`, ...phone });
  await opened(page);
  const seen = [];
  const notice = page.locator("#lesson-notice");
  for (let taps = 0; taps < 40; ++taps) {
    const lesson = await lessonOf(page);
    if (lesson.stage === "summary") break;
    if (lesson.tries === 0 && lesson.answers[0] !== "next") seen.push(`${lesson.step}/${lesson.steps} ${lesson.kind}`);
    assert.equal(await page.textContent("#lesson-standing"), `Step ${lesson.step} of 8`);
    // Step 2 once wrong first: the verdict says so, and says what the computer does next.
    if (lesson.step === 2 && lesson.tries === 0) {
      await tapAnswer(page, "1");
      assert.match(await page.textContent("#lesson-verdict"), /^Not this time\. .*Then the computer takes 2 and leaves you 4\./);
      continue;
    }
    await tapAnswer(page, byTheRule(lesson));
    const after = await lessonOf(page);
    if (after.number === lesson.number) assert.equal(after.verdict, "right", JSON.stringify(lesson));
    assert.equal(await notice.isVisible(), false, `a notice at step ${lesson.step}`);
  }
  assert.deepEqual(seen, ["2/8 take", "3/8 handed", "4/8 first", "5/8 predict", "6/8 mistake", "7/8 reason", "8/8 take"]);
  const end = await lessonOf(page);
  assert.deepEqual([end.stage, end.answers], ["summary", []]);
  assert.equal(await page.textContent("#lesson-question"), "6 of 7 puzzles right at the first try.");
  assert.deepEqual(await page.locator("#lesson-line li").allTextContents(), [
    "Step 2: not at the first try.", ...[3, 4, 5, 6, 7, 8].map((step) => `Step ${step}: right at the first try.`)]);
  assert.ok((await page.textContent("#announcer")).includes("6 of 7 puzzles right at the first try."), "heard");
  assert.equal(await page.locator("#coins [data-coin]").count(), 0, "no pile at the end");
  assert.deepEqual(await axeViolations(page), []);
  await page.close();
});

test("a reload resumes the teacher's lesson at the same step with the same help, apart from the path's progress", async ({ site }) => {
  const page = await openPage(site, { query: `pupil=${steps}` });
  await opened(page);
  await tapAnswer(page, "next");
  await tapAnswer(page, byTheRule(await lessonOf(page)));
  await tapAnswer(page, "next");
  await tool(page, "hint");
  const before = await lessonOf(page);
  assert.deepEqual([before.step, before.kind, before.hints], [3, "handed", 1]);
  const question = await page.textContent("#lesson-question");
  await page.reload();
  await opened(page);
  assert.deepEqual(await lessonOf(page), before);
  assert.equal(await page.textContent("#lesson-question"), question);
  assert.ok(await page.locator("#lesson-nudge").isVisible(), "the hint drawn again");
  // The path's lessons keep their own progress: they open at their start.
  await tool(page, "leave-lessons");
  await waitForRead(page);
  await tool(page, "lessons");
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  await page.close();
});

test("a setting step is played out with the computer first where the step says so, and Back returns to it", async ({ site }) => {
  const page = await openPage(site, { query: `pupil=${steps}` });
  await opened(page);
  const lesson = await lessonOf(page);
  assert.match(await page.textContent("#lesson-question"),
               /^A game of 9 coins, at most 2 a move, taking the last coin wins, and the computer moves first\./);
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile !== null && window.coins.waiting, null, waitLimit);
  const out = await page.evaluate(() => window.coins.output);
  assert.match(out, /Computer's turn/);
  await tool(page, "back-to-lesson");
  await page.waitForFunction((number) => window.coins.lesson?.number === number, lesson.number, waitLimit);
  assert.deepEqual(await lessonOf(page), lesson);
  await page.close();
});

test("a pupils' link that cannot be read says which step and why, and plays nothing of it", async ({ site }) => {
  const page = await openPage(site, { query: "pupil=1.T7.H8.T9.T4m0.T5" });
  await page.waitForFunction(() => document.querySelector("#lesson-notice")?.checkVisibility(), null, waitLimit);
  assert.equal(await page.textContent("#lesson-notice"),
               "This lesson's link cannot be opened. Step 4: a maximum of 0 is not allowed.");
  assert.equal(await page.evaluate(() => window.coins.lesson), null);
  assert.equal(await page.locator("#coins [data-coin]").count(), 0);
  assert.equal(await page.locator("#lesson-answers").isVisible(), false);
  assert.ok((await page.textContent("#announcer")).includes("Step 4: a maximum of 0 is not allowed."), "heard");
  // The focus waits on the way out; a line typed is taken by nothing.
  assert.equal(await page.evaluate(() => document.activeElement.dataset.action), "leave-lessons");
  await page.focus("#answer");
  for (const line of ["3", "hint", ""]) {
    await page.fill("#answer", line);
    await page.press("#answer", "Enter");
  }
  assert.equal(await page.evaluate(() => window.coins.lesson), null);
  assert.equal(await page.textContent("#lesson-notice"),
               "This lesson's link cannot be opened. Step 4: a maximum of 0 is not allowed.");
  await tool(page, "leave-lessons");
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.pile), null);
  await page.close();
});
