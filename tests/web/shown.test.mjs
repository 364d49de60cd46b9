// What the page shows and what a screen reader hears, from models as the page holds them:
// the pile and its range, the coins' groups and marks against a brute-force solver of the
// game, the strip, the review (of the game whose history is shown, ended by a new game), the
// history and the earlier games, the controls, the choices that hold, and the announcements.
// Run in node: shown.js, boardshown.js, chosen.js and heard.js are pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import { moveIndex, shownMove } from "../../web/chosen.js";
import { heard, heardBoard } from "../../web/heard.js";
import * as kept from "../../web/kept.js";
import { shown } from "../../web/shown.js";
import { solve } from "./solver.mjs";

// The best move by the exhaustive solver, its tables kept for each maximum and rule and
// grown as larger piles are asked for; 0 where none wins.
const tables = new Map();
function bestMove(coins, maxTake, endGame) {
  const key = `${maxTake} ${endGame}`;
  let best = tables.get(key);
  if (!best || best.length <= coins) {
    best = solve(Math.max(coins, 2 * (best?.length ?? 0)), maxTake, endGame === "loses" ? "L" : "W");
    tables.set(key, best);
  }
  return best[coins];
}

const settingOf = (numCoins, maxTake, endGame = "wins") =>
  ({ numCoins, maxTake, most: Math.min(numCoins, maxTake), endGame, firstPlayer: "user" });
const positionOf = (coinsLeft, maxTake, endGame = "wins") =>
  ({ coinsLeft, maxTake, most: Math.min(coinsLeft, maxTake), endGame });
const move = (number, by, took, from, maxTake, extra = {}) =>
  ({ number, by, took, from, most: Math.min(from, maxTake), verdict: "best", firstTry: 0, best: took, ...extra });
// A game of moves (each [by, took]) from coins at most maxTake.
function gameOf(number, coins, maxTake, moves, { endGame = "wins", userWon = null } = {}) {
  const game = { number, moves: kept.list(5000), maxTake, endGame, userWon };
  let from = coins;
  moves.forEach(([by, took], i) => {
    kept.add(game.moves, move(i + 1, by, took, from, maxTake));
    from -= took;
  });
  return game;
}

// A session's snapshot, as session.js makes it: a read of asking waits, with no setting
// or position but those given.
const snapshotOf = (fields = {}) => ({
  id: 1, answers: 0, over: false, status: null, loading: false, waiting: true, asking: "command",
  readStartedAt: 0, questions: 1, prompt: "", setting: settingOf(12, 3), position: null, proposal: 0,
  tried: null, game: null, finished: [], lastMove: null, lines: kept.list(10), lineHtml: "", recentFrom: 0,
  output: null, bestMove, ...fields,
});
// The page's model around a snapshot.
const modelOf = (session, fields = {}) => ({
  record: false, linkRejected: [], ready: true, strategy: false, review: null, pastGame: null,
  reviewFrom: null, movesResult: null, aim: { coins: 0, key: null }, refused: null, linkResult: null,
  updateReady: false, announcement: null, heardGame: null, heardSetting: null, historyOpen: true,
  historyFocus: [], printing: false, presenting: false, boardFirst: false, wholeDialogue: false,
  scroll: null, session, ...fields,
});
const inGame = (coins, maxTake, asking, fields = {}) => snapshotOf({
  position: positionOf(coins, maxTake, fields.endGame), asking, game: gameOf(1, coins, maxTake, []), ...fields });
const letters = (endGame) => (endGame === "loses" ? "L" : "W");

test("the pile's words and the coins within reach follow the menu, the game's read, an offer and the end", () => {
  const table = [
    [snapshotOf(), "A game starts with 12 coins: take 1 to 3", 0],
    [snapshotOf({ setting: settingOf(2, 5, "loses") }), "A game starts with 2 coins: take 1 to 2; taking the last coin loses", 0],
    [inGame(7, 3, "coinCount"), "7 coins left: take 1 to 3", 3],
    [inGame(2, 3, "coinCount"), "2 coins left: take 1 to 2", 2],
    [inGame(2, 3, "coinCount", { waiting: false }), "2 coins left: take 1 to 2", 0],
    [inGame(7, 3, "offerAnswer"), "7 coins left: take 1 to 3", 0],
    [snapshotOf({ over: true, waiting: false, status: 0 }), "", 0],
    [snapshotOf({ setting: null, loading: true, waiting: false }), "The game is loading.", 0],
  ];
  for (const [session, words, takeable] of table) {
    const board = shown(modelOf(session)).board;
    assert.equal(board.pileWords, words);
    assert.equal(board.takeable, takeable, words);
    assert.equal(board.row.filter((item) => item.take).length, takeable, words);
  }
});

// The labels of the coins drawn, from the tap end: "best", a group's number, or "apart".
const groupsFromTapEnd = (row) => row.filter((item) => item.coin).reverse().map((item) => item.group);

