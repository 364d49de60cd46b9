// The lessons' progress on the device: kept and read back for several pupils, and whatever
// the storage holds or does (refusal, a full quota, broken text, a state out of range,
// another version's data) read without a throw, the path starting afresh where it must and a
// newer version's data never written over. Run in node on a stand-in for localStorage.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as progress from "../../web/progress.js";

// A stand-in for localStorage: a map, or one whose calls throw as a refused or full one's do.
function storage({ refuseReads = false, refuseWrites = false, held = {} } = {}) {
  const items = new Map(Object.entries(held));
  return {
    items,
    getItem: (k) => {
      if (refuseReads) throw new Error("SecurityError");
      return items.has(k) ? items.get(k) : null;
    },
    setItem: (k, v) => {
      if (refuseWrites) throw new Error("QuotaExceededError");
      items.set(k, String(v));
    },
    removeItem: (k) => items.delete(k),
  };
}
const sound = (state) => typeof state === "object" && state !== null && Number.isInteger(state.level) &&
  state.level >= 1 && state.level <= 10;
const kept = (value) => ({ [progress.key]: typeof value === "string" ? value : JSON.stringify(value) });

test("each pupil's progress is kept, and read back with whose was open last", () => {
  const device = storage();
  const opened = progress.open(device, sound);
  assert.deepEqual(opened, { book: { pupils: {}, current: null }, writable: true, unread: null });
  opened.book.pupils.Ada = { level: 3 };
  opened.book.pupils[""] = { level: 1 };
  opened.book.current = "Ada";
  assert.equal(progress.write(device, opened), true);
  assert.deepEqual(progress.open(device, sound),
                   { book: { pupils: { Ada: { level: 3 }, "": { level: 1 } }, current: "Ada" }, writable: true, unread: null });
  assert.equal(JSON.parse(device.items.get(progress.key)).version, progress.version);
});

test("a name is kept trimmed, its blanks one space, at most 40 characters", () => {
  assert.equal(progress.cleanName("  Ada \t Lovelace\n"), "Ada Lovelace");
  assert.equal(progress.cleanName("x".repeat(50)).length, 40);
});

test("what the storage holds or does that cannot be used starts the path afresh, with why, and never throws", () => {
  const table = [
    ["a refused storage", storage({ refuseReads: true }), { writable: false, unread: "refused" }],
    ["text that is no JSON", storage({ held: kept("{\"version\": 1, \"pupils\": {") }), { writable: true, unread: "broken" }],
    ["JSON of another shape", storage({ held: kept([1, 2]) }), { writable: true, unread: "broken" }],
    ["pupils that are a list", storage({ held: kept({ version: 1, pupils: [] }) }), { writable: true, unread: "broken" }],
    ["null", storage({ held: kept("null") }), { writable: true, unread: "broken" }],
    ["a number", storage({ held: kept("7") }), { writable: true, unread: "broken" }],
    ["no pupils", storage({ held: kept({ version: 1 }) }), { writable: true, unread: "broken" }],
    ["pupils null", storage({ held: kept({ version: 1, pupils: null }) }), { writable: true, unread: "broken" }],
    ["pupils a text", storage({ held: kept({ version: 1, pupils: "Ada" }) }), { writable: true, unread: "broken" }],
    ["a version that is no number", storage({ held: kept({ version: "1", pupils: {} }) }), { writable: true, unread: "broken" }],
    ["an older version", storage({ held: kept({ version: 0, pupils: {} }) }), { writable: true, unread: "broken" }],
    ["a newer version", storage({ held: kept({ version: 2, pupils: { Ada: { level: 9 } } }) }), { writable: false, unread: "newer" }],
  ];
  for (const [what, device, expected] of table) {
    const opened = progress.open(device, sound);
    assert.deepEqual([opened.book, opened.writable, opened.unread],
                     [{ pupils: {}, current: null }, expected.writable, expected.unread], what);
  }
});

