// A teacher's lesson presented: steps move within the lesson, a puzzle's answer is revealed
// once, the class's hands are tallied for each answer before it, and each step keeps its
// own; what the projector shows before Reveal tells nothing of the answer, and after it
// each answer's result, with what the other side does next after a wrong take. Run in node.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as classroom from "../../web/classroom.js";
import * as link from "../../web/lessonlink.js";
import { teachShown } from "../../web/teachshown.js";
import { bestMove } from "./compiled.mjs";

const deps = { bestMove };
const { lesson } = link.decode("1.S9m2c.T7m3~bG9vaw.NbG9vaw.H8m4.F10.P9lt2.M14m3w-1-1-3.R11bca.T12", bestMove);
const letter = (endGame) => (endGame === "loses" ? "L" : "W");
const pupils = { other: "https://example.org/?pupil=1.S9m2c.T7m3.H8m4.F10", code: { version: 3, size: 37, path: "M4 4h1v1h-1z" } };
const shownOf = (state, course = pupils) => teachShown({ state, course }, { notice: "" }, letter);
const at = (step) => classroom.moveTo(classroom.begin(lesson.steps, deps), step - 1, deps);

test("steps move within the lesson, each a new step shown, and a step's answer is revealed once, a puzzle's alone", () => {
  let state = classroom.begin(lesson.steps, deps);
  assert.deepEqual([state.at, state.number, state.puzzle.kind], [0, 1, "setting"]);
  assert.equal(classroom.moveTo(state, -1, deps), state, "no step before the first");
  assert.equal(classroom.reveal(state), state, "a setting reveals nothing");
  state = classroom.moveTo(state, 99, deps);
  assert.deepEqual([state.at, state.number, state.puzzle.kind], [8, 2, "take"]);
  assert.equal(classroom.moveTo(state, 8, deps), state);
  const revealed = classroom.reveal(state);
  assert.deepEqual([classroom.isRevealed(revealed), classroom.reveal(revealed)], [true, revealed]);
  assert.equal(classroom.isRevealed(classroom.moveTo(revealed, 1, deps)), false, "revealing belongs to its step");
  const note = at(3);
  assert.equal(classroom.reveal(note), note, "a note reveals nothing");
});

test("the class's hands are tallied one by one or as a count, for an answer offered, before Reveal, each step its own", () => {
  let state = at(2);  // 7 at most 3: take 3
  state = classroom.tally(classroom.tally(classroom.tally(state, "3"), "3"), "1");
  assert.deepEqual(state.tallies[1], { 3: 2, 1: 1 });
  state = classroom.tally(state, "none", 12);
  assert.deepEqual(state.tallies[1], { 3: 2, 1: 1, none: 12 });
  for (const [value, count] of [["4", null], ["yes", null], ["3", -1], ["3", 1000], ["3", 2.5]]) {
    assert.equal(classroom.tally(state, value, count), state, `${value} ${count}`);
  }
  assert.deepEqual(classroom.tally(state, "3", 0).tallies[1], { 3: 0, 1: 1, none: 12 });
  assert.deepEqual(classroom.tally(state, "3", classroom.mostHands).tallies[1], { 3: 999, 1: 1, none: 12 });
  const elsewhere = classroom.moveTo(state, 3, deps);
  assert.deepEqual(elsewhere.tallies[3], {});
  assert.deepEqual(classroom.moveTo(elsewhere, 1, deps).tallies[1], state.tallies[1], "the tally stays with its step");
  const revealed = classroom.reveal(state);
  assert.equal(classroom.tally(revealed, "2"), revealed, "no tally after Reveal");
  const setting = at(1);
  assert.equal(classroom.tally(setting, "1"), setting, "a setting takes no tally");
});

test("before Reveal the projector tells nothing of the answer, and after it each answer's result", () => {
  for (let step = 1; step <= lesson.steps.length; ++step) {
    const before = shownOf(at(step));
    const { kind } = at(step).puzzle;
    const where = `step ${step}, ${kind}`;
    assert.deepEqual([before.verdict, before.heardVerdict, before.teach.results, before.hook.revealed], ["", "", [], false], where);
    if (before.board) assert.deepEqual([before.board.groups, before.board.strip, before.board.best], [false, false, 0], where);
    const text = JSON.stringify({ ...before, hook: null, teach: { ...before.teach, steps: null } });
    assert.doesNotMatch(text, /Right|Not this time|The answer/, where);
    assert.equal(before.teach.reveal, ["take", "handed", "first", "predict", "mistake", "reason"].includes(kind), where);
    assert.equal(before.tools.playOut, kind === "setting", where);
  }
  let state = classroom.tally(classroom.tally(at(2), "1"), "3", 5);
  const after = shownOf(classroom.reveal(state));
  assert.deepEqual(after.teach.results, [
    "Take 1 — 1 hand. Not this time. Then the computer takes 2 and leaves 4.",
    "Take 2 — 0 hands. Not this time. Then the computer takes 1 and leaves 4.",
    "Take 3 — 5 hands. Right.",
    "No move wins — 0 hands. Not this time.",
  ]);
  assert.match(after.verdict, /^The answer: Take 3\. That leaves 4/);
  assert.deepEqual([after.board.groups, after.board.strip, after.board.best, after.tools.playOut, after.answers],
                   [true, true, 3, true, []]);
  assert.ok(after.heardVerdict.startsWith(after.verdict) && after.heardVerdict.includes("Take 3 — 5 hands. Right."));
  state = at(4);  // 8 at most 4: yes
  assert.deepEqual(shownOf(classroom.reveal(state)).teach.results, ["Yes — 0 hands. Right.", "No — 0 hands. Not this time."]);
});

