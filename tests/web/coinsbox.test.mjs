// The coins' box's arithmetic, at the edges that layout's rounding makes: the rows that fit,
// the coins out of view, a row shared, and the box stuck at the board's top. Run in node: it
// is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import { endsAbove, isStuck, outOfView, roomBelow, rowsThatFit, tapEndView } from "../../web/coinsbox.js";

test("the coins' box holds the whole rows that its room has, a row short by under half a pixel too, and at least one", () => {
  // [room, a row's height, rows]
  const table = [
    [200, 50, 4], [199.6, 50, 4], [199.4, 50, 3], [249, 50, 4], [250, 50, 5],
    [49.6, 50, 1], [10, 50, 1], [0, 50, 1], [-30, 50, 1],
  ];
  for (const [room, row, rows] of table) assert.equal(rowsThatFit(room, row), rows, `${room} for rows of ${row}`);
});

test("the room below a top inside a box counts from its inner top, past its top border", () => {
  // A board at 100 with a 2 px border and 300 px inside: its inner box is from 102 to 402.
  assert.equal(roomBelow({ top: 100, bottom: 404 }, 2, 300, 150), 252);
  assert.equal(roomBelow({ top: 100, bottom: 404 }, 2, 300, 102), 300);
  assert.equal(roomBelow({ top: -40, bottom: 264 }, 0, 300, 60), 200);
});

test("a coin is out of view when it stands wholly above or below the view, or touches it by half a pixel at most", () => {
  const view = { top: 100, bottom: 200 };
  // [a coin's top and bottom, out of view]
  const table = [
    [[150, 180], false], [[60, 100], true], [[60, 100.5], true], [[60, 100.6], false],
    [[200, 240], true], [[199.5, 240], true], [[199.4, 240], false], [[80, 220], false],
    [[0, 40], true], [[300, 340], true],
  ];
  for (const [[top, bottom], out] of table) {
    assert.equal(outOfView([{ top, bottom, count: 1 }], view), out ? 1 : 0, `a coin from ${top} to ${bottom}`);
  }
});

test("the coins out of view count each stack as the coins it holds, and those in view as none", () => {
  const view = { top: 100, bottom: 200 };
  const items = [
    { top: 20, bottom: 60, count: 1 }, { top: 20, bottom: 60, count: 189 },
    { top: 120, bottom: 160, count: 1 }, { top: 120, bottom: 160, count: 50 },
    { top: 210, bottom: 250, count: 1 },
  ];
  assert.equal(outOfView(items, view), 191);
  assert.equal(outOfView([], view), 0);
  assert.equal(outOfView(items.slice(2, 4), view), 0);
});

test("the tap end's view is the box's height above the coins' end", () => {
  assert.deepEqual(tapEndView(500, 120), { top: 380, bottom: 500 });
  // Coins that fill less than the box: its view reaches above them.
  assert.deepEqual(tapEndView(80, 120), { top: -40, bottom: 80 });
});

test("a box ends above another when its bottom is at the other's top, or half a pixel below it at most", () => {
  // [the upper box's bottom, the lower box's top, ends above]
  const table = [[100, 120, true], [120, 120, true], [120.5, 120, true], [120.6, 120, false], [140, 120, false]];
  for (const [bottom, top, above] of table) {
    assert.equal(endsAbove({ top: bottom - 40, bottom }, { top, bottom: top + 40 }), above, `${bottom} over ${top}`);
  }
});

test("the coins stick when the board is scrolled and their top has reached its inner top, within half a pixel", () => {
  const board = { top: 100, bottom: 500 };
  // [the board's scroll, the coins' top, the board's top border, stuck]
  const table = [
    [40, 102, 2, true], [40, 90, 2, true], [40, 102.5, 2, true], [40, 102.6, 2, false],
    [40, 140, 2, false], [0, 102, 2, false], [0, 90, 0, false], [1, 100, 0, true], [1, 101, 0, false],
  ];
  for (const [scrollTop, coinsTop, clientTop, stuck] of table) {
    assert.equal(isStuck(scrollTop, coinsTop, board, clientTop), stuck,
                 `scrolled ${scrollTop}, the coins at ${coinsTop}, a border of ${clientTop}`);
  }
});