test("the progress is kept under its own key, and a browser that refuses the storage gets a stand-in that refuses too", () => {
  const device = storage();
  const opened = progress.open(device, sound);
  opened.book.pupils.Ada = { level: 2 };
  progress.write(device, opened);
  assert.deepEqual([...device.items.keys()], ["coins-lessons"]);
  const kept = globalThis.window;
  try {
    globalThis.window = { get localStorage() { throw new Error("SecurityError"); } };
    const refused = progress.deviceStorage();
    for (const call of ["getItem", "setItem", "removeItem"]) assert.throws(() => refused[call]("coins-lessons", "x"), /the device's storage is refused/);
    assert.deepEqual(progress.open(refused, sound).unread, "refused");
    const local = storage();
    globalThis.window = { localStorage: local };
    assert.equal(progress.deviceStorage(), local);
  } finally {
    globalThis.window = kept;
  }
});

test("a pupil whose state is out of range is dropped, the others kept", () => {
  const device = storage({ held: kept({ version: 1, current: "Bo",
    pupils: { Ada: { level: 4 }, Bo: { level: 12 }, " Cy ": { level: 2 } } }) });
  assert.deepEqual(progress.open(device, sound),
                   { book: { pupils: { Ada: { level: 4 } }, current: null }, writable: true, unread: "broken" });
  // Whose path was open last is a name kept, or none.
  const numbered = storage({ held: kept({ version: 1, current: 5, pupils: { 5: { level: 1 } } }) });
  assert.deepEqual(progress.open(numbered, sound).book, { pupils: { 5: { level: 1 } }, current: null });
});

test("a newer version's progress is never written over, and a refused or full storage says it kept nothing", () => {
  const newer = JSON.stringify({ version: 2, pupils: { Ada: { level: 9 } } });
  const device = storage({ held: kept(newer) });
  const opened = progress.open(device, sound);
  opened.book.pupils.Ada = { level: 1 };
  assert.equal(progress.write(device, opened), false);
  assert.equal(device.items.get(progress.key), newer);
  const full = storage({ refuseWrites: true });
  assert.equal(progress.write(full, progress.open(full, sound)), false);
});

test("a teacher's lesson's progress is kept under a key of its own, each lesson apart, and what cannot be read is told", () => {
  const device = storage();
  assert.deepEqual(progress.readCourse(device, "1.T7"), { state: null, writable: true, unread: null });
  assert.equal(progress.writeCourse(device, "1.T7", { state: { at: 2 }, writable: true }), true);
  assert.equal(progress.writeCourse(device, "1.H8", { state: { at: 0 }, writable: true }), true);
  assert.deepEqual(progress.readCourse(device, "1.T7"), { state: { at: 2 }, writable: true, unread: null });
  assert.deepEqual(progress.readCourse(device, "1.H8").state, { at: 0 });
  assert.equal(device.items.get(progress.key), undefined, "the path's progress is not touched");
  assert.deepEqual(JSON.parse(device.items.get("coins-lesson:1.T7")), { version: progress.version, state: { at: 2 } });
  const held = (text) => storage({ held: { "coins-lesson:1.T7": text } });
  const table = [
    ["broken text", held("{"), { state: null, writable: true, unread: "broken" }],
    ["null", held("null"), { state: null, writable: true, unread: "broken" }],
    ["no version", held(JSON.stringify({ state: { at: 1 } })), { state: null, writable: true, unread: "broken" }],
    ["nothing kept but the version", held(JSON.stringify({ version: 1 })), { state: null, writable: true, unread: null }],
    ["a newer version's", held(JSON.stringify({ version: 2, state: { at: 1 } })), { state: null, writable: false, unread: "newer" }],
    ["a storage refused", storage({ refuseReads: true }), { state: null, writable: false, unread: "refused" }],
  ];
  for (const [what, kept, read] of table) assert.deepEqual(progress.readCourse(kept, "1.T7"), read, what);
  assert.equal(progress.writeCourse(device, "1.T7", { state: {}, writable: false }), false, "never over a newer version's");
  assert.equal(progress.writeCourse(storage({ refuseWrites: true }), "1.T7", { state: {}, writable: true }), false);
});

test("a lesson's draft is kept until it has no steps, read back as it was, and never throws", () => {
  const device = storage();
  assert.equal(progress.readDraft(device), null);
  assert.equal(progress.writeDraft(device, { steps: [{ type: "note", text: "a" }] }), true);
  assert.ok(device.items.has("coins-lesson-draft"), "under its own key");
  assert.deepEqual(progress.readDraft(device), { version: progress.version, steps: [{ type: "note", text: "a" }] });
  assert.equal(progress.writeDraft(device, { steps: [] }), true);
  assert.equal(device.items.has("coins-lesson-draft"), false, "an empty draft leaves nothing behind");
  for (const text of ["{", JSON.stringify({ version: 2, steps: [] }), JSON.stringify({ steps: [] })]) {
    assert.equal(progress.readDraft(storage({ held: { "coins-lesson-draft": text } })), null, text);
  }
  assert.equal(progress.readDraft(storage({ refuseReads: true })), null);
  assert.equal(progress.writeDraft(storage({ refuseWrites: true }), { steps: [{ type: "note", text: "a" }] }), false);
});
