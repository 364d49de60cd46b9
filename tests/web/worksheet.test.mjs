// The worksheet of a teacher's lesson: every step but the notes in a box headed "Step N",
// its question, a mistake's line or a reason's three sentences, and its pile as circles up
// to a sheet's room, the rest in words. Run in node: worksheet.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as link from "../../web/lessonlink.js";
import { worksheet, mostDrawn } from "../../web/worksheet.js";
import { bestMove } from "./compiled.mjs";

test("each step but the notes is a box of its own, its pile drawn up to a sheet's room", () => {
  const { lesson } = link.decode("1.Nbm90ZQ.S9m2c.T7m3~bm90ZQ.M14-1-1-3.R11bca.H100", bestMove);
  const sheet = worksheet(lesson.steps, bestMove, "https://example.org/?pupil=1.S9m2c", null);
  assert.deepEqual(sheet.steps.map(({ heading, coins, more }) => [heading, coins, more]), [
    ["Step 1", 9, 0], ["Step 2", 7, 0], ["Step 3", 14, 0], ["Step 4", 11, 0], ["Step 5", mostDrawn, 100 - mostDrawn]]);
  assert.match(sheet.steps[0].question, /^A game of 9 coins, .* Play it with a partner, crossing out the coins taken\.$/);
  assert.deepEqual(sheet.steps[2].line, ["1. You took 1 from 14.", "2. The computer took 1 from 13.", "3. You took 3 from 12."]);
  assert.deepEqual(sheet.steps[3].line.map((text) => text.slice(0, 3)), ["a. ", "b. ", "c. "]);
  assert.deepEqual([sheet.steps[0].line, sheet.steps[4].line], [[], []], "a game and a question have no lines");
  assert.ok(!JSON.stringify(sheet).includes("note"), "no teacher's note");
  assert.deepEqual([sheet.link, sheet.code], ["https://example.org/?pupil=1.S9m2c", null]);
});
