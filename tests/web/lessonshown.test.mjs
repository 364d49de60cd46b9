// What the lessons show and what the tests' view says of them, from models: nothing where
// the lessons are closed; the start with its maxima and pupils; a step's buttons (numbers
// left to the coins, "No move wins", Next where it waits, one struck out, one ringed), the
// board's ring and taps, the tests' view in the game's letters, the notices, and the setting
// a puzzle is played out at. Run in node: lessonshown.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as classroom from "../../web/classroom.js";
import * as course from "../../web/course.js";
import * as link from "../../web/lessonlink.js";
import { lessonShown, playOutSetting } from "../../web/lessonshown.js";
import * as path from "../../web/path.js";
import { bestMove, seeded } from "./compiled.mjs";

const letter = (endGame) => (endGame === "loses" ? "L" : "W");
const lessonsOf = (fields) => ({ lessons: { open: true, book: { pupils: {}, current: null }, writable: true, unread: null,
                                            unwritten: false, settingIgnored: false, pupil: "", maxTake: 3,
                                            state: null, shownAt: 0, clearAsked: false, playOut: false, ...fields } });
const deps = { bestMove, random: seeded(9), today: 0 };
const puzzleOf = (puzzle, more = {}) => ({ ...path.begin({}, deps), stage: "practice", puzzle, ...more });

test("nothing shows where the lessons are closed, and the start offers the maxima and the pupils kept", () => {
  assert.equal(lessonShown({ lessons: null }), null);
  assert.equal(lessonShown(lessonsOf({ open: false })), null);
  const start = lessonShown(lessonsOf({ pupil: null, maxTake: 4, book: { pupils: { Bo: {}, "": {}, Ada: {} }, current: null } }));
  assert.equal(start.screen, "start");
  assert.deepEqual(start.maxima.filter(({ pressed }) => pressed).map(({ maxTake }) => maxTake), [4]);
  assert.deepEqual(start.maxima.map(({ maxTake }) => maxTake), [2, 3, 4, 5, 6]);
  assert.deepEqual(start.pupils.map(({ words }) => words), ["Go on without a name", "Go on as Ada", "Go on as Bo"]);
  assert.equal(start.hook, null);
});

test("a take's numbers are left to the coins and the field; No move wins, Next, a struck and a ringed answer are buttons", () => {
  const take = { kind: "take", level: 3, position: { coinsLeft: 7, maxTake: 3, endGame: "wins" },
                 answers: ["1", "2", "3", "none"], expected: "3" };
  const asked = lessonShown(lessonsOf({ state: puzzleOf(take) }));
  assert.deepEqual(asked.answers.map(({ value }) => value), ["none"]);
  assert.deepEqual([asked.board.takeable, asked.board.best, asked.board.groups, asked.board.strip], [3, 0, true, true]);
  assert.deepEqual(asked.hook.answers, ["1", "2", "3", "none"]);
  assert.equal(asked.verdict, "", "no verdict before an answer");
  const losing = { ...take, position: { ...take.position, coinsLeft: 8 }, expected: "none" };
  const noRing = lessonShown(lessonsOf({ state: puzzleOf(losing, { hints: 4, tries: 1, verdict: "wrong", answered: "1" }) }));
  assert.deepEqual([noRing.board.best, noRing.answers.map(({ value, ringed }) => [value, ringed])], [0, [["none", true]]],
                   "where no move wins, No move wins is ringed and no coin");
  assert.deepEqual(asked.hook.position, { coinsLeft: 7, maxTake: 3, endGame: "wins" });
  assert.deepEqual(lessonShown(lessonsOf({ state: puzzleOf(take) }), letter).hook.position.endGame, "W");
  const ringed = lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 4, tries: 1, verdict: "wrong", answered: "1" }) }));
  assert.deepEqual([ringed.board.best, ringed.answers[0].ringed, ringed.board.takeable], [3, false, 3]);
  const right = lessonShown(lessonsOf({ state: puzzleOf(take, { tries: 1, verdict: "right", answered: "3" }) }));
  assert.deepEqual([right.answers, right.board.takeable, right.hook.answers],
                   [[{ value: "next", name: "Next", struck: false, ringed: false }], 0, ["next"]]);
  assert.match(right.verdict, /^Right\./);
  const handed = { kind: "handed", level: 9, stage: "guided", position: { coinsLeft: 8, maxTake: 3, endGame: "loses" },
                   answers: ["yes", "no"], expected: "yes", best: 3, struck: "no" };
  const guided = lessonShown(lessonsOf({ state: puzzleOf(handed, { stage: "guided", hints: 4, tries: 1 }) }));
  assert.deepEqual(guided.answers.map(({ value, struck, ringed }) => [value, struck, ringed]), [["yes", false, true], ["no", true, false]]);
  assert.deepEqual(guided.hook.answers, ["yes"]);
  assert.equal(guided.board.best, 3, "the winning move ringed on the coins");
});

