// The transcript's drawing plan: when it catches up during a paste, and how its lines stand
// in blocks, played against a model of the blocks as arrays of lines, through sessions that
// grow and leave lines out at every boundary of a block. Run in node: it is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import { catchesUp, linesPerChunk, pasteRefresh, planChunks } from "../../web/lineplan.js";

test("the transcript catches up whenever the session is settled, and during a paste at its first drawing and then now and then", () => {
  // [settled, now, last catch-up, drawn]
  const table = [
    [true, 1000, 999, true], [true, 0, null, true],
    [false, 5, null, true], [false, 1000 + pasteRefresh, 1000, true], [false, 5000, 1000, true],
    [false, 1000 + pasteRefresh - 1, 1000, false], [false, 1000, 1000, false],
  ];
  for (const [settled, now, lastAt, drawn] of table) {
    assert.equal(catchesUp(settled, now, lastAt), drawn, JSON.stringify({ settled, now, lastAt }));
  }
});

// Plays one drawing's plan on blocks of line numbers: the lines drawn are from to before to.
function play(blocks, plan, to) {
  const after = blocks.slice(plan.dropBlocks).map((block, i) => (i === 0 ? block.slice(plan.dropLines) : block));
  let next = to;
  for (const { fresh, count } of plan.appends) {
    if (fresh) after.push([]);
    after[after.length - 1] = after.at(-1).concat(Array.from({ length: count }, () => next++));
  }
  return after;
}

test("the transcript's lines stand in full blocks, but the first and the last, as lines are added and left out", () => {
  const full = linesPerChunk;
  // Sessions as steps of [lines left out in all, lines in all], each drawn in turn.
  const sessions = {
    "a first block filled line by line": [[0, 1], [0, 2], [0, full - 1], [0, full], [0, full + 1]],
    "many blocks at once, and one line more": [[0, 3 * full + 7], [0, 3 * full + 8]],
    "a block filled exactly, then the next begun": [[0, full], [0, 2 * full], [0, 2 * full + 1]],
    "lines left out within the first block": [[0, 250], [1, 251], [60, 260], [99, 262]],
    "the first block left out exactly": [[0, 250], [full, 250], [full, 251]],
    "lines left out across two blocks": [[0, 350], [150, 360], [201, 400]],
    "lines left out and added in one drawing": [[0, 5000], [37, 5037], [180, 5180], [180, 5181]],
    "every line drawn but the last left out": [[0, 250], [249, 251]],
  };
  for (const [name, steps] of Object.entries(sessions)) {
    let blocks = [];
    let sizes = [];
    let drawnFrom = 0;
    let drawnTo = 0;
    for (const [from, to] of steps) {
      const label = `${name}, at ${from} to ${to}`;
      const plan = planChunks(sizes, from - drawnFrom, to - drawnTo);
      const before = blocks;
      blocks = play(blocks, plan, drawnTo);
      assert.deepEqual(blocks.flat(), Array.from({ length: to - from }, (_, i) => from + i), `${label}: the lines`);
      assert.deepEqual(plan.sizes, blocks.map((block) => block.length), `${label}: the sizes`);
      assert.ok(blocks.every((block) => block.length > 0 && block.length <= full), `${label}: no block empty or over full`);
      assert.ok(blocks.slice(1, -1).every((block) => block.length === full), `${label}: a block between not full`);
      // No block but the first and the last drawn before is touched.
      const kept = before.slice(plan.dropBlocks + 1, -1);
      assert.ok(kept.every((block) => blocks.includes(block)), `${label}: a block between redrawn`);
      sizes = plan.sizes;
      drawnFrom = from;
      drawnTo = to;
    }
  }
});

test("a drawing that leaves out every line drawn, or more, leaves no block, and one with nothing new adds none", () => {
  const full = linesPerChunk;
  // [the blocks drawn, lines dropped, lines added, the plan]
  const table = [
    [[full, 20], 120, 0, { dropBlocks: 2, dropLines: 0, appends: [], sizes: [] }],
    [[full, 20], 500, 0, { dropBlocks: 2, dropLines: 0, appends: [], sizes: [] }],
    [[full, 20], 0, 0, { dropBlocks: 0, dropLines: 0, appends: [], sizes: [full, 20] }],
    [[], 0, 3, { dropBlocks: 0, dropLines: 0, appends: [{ fresh: true, count: 3 }], sizes: [3] }],
  ];
  for (const [sizes, drop, add, plan] of table) {
    assert.deepEqual(planChunks(sizes, drop, add), plan, JSON.stringify({ sizes, drop, add }));
  }
});
