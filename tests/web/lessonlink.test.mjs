// A teacher's lesson as its link's text: every lesson comes back from its text unchanged;
// the golden links of this version keep opening as they did; a link that cannot be read is
// refused with its step named; a long lesson fits its bounds; and each puzzle step asks what
// a search of the game tree answers. Run in node: lessonlink.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as link from "../../web/lessonlink.js";
import * as levels from "../../web/levels.js";
import { bestMove, seeded } from "./compiled.mjs";
import { winsFrom } from "./solver.mjs";

const at = (coinsLeft, maxTake = 3, endGame = "wins") => ({ coinsLeft, maxTake, endGame });
const setting = (coins, maxTake = 3, endGame = "wins", first = "user") => ({ type: "setting", coins, maxTake, endGame, first });
const puzzle = (kind, position, more = {}) => ({ type: "puzzle", kind, position, ...more });
const note = (text) => ({ type: "note", text });
const roles = (rule, misconception, partial) =>
  ({ [rule]: "rule", [misconception]: "misconception", [partial]: "partial" });

// Golden links of version 1, each with the lesson it carries: they must open so for good.
const golden = [
  ["1.S21", [setting(21)]],
  ["1.T7.H8.F10.P9t1", [puzzle("take", at(7)), puzzle("handed", at(8)), puzzle("first", at(10)),
                        puzzle("predict", at(9), { took: 1 })]],
  ["1.S15m4lc.T9.T9w.Nbm90ZQ.R11m3bca", [
    setting(15, 4, "loses", "computer"), puzzle("take", at(9, 4, "loses")), puzzle("take", at(9, 4, "wins")),
    note("note"), puzzle("reason", at(11, 3), { roles: roles("b", "c", "a") })]],
  ["1.M14-1-1-3.T5~V2h5IDU_IOKAlCBmb3VyIGlzIGVhc3kh", [
    puzzle("mistake", at(14), { takes: [1, 1, 3] }), { ...puzzle("take", at(5)), note: "Why 5? — four is easy!" }]],
];

test("the golden links of this version open as they always have, and each lesson gives its own text back", () => {
  for (const [text, steps] of golden) {
    assert.deepEqual(link.decode(text, bestMove), { lesson: { version: 1, steps } }, text);
    assert.equal(link.encode({ version: 1, steps }), text);
  }
});

test("every lesson comes back from its text unchanged: each kind of step, both rules, maxima that change, notes in any script", () => {
  const lessons = [
    [setting(12)],
    [setting(1, 1), setting(9999, 99, "loses", "computer"), setting(12, 3, "wins")],
    [note("Start here."), { ...setting(20, 4), note: "Let a volunteer play." }, note("")],
    [puzzle("take", at(4)), puzzle("take", at(4, 5)), puzzle("take", at(4, 5, "loses")), puzzle("handed", at(4, 3, "loses"))],
    [puzzle("predict", at(10, 6, "loses"), { took: 6 }), puzzle("first", at(30, 2, "loses"))],
    [puzzle("mistake", at(17, 4), { takes: [2, 2, 1, 2, 3] }), puzzle("reason", at(22, 4, "loses"), { roles: roles("c", "a", "b") })],
    [note("Ünïcödé, 中文, emoji 🪙 and \"quotes\" ~ . - _"), note("x".repeat(link.mostNoteLength))],
    [{ ...puzzle("handed", at(2)), note: "🪙".repeat(link.mostNoteLength) }],
    [puzzle("predict", at(40, 12), { took: 11 }), puzzle("mistake", at(40, 12), { takes: [1, 12, 11] })],
    Array.from({ length: link.mostSteps }, (_, i) => puzzle("take", at(i + 1))),
  ];
  for (const steps of lessons) {
    const lesson = { version: 1, steps };
    const text = link.encode(lesson);
    assert.match(text, /^[A-Za-z0-9._~-]+$/, "only what an address carries as it is");
    assert.deepEqual(link.decode(text, bestMove), { lesson }, text);
  }
});

test("each level of the path, drawn once into fixed steps, comes back from its link asking the same", () => {
  for (let level = 1; level <= levels.levelCount; ++level) {
    for (const [maxTake, seed] of [[3, 1], [2, 2], [6, 3], [4, 4]]) {
      const deps = { bestMove, random: seeded(seed), today: 0 };
      const drawn = levels.levelPuzzles(level, { maxTake }, deps);
      const lesson = { version: 1, steps: drawn.map(link.stepOf) };
      const where = `level ${level}, at most ${maxTake}`;
      assert.equal(drawn.length, 1 + 3 + (level <= 2 ? 4 : 6), where);
      const read = link.decode(link.encode(lesson), bestMove);
      assert.deepEqual(read, { lesson }, where);
      read.lesson.steps.forEach((step, i) => {
        assert.equal(link.puzzleOf(step, bestMove).expected, drawn[i].expected, `${where}, step ${i + 1}`);
        if (i > 0) assert.notDeepEqual(step.position, read.lesson.steps[i - 1].position, `${where}, step ${i + 1}`);
      });
    }
  }
});