test("the board says whose turn it is and the goal: at the menu, at the user's count and at the computer's offer", () => {
  const game = gameOf(1, 9, 3, [["user", 2]]);
  const table = [
    ["the menu", snapshotOf(), "Take the last coin to win."],
    ["a menu of the losing rule", snapshotOf({ setting: settingOf(12, 3, "loses") }), "Whoever takes the last coin loses."],
    ["the user's count", inGame(7, 3, "coinCount"), "Your turn: take 1 to 3. Take the last coin to win."],
    ["the user's count of 1", inGame(1, 3, "coinCount"), "Your turn: take 1. Take the last coin to win."],
    ["the user's count, losing rule", inGame(7, 3, "coinCount", { endGame: "loses" }),
     "Your turn: take 1 to 3: whoever takes the last coin loses."],
    ["the computer's offer", inGame(7, 3, "offerAnswer", { proposal: 3 }), "The computer's turn"],
    ["the take-back offer", inGame(7, 3, "offerAnswer", { tried: { took: 2, best: 3 } }), ""],
    ["after the last coin", snapshotOf({ position: positionOf(0, 3), asking: "continueKey",
                                         game: { ...game, userWon: true } }), ""],
    ["the end of the session", snapshotOf({ over: true, waiting: false, status: 0 }), ""],
  ];
  for (const [when, session, said] of table) assert.equal(shown(modelOf(session)).board.turnWords, said, when);
  const reviewed = snapshotOf({ position: positionOf(7, 3), asking: "coinCount", game, answers: 1 });
  const reviewing = modelOf(reviewed, { review: { move: kept.at(game.moves, 0), game, session: 1, answers: 1 } });
  assert.equal(shown(reviewing).board.turnWords, "", "a review");
});

test("with the strategy the coins stand as the best move, then groups of the maximum + 1, the last coin apart where taking it loses", () => {
  for (const endGame of ["wins", "loses"]) {
    for (const maxTake of [1, 2, 3, 5]) {
      for (let coins = 1; coins <= 30; ++coins) {
        const model = modelOf(inGame(coins, maxTake, "coinCount", { endGame }), { strategy: true });
        const best = bestMove(coins, maxTake, endGame);
        const apart = endGame === "loses";
        const expected = Array.from({ length: coins }, (_, i) => {
          const k = i + 1;
          if (k <= best) return "best";
          if (apart && k === coins) return "apart";
          return String(Math.floor((k - best - 1) / (maxTake + 1)) + 1);
        });
        const { board } = shown(model);
        const at = `${coins} at most ${maxTake}, ${endGame}`;
        assert.deepEqual(groupsFromTapEnd(board.row), expected, at);
        assert.equal(board.view.best, best, at);
        assert.equal(board.row.filter((item) => item.marks?.best).length, best, at);
      }
    }
  }
});

test("above 100 coins the rest stand in stacks split where a mark ends, and the coins and stacks add up to the pile", () => {
  const table = [
    // coins, maxTake, endGame, the stacks from the far end: [count, group]
    [289, 3, "wins", [[189, null]]],
    [250, 1000, "wins", [[150, "best"]]],
    [250, 1000, "loses", [[149, "best"]]],
    [101, 3, "loses", []],
    [102, 3, "loses", [[1, null]]],
  ];
  for (const [coins, maxTake, endGame, stacks] of table) {
    const { row } = shown(modelOf(inGame(coins, maxTake, "coinCount", { endGame }), { strategy: true })).board;
    const at = `${coins} at most ${maxTake}, ${endGame}`;
    assert.deepEqual(row.filter((item) => "stack" in item).map((item) => [item.stack, item.group]), stacks, at);
    const total = row.reduce((sum, item) => sum + (item.stack ?? (item.coin ? 1 : 0)), 0);
    assert.equal(total, coins, at);
    const apartCoin = row.find((item) => item.group === "apart");
    assert.equal(apartCoin?.coin, endGame === "loses" ? coins : undefined, at);
  }
});

test("the strip holds the losing piles up to the pile shown, by the solver, numbered only in the presentation", () => {
  for (const [coins, maxTake, endGame] of [[12, 3, "wins"], [21, 4, "loses"], [150, 2, "wins"]]) {
    for (const presenting of [false, true]) {
      const { strip } = shown(modelOf(inGame(coins, maxTake, "coinCount", { endGame }), { strategy: true, presenting })).board;
      const first = Math.max(1, coins - 100);
      assert.deepEqual(strip.cells, Array.from({ length: coins - first + 1 }, (_, i) => {
        const size = first + i;
        const losing = bestMove(size, maxTake, endGame) === 0;
        return { size, losing, current: size === coins, numbered: losing && presenting };
      }), `${coins} at most ${maxTake}, ${endGame}`);
    }
  }
  assert.equal(shown(modelOf(inGame(12, 3, "coinCount"))).board.strip, null, "the strategy off");
});

