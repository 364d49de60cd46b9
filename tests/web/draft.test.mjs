// A teacher's lesson as it is built: a step of each kind from a position, or the reason a
// position cannot make it; steps moved and removed within the draft; the two links it gives,
// each opening the lesson it was built as; and a kept draft read back, or dropped when it
// does not read. Run in node: draft.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as draft from "../../web/draft.js";
import { draftShown } from "../../web/draftshown.js";
import * as link from "../../web/lessonlink.js";
import { bestMove, seeded } from "./compiled.mjs";

const deps = { bestMove, random: seeded(3) };
const at = (coinsLeft, maxTake = 3, endGame = "wins") => ({ coinsLeft, maxTake, endGame });

test("a step of each kind is made from a position, or refused with the reason the position cannot make it", () => {
  const table = [
    ["take", at(12), null], ["handed", at(12), null], ["first", at(12), null], ["setting", at(12), null],
    ["predict", at(12), "a prediction needs a pile from which the computer has a best move."],
    ["predict", at(13), null],
    ["mistake", at(2), "a line with one mistake needs a larger pile."], ["mistake", at(21), null],
    ["reason", at(7), "a reason needs a pile whose best move leaves more than the first pile where no move wins."],
    ["reason", at(21, 3, "loses"), "a reason needs a pile whose best move leaves more than the first pile where no move wins."],
    ["reason", at(22, 3, "loses"), null],
    ["take", at(0), "a pile of 0 coins is not allowed."], ["take", at(10000), "a pile of 10000 coins is not allowed."],
    ["handed", at(12, 0), "a maximum of 0 is not allowed."], ["handed", at(12, 100), "a maximum of 100 is not allowed."],
    ["take", at(1.5), "a pile of 1.5 coins is not allowed."],
    ["take", at(1, 99), null], ["take", at(9999, 1), null],
  ];
  for (const [kind, position, refused] of table) {
    const made = draft.stepAt(kind, position, { first: "computer" }, deps);
    const where = `${kind} at ${JSON.stringify(position)}`;
    if (refused) {
      assert.deepEqual(made, { refused }, where);
      continue;
    }
    const { step } = made;
    if (kind === "setting") {
      assert.deepEqual(step, { type: "setting", coins: 12, maxTake: 3, endGame: "wins", first: "computer" });
    } else {
      assert.deepEqual([step.type, step.kind, step.position], ["puzzle", kind, position], where);
      assert.ok(link.puzzleOf(step, bestMove), where);
      if (kind === "reason") assert.deepEqual(Object.values(step.roles).sort(), ["misconception", "partial", "rule"]);
    }
  }
});

test("steps are added, moved one place within the draft and removed, and the draft's links open what it holds", () => {
  let built = draft.empty;
  assert.equal(draft.links(built, "https://example.org/"), null);
  for (const kind of ["take", "handed", "first"]) built = draft.add(built, draft.stepAt(kind, at(9), {}, deps).step);
  built = draft.addNote(built, "x".repeat(300));
  assert.equal(built.steps[3].text.length, link.mostNoteLength, "a note cut to its length");
  const kinds = (d) => d.steps.map((step) => step.kind ?? step.type);
  assert.deepEqual(kinds(draft.move(built, 3, -1)), ["take", "handed", "note", "first"]);
  assert.deepEqual(kinds(draft.move(built, 0, 1)), ["handed", "take", "first", "note"]);
  assert.deepEqual(kinds(draft.move(built, 1, -1)), ["handed", "take", "first", "note"], "up to the first place");
  for (const [i, by] of [[0, -1], [3, 1], [-1, 1]]) assert.equal(draft.move(built, i, by), built, `${i} by ${by}`);
  assert.deepEqual(kinds(draft.remove(built, 1)), ["take", "first", "note"]);
  const { presenter, pupils } = draft.links(built, "https://example.org/coins/");
  const read = (address, name) => link.decode(new URL(address).searchParams.get(name), bestMove).lesson;
  assert.deepEqual(read(presenter, "lesson").steps, built.steps);
  assert.deepEqual(read(pupils, "pupil").steps, built.steps.slice(0, 3));
  assert.ok(presenter.startsWith("https://example.org/coins/?lesson=1."));
});

test("a setting added with no one named to move first has the pupil first", () => {
  assert.equal(draft.stepAt("setting", at(12), {}, deps).step.first, "user");
});

test("a kept draft is read back as it was, and one that does not read is dropped", () => {
  const kept = draft.add(draft.empty, draft.stepAt("take", at(9), {}, deps).step);
  assert.deepEqual(draft.sound(JSON.parse(JSON.stringify(kept)), bestMove), kept);
  for (const broken of [null, {}, { steps: "T9" }, { steps: [] }, { steps: [{ type: "puzzle", kind: "take" }] },
                        { steps: [{ type: "puzzle", kind: "predict", position: at(12), took: 1 }] }]) {
    assert.deepEqual(draft.sound(broken, bestMove), draft.empty, JSON.stringify(broken));
  }
});

test("the builder shows its steps in order, each with the moves it may make, what was said, and links once it has steps", () => {
  assert.equal(draftShown(null), null);
  assert.equal(draftShown({ open: false, draft: draft.empty, said: null }), null);
  const adds = { addNumbers: "Add by its numbers", addNote: "Add the note" };
  assert.deepEqual(draftShown({ open: true, draft: draft.empty, said: null, editing: null }),
                   { steps: [], said: "", links: false, count: "No steps yet.", ...adds });
  const built = draft.addNote(draft.add(draft.empty, draft.stepAt("take", at(12), {}, deps).step), "Ask first.");
  assert.deepEqual(draftShown({ open: true, draft: built, said: "Added: A note.", editing: null }), {
    steps: [{ step: 1, name: "1. Take, 12", up: false, down: true }, { step: 2, name: "2. A note: Ask first.", up: true, down: false }],
    said: "Added: A note.", links: true, count: "2 steps.", ...adds });
  const editing = draftShown({ open: true, draft: built, said: null, editing: 1 });
  assert.deepEqual([editing.addNumbers, editing.addNote], ["Replace step 2", "Replace step 2"]);
  const replaced = draft.replace(built, 0, draft.stepAt("handed", at(15), {}, deps).step);
  assert.deepEqual(replaced.steps.map((step) => step.kind ?? step.type), ["handed", "note"]);
  assert.equal(draft.replace(built, 5, replaced.steps[0]).steps.length, 2, "no step there, nothing replaced");
});
