// The lessons as a pupil meets them: the whole path walked by the rule at 390×844 by taps
// alone, every answer judged here by the tests' own solver; typed answers and the keyboard;
// hints; progress resumed after a reload and recalls falling due by the calendar; storage
// that cannot be read; a setting in the address left aside; a game played out and the
// lesson and the menu back as they were; progress cleared after a confirmation; each step
// heard once; and no request beyond the site's own files.
import assert from "node:assert/strict";

import {
  axeViolations, byTheRule, expect, firstMenu, lessonOf, newContext, openPage, output, settledLesson as settled,
  startLessons, tapAnswer, test, tool, typeLine, typeLines, waitForRead, waitLimit,
} from "./page.mjs";

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

// The page with its lessons' draws made by a seeded Math.random, so that a failure can be
// made again: each test its own seed.
let seed = 0;
async function openLessonPage(site, { query = "", ...options } = {}) {
  const context = await newContext(site, options);
  await context.addInitScript((start) => {
    let state = start >>> 0;
    Math.random = () => {
      state = (state + 0x6d2b79f5) >>> 0;
      let mixed = Math.imul(state ^ (state >>> 15), state | 1);
      mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
      return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
    };
  }, ++seed * 7919);
  const page = await openPage(site, { context, query });
  // The context closes with its page; a test that has ended first lets it close unawaited.
  page.on("close", () => context.close().catch(() => {}));
  return page;
}
// The lessons opened from the menu, started (as name), and answered by the rule up to the
// first "take" that waits for its answer: that step's hook.
async function toATake(page, name = "") {
  await waitForRead(page);
  await tool(page, "lessons");
  await startLessons(page, { name });
  let lesson = await lessonOf(page);
  while (lesson.kind !== "take" || lesson.answers[0] === "next") {
    await tapAnswer(page, byTheRule(lesson));
    lesson = await lessonOf(page);
  }
  return lesson;
}

// A tap between the first two buttons of the group id, on the group itself, not on a button.
async function tapBetween(page, id) {
  const [first, second] = await page.locator(`#${id} button`).evaluateAll((buttons) =>
    buttons.slice(0, 2).map((button) => button.getBoundingClientRect().toJSON()));
  const gap = { x: (first.right + second.left) / 2, y: (first.top + first.bottom) / 2 };
  assert.equal(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id, gap), id);
  await page.mouse.click(gap.x, gap.y);
}
// What the eye sees of a lesson beyond its question: the parts shown with nothing in them,
// the moves of a "mistake" and the lines of what the pupil can now do that show, and the
// answers' buttons disabled, drawn struck through and ringed.
const lessonSeen = (page) => page.evaluate(() => {
  const shown = (element) => element.checkVisibility();
  const parts = ["lesson-standing", "lesson-notice", "lesson-welcome", "lesson-maxima", "lesson-pupils",
                 "lesson-question", "lesson-line", "lesson-nudge", "lesson-verdict", "lesson-passed",
                 "lesson-answers", "lesson-tools", "lesson-manage"].map((id) => document.getElementById(id));
  const buttons = [...document.querySelectorAll("#lesson-answers button")];
  const values = (chosen) => chosen.map((button) => button.dataset.answer);
  return {
    empty: parts.filter((part) => shown(part) && part.innerText.trim() === "").map((part) => part.id),
    line: [...document.querySelectorAll("#lesson-line li")].filter(shown).length,
    can: [...document.querySelectorAll("#lesson-can li")].filter(shown).length,
    canHeading: shown(document.getElementById("lesson-passed")),
    disabled: values(buttons.filter((button) => button.disabled)),
    struck: values(buttons.filter((button) => getComputedStyle(button).textDecorationLine.includes("line-through"))),
    ringed: values(buttons.filter((button) => getComputedStyle(button).outlineStyle !== "none" &&
                                              button !== document.activeElement)),
  };
});

test("the keyboard alone answers: numbers and words typed, Enter for Next, and the focus stays in the field", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons" });
  await startLessons(page, { maxTake: 4 });
  await page.focus("#answer");
  for (let i = 0; i < 30; ++i) {
    const lesson = await lessonOf(page);
    if (lesson.stage === "check") break;
    const value = byTheRule(lesson);
    await typeLine(page, value === "next" ? "" : value);
    await page.waitForFunction((before) => window.coins.lesson.number !== before.number ||
      window.coins.lesson.tries !== before.tries, lesson, waitLimit);
    assert.equal(await page.evaluate(() => document.activeElement.id), "answer");
  }
  const lesson = await lessonOf(page);
  assert.deepEqual([lesson.stage, lesson.position.maxTake], ["check", 4]);
  // A line the step does not take is told what it takes, and changes nothing.
  await typeLine(page, "banana");
  assert.deepEqual(await lessonOf(page), lesson);
  await page.waitForFunction(() => /This step takes/.test(document.getElementById("announcer").textContent));
  // A hint is named only where one is offered.
  assert.equal(/, or a hint\.$/.test(await page.textContent("#announcer")),
               await page.locator("[data-action=hint]").isVisible());
  await page.close();
});