test("a review shows the position before the move, in the setting of the game whose history is shown", () => {
  // At most 3, then m 5 and a second game: the first game's move 2 reviewed.
  const first = gameOf(1, 12, 3, [["user", 1], ["computer", 2], ["user", 3]], { userWon: false });
  const second = gameOf(2, 12, 5, [["user", 2]]);
  const session = snapshotOf({ position: positionOf(10, 5), asking: "coinCount", setting: settingOf(12, 5),
                               game: second, finished: [first], answers: 4 });
  const chosen = { session: 1, answers: 4 };
  const model = modelOf(session, { pastGame: { game: first, ...chosen },
                                   review: { move: kept.at(first.moves, 1), game: first, ...chosen } });
  const view = shown(model, letters);
  assert.equal(view.board.pileWords, "Before move 2: 11 coins left: take 1 to 3");
  assert.deepEqual(view.hooks.review, { coinsLeft: 11, maxTake: 3, endGame: "W" });
  assert.deepEqual(view.hooks.pile, { coinsLeft: 10, maxTake: 5, endGame: "W" });
  assert.equal(view.board.takeable, 0, "a review takes no taps");
  assert.deepEqual(view.board.steps, { first: false, last: false });
  assert.equal(view.history.summary, "Game 1: 3 moves");
  assert.equal(view.history.reviewed, 2);
  assert.deepEqual(view.history.finished, [{ number: 1, words: "Game 1: you lost, 3 moves", current: true }]);
});

test("a review and an earlier game chosen last until the next answer or a new game, and only in their session", () => {
  const game = gameOf(1, 12, 3, [["user", 1], ["computer", 3]]);
  const next = gameOf(2, 12, 3, []);
  const review = { move: kept.at(game.moves, 0), game, session: 1, answers: 2 };
  const table = [
    [snapshotOf({ position: positionOf(8, 3), game, answers: 2 }), "review"],
    [snapshotOf({ position: positionOf(8, 3), game, answers: 3 }), "game"],
    [snapshotOf({ position: positionOf(8, 3), game, answers: 2, id: 2 }), "game"],
    [snapshotOf({ position: positionOf(8, 3), game, answers: 2, over: true, waiting: false }), "game"],
    // A paste plays on into a new game with no answer given: the review ends with the game.
    [snapshotOf({ position: positionOf(12, 3), game: next, answers: 2, finished: [game] }), "game"],
  ];
  for (const [session, where] of table) {
    const view = shown(modelOf(session, { review }));
    assert.equal(view.board.reviewing, where === "review", JSON.stringify(session.answers));
    assert.equal(view.hooks.review === null, where !== "review");
    assert.equal(view.history.reviewed, where === "review" ? 1 : null);
    assert.equal(view.board.reviewBar, where === "review");
  }
});

test("the history tells its moves, its result and how many are left out, and the earlier games newest first, none after the end", () => {
  const games = [1, 2, 3].map((number) => gameOf(number, 4, 3, [["user", 1], ["computer", 3]], { userWon: false }));
  const s = snapshotOf({ game: games[2], finished: games });
  const view = shown(modelOf(s)).history;
  assert.deepEqual([view.shown, view.summary, view.result, view.earlier], [true, "Moves: 2", "You lost.", ""]);
  assert.deepEqual(view.finished.map((game) => game.words),
                   ["Game 3: you lost, 2 moves", "Game 2: you lost, 2 moves", "Game 1: you lost, 2 moves"]);
  const ended = shown(modelOf({ ...s, over: true, waiting: false, status: 0 })).history;
  assert.deepEqual([ended.shown, ended.finished], [false, []]);
  const long = gameOf(1, 6000, 1, Array.from({ length: 5003 }, () => ["user", 1]));
  assert.equal(shown(modelOf(snapshotOf({ position: positionOf(997, 1), game: long }))).history.earlier,
               "3 earlier moves are not shown here.");
});

test("the controls follow the read that waits: its buttons, Keep, the field's keypad and description, the link's tools", () => {
  const table = [
    // session, asking shown, keep, numeric, describedBy, link tools
    [snapshotOf(), "command", null, false, "command-help", true],
    [snapshotOf({ asking: "numCoins" }), "numCoins", { key: "12", words: "Keep 12", fewer: true }, true, "current",
     false],
    [snapshotOf({ asking: "maxTake", setting: settingOf(12, 1234) }), "maxTake",
     { key: "1234", words: "Keep 1,234", fewer: true }, true, "current", false],
    [snapshotOf({ asking: "maxTake", setting: settingOf(12, 1) }), "maxTake", { key: "1", words: "Keep 1", fewer: false },
     true, "current", false],
    [inGame(7, 3, "coinCount"), "coinCount", null, true, "current", true],
    [inGame(7, 3, "offerAnswer"), "offerAnswer", null, false, "question current", true],
    [inGame(7, 3, "coinCount", { waiting: false }), null, null, false, "current", true],
    [snapshotOf({ over: true, waiting: false, status: 0 }), null, null, false, "current", false],
  ];
  for (const [session, asking, keep, numeric, describedBy, linkTools] of table) {
    const controls = shown(modelOf(session)).controls;
    assert.deepEqual([controls.asking, controls.keep, controls.numeric, controls.describedBy, controls.linkTools],
                     [asking, keep, numeric, describedBy, linkTools], String(asking));
  }
});

