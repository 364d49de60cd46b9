// The lessons' puzzles, made from the game's own compiled best move, against an exhaustive
// search of the game tree, written here: over piles 1 to 60, maxima 2 to 6 and both end
// rules, every kind's expected answer is the one that search finds, "No move wins" is
// offered and right where nothing wins, and every "mistake" line holds exactly one mistake,
// the one expected, the lines varied. Run in node: puzzles.js is pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as puzzles from "../../web/puzzles.js";
import { bestMove, seeded } from "./compiled.mjs";

const largestPile = 60;
const maxima = [2, 3, 4, 5, 6];
const rules = ["wins", "loses"];

// Whether the player to move from coins wins against any play, searched through the game
// tree: with no coins left, the one who took the last has won ("wins") or lost ("loses").
function wins(coins, maxTake, endGame, memo = new Map()) {
  if (coins === 0) return endGame === "loses";
  if (!memo.has(coins)) {
    let found = false;
    for (let took = 1; took <= Math.min(coins, maxTake) && !found; ++took) {
      found = !wins(coins - took, maxTake, endGame, memo);
    }
    memo.set(coins, found);
  }
  return memo.get(coins);
}
const searched = new Map();
const winsFrom = (coins, maxTake, endGame) => {
  const key = `${maxTake} ${endGame}`;
  if (!searched.has(key)) searched.set(key, new Map());
  return wins(coins, maxTake, endGame, searched.get(key));
};
// Whether taking took from coins leaves the other side a pile it loses from.
const winningMove = (coins, took, maxTake, endGame) => !winsFrom(coins - took, maxTake, endGame);

function* positions() {
  for (const endGame of rules) {
    for (const maxTake of maxima) {
      for (let coinsLeft = 1; coinsLeft <= largestPile; ++coinsLeft) yield { coinsLeft, maxTake, endGame };
    }
  }
}
const label = ({ coinsLeft, maxTake, endGame }) => `${coinsLeft} at most ${maxTake}, the last coin ${endGame}`;

test("a take expects a winning move, or No move wins where none wins, and makes no puzzle of a losing pile without it", () => {
  for (const position of positions()) {
    const { coinsLeft, maxTake, endGame } = position;
    const winning = winsFrom(coinsLeft, maxTake, endGame);
    const inReach = Array.from({ length: Math.min(coinsLeft, maxTake) }, (_, i) => String(i + 1));
    const offered = puzzles.take(position, bestMove, { noMoveWins: true });
    assert.deepEqual([offered.kind, offered.position, offered.answers], ["take", position, [...inReach, "none"]]);
    if (winning) {
      assert.ok(inReach.includes(offered.expected), label(position));
      assert.ok(winningMove(coinsLeft, Number(offered.expected), maxTake, endGame), label(position));
    } else {
      assert.equal(offered.expected, "none", label(position));
    }
    const plain = puzzles.take(position, bestMove);
    assert.equal(plain === null, !winning, label(position));
    if (plain) assert.deepEqual([plain.answers, plain.expected], [inReach, offered.expected], label(position));
  }
});

test("handed and first expect Yes and First exactly where the player to move wins", () => {
  for (const position of positions()) {
    const winning = winsFrom(position.coinsLeft, position.maxTake, position.endGame);
    const handed = puzzles.handed(position, bestMove);
    assert.deepEqual([handed.kind, handed.answers, handed.expected], ["handed", ["yes", "no"], winning ? "yes" : "no"],
                     label(position));
    const first = puzzles.first(position, bestMove);
    assert.deepEqual([first.kind, first.answers, first.expected],
                     ["first", ["first", "second"], winning ? "first" : "second"], label(position));
  }
});

test("a prediction is asked only where the computer wins, and expects its winning move", () => {
  for (const position of positions()) {
    const { coinsLeft, maxTake, endGame } = position;
    const asked = puzzles.predict(position, bestMove, { took: 2 });
    assert.equal(asked !== null, winsFrom(coinsLeft, maxTake, endGame), label(position));
    if (!asked) continue;
    const inReach = Array.from({ length: Math.min(coinsLeft, maxTake) }, (_, i) => String(i + 1));
    assert.deepEqual([asked.kind, asked.took, asked.answers], ["predict", 2, inReach], label(position));
    assert.ok(inReach.includes(asked.expected), label(position));
    assert.ok(winningMove(coinsLeft, Number(asked.expected), maxTake, endGame), label(position));
  }
});

test("a move that leaves coins is a mistake exactly where it hands a winning pile on from a winning one", () => {
  for (const position of positions()) {
    const { coinsLeft, maxTake, endGame } = position;
    for (let took = 1; took <= Math.min(coinsLeft, maxTake); ++took) {
      const thrown = coinsLeft - took > 0 && winsFrom(coinsLeft, maxTake, endGame) &&
        winsFrom(coinsLeft - took, maxTake, endGame);
      assert.equal(puzzles.isMistake(coinsLeft, took, maxTake, endGame, bestMove), thrown, `${label(position)}, ${took}`);
    }
  }
});