test("the teacher's notes show only while Show notes is on: a note step's and a step's own", () => {
  const note = at(3);
  assert.equal(shownOf(note).question, "A teacher's note. Show notes to read it.");
  assert.equal(shownOf(classroom.toggleNotes(note)).question, "look");
  assert.equal(shownOf(at(2)).teach.note, "");
  assert.equal(shownOf(classroom.toggleNotes(at(2))).teach.note, "look");
  assert.equal(shownOf(classroom.toggleNotes(classroom.toggleNotes(at(2)))).teach.note, "");
  const { teach } = shownOf(at(5));
  assert.deepEqual([teach.place, teach.first, teach.last, teach.steps.filter((s) => s.current).map((s) => s.step)],
                   ["5 / 9", false, false, [5]]);
  assert.deepEqual([shownOf(at(1)).teach.first, shownOf(at(9)).teach.last], [true, true]);
  // The pupils' link beside it, with its code to scan, or the reason there is none.
  const codes = [[pupils.code, pupils.code, "Scan to open this lesson on a phone."],
                 ["long", null, /^This lesson is too long for a code/], ["file", null, /^A page opened from a file/]];
  for (const [code, drawn, words] of codes) {
    const shown = shownOf(at(1), { ...pupils, code }).teach;
    assert.deepEqual([shown.other, shown.code], [pupils.other, drawn]);
    if (typeof words === "string") assert.equal(shown.codeWords, words);
    else assert.match(shown.codeWords, words);
  }
});

test("each step shows its question, its answers to tally and its tools, is heard once, and tells the tests where the class is", () => {
  const take = shownOf(classroom.tally(at(2), "1"));
  assert.deepEqual({ ...take, teach: null }, {
    notice: "", screen: "puzzle", standing: "Step 2 of 9", question: "7 coins, at most 3 a move: take so that you win.",
    line: [], nudge: "", verdict: "", passed: [],
    answers: [["1", "Take 1 — 1 hand"], ["2", "Take 2 — 0 hands"], ["3", "Take 3 — 0 hands"], ["none", "No move wins — 0 hands"]]
      .map(([value, name]) => ({ value, name, action: "tally", struck: false, ringed: false })),
    tools: { hint: null, playOut: false, back: false, change: false, clear: null },
    board: { position: { coinsLeft: 7, maxTake: 3, endGame: "wins" }, groups: false, strip: false, best: 0, takeable: 0,
             number: 2, tries: 0, hints: 0, verdict: null },
    heardStep: "Step 2 of 9\n7 coins, at most 3 a move: take so that you win.", heardVerdict: "",
    teach: null,
    hook: { number: 2, stage: "present", kind: "take", position: { coinsLeft: 7, maxTake: 3, endGame: "W" },
            answers: ["1", "2", "3", "none"], step: 2, steps: 9, revealed: false, tally: { 1: 1 }, role: "presenter",
            line: null, reasons: null },
  });
  const setting = shownOf(at(1));
  assert.deepEqual([setting.question, setting.answers, setting.tools.playOut, setting.board.position, setting.hook.kind], [
    "A game of 9 coins, at most 2 a move, taking the last coin wins, and the computer moves first. " +
    "Play it out, or go on to the next step.", [], true, { coinsLeft: 9, maxTake: 2, endGame: "wins" }, "setting"]);
  const note = shownOf(at(3));
  assert.deepEqual([note.board, note.hook.position, note.answers, note.teach.note], [null, null, [], ""]);
  assert.equal(shownOf(classroom.toggleNotes(at(4))).teach.note, "", "a step without a note of its own");
  const mistake = shownOf(at(7));
  assert.deepEqual(mistake.line, ["1. You took 1 from 14.", "2. The computer took 1 from 13.", "3. You took 3 from 12."]);
  assert.deepEqual(mistake.hook.line, [{ by: "user", took: 1, from: 14 }, { by: "computer", took: 1, from: 13 },
                                       { by: "user", took: 3, from: 12 }]);
  assert.ok(mistake.heardStep.endsWith("\n3. You took 3 from 12."));
  assert.deepEqual(shownOf(at(8)).hook.reasons, { a: "partial", b: "rule", c: "misconception" });
  // Revealed, the ring stands on the best move: a move's puzzle's, or the move that wins
  // from a question's pile; none where no move wins.
  const rings = [[2, 3], [4, 3], [5, 0], [6, 3], [9, 0]];
  for (const [step, best] of rings) assert.equal(shownOf(classroom.reveal(at(step))).board.best, best, `step ${step}`);
});

test("a lesson that opens with a puzzle shows it at once", () => {
  const { lesson: puzzles } = link.decode("1.T7.H8", bestMove);
  const state = classroom.begin(puzzles.steps, deps);
  assert.deepEqual([state.at, state.number, state.puzzle.expected], [0, 1, "3"]);
});