test("the tests' view has every field, a mistake's line and a reason's roles", () => {
  const line = [{ by: "user", took: 1, from: 13 }, { by: "computer", took: 3, from: 12 }, { by: "user", took: 2, from: 9 }];
  const mistake = { kind: "mistake", level: 5, position: { coinsLeft: 13, maxTake: 3, endGame: "wins" },
                    line, answers: ["1", "2", "3"], expected: "1" };
  const shown = lessonShown(lessonsOf({ state: puzzleOf(mistake, { passed: [1, 2, 3, 4], fade: 1, number: 40 }) }), letter);
  assert.deepEqual(Object.keys(shown.hook).sort(), ["answers", "fade", "hints", "kind", "level", "line", "number", "passed",
                                                    "position", "reasons", "stage", "tries", "verdict"]);
  assert.deepEqual([shown.hook.line, shown.hook.reasons, shown.hook.number, shown.hook.fade, shown.hook.passed],
                   [line, null, 40, 1, [1, 2, 3, 4]]);
  assert.deepEqual(shown.line, ["1. You took 1 from 13.", "2. The computer took 3 from 12.", "3. You took 2 from 9."]);
  assert.equal(shown.board.best, 0);
  assert.deepEqual(shown.answers.map(({ name }) => name), ["Move 1", "Move 2", "Move 3"]);
  assert.equal(shown.passed.length, 0, "what the pupil can do shows as a level opens, not at every puzzle");
  const opening = lessonShown(lessonsOf({ state: { ...puzzleOf(mistake, { passed: [1, 2, 3, 4] }), stage: "example" } }));
  assert.deepEqual(opening.passed.slice(0, 1), ["You can take the last coins when one move reaches them (at most 3 may be taken)."]);
  assert.equal(opening.passed.length, 4);
  const reasons = { a: "partial", b: "rule", c: "misconception" };
  const reason = { kind: "reason", level: 9, position: { coinsLeft: 11, maxTake: 3, endGame: "wins" }, best: 3,
                   answers: ["a", "b", "c"], reasons, expected: "b" };
  assert.deepEqual(lessonShown(lessonsOf({ state: puzzleOf(reason) })).hook.reasons, reasons);
});

test("the notices join, a game played out shows Back alone, and a puzzle is played out from its position", () => {
  const notices = lessonShown(lessonsOf({ pupil: null, unread: "broken", unwritten: true, settingIgnored: true })).notice;
  assert.equal(notices.split(". ").length >= 3, true);
  assert.match(notices, /could not be read.*could not be kept.*setting in the address aside/);
  const out = lessonShown(lessonsOf({ playOut: true }));
  assert.deepEqual([out.screen, out.tools.back, out.tools.hint, out.hook], ["playOut", true, null, null]);
  const position = { coinsLeft: 9, maxTake: 4, endGame: "loses" };
  const table = [
    [{ kind: "take", position }, null, "user"],
    [{ kind: "predict", position }, null, "computer"],
    [{ kind: "first", position }, "second", "computer"],
    [{ kind: "first", position }, "first", "user"],
    [{ kind: "first", position }, null, "user"],
    [{ kind: "setting", position, first: "computer" }, null, "computer"],
    [{ kind: "setting", position, first: "user" }, null, "user"],
  ];
  for (const [puzzle, answered, firstPlayer] of table) {
    assert.deepEqual(playOutSetting(puzzle, answered), { numCoins: 9, maxTake: 4, endGame: "loses", firstPlayer },
                     `${puzzle.kind} ${answered}`);
  }
});

