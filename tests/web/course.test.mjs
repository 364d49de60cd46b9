// A teacher's lesson taken by pupils at their own pace: each puzzle expects what a search of
// the game tree finds; a wrong try is tried again and told what the other side does next;
// hints climb one rung at a time; the summary names the steps right at the first try; and
// a stored state resumes where it stood, or, not this lesson's, begins it afresh. Run in
// node: course.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as course from "../../web/course.js";
import * as link from "../../web/lessonlink.js";
import { bestMove } from "./compiled.mjs";
import { winsFrom } from "./solver.mjs";

const deps = { bestMove };
// A lesson of every kind of step, as its pupils' link carries it (the notes left out).
const { lesson } = link.decode("1.S21.T7.NbG9vaw.H8m4.F10.P9lt2.M14m3w-1-1-3.R11bca~dGVhY2hlcg.T12", bestMove);
const steps = link.forPupils(lesson).steps;


test("a pupil who answers by the rule goes through every step, each expecting what a search finds, to a summary all right", () => {
  let state = course.begin(steps, deps);
  const seen = [];
  while (state.stage !== "summary") {
    const { puzzle } = state;
    seen.push([state.stage, puzzle.kind]);
    if (state.stage === "practice") {
      const { coinsLeft, maxTake, endGame } = puzzle.position;
      const wins = winsFrom(coinsLeft, maxTake, endGame);
      const expected = { handed: wins ? "yes" : "no", first: wins ? "first" : "second" }[puzzle.kind];
      if (expected) assert.equal(puzzle.expected, expected);
      if (puzzle.kind === "take") assert.equal(puzzle.expected === "none", !wins);
      state = course.answer(state, puzzle.expected, deps);
      assert.deepEqual([state.verdict, course.offered(state), course.hintOffered(state)], ["right", ["next"], false]);
    } else {
      assert.deepEqual([puzzle.position, puzzle.first, course.offered(state)],
                       [{ coinsLeft: 21, maxTake: 3, endGame: "wins" }, "user", ["next"]]);
    }
    state = course.answer(state, "next", deps);
  }
  assert.deepEqual(seen, [["setting", "setting"], ["practice", "take"], ["practice", "handed"], ["practice", "first"],
                          ["practice", "predict"], ["practice", "mistake"], ["practice", "reason"], ["practice", "take"]]);
  assert.deepEqual(course.offered(state), []);
  assert.equal(course.answer(state, "next", deps), state);
  assert.deepEqual(course.summary(state), [2, 3, 4, 5, 6, 7, 8].map((step) => ({ step, right: true })));
});

test("a wrong try is told what the other side does next and tried again, and the summary counts the first answer only", () => {
  let state = course.answer(course.begin(steps, deps), "next", deps);  // 7 at most 3: take 3
  assert.equal(course.answer(state, "4", deps), state, "a move out of reach changes nothing");
  state = course.answer(state, "1", deps);
  assert.deepEqual([state.verdict, state.reply, course.waiting(state), state.at], ["wrong", { took: 2, left: 4 }, false, 1]);
  state = course.answer(state, "none", deps);
  assert.deepEqual([state.verdict, state.reply, state.tries], ["wrong", null, 2]);
  state = course.answer(state, "3", deps);
  assert.deepEqual([state.verdict, state.tries], ["right", 3]);
  state = course.answer(state, "next", deps);  // 8 at most 4: handed, yes
  state = course.answer(course.answer(state, "yes", deps), "next", deps);
  assert.deepEqual(course.summary(state).slice(0, 2), [{ step: 2, right: false }, { step: 3, right: true }]);
  assert.deepEqual(course.summary(state).slice(2).map(({ right }) => right), [null, null, null, null, null]);
});