test("− and + change the number that Keep answers, at their read alone, and never below 1", () => {
  const at = (asking, numbers, by, answers = 3) => shown(modelOf(snapshotOf({ asking, answers, setting: settingOf(...numbers) }),
                                                             { keepChange: { by, session: 1, answers: 3 } })).controls.keep;
  assert.deepEqual(at("numCoins", [12, 3], 8), { key: "20", words: "Keep 20", fewer: true });
  assert.deepEqual(at("maxTake", [12, 3], -2), { key: "1", words: "Keep 1", fewer: false });
  assert.deepEqual(at("maxTake", [12, 3], -5), { key: "1", words: "Keep 1", fewer: false }, "below 1");
  assert.deepEqual(at("numCoins", [12, 3], 8, 4), { key: "12", words: "Keep 12", fewer: true }, "after the answer");
});

test("a copy's result shows while it holds, and the moves' only in the game that was copied", () => {
  const game = gameOf(1, 12, 3, [["user", 1]]);
  const s = snapshotOf({ position: positionOf(11, 3), game, answers: 5 });
  const link = { said: "Copy this link to the setting:", address: "x", copied: false, session: 1, answers: 5 };
  const moves = { said: "The moves are copied.", text: "Move 1", copied: true, session: 1, answers: 5, game };
  const view = shown(modelOf(s, { linkResult: link, movesResult: moves }));
  assert.deepEqual(view.controls.link, { said: link.said, address: "x", shownText: true });
  assert.deepEqual(view.history.copy, { said: moves.said, text: "Move 1", shownText: false });
  const later = shown(modelOf({ ...s, answers: 6 }, { linkResult: link, movesResult: moves }));
  assert.deepEqual([later.controls.link, later.history.copy], [null, null]);
  const otherGame = shown(modelOf({ ...s, game: gameOf(2, 12, 3, [["user", 2]]) }, { movesResult: moves }));
  assert.equal(otherGame.history.copy, null);
});

test("the tap hint tells how to tap, how many may be taken after a tap out of reach on these coins, and what Yes and No do", () => {
  const reading = modelOf(inGame(7, 3, "coinCount"));
  const key = shown(reading).board.key;
  const table = [
    [reading, "Tap a coin to take it and every coin after it, to the end of the bottom row."],
    [{ ...reading, refused: { key } }, "You may take at most 3."],
    [{ ...reading, refused: { key: "other coins" } }, "Tap a coin to take it and every coin after it, to the end of the bottom row."],
    [modelOf(inGame(7, 3, "offerAnswer", { tried: { took: 2, best: 3 } })), "Yes takes your move back, to choose again; No keeps it."],
    [modelOf(inGame(7, 3, "offerAnswer", { proposal: 3 })), "No lets the computer take the ringed coins; Yes makes it move at random instead."],
    [modelOf(snapshotOf()), ""],
  ];
  for (const [model, hint] of table) assert.equal(shown(model).board.tapHint, hint);
  assert.equal(shown({ ...reading, aim: { coins: 2, key } }).board.aimWords, "Take 2");
  assert.equal(shown({ ...reading, aim: { coins: 2, key: "other coins" } }).board.aimWords, "");
});

test("what is heard at a read, a review, Back, an earlier game, a refusal and the strategy turned on", () => {
  const read = { lines: ["You took 1 coins from 8 coins; now 7 coins are left"], prompt: "3: User's turn: How many coins do you want to take?" };
  const atMenu = modelOf(snapshotOf({ prompt: "" }), { strategy: true });
  const inPlay = modelOf(inGame(7, 3, "coinCount"), { strategy: true });
  const game = gameOf(1, 4, 3, [["user", 1], ["computer", 3]], { userWon: false });
  const reviewing = modelOf(snapshotOf({ position: positionOf(3, 3), game, answers: 1 }),
                            { review: { move: kept.at(game.moves, 0), game, session: 1, answers: 1 } });
  const rule = "Take so that the coins left form whole groups of 4 (the maximum + 1): whatever the other side takes " +
    "from a group, you take the rest of it, and so you take the last coin.";
  const table = [
    [atMenu, { read: { lines: [], prompt: "" }, settingChanged: false },
     "A game starts with 12 coins: take 1 to 3\nWhoever moves first has no good move: the coins already form " +
     "whole groups of 4, so whatever is taken, the other side can take the rest of that group.\n" +
     "Losing piles for the player to move: 4, 8, 12 (the multiples of 4, the maximum + 1)"],
    [atMenu, { read: { lines: [], prompt: "" }, settingChanged: true },
     "A game starts with 12 coins: take 1 to 3\nWhoever moves first has no good move: the coins already form " +
     "whole groups of 4, so whatever is taken, the other side can take the rest of that group.\n" + rule + "\n" +
     "Losing piles for the player to move: 4, 8, 12 (the multiples of 4, the maximum + 1)"],
    [inPlay, { read, first: true }, `7 coins left: take 1 to 3\n${read.lines[0]}\n${read.prompt}\n` +
     "The player to move should take 3 coins (marked), leaving whole groups of 4."],
    [{ ...inPlay, strategy: false }, { read, first: false }, `${read.lines[0]}\n${read.prompt}`],
    [reviewing, { review: true }, "Before move 1: 4 coins left: take 1 to 3\nYou took 1: the best move."],
    [modelOf(inGame(7, 3, "coinCount", { prompt: read.prompt })), { back: true }, `7 coins left: take 1 to 3\n${read.prompt}`],
    [inPlay, { pastGame: game }, "Game 1: 2 moves\nYou lost."],
    [inPlay, { refused: true }, "You may take at most 3."],
    [inPlay, { strategy: true }, "The player to move should take 3 coins (marked), leaving whole groups of 4.\n" +
     `${rule}\nLosing piles for the player to move: 4 (the multiples of 4, the maximum + 1)`],
    [{ ...inPlay, strategy: false }, { strategy: true }, ""],
    [inPlay, { text: "The moves are copied." }, "The moves are copied."],
  ];
  for (const [model, what, said] of table) assert.equal(heard(model, what), said, JSON.stringify(what));
});