test("a line typed takes each answer's short forms, in any case and with blanks around, and \"h\" or \"hint\" asks for a hint, which is heard", async ({ site }) => {
  // A pupil's lesson of every kind that a line answers: a take, a take that no move wins,
  // whether to move from a winning and a losing pile, first and second, and a mistake.
  const page = await openLessonPage(site, { query: "pupil=1.T7m3.T8.H8m4.H10.F12.F10.M14m3-2-1-2.T9" });
  await page.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  await page.focus("#answer");
  const heard = () => page.textContent("#announcer");
  // A line it does not take is told every answer by its name.
  await typeLine(page, "banana");
  await page.waitForFunction(() => /^This step takes/.test(document.getElementById("announcer").textContent), null, waitLimit);
  assert.equal(await heard(), "This step takes Take 1, Take 2, Take 3, No move wins, or a hint.");
  await typeLine(page, " H ");
  await page.waitForFunction(() => window.coins.lesson.hints > 0, null, waitLimit);
  assert.equal(await heard(), await page.textContent("#lesson-nudge"), "the hint's question is heard");
  // A hint that draws is heard by its name.
  const name = await page.textContent("[data-action=hint]");
  await typeLine(page, "hint");
  await page.waitForFunction(() => window.coins.lesson.hints > 1, null, waitLimit);
  assert.equal(await heard(), name.replace("Hint: ", "Hint shown: "));
  const forms = { yes: "Y", no: " n ", first: "F", second: "s", none: "No Move" };
  const typedAs = [];
  for (let i = 0; i < 30; ++i) {
    const lesson = await lessonOf(page);
    if (lesson.stage === "summary") break;
    const value = byTheRule(lesson);
    const form = value === "next" ? "" : forms[value] ??
      (lesson.kind === "mistake" ? `Move  ${value}` : `take  ${value}`);
    if (value !== "next") typedAs.push(form);
    await typeLine(page, form);
    await page.waitForFunction((before) => window.coins.lesson.number !== before.number ||
      window.coins.lesson.tries !== before.tries, lesson, waitLimit);
    const after = await lessonOf(page);
    if (after.number === lesson.number) assert.equal(after.verdict, "right", `${form} at ${JSON.stringify(lesson)}`);
    assert.doesNotMatch(await heard(), /^This step takes/, `${form} was taken, and heard so`);
  }
  assert.equal((await lessonOf(page)).stage, "summary");
  assert.deepEqual(typedAs, ["take  3", "No Move", "Y", " n ", "F", "s", "Move  3", "take  1"]);
  // "no move wins" in full answers as "No move wins" does.
  await page.goto(`${site.url}?pupil=1.T8`);
  await page.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  await page.focus("#answer");
  await typeLine(page, "no move wins");
  await page.waitForFunction(() => window.coins.lesson.verdict === "right", null, waitLimit);
  await page.close();
});

test("the answers' buttons keep the focus: a maximum pressed keeps it, and after each answer the step's first button has it", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons" });
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  const focused = () => page.evaluate(() => ({ group: document.activeElement.parentElement.id,
                                               id: document.activeElement.id, ...document.activeElement.dataset,
                                               pressed: document.activeElement.getAttribute("aria-pressed") }));
  // The start shows nothing of a step.
  assert.deepEqual(await page.evaluate(() => ["lesson-question", "lesson-line", "lesson-nudge", "lesson-verdict",
    "lesson-passed", "lesson-answers"].filter((id) => document.getElementById(id).checkVisibility())), []);
  await page.focus('#lesson-maxima [data-max="4"]');
  await page.keyboard.press("Space");
  assert.deepEqual(await focused(), { group: "lesson-maxima", id: "", max: "4", pressed: "true" });
  await tool(page, "start-lessons");
  await page.waitForFunction(() => window.coins.lesson !== null, null, waitLimit);
  // Enter on each button that answers by the rule; a number typed where coins answer.
  let pressed = 0;
  for (let answered = 0; answered < 30 && pressed < 12; ++answered) {
    const lesson = await lessonOf(page);
    const value = byTheRule(lesson);
    await settled(page);
    if (/^\d+$/.test(value)) {
      await page.focus("#answer");
      await typeLine(page, value);
    } else {
      await page.focus(`#lesson-answers [data-answer="${value}"]`);
      await page.keyboard.press("Enter");
      ++pressed;
    }
    await page.waitForFunction((before) => window.coins.lesson.number !== before.number ||
      window.coins.lesson.tries !== before.tries, lesson, waitLimit);
    // After a button: the step's first button, or where the coins alone answer, the answer
    // field; after a line typed, the answer field still.
    const first = await page.evaluate((typed) => {
      const answers = document.getElementById("lesson-answers");
      return answers.checkVisibility() && !typed
        ? { group: "lesson-answers", id: "", answer: answers.firstElementChild.dataset.answer }
        : { group: "", id: "answer" };
    }, /^\d+$/.test(value));
    assert.deepEqual(await focused(), { ...first, pressed: null }, `after ${value} at step ${lesson.number}`);
  }
  assert.equal(pressed, 12);
  await page.close();
});

