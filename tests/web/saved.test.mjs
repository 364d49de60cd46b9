// The session kept in a tab's storage: what a keeper writes and how much at each answer,
// what a reload restores, and what it refuses, with its reason.
import { test } from "node:test";
import assert from "node:assert/strict";

import { blockSize, keeper, restore, tabStorage } from "../../web/saved.js";

// A storage like sessionStorage, which counts the characters written, and refuses to hold
// more than limit characters in all.
function storage(limit = Infinity) {
  const items = new Map();
  const store = {
    written: 0,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      const size = [...items].reduce((sum, [k, v]) => sum + (k === key ? 0 : v.length), 0) + value.length;
      if (size > limit) throw new DOMException("full", "QuotaExceededError");
      store.written += value.length;
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
    keys: () => [...items.keys()].sort(),
  };
  return store;
}

// A keeper whose writes wait until run() is called, as a task after the answers would.
function keptIn(store) {
  const pending = [];
  const keeping = keeper(store, (write) => pending.push(write));
  return { keeping, run: () => pending.splice(0).forEach((write) => write()) };
}

const session = { address: "https://example.org/?n=5", build: "b1", seed: 7, typedAhead: ["n 5"] };
const reload = { address: session.address, build: "b1", navigation: "reload" };

test("a kept session comes back at a reload or a return of the same address by the same build, and nowhere else", () => {
  const store = storage();
  const { keeping, run } = keptIn(store);
  keeping.keep({ ...session, strategy: false, historyOpen: true });
  const chunks = Array.from({ length: 2 * blockSize + 3 }, (_, i) => `${i % 7}\n`).concat(["q"]);
  for (const chunk of chunks) keeping.add(chunk);
  keeping.choose({ strategy: true, historyOpen: false, wholeDialogue: true, lessons: true });
  run();
  const whole = { seed: 7, typedAhead: ["n 5"], chunks, strategy: true, historyOpen: false, wholeDialogue: true,
                  lessons: true };
  const table = [
    [reload, whole],
    [{ ...reload, navigation: "back_forward" }, whole],
    [{ ...reload, navigation: "navigate" }, null],
    [{ ...reload, address: "https://example.org/?n=6" }, null],
    [{ ...reload, build: "b2" }, { unreadable: "version" }],
  ];
  for (const [where, expected] of table) assert.deepEqual(restore(store, where), expected, JSON.stringify(where));
  keeping.drop();
  assert.deepEqual(store.keys(), [], "dropped, something stays");
  assert.equal(restore(store, reload), null);
});

test("an answer rewrites at most the last block of the kept chunks, and a paste is written once", () => {
  const store = storage();
  const { keeping, run } = keptIn(store);
  keeping.keep(session);
  for (let i = 0; i < 20 * blockSize; ++i) keeping.add("1\n");
  run();
  const afterPaste = store.written;
  assert.ok(afterPaste < 20 * blockSize * 8, `a paste of ${20 * blockSize} lines wrote ${afterPaste} characters`);
  assert.equal(store.keys().length, 20 + 1, "the chunks are kept in whole blocks, with the header");
  const before = store.written;
  keeping.add("2\n");
  run();
  assert.ok(store.written - before < blockSize * 8, `one answer wrote ${store.written - before} characters`);
  assert.equal(restore(store, reload).chunks.length, 20 * blockSize + 1);
});

test("a keeper writes by itself a task later, keeps its switch, fold, dialogue's toggle and lessons only when they change, and writes nothing once dropped", async () => {
  const store = storage();
  const keeping = keeper(store);
  keeping.keep(session);
  keeping.add("p\n");
  await new Promise((resolve) => setTimeout(resolve, 5));
  assert.deepEqual(restore(store, reload), { seed: 7, typedAhead: ["n 5"], chunks: ["p\n"], strategy: false,
                                             historyOpen: false, wholeDialogue: false, lessons: false },
                   "not written a task later, or not as kept");
  // The same choices again write nothing; any one changed is written.
  const pending = [];
  const choosing = keeper(store, (write) => pending.push(write));
  choosing.keep(session);
  pending.splice(0).forEach((write) => write());
  choosing.choose({ strategy: false, historyOpen: false, wholeDialogue: false });
  assert.equal(pending.length, 0, "an unchanged choice was written");
  for (const choice of [{ strategy: false, historyOpen: true, wholeDialogue: false, lessons: false },
                        { strategy: true, historyOpen: true, wholeDialogue: false, lessons: false },
                        { strategy: true, historyOpen: true, wholeDialogue: true, lessons: false },
                        { strategy: true, historyOpen: true, wholeDialogue: true, lessons: true }]) {
    choosing.choose(choice);
    pending.splice(0).forEach((write) => write());
    const { strategy, historyOpen, wholeDialogue, lessons } = restore(store, reload);
    assert.deepEqual({ strategy, historyOpen, wholeDialogue, lessons }, choice);
  }
  // Dropped, with a write still to come: nothing stays, and nothing is refused.
  choosing.add("1\n");
  choosing.drop();
  pending.splice(0).forEach((write) => write());
  assert.deepEqual(store.keys(), []);
  assert.equal(restore(store, reload), null);
});

