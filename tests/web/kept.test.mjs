// A list that keeps only its last items: what it keeps, in order, and what it counts as left
// out, across the point where it drops those in one go. Run in node: it is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as kept from "../../web/kept.js";

test("a kept list holds its last items in order and counts the rest, however many are added", () => {
  for (const added of [0, 1, 3, 4, 5, 7, 8, 9, 12, 40]) {
    const list = kept.list(4);
    for (let i = 1; i <= added; ++i) kept.add(list, i);
    const held = Array.from({ length: kept.size(list) }, (_, i) => kept.at(list, i));
    const expected = Array.from({ length: Math.min(added, 4) }, (_, i) => added - Math.min(added, 4) + 1 + i);
    assert.deepEqual(held, expected, `${added} added`);
    assert.equal(kept.leftOut(list), added - expected.length, `${added} added`);
    assert.equal(kept.last(list), added > 0 ? added : null, `${added} added`);
    assert.ok(list.items.length < 2 * 4, `${added} added: ${list.items.length} items held`);
  }
});

test("a kept list's slice gives the kept items from one place to before another, oldest first", () => {
  const list = kept.list(4);
  for (let i = 1; i <= 7; ++i) kept.add(list, i);
  const table = [
    [[0], [4, 5, 6, 7]], [[1], [5, 6, 7]], [[0, 2], [4, 5]], [[1, 3], [5, 6]], [[4], []], [[2, 2], []],
  ];
  for (const [range, items] of table) assert.deepEqual(kept.slice(list, ...range), items, JSON.stringify(range));
});