test("each tool of the lessons, pressed from the keyboard, leaves the focus where the next key goes and says what it did", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons" });
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  const start = "Lessons teach the game's winning rule, one short puzzle at a time. " +
    "A first name or a nickname keeps your own progress on this device; nothing is sent anywhere.";
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || (element.parentElement.id === "lesson-answers" && element === element.parentElement.firstElementChild
      ? "first answer" : element.dataset.action ?? element.dataset.pupil);
  });
  const press = async (selector) => {
    await settled(page);
    await page.focus(selector);
    await page.keyboard.press("Enter");
  };
  const expect = async (where, said) => {
    await page.waitForFunction((text) => document.getElementById("announcer").textContent.startsWith(text), said, waitLimit);
    assert.equal(await focused(), where, said);
  };
  await expect("pupil-name", start);
  await page.fill("#pupil-name", "Di");
  await press("[data-action=start-lessons]");
  await expect("first answer", "Level 1");
  assert.equal(await page.locator("#lesson-notice").isVisible(), false, "a notice with nothing to say");
  await tapAnswer(page, "next");
  const di = await lessonOf(page);
  // The lesson's focus: its first answer's button, or where the coins alone answer, the field.
  const lessonFocus = (await page.locator("#lesson-answers").isVisible()) ? lessonFocus : "answer";
  await press("[data-action=clear-progress]");
  await expect("clear-cancelled", "Clear all of this pupil's progress? This cannot be undone.");
  await press("[data-action=clear-cancelled]");
  assert.equal(await focused(), lessonFocus);
  await press("[data-action=change-pupil]");
  await expect("pupil-name", start);
  await press("#lesson-pupils [data-pupil=Di]");
  await expect(lessonFocus, "Level 1");
  // The name typed again goes on as that pupil too.
  await press("[data-action=change-pupil]");
  await page.fill("#pupil-name", "Di");
  await press("[data-action=start-lessons]");
  await expect(lessonFocus, "Level 1");
  assert.deepEqual(await lessonOf(page), di);
  // Left with the confirmation asked, and opened again from the menu: the same step, the
  // same help, and no confirmation waiting.
  await press("[data-action=clear-progress]");
  await press("[data-action=leave-lessons]");
  await expect("answer", "A game starts with 12 coins");
  await press("[data-action=lessons]");
  await expect(lessonFocus, "Level 1");
  assert.deepEqual(await lessonOf(page), di);
  assert.equal(await page.locator("[data-action=clear-confirmed]").isVisible(), false);
  assert.equal(await page.locator("#lesson-notice").isVisible(), false, "a notice with nothing to say");
  await press("[data-action=clear-progress]");
  await press("[data-action=clear-confirmed]");
  await expect("pupil-name", "Your progress is cleared.");
  assert.deepEqual(await page.locator("#lesson-pupils button").count(), 0);
  await page.close();
});

test("pressed by a pointer, a lesson's tool gives the focus back to the answer field, the start's and the menu's Lessons theirs, and a Lessons tapped as a read begins is not taken", async ({ site }) => {
  const page = await openLessonPage(site);
  await waitForRead(page);
  const focused = () => page.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.dataset.action || (element.dataset.answer ? "an answer" : element.tagName);
  });
  // The menu's Lessons tapped just as a new read begins (a double tap's second) is not taken.
  await page.focus("#answer");
  await typeLine(page, "n 15");
  await page.click("[data-action=lessons]");
  await page.waitForTimeout(500);
  assert.equal(await page.locator("#lesson").isVisible(), false, "the lessons opened");
  await tool(page, "lessons");
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  assert.equal(await focused(), "pupil-name");
  assert.equal(await page.locator("#lesson-notice").isVisible(), false, "a notice with nothing to say");
  // A tap between the maxima's buttons chooses none.
  await tapBetween(page, "lesson-maxima");
  await tool(page, "start-lessons");
  await page.waitForFunction(() => window.coins.lesson !== null, null, waitLimit);
  assert.equal((await lessonOf(page)).position.maxTake, 3);
  // Left at the example, and opened again from the menu: the focus on its Next, and the
  // same visit still (a recall due at the next visit waits for it).
  const visits = () => page.evaluate(() =>
    Object.values(JSON.parse(localStorage.getItem("coins-lessons")).pupils).map((state) => state.visit));
  const visit = await visits();
  await tool(page, "leave-lessons");
  await waitForRead(page);
  assert.equal(await focused(), "answer");
  await tool(page, "lessons");
  await page.waitForFunction(() => window.coins.lesson !== null, null, waitLimit);
  assert.equal(await focused(), "an answer");
  assert.deepEqual(await visits(), visit, "the visits after the lessons opened again");
  // A practice puzzle: its hint pressed gives the focus to the field.
  let lesson = await lessonOf(page);
  while (lesson.stage !== "practice" || lesson.verdict !== null) {
    await tapAnswer(page, byTheRule(lesson));
    lesson = await lessonOf(page);
  }
  await tool(page, "hint");
  await page.waitForFunction(() => window.coins.lesson.hints > 0, null, waitLimit);
  assert.equal(await focused(), "answer");
  await tool(page, "change-pupil");
  await page.waitForFunction(() => window.coins.lesson === null, null, waitLimit);
  assert.equal(await focused(), "pupil-name");
  await page.close();
});