test("a read says the pile's words, the strategy's sentence and the strip's only where they changed since last heard", () => {
  const read = { read: { lines: ["line"], prompt: "prompt" }, settingChanged: false };
  const atMenu = modelOf(snapshotOf(), { strategy: true });
  const after = (model, what) => ({ ...model, heardBoard: heardBoard(model, what) });
  const pile = "A game starts with 12 coins: take 1 to 3";
  const sentence = "Whoever moves first has no good move: the coins already form whole groups of 4, so " +
    "whatever is taken, the other side can take the rest of that group.";
  const strip = "Losing piles for the player to move: 4, 8, 12 (the multiples of 4, the maximum + 1)";
  const inPlay = (coins) => modelOf(inGame(coins, 3, "coinCount"), { strategy: true });
  const count = { read: { lines: [], prompt: "prompt" }, first: false };
  const table = [
    ["the first menu", atMenu, read, `line\n${pile}\n${sentence}\n${strip}\nprompt`],
    ["the same menu again", after(atMenu, read), read, "line\nprompt"],
    ["a menu after the strategy was turned on", after(atMenu, { strategy: true }), read, `line\n${pile}\nprompt`],
    // After a menu of 13 coins: the same strip, another pile and sentence.
    ["a menu after another setting's",
     { ...atMenu, heardBoard: heardBoard(modelOf(snapshotOf({ setting: settingOf(13, 3) }), { strategy: true }), read) },
     read, `line\n${pile}\n${sentence}\nprompt`],
    // A game's read tells its own pile: the menu after it says the game it starts again.
    ["the menu after a game",
     { ...atMenu, heardBoard: heardBoard({ ...inPlay(7), heardBoard: after(atMenu, read).heardBoard }, count) },
     read, `line\n${pile}\n${sentence}\nprompt`],
    ["a count whose sentence was heard", after(inPlay(7), count), count, "prompt"],
    ["a count after another pile's", { ...inPlay(7), heardBoard: heardBoard(inPlay(6), count) }, count,
     "prompt\nThe player to move should take 3 coins (marked), leaving whole groups of 4."],
  ];
  for (const [when, model, what, said] of table) assert.equal(heard(model, what), said, when);
});

// The counts from the tap end that carry each mark, and the outlines of the move just made.
const marksOf = (row) => {
  const marked = { best: [], proposed: [], tried: [], chosen: [] };
  for (const item of row.filter((entry) => entry.coin)) {
    for (const mark of Object.keys(marked)) if (item.marks[mark]) marked[mark].push(item.coin);
  }
  return marked;
};
const outlines = (row) => [row.filter((item) => item.taken).length, row.find((item) => item.takenStack)?.takenStack ?? 0];

test("the coins carry the computer's proposal, the entry tried, the move reviewed, and the move just made as outlines", () => {
  const made = move(3, "computer", 3, 10, 3);
  const game = gameOf(1, 12, 3, [["user", 1], ["computer", 1]]);
  const table = [
    // session, model fields, proposed, tried, chosen, outlines, the move's words
    [inGame(7, 3, "offerAnswer", { proposal: 3, lastMove: made }), {}, [3, 2, 1], [], [], [3, 0],
     "The computer took 3: its best move."],
    [inGame(7, 3, "offerAnswer", { tried: { took: 2, best: 3 }, lastMove: made }), {}, [], [2, 1], [], [0, 0],
     "You tried 2: not the best move (3 was)."],
    [inGame(7, 3, "coinCount", { tried: { took: 2, best: 3 }, lastMove: made }), {}, [], [], [], [0, 0],
     "You took back 2."],
    [snapshotOf({ position: positionOf(10, 3), game, answers: 1, asking: "coinCount" }),
     { review: { move: kept.at(game.moves, 1), game, session: 1, answers: 1 } }, [], [], [1], [0, 0],
     "The computer took 1: its best move."],
    [inGame(850, 200, "coinCount", { lastMove: move(9, "computer", 150, 1000, 200) }), {}, [], [], [], [100, 50],
     "The computer took 150: its best move."],
    [snapshotOf({ over: true, waiting: false, status: 0, lastMove: made }), {}, [], [], [], [0, 0], ""],
  ];
  for (const [session, fields, proposed, tried, chosen, taken, said] of table) {
    const { board } = shown(modelOf(session, fields));
    assert.deepEqual(marksOf(board.row), { best: [], proposed, tried, chosen }, said);
    assert.deepEqual(outlines(board.row), taken, said);
    assert.equal(board.moveWords, said);
  }
  // Above 100 coins a proposal splits the stack where it ends.
  const { row } = shown(modelOf(inGame(300, 200, "offerAnswer", { proposal: 150 }))).board;
  assert.deepEqual(row.filter((item) => item.stack).map((item) => [item.stack, item.marks.proposed]),
                   [[150, false], [50, true]]);
});