test("a mistake line of 3 to 6 legal moves holds exactly one move that throws the game away, the one expected", () => {
  let made = 0;
  const lengths = new Set();
  const sides = new Set();
  const places = new Set();
  const thrownSizes = new Set();
  const losingMoves = new Set();
  for (const position of positions()) {
    for (let seed = 1; seed <= 5; ++seed) {
      const asked = puzzles.mistake(position, bestMove, seeded(seed * 7919 + position.coinsLeft));
      if (!asked) continue;
      ++made;
      const { maxTake, endGame } = position;
      const where = `${label(position)}, seed ${seed}`;
      assert.ok(asked.line.length >= 3 && asked.line.length <= 6, where);
      let coins = position.coinsLeft;
      const thrown = [];
      asked.line.forEach((move, i) => {
        assert.equal(move.from, coins, where);
        assert.ok(move.took >= 1 && move.took <= Math.min(coins, maxTake), where);
        assert.equal(move.by, i % 2 === 0 ? "user" : "computer", where);
        // Thrown away: from a pile its mover wins, to one the other side wins.
        if (winsFrom(coins, maxTake, endGame) && winsFrom(coins - move.took, maxTake, endGame) &&
            coins - move.took > 0) thrown.push(String(i + 1));
        coins -= move.took;
      });
      assert.ok(coins > 0, `${where}: the line ends the game`);
      assert.deepEqual(thrown, [asked.expected], where);
      assert.deepEqual([asked.kind, asked.answers], ["mistake", asked.line.map((_, i) => String(i + 1))], where);
      const mistaken = asked.line[Number(asked.expected) - 1];
      lengths.add(asked.line.length);
      sides.add(mistaken.by);
      places.add(asked.expected);
      if (maxTake === 6) thrownSizes.add(mistaken.took);
      for (const move of asked.line) if (!winsFrom(move.from, maxTake, endGame)) losingMoves.add(move.took);
    }
  }
  assert.ok(made > 1000, `only ${made} lines made`);
  // The lines vary: every length, a mistake by either side, at any move, of many sizes; and
  // from a pile where nothing wins, moves of many sizes.
  assert.deepEqual([...lengths].sort(), [3, 4, 5, 6]);
  assert.deepEqual([...sides].sort(), ["computer", "user"]);
  assert.deepEqual([...places].sort(), ["1", "2", "3", "4", "5", "6"]);
  assert.ok(thrownSizes.size >= 4, `mistakes of ${[...thrownSizes]} coins alone`);
  assert.ok(losingMoves.size >= 4, `moves from losing piles of ${[...losingMoves]} coins alone`);
});

test("a reason is asked only where the winning move leaves more than the first group, its three roles shuffled, the rule expected", () => {
  const orders = new Set();
  for (const position of positions()) {
    const { coinsLeft, maxTake, endGame } = position;
    const asked = puzzles.reason(position, bestMove, seeded(coinsLeft));
    // The first group: the smallest pile above 1 that the player to move loses from.
    let group = 2;
    while (winsFrom(group, maxTake, endGame)) ++group;
    const leavesMore = [...Array(maxTake).keys()].some((i) => coinsLeft - (i + 1) > group &&
      winningMove(coinsLeft, i + 1, maxTake, endGame));
    assert.equal(asked !== null, leavesMore, label(position));
    if (!asked) continue;
    assert.deepEqual([asked.kind, asked.answers, Object.values(asked.reasons).sort()],
                     ["reason", ["a", "b", "c"], ["misconception", "partial", "rule"]]);
    assert.equal(asked.reasons[asked.expected], "rule", label(position));
    orders.add(Object.values(asked.reasons).join(" "));
  }
  assert.equal(orders.size, 6, "not every order of the three sentences comes");
});

test("a line given by its moves makes a mistake puzzle only where it is 3 to 6 moves in reach that leave coins, one of them the mistake", () => {
  const position = { coinsLeft: 14, maxTake: 3, endGame: "wins" };
  const table = [
    [[1, 1, 3], "1"], [[2, 1, 1], "3"], [[1, 1, 3, 1, 1, 1], null], [[1, 1], null], [[1, 1, 3, 1, 1, 1, 1], null],
    [[1.5, 1, 3], null], [[0, 1, 3], null], [[4, 1, 3], null], [[2, 1, 3], null], [[1, 3, 3, 3, 3], null],
    ["113", null],
    // Each with one mistake but for one fault: seven moves, a part of a coin, a move of
    // none, one beyond the maximum, one that takes the rest.
    [[1, 1, 1, 3, 1, 3, 1], null], [[1, 1, 2.5], null], [[1, 1, -1], null], [[1, 1, 4], null], [[1, 1, 12], null],
  ];
  for (const [takes, expected] of table) {
    assert.equal(puzzles.mistakeOf(position, takes, bestMove)?.expected ?? null, expected, JSON.stringify(takes));
  }
  assert.equal(puzzles.mistakeOf({ coinsLeft: 5, maxTake: 3, endGame: "wins" }, [1, 1, 3], bestMove), null,
               "a move that takes the last coins");
});