test("each hint tap draws something new, the ring after a wrong try, and a screen reader hears each step and verdict once", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons" });
  await startLessons(page);
  const heard = () => page.textContent("#announcer");
  // A practice puzzle of more than one answer, not yet answered.
  let lesson = await lessonOf(page);
  while (lesson.stage !== "practice" || lesson.answers.length < 2 || lesson.verdict !== null) {
    await tapAnswer(page, byTheRule(lesson));
    lesson = await lessonOf(page);
  }
  assert.match(await heard(), /Practice\./);
  assert.match(await heard(), new RegExp(await page.textContent("#lesson-question")));
  const drawn = () => page.evaluate(() => ({
    groups: document.querySelectorAll("#coins .group").length > 0,
    strip: !document.getElementById("pattern-view").hidden,
    ringed: document.querySelectorAll("#coins [data-best]").length + document.querySelectorAll("[data-ringed]").length,
  }));
  const hint = page.locator("[data-action=hint]");
  // Each tap of the hint draws something new: a drawing the board shows already is never
  // offered as a hint.
  const seen = async () => ({ ...(await drawn()), nudge: await page.isVisible("#lesson-nudge") });
  const names = [];
  while (await hint.isVisible()) {
    names.push(await hint.textContent());
    const before = await seen();
    await tool(page, "hint");
    assert.notDeepEqual(await seen(), before, `${names.at(-1)} drew nothing new`);
  }
  assert.equal(names[0], "Hint: a question");
  assert.ok(!names.includes("Hint: ring the best move"), "no ring before a wrong try");
  assert.deepEqual(await seen(), { groups: true, strip: true, ringed: 0, nudge: true });
  const wrong = lesson.answers.find((value) => value !== byTheRule(lesson));
  await tapAnswer(page, wrong);
  assert.match(await heard(), /^Not this time\./);
  assert.equal(await hint.textContent(), "Hint: ring the best move");
  await tool(page, "hint");
  // After the wrong try, the hint is heard, not the verdict again.
  await page.waitForFunction(() => document.getElementById("announcer").textContent === "Hint shown: ring the best move",
                             null, waitLimit);
  assert.deepEqual(await drawn(), { groups: true, strip: true, ringed: (await drawn()).ringed });
  assert.ok((await drawn()).ringed > 0, "the best move is ringed");
  // On a puzzle answered by buttons, the ring marks the right answer's button alone.
  do {
    await tapAnswer(page, byTheRule(lesson));
    lesson = await lessonOf(page);
  } while (lesson.stage !== "practice" || ["take", "predict"].includes(lesson.kind) || lesson.verdict !== null);
  await tapAnswer(page, lesson.answers.find((value) => value !== byTheRule(lesson)));
  while (await hint.isVisible()) await tool(page, "hint");
  assert.deepEqual((await lessonSeen(page)).ringed, [byTheRule(lesson)]);
  await page.close();
});