test("the transcript's words, the presentation's lines, the notices and the tests' view follow the session", () => {
  const lines = kept.list(10);
  for (let i = 0; i < 15; ++i) kept.add(lines, `<div class="line">${i}</div>`);
  const s = inGame(7, 3, "coinCount", { lines, recentFrom: 12, lastMove: move(4, "user", 2, 9, 3, { firstTry: 1 }) });
  const plain = shown(modelOf(s), letters);
  assert.deepEqual([plain.transcript.omitted, plain.transcript.recent, plain.transcript.settled],
                   ["5 earlier lines are not shown here.", null, true]);
  const presenting = shown(modelOf({ ...s, waiting: false }, { presenting: true }));
  assert.deepEqual([presenting.transcript.omitted, presenting.transcript.recent, presenting.transcript.settled],
                   ["", { from: 12, settled: false }, false]);
  assert.deepEqual(plain.hooks.lastMove, { by: "user", took: 2, from: 9, verdict: "best", firstTry: 1 });
  assert.deepEqual(shown(modelOf({ ...s, lastMove: move(4, "user", 2, 9, 3) })).hooks.lastMove,
                   { by: "user", took: 2, from: 9, verdict: "best" });
  assert.deepEqual(shown(modelOf({ ...s, over: true, waiting: false, status: 0 })).hooks,
                   { output: null, status: 0, waiting: false, pile: null, lastMove: null, review: null, lesson: null,
                     board: shown(modelOf({ ...s, over: true, waiting: false, status: 0 })).board.key });
  const notices = (session, updateReady, notKept = null) =>
    shown(modelOf(session, { updateReady, linkRejected: ["n=abc"], notKept })).notices;
  assert.deepEqual(notices(s, true), { linkRejected: "Left out of the link: n=abc", update: true,
                                       updateGame: " Reloading ends the game in progress.", notKept: "" });
  assert.equal(notices(s, false, "broken").notKept,
               "The game kept in this tab could not be read: a new session has started.");
  assert.equal(notices(snapshotOf(), true).updateGame, "");
  assert.equal(notices(s, false).updateGame, "");
});

test("where the board comes first the transcript steps back to the lines since the read before, unless the whole dialogue is asked for", () => {
  const lines = kept.list(10);
  for (let i = 0; i < 15; ++i) kept.add(lines, `<div class="line">${i}</div>`);
  const s = inGame(7, 3, "coinCount", { lines, recentFrom: 12 });
  const recent = { from: 12, settled: true };
  // [the model's fields, the layout, the transcript's lines since the read before, the toggle]
  const table = [
    [{}, false, null, null],
    [{ boardFirst: true }, true, recent, { pressed: false }],
    [{ boardFirst: true, wholeDialogue: true }, false, null, { pressed: true }],
    [{ wholeDialogue: true }, false, null, null],
    [{ boardFirst: true, presenting: true }, false, recent, null],
    [{ boardFirst: true, printing: true }, false, null, { pressed: false }],
    [{ boardFirst: true, presenting: true, printing: true }, false, null, null],
  ];
  for (const [fields, boardFirst, lines, toggle] of table) {
    const view = shown(modelOf(s, fields));
    const label = JSON.stringify(fields);
    assert.equal(view.boardFirst, boardFirst, label);
    assert.deepEqual(view.transcript.recent, lines, label);
    assert.equal(view.transcript.omitted, lines ? "" : "5 earlier lines are not shown here.", label);
    assert.deepEqual(view.controls.wholeDialogue, toggle, label);
  }
});

test("a history's moves are found by their numbers among those kept, and none beyond them", () => {
  const game = gameOf(1, 6000, 1, Array.from({ length: 5003 }, () => ["user", 1]));
  const s = snapshotOf({ position: positionOf(997, 1), game });
  const table = [[1, -1], [3, -1], [4, 0], [5003, 4999], [5004, -1], [0, -1]];
  for (const [number, index] of table) {
    assert.equal(moveIndex(game, number), index, String(number));
    assert.equal(shownMove(modelOf(s), number)?.number ?? -1, index === -1 ? -1 : number, String(number));
  }
  assert.equal(moveIndex(gameOf(2, 12, 3, []), 1), -1, "a game with no moves");
});