test("a link that cannot be read is refused, naming its step and what is wrong", () => {
  const long = "x".repeat(link.mostNoteLength + 1);
  const encoded = (steps) => link.encode({ version: 1, steps }).slice(2);
  const table = [
    ["", "This lesson's link cannot be read: it names no version."],
    ["T7", "This lesson's link cannot be read: it names no version."],
    ["0.T7", "This lesson's link cannot be read: it names no version."],
    ["2.T7", "This lesson was made by a newer version of this page: open it there."],
    ["1", "This lesson has no steps."],
    ["1.", "This lesson has no steps."],
    [`1.${Array(link.mostSteps + 1).fill("T7").join(".")}`, `This lesson has more than ${link.mostSteps} steps.`],
    ["1.T7.T0", "Step 2: a pile of 0 coins is not allowed."],
    ["1.T10000", "Step 1: a pile of 10000 coins is not allowed."],
    ["1.T7.T8.T9.T4m0", "Step 4: a maximum of 0 is not allowed."],
    ["1.S12m100", "Step 1: a maximum of 100 is not allowed."],
    ["1.T7.Q7", 'Step 2: a step of the kind "Q" is unknown.'],
    ["1.T7..T8", "Step 2: this step cannot be read."],
    ["1.T", "Step 1: this step cannot be read."],
    ["1.T7x", "Step 1: this step cannot be read."],
    ["1.Tm3", "Step 1: this step cannot be read."],
    ["1.T-7", "Step 1: this step cannot be read."],
    ["1.S12u", "Step 1: this step cannot be read."],
    ["1.P9", "Step 1: this step cannot be read."],
    ["1.P9t0", "Step 1: a move of 0 before a prediction is not allowed at most 3."],
    ["1.P9t4", "Step 1: a move of 4 before a prediction is not allowed at most 3."],
    ["1.P8t1", "Step 1: a prediction needs a pile from which the computer has a best move."],
    ["1.M14-2-1", "Step 1: this step cannot be read."],
    ["1.M14-2-1-4", "Step 1: a line of moves takes from 1 to its maximum each time and leaves coins."],
    ["1.M5-2-2-1", "Step 1: a line of moves takes from 1 to its maximum each time and leaves coins."],
    ["1.M14-3-1-3", "Step 1: this line of moves has not exactly one move that throws the game away."],
    ["1.M14-1-1-1-1", "Step 1: this line of moves has not exactly one move that throws the game away."],
    ["1.Rabb", "Step 1: this step cannot be read."],
    ["1.R7abcd", "Step 1: this step cannot be read."],
    ["1.R7abc", "Step 1: a reason needs a pile whose best move leaves more than the first pile where no move wins."],
    ["1.R8abc", "Step 1: a reason needs a pile whose best move leaves more than the first pile where no move wins."],
    ["1.N!!", "Step 1: this note cannot be read."],
    ["1.NA", "Step 1: this note cannot be read."],
    ["1.N_w", "Step 1: this note cannot be read."],
    [`1.${encoded([note(long)])}`, `Step 1: a note of ${long.length} characters is longer than ${link.mostNoteLength}.`],
    [`1.T7.${encoded([{ ...puzzle("take", at(7)), note: long }])}`,
     `Step 2: a note of ${long.length} characters is longer than ${link.mostNoteLength}.`],
    ["1.T7~!", "Step 1: its note cannot be read."],
    ["1.Nbm9/ZQ", "Step 1: this note cannot be read."],
    ["1x.T7", "This lesson's link cannot be read: it names no version."],
    ["10.T7", "This lesson was made by a newer version of this page: open it there."],
    ["1..T7", "Step 1: this step cannot be read."],
    ["1.T7\nx", "Step 1: this step cannot be read."],
    ["1.H8x", "Step 1: this step cannot be read."],
    ["1.F10x", "Step 1: this step cannot be read."],
    ["1.P9xt1", "Step 1: this step cannot be read."],
    ["1.P9t1x", "Step 1: this step cannot be read."],
    ["1.P8t3", "Step 1: a prediction needs a pile from which the computer has a best move."],
    ["1.M14x-1-1-3", "Step 1: this step cannot be read."],
    ["1.M14-1-1-3x", "Step 1: this step cannot be read."],
    ["1.M14-0-1-3", "Step 1: a line of moves takes from 1 to its maximum each time and leaves coins."],
    ["1.R11aab", "Step 1: this step cannot be read."],
    ["1.R11xabc", "Step 1: this step cannot be read."],
    ["1.R11abcx", "Step 1: this step cannot be read."],
    ["1.T7~bm90ZQ~bm90ZQ", "Step 1: this step cannot be read."],
  ];
  for (const [text, refused] of table) assert.deepEqual(link.decode(text, bestMove), { refused }, text);
});