test("a reload resumes the same puzzle with the same help, and a passed level comes back at the next visit, then on the next day of the pupil's own calendar", async ({ site }) => {
  // New York's calendar: its day ends five hours after the one of UTC.
  const page = await openLessonPage(site, { query: "lessons", timezoneId: "America/New_York" });
  await page.clock.install({ time: new Date("2027-03-01T12:00:00-05:00") });
  await startLessons(page, { name: "Ada" });
  let lesson = await lessonOf(page);
  while (lesson.passed.length === 0 || lesson.stage === "recall" || lesson.stage === "example") {
    await tapAnswer(page, byTheRule(lesson));
    lesson = await lessonOf(page);
  }
  // One hint, then a reload: the same step, the same hint, the same words.
  await tool(page, "hint");
  const before = await lessonOf(page);
  const question = await page.textContent("#lesson-question");
  await page.reload();
  await page.waitForFunction(() => window.coins?.lesson !== null && window.coins?.lesson !== undefined, null, waitLimit);
  assert.deepEqual(await lessonOf(page), before);
  assert.equal(await page.textContent("#lesson-question"), question);
  // The puzzles of a visit: the levels that they recall.
  const recallsOfVisit = async (time) => {
    await page.clock.setSystemTime(new Date(time));
    await page.goto(`${site.url}?record&lessons`);
    await page.waitForFunction(() => window.coins?.lesson, null, waitLimit);
    const recalled = [];
    for (let i = 0; i < 12; ++i) {
      lesson = await lessonOf(page);
      if (lesson.stage === "recall") recalled.push(lesson.level);
      await tapAnswer(page, byTheRule(lesson));
    }
    return recalled;
  };
  // A new visit the same evening brings level 1 back, as every next visit does; another,
  // late that evening when UTC's day has turned, does not: its day has not come.
  assert.ok((await recallsOfVisit("2027-03-01T20:00:00-05:00")).includes(1), "no recall at the next visit");
  assert.ok(!(await recallsOfVisit("2027-03-01T23:30:00-05:00")).includes(1), "a recall on the day of the pass");
  // A new visit the next morning: level 1 comes back, among the next few puzzles.
  const recalled = await recallsOfVisit("2027-03-02T09:00:00-05:00");
  assert.ok(recalled.includes(1), `no recall of level 1 the next day: ${recalled}`);
  await page.close();
});

test("storage that cannot be read or is refused starts the path afresh with one line, and a newer version's progress is left as it was", async ({ site }) => {
  const table = [
    ["broken JSON", "{\"version\": 1, \"pupils\": {", /could not be read/],
    ["a newer version", JSON.stringify({ version: 99, pupils: { Ada: {} } }), /newer version/],
    ["a storage refused, as in a private window", null, /keeps nothing for the lessons here/],
  ];
  for (const [what, kept, said] of table) {
    const context = await newContext(site);
    await context.addInitScript((text) => {
      if (text === null) {
        Object.defineProperty(window, "localStorage", { get() { throw new DOMException("refused", "SecurityError"); } });
      } else if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem("coins-lessons", text);
        sessionStorage.setItem("seeded", "1");
      }
    }, kept);
    const page = await openPage(site, { context, query: "lessons" });
    await page.waitForFunction(() => !document.getElementById("lesson-notice").hidden, null, waitLimit);
    assert.match(await page.textContent("#lesson-notice"), said, what);
    await startLessons(page);
    await tapAnswer(page, "next");
    assert.equal((await lessonOf(page)).number, 2, `${what}: the path goes on`);
    if (kept === null) {
      await context.close();
      continue;
    }
    const stored = await page.evaluate(() => localStorage.getItem("coins-lessons"));
    if (what === "a newer version") assert.equal(stored, kept, "written over");
    else assert.equal(JSON.parse(stored).version, 1);
    await context.close();
  }
});

test("a device that refuses every write of the progress says so, on the path and in a teacher's lesson, and the lesson goes on", async ({ site }) => {
  for (const query of ["lessons", "pupil=1.T7.T9"]) {
    const context = await newContext(site);
    await context.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (this === localStorage) throw new DOMException("full", "QuotaExceededError");
        return setItem.call(this, key, value);
      };
    });
    const page = await openPage(site, { context, query });
    if (query === "lessons") await startLessons(page);
    await page.waitForFunction(() => window.coins?.lesson, null, waitLimit);
    const first = await lessonOf(page);
    await tapAnswer(page, byTheRule(first));
    await page.waitForFunction(() => !document.getElementById("lesson-notice").hidden, null, waitLimit);
    assert.equal(await page.textContent("#lesson-notice"),
                 "Your progress could not be kept on this device: its storage is full or refused.", query);
    // The page still holds it: left and opened again from the menu, the pupil goes on.
    if (query === "lessons") {
      const kept = await lessonOf(page);
      await tool(page, "leave-lessons");
      await waitForRead(page);
      await tool(page, "lessons");
      await page.waitForFunction(() => window.coins.lesson !== null, null, waitLimit);
      assert.deepEqual(await lessonOf(page), kept);
    }
    await context.close();
  }
});