test("the edges of what the board shows: the end of a game, marks only where they belong, the aim, the review's ends, the question", () => {
  // A game just won: the result, and no strategy once no coins are left.
  const won = gameOf(1, 3, 3, [["user", 3]], { userWon: true });
  const end = snapshotOf({ position: positionOf(0, 3), asking: "continueKey", game: won, lastMove: kept.at(won.moves, 0) });
  const atEnd = shown(modelOf(end, { strategy: true })).board;
  assert.deepEqual([atEnd.pileWords, atEnd.view.strategy, atEnd.strip], ["You won. No coins left.", false, null]);
  assert.equal(shown(modelOf({ ...end, position: positionOf(2, 3) })).board.pileWords, "2 coins left: take 1 to 2");
  // A review at an offer shows neither the entry tried nor the coins proposed.
  const game = gameOf(1, 12, 3, [["user", 1], ["computer", 3], ["user", 2]]);
  const review = (number) => ({ move: kept.at(game.moves, number - 1), game, session: 1, answers: 0 });
  for (const offer of [{ tried: { took: 2, best: 3 } }, { proposal: 3 }]) {
    const s = snapshotOf({ position: positionOf(6, 3), asking: "offerAnswer", game, ...offer });
    const { board } = shown(modelOf(s, { review: review(2) }));
    assert.deepEqual(marksOf(board.row), { best: [], proposed: [], tried: [], chosen: [3, 2, 1] }, JSON.stringify(offer));
    assert.equal(board.tapHint, "", JSON.stringify(offer));
  }
  const s = snapshotOf({ position: positionOf(6, 3), asking: "coinCount", game, questions: 7 });
  assert.deepEqual(shown(modelOf(s, { review: review(1) })).board.steps, { first: true, last: false });
  assert.deepEqual(shown(modelOf(s, { review: review(3) })).board.steps, { first: false, last: true });
  assert.equal(shown(modelOf(s, { review: review(3) })).board.question, "1 7");
  assert.equal(shown(modelOf({ ...s, waiting: false })).board.question, null);
  // An earlier game chosen without a move reviewed: Back, no steps.
  const past = shown(modelOf({ ...s, finished: [won] }, { pastGame: { game: won, session: 1, answers: 0 } }));
  assert.deepEqual([past.board.reviewBar, past.board.steps, past.history.summary], [true, null, "Game 1: 1 move"]);
  // The aim, on these coins only.
  const reading = modelOf(inGame(7, 3, "coinCount"));
  const { key } = shown(reading).board;
  assert.equal(shown({ ...reading, aim: { coins: 2, key } }).board.aim, 2);
  assert.equal(shown({ ...reading, aim: { coins: 2, key: "other coins" } }).board.aim, 0);
  assert.notEqual(shown(modelOf(inGame(8, 3, "coinCount"))).board.key, key, "other coins, the same key");
  assert.equal(shownMove(modelOf(snapshotOf()), 1), null, "a move of no game");
});

test("above 100 coins stacks split at every mark's end, far end first, and the move just made of exactly 100 takes no stack", () => {
  // A review of a move from 500 at most 300 that took 250, the strategy on: the best move is
  // 199, so the stacks end at 250 and at 199.
  const game = gameOf(1, 500, 300, [["user", 250]]);
  const s = snapshotOf({ position: positionOf(250, 300), asking: "coinCount", game });
  const { row } = shown(modelOf(s, { strategy: true, review: { move: kept.at(game.moves, 0), game, session: 1, answers: 0 } })).board;
  assert.deepEqual(row.filter((item) => item.stack).map((item) => [item.stack, item.group, item.marks.chosen]),
                   [[250, null, false], [51, null, true], [99, "best", true]]);
  const hundred = shown(modelOf(inGame(900, 200, "coinCount", { lastMove: move(4, "computer", 100, 1000, 200) }))).board.row;
  assert.deepEqual([hundred.filter((item) => item.taken).length, hundred.some((item) => "takenStack" in item)], [100, false]);
  const { row: lastCoin } = shown(modelOf(inGame(100, 3, "coinCount", { endGame: "loses" }), { strategy: true })).board;
  assert.deepEqual([lastCoin.filter((item) => item.coin).length, lastCoin.filter((item) => item.group === "apart").length],
                   [100, 1]);
});

test("the history stands from a game's first move, with nothing to say before a game, and the earlier games marked only when chosen", () => {
  const none = shown(modelOf(snapshotOf())).history;
  assert.deepEqual([none.shown, none.summary, none.result, none.earlier], [false, "", "", ""]);
  const fresh = shown(modelOf(snapshotOf({ position: positionOf(12, 3), game: gameOf(2, 12, 3, []) }))).history;
  assert.deepEqual([fresh.shown, fresh.summary], [false, "Moves: 0"]);
  const games = [1, 2].map((number) => gameOf(number, 4, 3, [["user", 1]], { userWon: false }));
  const chosen = shown(modelOf(snapshotOf({ game: games[1], finished: games }),
                               { pastGame: { game: games[0], session: 1, answers: 0 } })).history;
  assert.deepEqual(chosen.finished.map((game) => game.current), [false, true]);
  const s = snapshotOf({ lines: kept.list(10), waiting: true });
  assert.deepEqual(shown(modelOf(s, { presenting: true })).transcript.recent, { from: 0, settled: true });
  assert.equal(shown(modelOf(s)).transcript.omitted, "");
  // The strategy's sentence is heard at a read of the count, not at an offer.
  const offer = modelOf(inGame(7, 3, "offerAnswer"), { strategy: true });
  assert.equal(heard(offer, { read: { lines: [], prompt: "p" }, first: false }), "p");
});