test("the tools, the words heard and the notes on a verdict follow the step", () => {
  const take = { kind: "take", level: 3, position: { coinsLeft: 7, maxTake: 3, endGame: "wins" },
                 answers: ["1", "2", "3", "none"], expected: "3" };
  const asked = lessonShown(lessonsOf({ state: puzzleOf(take) }));
  assert.deepEqual(asked.tools, { hint: "Hint: a question", playOut: true, back: false, change: true, clear: "ask" });
  assert.deepEqual([asked.nudge, asked.line, asked.screen], ["", [], "puzzle"]);
  assert.equal(asked.heardStep, `${asked.standing}\n${asked.question}`);
  assert.equal(lessonShown(lessonsOf({ state: puzzleOf(take), clearAsked: true })).tools.clear, "confirm");
  const hinted = lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 1, fade: path.bare }) }));
  assert.deepEqual([hinted.tools.hint, hinted.nudge], ["Hint: draw the groups", "How many would be left after each move you could make from 7?"]);
  // Where the groups and the strip are drawn already, the next hint is the ring, after a wrong try.
  assert.equal(lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 1 }) })).tools.hint, null);
  assert.equal(lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 1, tries: 1, verdict: "wrong", answered: "1" }) })).tools.hint,
               "Hint: ring the best move");
  const ringedRight = lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 4, tries: 2, verdict: "right", answered: "3" }) }));
  assert.match(ringedRight.verdict, /earns no credit; one like it comes soon\.$/);
  assert.equal(ringedRight.tools.hint, null);
  const helpedRight = lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 3, tries: 1, verdict: "right", answered: "3" }) }));
  assert.equal(helpedRight.verdict, "Right. That leaves 4, one whole group of 4: whatever they take, you take the rest of the group.");
  const wrongInPractice = lessonShown(lessonsOf({ state: puzzleOf(take, { tries: 1, verdict: "wrong", answered: "1", reply: { took: 2, left: 4 } }) }));
  assert.equal(wrongInPractice.verdict, "Not this time. That leaves 6, a pile from which the other side wins. " +
               "Then the computer takes 2 and leaves you 4.");
  const ringedWrong = lessonShown(lessonsOf({ state: puzzleOf(take, { hints: 4, tries: 2, verdict: "wrong", answered: "2" }) }));
  assert.doesNotMatch(ringedWrong.verdict, /credit/);
  assert.match(ringedWrong.verdict, /^Not this time either\. That leaves 5/);
  const failed = lessonShown(lessonsOf({ state: puzzleOf(take, { stage: "check", tries: 1, verdict: "wrong", answered: "1" }) }));
  assert.match(failed.verdict, /The check goes on once practice is bare again\.$/);
  assert.equal(failed.tools.hint, null);
  const rightInCheck = lessonShown(lessonsOf({ state: puzzleOf(take, { stage: "check", tries: 1, verdict: "right", answered: "3" }) }));
  assert.doesNotMatch(rightInCheck.verdict, /check goes on/);
  const start = lessonShown(lessonsOf({ pupil: null }));
  assert.deepEqual([start.standing, start.tools], ["Lessons", { hint: null, playOut: false, back: false, clear: null, change: false }]);
  assert.equal(lessonShown(lessonsOf({ playOut: true })).tools.playOut, false);
  assert.equal(lessonShown(lessonsOf({ playOut: true })).tools.change, false);
  assert.equal(lessonShown(lessonsOf({ pupil: null })).notice, "");
});

test("a recall names the level it recalls, a prediction rings its move, and with every level passed the path says so", () => {
  const predict = { kind: "predict", level: 4, position: { coinsLeft: 10, maxTake: 3, endGame: "wins" }, took: 1,
                    answers: ["1", "2", "3"], expected: "2" };
  const recall = lessonShown(lessonsOf({ state: puzzleOf(predict, { stage: "recall", level: 6, hints: 0 }) }));
  assert.deepEqual([recall.hook.level, recall.hook.stage, recall.answers], [4, "recall", []]);
  assert.equal(recall.board.takeable, 3);
  assert.match(recall.standing, /^Level 4: Leave the next one\. Review\.$/);
  const ringed = lessonShown(lessonsOf({ state: puzzleOf(predict, { hints: 4, tries: 1, verdict: "wrong", answered: "1" }) }));
  assert.equal(ringed.board.best, 2);
  const done = lessonShown(lessonsOf({ state: puzzleOf(predict, { stage: "recall", level: path.allPassed,
                                                                  passed: [1, 2, 3, 4, 5, 6, 7, 8, 9] }) }));
  assert.match(done.standing, /^You have passed all nine levels\. .* Level 4: Leave the next one\. Review\.$/);
  assert.equal(done.passed.length, 9);
  const mistake = { kind: "mistake", level: 5, position: { coinsLeft: 13, maxTake: 3, endGame: "wins" },
                    line: [{ by: "user", took: 1, from: 13 }], answers: ["1"], expected: "1" };
  const lined = lessonShown(lessonsOf({ state: puzzleOf(mistake) }));
  assert.equal(lined.heardStep, `${lined.standing}\n${lined.question}\n1. You took 1 from 13.`);
});