test("a coin out of reach is told how many may be taken, and a tap within the guard of a new step lands on nothing", async ({ site }) => {
  const page = await openPage(site, { query: "pupil=1.T9.T10.T7.H8" });
  await page.waitForFunction(() => window.coins?.lesson?.role === "pupil", null, waitLimit);
  // A double tap on Next: its second tap, on what the next step put there, is not taken.
  await tapAnswer(page, "1");
  await settled(page);
  const next = await page.locator('#lesson-answers [data-answer="next"]').boundingBox();
  await page.mouse.click(next.x + next.width / 2, next.y + next.height / 2, { clickCount: 2, delay: 0 });
  await page.mouse.click(next.x + next.width / 2, next.y + next.height / 2);
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => [window.coins.lesson.step, window.coins.lesson.tries]), [2, 0]);
  // A tap of a tool just after Next brought a puzzle is not taken either.
  await tapAnswer(page, "2");
  await settled(page);
  await page.click('#lesson-answers [data-answer="next"]');
  await page.waitForFunction(() => window.coins.lesson.step === 3, null, waitLimit);
  await page.click("[data-action=hint]");
  await page.waitForTimeout(500);
  assert.equal((await lessonOf(page)).hints, 0, "the tool's tap was taken");
  // At 7 at most 3, the farthest coin is out of reach: told so, and nothing answered.
  await settled(page);
  const before = await lessonOf(page);
  await page.click("#coins [data-coin]:not([data-take]) >> nth=0");
  await page.waitForFunction(() => document.getElementById("announcer").textContent === "You may take at most 3.",
                             null, waitLimit);
  assert.deepEqual(await lessonOf(page), before);
  assert.equal(await page.textContent("#tap-hint"), "You may take at most 3.", "the board says so too");
  // Where the coins answer nothing (whether to move from 8), a tap on them says nothing.
  await tapAnswer(page, "3");
  await tapAnswer(page, "next");
  await settled(page);
  const heard = await page.textContent("#announcer");
  await page.click("#coins [data-coin] >> nth=0");
  await page.waitForTimeout(300);
  assert.equal(await page.textContent("#announcer"), heard);
  // Nor does a tap between its answers' buttons.
  const before8 = await lessonOf(page);
  await tapBetween(page, "lesson-answers");
  await page.waitForTimeout(300);
  assert.deepEqual(await lessonOf(page), before8);
  await page.close();
});

// Opened from the menu, with no word of them in the address, the lessons stand open again
// after a reload, at the same step.
test("the lessons opened from the menu are open again after a reload, at the same step", async ({ site }) => {
  const page = await openLessonPage(site);
  await waitForRead(page);
  await tool(page, "lessons");
  await startLessons(page, { name: "Ada" });
  const before = await lessonOf(page);
  await page.reload();
  await page.waitForFunction(() => window.coins?.lesson !== null && window.coins?.lesson !== undefined, null,
                             waitLimit);
  assert.deepEqual(await lessonOf(page), before);
  await page.close();
});

// A lesson's question stands in the transcript's room: the game's lines are not shown beside
// it, and come back when the lessons are left.
test("the game's lines give way to a lesson, and come back when it is left", async ({ site }) => {
  const page = await openLessonPage(site);
  await toATake(page);
  for (const id of ["transcript", "recent", "omitted", "current"]) {
    await expect(page.locator(`#${id}`)).toBeHidden();
  }
  await tool(page, "leave-lessons");
  await waitForRead(page);
  await expect(page.locator("#transcript")).toBeVisible();
  await expect(page.locator("#transcript")).toContainText("Coach version:");
  await page.close();
});

// A game played out that ends by its own end of input goes back to the lesson, as Back does.
test("a game played out that ends goes back to its lesson", async ({ site }) => {
  const page = await openLessonPage(site);
  const lesson = await toATake(page);
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile !== null && window.coins.waiting, null, waitLimit);
  await page.focus("#answer");
  await page.keyboard.press("Control+D");
  await page.waitForFunction((number) => window.coins.lesson?.number === number, lesson.number, waitLimit);
  assert.deepEqual(await lessonOf(page), lesson);
  await page.close();
});

test("a setting in the address is left aside by the lessons, and the page says so", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons&n=15&m=4&play" });
  await page.waitForFunction(() => !document.getElementById("lesson-notice").hidden, null, waitLimit);
  assert.match(await page.textContent("#lesson-notice"), /leave the setting in the address aside/);
  await tool(page, "leave-lessons");
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.pile), null, "no game was started");
  assert.match(await page.textContent("#pile-words"), /^A game starts with 12 coins/);
  // Nothing of the address reached the game, and nothing in it was refused.
  assert.equal(await output(page), firstMenu);
  await expect(page.locator("#link-notice")).toBeHidden();
  await page.close();
});