test("no stack is ever empty, a mark at the pile's last coin splits none, and a session ended draws no coins", () => {
  const stacksOf = (session, fields = {}) => shown(modelOf(session, fields)).board.row
    .filter((item) => "stack" in item).map((item) => item.stack);
  assert.deepEqual(stacksOf(inGame(300, 200, "offerAnswer", { proposal: 100 })), [200]);
  // Under the losing rule the last coin stands apart; an entry tried of every coin marks it.
  assert.deepEqual(stacksOf(inGame(150, 200, "offerAnswer", { endGame: "loses", tried: { took: 150, best: 149 } }),
                            { strategy: true }), [49]);
  const ended = shown(modelOf(snapshotOf({ over: true, waiting: false, status: 0 }), { strategy: true })).board;
  assert.deepEqual([ended.row, ended.strategy, ended.strip], [[], null, null]);
  const atMenu = modelOf(snapshotOf());
  assert.equal(heard(atMenu, { read: { lines: ["x"], prompt: "" }, settingChanged: true }),
               "x\nA game starts with 12 coins: take 1 to 3");
});

test("a lesson's step holds the board and the controls: its pile and help, no strategy's words, the answer field for the lesson", () => {
  const lessonsWith = (fields) => ({ open: true, book: { pupils: {}, current: null }, writable: true, unread: null,
                                     unwritten: false, settingIgnored: false, pupil: "", maxTake: 3, shownAt: 0,
                                     clearAsked: false, playOut: false, course: null, ...fields });
  const puzzle = { kind: "take", level: 3, stage: "practice", position: { coinsLeft: 7, maxTake: 3, endGame: "wins" },
                   answers: ["1", "2", "3", "none"], expected: "3" };
  const state = { level: 3, stage: "practice", fade: 0, hints: 0, tries: 0, verdict: null, number: 5, passed: [1, 2],
                  maxTake: 3, puzzle, check: [], at: 0, recalls: [], answered: null, reply: null };
  const view = shown(modelOf(snapshotOf(), { lessons: lessonsWith({ state }) }));
  assert.deepEqual([view.board.view.where, view.board.view.pile, view.board.view.strategy, view.board.view.strip],
                   ["lesson", { coins: 7, maxTake: 3, most: 3, endGame: "wins" }, true, true]);
  assert.deepEqual([view.controls.strategySwitch, view.controls.linkTools, view.controls.lesson, view.controls.describedBy,
                    view.controls.numeric], [false, false, true, "lesson-question", true]);
  assert.equal(view.board.strategy, null, "no strategy's words, which would answer the puzzle");
  assert.equal(view.board.question, "lesson 5 0");
  assert.equal(view.board.groupSize, 4);
  assert.equal(view.board.view.loading, false, "a lesson's pile is drawn at once");
  // Faded to the groups alone, the coins stand in the same groups, with no strip.
  const grouped = shown(modelOf(snapshotOf(), { lessons: lessonsWith({ state: { ...state, fade: 1 } }) }));
  assert.deepEqual([grouped.board.view.strategy, grouped.board.view.strip], [true, false]);
  assert.deepEqual(grouped.board.row, view.board.row, "the groups without the strip");
  assert.ok(new Set(view.board.row.map((item) => item.group)).size > 1, "no groups drawn");
  for (const lessons of [lessonsWith({ pupil: null }), lessonsWith({ pupil: null, course: { refused: "Step 1: x.", steps: [] } })]) {
    const bare = shown(modelOf(snapshotOf(), { lessons }));
    assert.deepEqual([bare.board.view.where, bare.board.view.pile, bare.board.view.loading], ["lesson", null, false],
                     lessons.course ? "refused" : "the start");
  }
  const playedOut = shown(modelOf(snapshotOf(), { lessons: lessonsWith({ state, playOut: true }) }));
  assert.deepEqual([playedOut.board.view.where, playedOut.controls.strategySwitch], ["menu", true], "a game played out is a game");
  assert.equal(shown(modelOf(snapshotOf())).worksheet, null);
});

test("the board's groups, its result and the link's tools stand only where they belong", () => {
  const game = (coins) => inGame(coins, 3, "coinCount");
  assert.equal(shown(modelOf(game(9))).board.groupSize, 0, "no groups without the strategy");
  assert.equal(shown(modelOf(game(9), { strategy: true })).board.groupSize, 4);
  const midGame = game(9);
  midGame.game.userWon = true;
  assert.equal(shown(modelOf(midGame)).board.view.userWon, null, "no result while coins are left");
  assert.equal(shown(modelOf(snapshotOf({ over: true, waiting: false, status: 0 }))).controls.linkTools, false,
               "no link to copy once the session has ended");
  assert.equal(shown(modelOf(inGame(7, 3, "coinCount", { over: true, waiting: false, status: 0 }))).controls.linkTools,
               false, "no link to copy once the session has ended mid-game");
  const lessons = { open: true, playOut: false, pupil: null, course: null, book: { pupils: {}, current: null } };
  assert.equal(shown(modelOf(game(9), { lessons })).controls.linkTools, false, "no link to copy in a lesson");
  assert.equal(shown(modelOf(snapshotOf())).controls.linkTools, true);
});