test("hints climb one rung at a time, drawing one thing more each, and ring the best move only after a wrong try", () => {
  let state = course.answer(course.begin(steps, deps), "next", deps);
  const drawn = [course.help(state)];
  for (let i = 0; i < 3; ++i) {
    state = course.hint(state);
    drawn.push(course.help(state));
  }
  assert.deepEqual([state.hints, course.hintOffered(state), course.hint(state)], [3, false, state]);
  state = course.hint(course.answer(state, "1", deps));
  drawn.push(course.help(state));
  assert.deepEqual(drawn.map(({ nudge, groups, strip, ring }) => [nudge, groups, strip, ring]), [
    [false, false, false, false], [true, false, false, false], [true, true, false, false],
    [true, true, true, false], [true, true, true, true]]);
  assert.equal(course.hintOffered(state), false);
  assert.equal(course.hintOffered(course.begin(steps, deps)), false, "no hints at a setting");
});

test("a stored state resumes at its step with its help, and one of another lesson or out of shape begins afresh", () => {
  let state = course.answer(course.begin(steps, deps), "next", deps);
  state = course.hint(course.answer(state, "2", deps));
  const stored = JSON.parse(JSON.stringify(state));
  assert.deepEqual(course.resume(stored, steps, deps), state);
  const afresh = course.begin(steps, deps);
  const table = [
    ["nothing", null],
    ["another lesson's", { ...stored, steps: steps.slice(1) }],
    ["a step past the end", { ...stored, at: steps.length + 1 }],
    ["a summary before the end", { ...stored, stage: "summary" }],
    ["five hints", { ...stored, hints: 5 }],
    ["a verdict unknown", { ...stored, verdict: "maybe" }],
    ["firsts of another length", { ...stored, firsts: [] }],
    ["a first answer neither right nor wrong", { ...stored, firsts: stored.firsts.map(() => "yes") }],
    ["no hints fewer than none", { ...stored, hints: -1 }],
    ["a part of a try", { ...stored, tries: 1.5 }],
    ["no step shown yet", { ...stored, number: 0 }],
    ["a step before the first", { ...stored, at: -1 }],
    ["one first answer neither right nor wrong", { ...stored, firsts: stored.firsts.map((first, i) => (i === 3 ? 1 : first)) }],
    ["a puzzle tampered with, drawn again from its step", { ...stored, puzzle: { ...stored.puzzle, expected: "1" } }],
  ];
  for (const [what, kept] of table.slice(0, -1)) assert.deepEqual(course.resume(kept, steps, deps), afresh, what);
  assert.equal(course.resume(table.at(-1)[1], steps, deps).puzzle.expected, "3");
  // At a setting, and at the end: each resumed as it stood.
  const setting = JSON.parse(JSON.stringify(course.begin(steps, deps)));
  assert.deepEqual(course.resume(setting, steps, deps), course.begin(steps, deps));
  let end = course.begin(steps, deps);
  while (end.stage !== "summary") end = course.answer(end, course.waiting(end) ? "next" : end.puzzle.expected, deps);
  assert.deepEqual(course.resume(JSON.parse(JSON.stringify(end)), steps, deps), end);
  const bounds = { hints: 4, tries: 1e6, number: 1e9 };
  for (const [field, most] of Object.entries(bounds)) {
    assert.equal(course.resume({ ...stored, [field]: most }, steps, deps)[field], most, `${field} ${most}`);
    assert.deepEqual(course.resume({ ...stored, [field]: most + 1 }, steps, deps), afresh, `${field} ${most + 1}`);
  }
});

test("the course returns new states and leaves the one it is given as it was", () => {
  const freeze = (value) => {
    if (value && typeof value === "object") Object.values(Object.freeze(value)).forEach(freeze);
    return value;
  };
  let state = freeze(course.begin(steps, deps));
  while (state.stage !== "summary") {
    const copy = JSON.stringify(state);
    const next = course.waiting(state) ? course.answer(state, "next", deps)
      : course.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected) ?? state.puzzle.expected, deps);
    assert.equal(JSON.stringify(state), copy);
    state = freeze(next.verdict === "wrong" ? course.answer(next, next.puzzle.expected, deps) : next);
  }
});