test("a puzzle played out is a game of its own from its position, and Back returns to the lesson and the menu as they were", async ({ site }) => {
  const page = await openLessonPage(site);
  await waitForRead(page);
  await page.focus("#answer");
  await typeLine(page, "n 15");
  const lesson = await toATake(page);
  await page.fill("#answer", "typed");
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile !== null && window.coins.waiting, null, waitLimit);
  assert.deepEqual(await page.evaluate(() => window.coins.pile),
                   { coinsLeft: lesson.position.coinsLeft, maxTake: lesson.position.maxTake, endGame: "W" });
  // The game played out starts with an empty field: what was typed was for the lesson.
  await expect(page.locator("#answer")).toHaveValue("");
  // The game's move tapped on its coins, as in any game: the lesson's answer stays untaken.
  await page.waitForTimeout(400);
  await page.click(`#coins [data-take="${byTheRule(lesson)}"]`);
  await page.waitForFunction((left) => window.coins.pile?.coinsLeft !== left, lesson.position.coinsLeft, waitLimit);
  await tool(page, "back-to-lesson");
  await page.waitForFunction((number) => window.coins.lesson?.number === number, lesson.number, waitLimit);
  assert.deepEqual(await lessonOf(page), lesson);
  // Back at the lesson: its step heard again, and the focus in it.
  assert.equal(await page.textContent("#announcer"), await page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return [text("lesson-standing"), text("lesson-question")].join("\n");
  }));
  assert.ok(await page.evaluate(() => document.getElementById("lesson").contains(document.activeElement) ||
                                       document.activeElement.id === "answer"));
  // Played out again and the lessons left from the game: the session as it was, and
  // nothing of the lesson heard.
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile !== null && window.coins.waiting, null, waitLimit);
  await tool(page, "leave-lessons");
  await waitForRead(page);
  assert.match(await page.textContent("#pile-words"), /^A game starts with 15 coins/);
  assert.equal(await page.evaluate(() => window.coins.lesson), null);
  assert.equal(await page.locator("#lesson").isVisible(), false);
  await page.waitForTimeout(300);
  assert.doesNotMatch(await page.textContent("#announcer"), /Level|Practice/);
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer");
  await page.close();
});

// The session in progress is played again after a game played out with its own seed: its
// random moves come out as they did: from another seed, all of a game's would rarely fall
// the same.
test("the session played again after a game played out keeps its random moves", async ({ site }) => {
  const page = await openLessonPage(site);
  await typeLines(page, ["n", "20", "p"]);
  // The user takes 1 each time and says yes to every offer, to the game's end (the lessons
  // open from the menu).
  const asked = async () => (await output(page)).trimEnd();
  for (let text = await asked(); !/c to continue\.$/.test(text); text = await asked()) {
    await typeLines(page, [text.endsWith("skip:") ? "y" : "1"]);
  }
  await typeLines(page, ["c"]);
  const before = await output(page);
  assert.ok(before.match(/at random|random move/g)?.length >= 4);
  await toATake(page);
  await tool(page, "play-out");
  await page.waitForFunction(() => window.coins.pile !== null && window.coins.waiting, null, waitLimit);
  await tool(page, "leave-lessons");
  await expect.poll(() => output(page), waitLimit).toBe(before);
  await page.close();
});

test("progress is cleared only after the confirmation, and another pupil keeps their own", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons" });
  const shownOf = (...ids) => page.evaluate((all) => all.filter((id) => document.getElementById(id).checkVisibility()), ids);
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  assert.deepEqual(await shownOf("lesson-maxima", "lesson-pupils"), ["lesson-maxima"], "no pupil to go on as yet");
  await startLessons(page, { name: "Bo" });
  await tapAnswer(page, "next");
  const bo = await lessonOf(page);
  await tool(page, "change-pupil");
  await startLessons(page, { name: "Cy" });
  assert.equal((await lessonOf(page)).number, 1, "Cy starts afresh");
  await tool(page, "change-pupil");
  // A tap between the two pupils' buttons goes on as neither.
  await tapBetween(page, "lesson-pupils");
  await page.waitForTimeout(300);
  assert.equal(await lessonOf(page), null);
  await page.click("#lesson-pupils [data-pupil=Bo]");
  assert.deepEqual((await lessonOf(page)).number, bo.number);
  const clearing = () => page.evaluate(() => ["clear-progress", "clear-confirmed", "clear-cancelled"]
    .filter((action) => document.querySelector(`[data-action=${action}]`).checkVisibility()));
  assert.deepEqual(await clearing(), ["clear-progress"]);
  await tool(page, "clear-progress");
  assert.deepEqual(await clearing(), ["clear-confirmed", "clear-cancelled"]);
  await tool(page, "clear-cancelled");
  assert.equal((await lessonOf(page)).number, bo.number, "kept when the confirmation is refused");
  assert.deepEqual(await clearing(), ["clear-progress"]);
  await tool(page, "clear-progress");
  await tool(page, "clear-confirmed");
  assert.equal(await lessonOf(page), null);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("coins-lessons")).pupils);
  assert.deepEqual(Object.keys(kept), ["Cy"]);
  assert.deepEqual(await page.locator("#lesson-pupils button").allTextContents(), ["Go on as Cy"]);
  // Leaving the lessons leaves nothing of them on the page.
  await tool(page, "leave-lessons");
  const parts = ["lesson", "lesson-tools", "lesson-manage", "lesson-answers", "lesson-passed", "lesson-other-view"];
  await page.waitForFunction(() => document.getElementById("lesson").hidden, null, waitLimit);
  assert.deepEqual(await shownOf(...parts), []);
  await page.close();
});