test("a teacher's lesson taken by a pupil: each step where it stands, a game to play, the summary, and a link refused", () => {
  const { steps } = link.forPupils(link.decode("1.S9m2c.T7m3.H8", bestMove).lesson);
  const taken = (state) => lessonShown(lessonsOf({ pupil: null, state, course: { text: "1.S9m2c.T7m3.H8", role: "pupil",
    refused: null, steps, other: "https://x/?lesson=1.S9m2c.T7m3.H8" } }), letter);
  let state = course.begin(steps, deps);
  const setting = taken(state);
  assert.deepEqual([setting.screen, setting.standing, setting.answers.map(({ value }) => value), setting.tools,
                    setting.board.position, setting.other], [
    "puzzle", "Step 1 of 3", ["next"], { hint: null, playOut: true, back: false, change: false, clear: null },
    { coinsLeft: 9, maxTake: 2, endGame: "wins" }, { href: "https://x/?lesson=1.S9m2c.T7m3.H8", words: "Present this lesson to a class" }]);
  assert.match(setting.question, /^A game of 9 coins, .* and the computer moves first\. Play it out, or go on with Next\.$/);
  assert.deepEqual({ ...setting.hook, position: null }, {
    number: 1, level: null, stage: "setting", kind: "setting", position: null, answers: ["next"], verdict: null, tries: 0,
    hints: 0, fade: null, passed: [], line: null, reasons: null, step: 1, steps: 3, role: "pupil" });
  state = course.answer(state, "next", deps);
  const take = taken(course.hint(course.answer(state, "1", deps)));
  assert.deepEqual([take.standing, take.hook.step, take.hook.tries, take.tools.hint], ["Step 2 of 3", 2, 1, "Hint: draw the groups"]);
  assert.match(take.verdict, /^Not this time\. .*Then the computer takes 2 and leaves you 4\.$/);
  const right = taken(course.answer(state, "3", deps));
  assert.deepEqual([right.question, right.verdict], ["7 coins, at most 3 a move: take so that you win.",
    "Right. That leaves 4, one whole group of 4: whatever they take, you take the rest of the group."]);
  const hinted = (from, value) => [1, 2, 3, 4].reduce((each) => course.hint(each), course.answer(from, value, deps));
  const ringed = hinted(state, "1");
  assert.equal(taken(ringed).board.best, 3, "the ring on the best move");
  assert.equal(taken(course.answer(ringed, "3", deps)).verdict,
               "Right. That leaves 4, one whole group of 4: whatever they take, you take the rest of the group.",
               "no word of credit in a teacher's lesson");
  state = course.answer(course.answer(state, "3", deps), "next", deps);
  assert.equal(taken(hinted(state, "yes")).board.best, 0, "no ring where no move wins");
  state = course.answer(course.answer(state, "no", deps), "next", deps);
  const end = taken(state);
  assert.deepEqual({ ...end, other: null }, {
    notice: "", screen: "puzzle", standing: "The end of the lesson", question: "2 of 2 puzzles right at the first try.",
    line: ["Step 2: right at the first try.", "Step 3: right at the first try."], nudge: "", verdict: "", answers: [],
    passed: [], tools: { hint: null, playOut: false, back: false, change: false, clear: null }, board: null,
    heardStep: "The end of the lesson\n2 of 2 puzzles right at the first try.\nStep 2: right at the first try.\nStep 3: right at the first try.",
    heardVerdict: "", other: null,
    hook: { number: 4, stage: "summary", step: 4, steps: 3, role: "pupil", answers: [],
            summary: [{ step: 2, right: true }, { step: 3, right: true }] },
  });
  const refused = lessonShown(lessonsOf({ pupil: null, course: { text: "1.T0", role: "pupil", refused: "Step 1: a pile of 0 coins is not allowed.", steps: [] } }));
  assert.deepEqual(refused, { notice: "This lesson's link cannot be opened. Step 1: a pile of 0 coins is not allowed.", screen: "refused",
                              standing: "A teacher's lesson", tools: { hint: null, playOut: false, back: false, clear: null, change: false },
                              hook: null });
  const presented = lessonShown(lessonsOf({ pupil: null, state: classroom.begin(steps, deps), course: { role: "presenter",
    refused: null, steps, other: "", code: "file" } }), letter);
  assert.deepEqual([presented.hook.role, presented.teach.place], ["presenter", "1 / 3"]);
});