test("a lesson of 20 steps with three notes fits in 2,000 characters, and its pupils' link carries no notes in a code's room", (t) => {
  const kinds = ["take", "handed", "first", "predict"];
  const steps = Array.from({ length: 20 }, (_, i) => {
    const position = at(20 + i, 3 + (i % 4), i % 3 ? "wins" : "loses");
    const kind = kinds[i % kinds.length];
    return kind === "predict" && bestMove(position.coinsLeft, position.maxTake, position.endGame) === 0
      ? puzzle("take", position) : puzzle(kind, position, kind === "predict" ? { took: 2 } : {});
  });
  const noted = [...steps];
  const words = "Ask the class first, then reveal. ".repeat(9).slice(0, link.mostNoteLength);
  noted.splice(0, 0, note(words));
  noted[5] = { ...noted[5], note: words };
  noted.splice(10, 0, note(words));
  const presenter = link.encode({ version: 1, steps: noted });
  assert.ok(presenter.length <= 2000, `${presenter.length} characters`);
  t.diagnostic(`20 steps with three notes: ${presenter.length} characters; for the pupils: ${link.encode(link.forPupils({ version: 1, steps: noted })).length}`);
  const pupils = link.forPupils({ version: 1, steps: noted });
  assert.deepEqual(pupils.steps, steps);
  // About 200 bytes fit a code of version 10 at level M, with the page's own address.
  const text = link.encode(pupils);
  assert.ok(text.length <= 170, `${text.length} characters: ${text}`);
  assert.deepEqual(link.decode(text, bestMove).lesson, pupils);
});


test("each puzzle step asks what a search of the game tree answers, and a line names its one mistake", () => {
  for (const endGame of ["wins", "loses"]) {
    for (const maxTake of [1, 2, 3, 5, 9]) {
      for (let coins = 1; coins <= 40; ++coins) {
        const position = at(coins, maxTake, endGame);
        const wins = winsFrom(coins, maxTake, endGame);
        const where = `${coins} at most ${maxTake}, ${endGame}`;
        assert.equal(link.puzzleOf(puzzle("handed", position), bestMove).expected, wins ? "yes" : "no", where);
        assert.equal(link.puzzleOf(puzzle("first", position), bestMove).expected, wins ? "first" : "second", where);
        const take = link.puzzleOf(puzzle("take", position), bestMove).expected;
        if (!wins) assert.equal(take, "none", where);
        else assert.ok(Number(take) === coins ? endGame === "wins" : !winsFrom(coins - Number(take), maxTake, endGame), where);
        const predict = link.puzzleOf(puzzle("predict", position, { took: 1 }), bestMove);
        assert.equal(predict === null, !wins || (endGame === "loses" && coins === 1), where);
      }
    }
  }
  const lines = [
    [at(14), [1, 1, 3], "1"], [at(14), [2, 1, 1], "3"], [at(12), [1, 3, 1, 2], "4"],
    [at(10, 2, "loses"), [2, 1, 1, 1, 1], "4"],
  ];
  for (const [position, takes, expected] of lines) {
    const asked = link.puzzleOf(puzzle("mistake", position, { takes }), bestMove);
    assert.equal(asked.expected, expected, `${takes}`);
    assert.deepEqual(asked.line.map((move) => move.by), takes.map((_, i) => (i % 2 ? "computer" : "user")));
    asked.line.forEach((move, i) => {
      const left = move.from - move.took;
      const threw = winsFrom(move.from, position.maxTake, position.endGame) && winsFrom(left, position.maxTake, position.endGame);
      assert.equal(threw, String(i + 1) === expected, `${takes}: move ${i + 1}`);
    });
  }
  assert.deepEqual(link.puzzleOf(puzzle("reason", at(11), { roles: roles("b", "c", "a") }), bestMove).expected, "b");
  assert.equal(link.puzzleOf(puzzle("predict", at(9), { took: 2 }), bestMove).took, 2, "the move before a prediction");
});