test("a lesson asks for nothing beyond the site's own files, and axe-core finds no violation in it", async ({ site }) => {
  const page = await openLessonPage(site, { query: "lessons", ...phone });
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  assert.deepEqual(await axeViolations(page), [], "at the start");
  await startLessons(page);
  for (let i = 0; i < 14; ++i) {
    const lesson = await lessonOf(page);
    await tapAnswer(page, byTheRule(lesson));
    if (i === 4 || i === 13) assert.deepEqual(await axeViolations(page), [], `at step ${lesson.number}`);
  }
  const foreign = requests.filter((url) => !url.startsWith(site.url));
  assert.deepEqual(foreign, []);
  await page.close();
});

// The longest test stands last, so that a run that fails early (a mutant's) need not wait for it,
// and is tagged, so that CTest runs it as an entry of its own, started first.
test("a pupil who answers by the rule walks the whole path by taps alone at 390×844, each level within 12 of its puzzles", { tag: "@long" }, async ({ site }) => {
  // Some 300 taps, each waiting out the tap guard: about a minute on an idle machine, more
  // under load, and a mutant's run must not count that as a hang.
  test.slow();
  const page = await openLessonPage(site, { query: "lessons", ...phone });
  await startLessons(page);
  const perLevel = new Map();
  let shown = null;
  for (let steps = 0; steps < 400; ++steps) {
    const lesson = await lessonOf(page);
    if (lesson.passed.length === 9) break;
    if (lesson.number !== shown) {
      shown = lesson.number;
      if (["guided", "practice", "check"].includes(lesson.stage)) {
        perLevel.set(lesson.level, (perLevel.get(lesson.level) ?? 0) + 1);
      }
      // What the eye sees: the question, and a button or a coin for every answer offered.
      const question = await page.textContent("#lesson-question");
      assert.ok(question.length > 10, `step ${lesson.number} shows no question`);
      for (const value of lesson.answers) {
        const where = /^\d+$/.test(value) && ["take", "predict"].includes(lesson.kind)
          ? `#coins [data-take="${value}"]` : `#lesson-answers [data-answer="${value}"]`;
        assert.ok(await page.locator(where).isVisible(), `step ${lesson.number}: ${value} is not there to tap`);
      }
      // Nothing shown empty; the line of a "mistake" alone; what the pupil can do as each
      // level opens; one wrong answer struck out at a guided puzzle answered by buttons.
      const seen = await lessonSeen(page);
      const strikes = lesson.stage === "guided" && !["take", "predict"].includes(lesson.kind);
      assert.deepEqual(seen.empty, [], `step ${lesson.number} shows an empty part`);
      assert.equal(seen.line, lesson.line?.length ?? 0, `step ${lesson.number}: the moves of its line`);
      assert.equal(seen.can, lesson.stage === "example" ? lesson.passed.length : 0,
                   `step ${lesson.number}: a line for each level passed, as a level opens`);
      assert.equal(seen.canHeading, seen.can > 0, `step ${lesson.number}: "What you can do now" with nothing under it`);
      assert.deepEqual(seen.struck, seen.disabled, `step ${lesson.number}: a struck answer is drawn struck`);
      assert.equal(seen.disabled.length, strikes ? 1 : 0, `step ${lesson.number}: ${JSON.stringify(lesson)}`);
      assert.ok(!seen.disabled.includes(byTheRule(lesson)), `step ${lesson.number}: the right answer struck`);
      assert.deepEqual(seen.ringed, [], `step ${lesson.number}: an answer ringed before any hint`);
    }
    await tapAnswer(page, byTheRule(lesson));
    const after = await lessonOf(page);
    if (after.number === lesson.number) assert.equal(after.verdict, "right", `step ${lesson.number}: ${JSON.stringify(lesson)}`);
  }
  const lesson = await lessonOf(page);
  assert.deepEqual(lesson.passed, [1, 2, 3, 4, 5, 6, 7, 8, 9]);
  for (const [level, count] of perLevel) assert.ok(count <= 12, `level ${level} took ${count} puzzles`);
  assert.equal(await page.locator("#lesson-can li").count(), 9, "what the pupil can do, a line for each level");
  await page.close();
});