test("without a tab's storage, as in node or where the browser refuses it, every call refuses and nothing throws", () => {
  const refusing = tabStorage();
  for (const call of ["getItem", "setItem", "removeItem"]) assert.throws(() => refusing[call]("coins-session", "x"), call);
  const { keeping, run } = keptIn(refusing);
  assert.doesNotThrow(() => {
    keeping.keep(session);
    keeping.add("p\n");
    run();
    keeping.drop();
  });
  assert.deepEqual(restore(refusing, reload), { unreadable: "refused" });
});

test("what cannot be played again is refused with its reason, and never throws", () => {
  const kept = () => {
    const store = storage();
    const { keeping, run } = keptIn(store);
    keeping.keep(session);
    keeping.add("p\n");
    run();
    return store;
  };
  const spoil = (change) => { const store = kept(); change(store); return store; };
  const header = (store) => JSON.parse(store.getItem("coins-session"));
  const refusing = { getItem: () => { throw new DOMException("no", "SecurityError"); } };
  const whole = kept();
  const refusingBlocks = { getItem: (key) => {
    if (key !== "coins-session") throw new DOMException("no", "SecurityError");
    return whole.getItem(key);
  } };
  const table = [
    ["broken text", spoil((s) => s.setItem("coins-session", "{")), "broken"],
    ["a block missing", spoil((s) => s.removeItem("coins-session-0")), "broken"],
    ["a block that is no list of text", spoil((s) => s.setItem("coins-session-0", "[1]")), "broken"],
    ["no seed", spoil((s) => s.setItem("coins-session", JSON.stringify({ ...header(s), seed: "7" }))), "broken"],
    ["another version", spoil((s) => s.setItem("coins-session", JSON.stringify({ ...header(s), version: 2 }))),
     "version"],
    ["a storage that refuses", refusing, "refused"],
    ["lines typed ahead that are no text", spoil((s) => s.setItem("coins-session",
      JSON.stringify({ ...header(s), typedAhead: [5] }))), "broken"],
    ["no block", spoil((s) => s.setItem("coins-session", JSON.stringify({ ...header(s), blocks: 0 }))), "broken"],
    ["a block of broken text", spoil((s) => s.setItem("coins-session-0", "[")), "broken"],
    ["a storage that refuses its blocks", refusingBlocks, "refused"],
  ];
  for (const [what, store, reason] of table) assert.deepEqual(restore(store, reload), { unreadable: reason }, what);
});

test("a header that is no object restores nothing and throws nothing", () => {
  for (const text of ["null", "5", '"text"']) {
    const store = storage();
    store.setItem("coins-session", text);
    assert.equal(restore(store, reload), null, text);
  }
});

test("a storage too small for the session stops keeping it, and the reload says it was refused", () => {
  const store = storage(2000);
  const { keeping, run } = keptIn(store);
  keeping.keep(session);
  keeping.add("p\n");
  run();
  assert.equal(restore(store, reload).chunks.length, 1);
  for (let i = 0; i < 1000; ++i) keeping.add("1\n");
  assert.doesNotThrow(run);
  assert.deepEqual(restore(store, reload), { unreadable: "refused" });
  // Nothing more is written once the keeping has stopped, but every chunk is still held for
  // the tab to play again; a new session starts the list afresh.
  const written = store.written;
  keeping.add("1\n");
  run();
  assert.equal(store.written, written);
  assert.deepEqual(keeping.chunks(), ["p\n", ...Array(1001).fill("1\n")]);
  keeping.keep(session);
  assert.deepEqual(keeping.chunks(), []);
  keeping.drop();
  assert.deepEqual(keeping.chunks(), []);
});
