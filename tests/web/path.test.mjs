// The lessons' path, walked by scripted pupils against the game's own compiled best move
// and the tests' own search of the game tree: each level asks its own kinds from its own
// piles; a pupil who answers by the rule passes every level within 12 of its puzzles; each
// wrong strategy stops at the level that tests it; guessing passes a check no more often than
// its answers allow, at most 1% from level 3; help fades and comes back; hints climb one rung
// at a time; passed levels come back on the calendar; and a stored state is checked before
// it is resumed. Run in node: path.js and levels.js are pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as levels from "../../web/levels.js";
import * as path from "../../web/path.js";
import * as puzzles from "../../web/puzzles.js";
import { bestMove, seeded } from "./compiled.mjs";
import { winsFrom } from "./solver.mjs";

const losingBySearch = (maxTake, endGame, count) => {
  const found = [];
  for (let coins = 1; found.length < count; ++coins) if (!winsFrom(coins, maxTake, endGame)) found.push(coins);
  return found;
};

const depsOf = (seed, today = 0) => ({ bestMove, random: seeded(seed), today });
const inReach = (puzzle) => puzzle.answers.filter((answer) => /^\d+$/.test(answer));

// What a puzzle expects, found by search: the ground truth every answer is judged against.
function searched(puzzle) {
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  switch (puzzle.kind) {
    case "take": case "predict": {
      const winning = inReach(puzzle).filter((took) => Number(took) <= coinsLeft &&
        (Number(took) === coinsLeft ? endGame === "wins" : !winsFrom(coinsLeft - Number(took), maxTake, endGame)));
      return winning.length ? winning : ["none"];
    }
    case "handed": return [winsFrom(coinsLeft, maxTake, endGame) ? "yes" : "no"];
    case "first": return [winsFrom(coinsLeft, maxTake, endGame) ? "first" : "second"];
    default: return [puzzle.expected];  // mistakes and reasons: puzzles.test.mjs
  }
}

// Pupils, each a way of answering a puzzle: by the rule, or by one of the wrong strategies.
const misconceptionOf = (puzzle) => Object.keys(puzzle.reasons).find((key) => puzzle.reasons[key] === "misconception");
// The answers of the rule at another setting, as a pupil who learnt it there gives them.
function ruleAt(puzzle, other) {
  const position = { ...puzzle.position, ...other };
  const { coinsLeft, maxTake, endGame } = position;
  const best = bestMove(coinsLeft, maxTake, endGame);
  switch (puzzle.kind) {
    case "take": return best === 0 ? "none" : String(Math.min(best, puzzle.position.maxTake));
    case "predict": return String(Math.max(1, Math.min(best, puzzle.position.maxTake)));
    case "handed": return best > 0 ? "yes" : "no";
    case "first": return best > 0 ? "first" : "second";
    case "mistake": {
      const at = puzzle.line.findIndex((move) =>
        puzzles.isMistake(move.from, move.took, maxTake, endGame, bestMove));
      return String(at + 1 || 1);
    }
    default: return other.maxTake !== undefined ? misconceptionOf(puzzle) : puzzle.expected;
  }
}
const always = (move) => (puzzle) => {
  switch (puzzle.kind) {
    case "take": case "predict": return move(inReach(puzzle));
    case "handed": return "yes";
    case "first": return "first";
    case "mistake": return "1";
    default: return misconceptionOf(puzzle);
  }
};
const pupils = {
  byTheRule: (puzzle) => puzzle.expected,
  takeOne: always((reach) => reach[0]),
  takeTheMost: always((reach) => reach[reach.length - 1]),
  multiplesOfFour: (puzzle) => ruleAt(puzzle, { maxTake: 3 }),
  winsUnderLoses: (puzzle) => ruleAt(puzzle, { endGame: "wins" }),
};

// One step of a pupil: "Next" where the step waits; after a wrong try, the hints up to the
// ringed move and then that move (as a stuck pupil does); else the pupil's answer.
function stepOf(pupil, state, deps) {
  if (path.waiting(state)) return path.answer(state, "next", deps);
  if (state.tries > 0) {
    if (path.hintOffered(state)) return path.hint(state);
    if (path.help(state).ring) return path.answer(state, state.puzzle.expected, deps);
  }
  return path.answer(state, pupil(state.puzzle), deps);
}

// A pupil's walk: the puzzles shown, in order, and the state at the end, after at most
// limit steps or the whole path.
function walk(pupil, { maxTake = path.defaultMaxTake, seed = 1, limit = 4000, until = () => false } = {}) {
  const deps = depsOf(seed);
  let state = path.begin({ maxTake }, deps);
  const shown = [state];
  for (let steps = 0; steps < limit && state.level !== path.allPassed && !until(state); ++steps) {
    const next = stepOf(pupil, state, deps);
    if (next.number !== state.number) shown.push(next);
    state = next;
  }
  return { shown, state };
}

test("every puzzle of the path expects what a search of the game tree finds, and from level 2 every take offers No move wins", () => {
  for (const maxTake of path.maxima) {
    for (let seed = 1; seed <= 4; ++seed) {
      const { shown, state } = walk(pupils.byTheRule, { maxTake, seed });
      assert.equal(state.level, path.allPassed, `at most ${maxTake}, seed ${seed}`);
      for (const { puzzle } of shown) {
        if (puzzle.kind === "example") continue;
        const where = `${puzzle.kind} at ${levels.positionKey(puzzle.position)}, level ${puzzle.level}`;
        assert.ok(searched(puzzle).includes(puzzle.expected), where);
        if (puzzle.kind === "take") assert.equal(puzzle.answers.includes("none"), puzzle.level >= 2, where);
      }
    }
  }
});

test("each level asks its own kinds, from its own piles, at the pupil's maximum up to level 5 and mixed after", () => {
  const kinds = new Map();
  for (const [maxTake, seed] of path.maxima.flatMap((m) => [1, 2, 3, 4].map((seed) => [m, seed]))) {
    const losing = losingBySearch(maxTake, "wins", 3);
    const { shown } = walk(pupils.byTheRule, { maxTake, seed });
    for (const { puzzle } of shown) {
      if (puzzle.kind === "example" || puzzle.stage === "recall") continue;
      const { coinsLeft, endGame } = puzzle.position;
      const where = `${puzzle.kind} at ${levels.positionKey(puzzle.position)}, level ${puzzle.level} ${puzzle.stage}`;
      if (puzzle.stage !== "check") {
        if (!kinds.has(puzzle.level)) kinds.set(puzzle.level, new Set());
        kinds.get(puzzle.level).add(puzzle.kind);
      }
      if (puzzle.level <= 5) assert.deepEqual([puzzle.position.maxTake, endGame], [maxTake, "wins"], where);
      if (puzzle.level === 1) assert.ok(coinsLeft <= maxTake, where);
      if (puzzle.level === 2) assert.ok(coinsLeft >= losing[0] - 2 && coinsLeft <= losing[0] + 1, where);
      if (puzzle.level === 3) assert.ok(coinsLeft > losing[0] && coinsLeft < losing[1], where);
      if (puzzle.level === 4) assert.ok(coinsLeft >= losing[1] && coinsLeft <= losing[2], where);
      if (puzzle.level === 8 && puzzle.stage !== "check") assert.equal(endGame, "loses", where);
    }
  }
  assert.deepEqual([...kinds.keys()].sort(), [1, 2, 3, 4, 5, 6, 7, 8, 9]);
  const asked = (level) => [...kinds.get(level)].sort();
  assert.deepEqual(asked(1), ["take"]);
  assert.deepEqual(asked(2), ["handed", "take"]);
  assert.deepEqual(asked(3), ["take"]);
  assert.deepEqual(asked(4), ["handed", "predict", "take"]);
  assert.deepEqual(asked(5), ["handed", "mistake", "predict", "take"]);
  assert.deepEqual(asked(6), ["handed", "mistake", "predict", "reason", "take"]);
  assert.deepEqual(asked(7), ["first", "take"]);
  assert.deepEqual(asked(8), ["first", "handed", "mistake", "predict", "reason", "take"]);
  assert.deepEqual(asked(9), ["mistake", "reason"]);
});

test("a check holds no position twice in a row, at most 4 puzzles of two answers, and each level's demands", () => {
  for (let seed = 1; seed <= 300; ++seed) {
    const deps = depsOf(seed);
    const maxTake = path.maxima[seed % path.maxima.length];
    const state = path.begin({ maxTake }, deps);
    // The positions levels 1 to 4 have; from level 5 on, more than a check asks.
    const positions = [maxTake, 4, maxTake, maxTake + 2];
    for (let level = 1; level <= path.levelCount; ++level) {
      const check = levels.drawCheck(state, level, deps);
      const where = `level ${level}, seed ${seed}`;
      const keys = check.map((puzzle) => levels.positionKey(puzzle.position));
      assert.equal(check.length, level <= 2 ? 4 : 6, where);
      keys.forEach((key, i) => assert.notEqual(key, i === 0 ? state.last : keys[i - 1], where));
      // At levels of few positions one may come again (not in a row), and where the limit
      // on puzzles of two answers rules out the last one left, two may.
      const distinct = new Set(keys).size;
      if (level >= 5) assert.equal(distinct, keys.length, `${where}: ${keys}`);
      else assert.ok(distinct >= Math.min(keys.length, positions[level - 1]) - 1, `${where}: ${keys}`);
      assert.ok(check.filter((puzzle) => puzzle.answers.length === 2).length <= 4, where);
      assert.ok(check.every((puzzle) => puzzle.stage === "check" && puzzle.level === level), where);
      if (level >= 5) assert.ok(check.some((puzzle) => ["reason", "mistake"].includes(puzzle.kind)), where);
      if (level >= 6) assert.ok(new Set(check.map((puzzle) => puzzle.position.maxTake)).size >= 3, where);
      if (level === 6) assert.ok(check.filter((puzzle) => levels.tells(puzzle, "maxTake", state, bestMove)).length >= 2, where);
      if (level === 8) {
        assert.ok(check.filter((puzzle) => levels.tells(puzzle, "endGame", state, bestMove)).length >= 2, where);
        assert.ok(check.filter((puzzle) => puzzle.position.endGame === "loses").length >= 3, where);
      }
    }
  }
});

// The puzzles of each level that a pupil sees, recalls and the example aside.
function perLevel(shown) {
  const counts = new Map();
  for (const { puzzle } of shown) {
    if (!["guided", "practice", "check"].includes(puzzle.stage)) continue;
    counts.set(puzzle.level, (counts.get(puzzle.level) ?? 0) + 1);
  }
  return counts;
}

test("by the rule, every level passes within 12 of its puzzles, recalls aside, no position twice in a row", (t) => {
  let most = 0;
  let recalls = 0;
  let practice = 0;
  for (const maxTake of path.maxima) {
    for (let seed = 1; seed <= 20; ++seed) {
      const { shown, state } = walk(pupils.byTheRule, { maxTake, seed });
      assert.deepEqual(state.passed, [1, 2, 3, 4, 5, 6, 7, 8, 9]);
      shown.forEach(({ puzzle }, i) => {
        if (i > 0) {
          assert.notEqual(levels.positionKey(puzzle.position), levels.positionKey(shown[i - 1].puzzle.position),
                          `at most ${maxTake}, seed ${seed}, puzzle ${i + 1}`);
        }
      });
      // From level 4 on, about a quarter of the practice's puzzles recall an earlier level.
      for (const { puzzle, level } of shown) {
        if (level < 4 || puzzle.stage === "check" || puzzle.kind === "example" || puzzle.stage === "guided") continue;
        if (puzzle.stage === "recall" && !puzzle.scheduled) ++recalls;
        if (puzzle.stage === "practice" || (puzzle.stage === "recall" && !puzzle.scheduled)) ++practice;
      }
      for (const [level, count] of perLevel(shown)) {
        assert.ok(count <= 12, `level ${level} took ${count} puzzles at most ${maxTake}, seed ${seed}`);
        most = Math.max(most, count);
      }
    }
  }
  t.diagnostic(`the most puzzles any level took by the rule: ${most}`);
  const share = recalls / practice;
  assert.ok(share > 0.15 && share < 0.35, `${recalls} recalls in ${practice} puzzles of practice`);
  t.diagnostic(`recalls mixed into practice from level 4: ${recalls} of ${practice}`);
});

test("each wrong strategy stops at the first level that tests it", (t) => {
  const table = [
    { pupil: "takeOne", stops: 1 },
    { pupil: "takeTheMost", stops: 2 },
    { pupil: "multiplesOfFour", stops: 6 },
    { pupil: "winsUnderLoses", stops: 8 },
  ];
  for (const { pupil, stops } of table) {
    for (let seed = 1; seed <= 10; ++seed) {
      const { shown, state } = walk(pupils[pupil], { seed, limit: 3000 });
      const reached = Math.max(...shown.map(({ level }) => level));
      assert.deepEqual([reached, state.level, state.passed.includes(stops)], [stops, stops, false],
                       `${pupil}, seed ${seed}`);
    }
    t.diagnostic(`${pupil} stops at level ${stops}`);
  }
});

test("practice fades the strip, then the groups, after 2 right in a row, brings one back after 2 wrong, and opens the check at the bare pile", () => {
  // At level 3, where every puzzle has wrong answers to give.
  const deps = depsOf(5);
  let state = walk(pupils.byTheRule, { seed: 5, until: (s) => s.level === 3 && s.stage === "guided" }).state;
  assert.deepEqual(path.help(state), { nudge: false, groups: true, strip: false, ring: false });
  state = path.answer(path.answer(state, state.puzzle.expected, deps), "next", deps);
  const drawn = () => [state.stage, state.fade, path.help(state).groups, path.help(state).strip];
  const right = () => { state = path.answer(path.answer(state, state.puzzle.expected, deps), "next", deps); };
  const wrong = () => { state = path.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected), deps); };
  // Each answer, and the stage, the fade and what is drawn after it. A right answer after
  // wrong tries earns no credit.
  const steps = [
    [null, "practice", 0, true, true], [wrong, "practice", 0, true, true],
    [wrong, "practice", 0, true, true, "at the full help, 2 wrong bring nothing more"],
    [right, "practice", 0, true, true, "no credit after wrong tries"],
    [right, "practice", 0, true, true], [right, "practice", 1, true, false],
    [wrong, "practice", 1, true, false], [wrong, "practice", 0, true, true, "2 wrong in a row bring the strip back"],
    [right, "practice", 0, true, true, "no credit after wrong tries"], [right, "practice", 0, true, true],
    [right, "practice", 1, true, false], [right, "practice", 1, true, false],
    [right, "check", 2, false, false, "the check opens at the bare pile"],
  ];
  steps.forEach(([act, ...expected], i) => {
    act?.();
    const said = typeof expected.at(-1) === "string" && expected.length === 5 ? expected.pop() : `step ${i}`;
    assert.deepEqual(drawn(), expected, said);
  });
  assert.equal(path.hintOffered(state), false, "no hints in a check");
});

test("each hint draws something the board did not show, ring the best move only after a wrong try, and a ringed answer earns no credit but brings its kind again", () => {
  const deps = depsOf(11);
  const practice = walk(pupils.byTheRule, { seed: 11, until: (s) => s.level === 2 && s.stage === "practice" }).state;
  const guided = walk(pupils.byTheRule, { seed: 11, until: (s) => s.level === 3 && s.stage === "guided" }).state;
  // The rungs that hints climb to before a wrong try, from each help the board may show.
  const table = [
    ["guided, the groups drawn", guided, [1, 3]],
    ["practice, the groups and the strip drawn", { ...practice, fade: 0 }, [1]],
    ["practice, the groups drawn", { ...practice, fade: 1 }, [1, 3]],
    ["practice, bare", { ...practice, fade: path.bare }, [1, 2, 3]],
  ];
  for (const [where, from, expected] of table) {
    let each = from;
    const rungs = [];
    while (path.hintOffered(each)) {
      const before = path.help(each);
      assert.equal(path.nextHint(each), path.hint(each).hints, where);
      each = path.hint(each);
      rungs.push(each.hints);
      assert.notDeepEqual(path.help(each), before, `${where}: hint ${each.hints} draws nothing new`);
    }
    assert.deepEqual(rungs, expected, where);
    assert.equal(path.help(each).ring, false, `${where}: no ring before a wrong try`);
    assert.equal(path.hint(each), each);
  }
  let state = practice;
  while (path.hintOffered(state)) state = path.hint(state);
  const kind = state.puzzle.kind;
  state = path.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected), deps);
  assert.equal(path.hintOffered(state), true);
  state = path.hint(state);
  assert.deepEqual([state.hints, path.help(state).ring, path.hintOffered(state)], [4, true, false]);
  const fade = state.fade;
  state = path.answer(state, state.puzzle.expected, deps);
  assert.deepEqual([state.verdict, state.fade, state.right], ["right", fade, 0]);
  state = path.answer(state, "next", deps);
  const next = state.stage === "recall" ? path.answer(path.answer(state, state.puzzle.expected, deps), "next", deps) : state;
  assert.equal(next.puzzle.kind, kind, "the same kind within the next 2 puzzles");
});

test("the help drawn at each hint of a bare practice puzzle comes back one drawing at a time", () => {
  const state = { ...walk(pupils.byTheRule, { seed: 3, until: (s) => s.stage === "practice" }).state, fade: path.bare };
  const ladder = [0, 1, 2, 3, 4].map((hints) => path.help({ ...state, hints }));
  assert.deepEqual(ladder.map((drawn) => [drawn.nudge, drawn.groups, drawn.strip, drawn.ring]), [
    [false, false, false, false], [true, false, false, false], [true, true, false, false],
    [true, true, true, false], [true, true, true, true]]);
});

test("a failed check goes back to practice with the groups and new numbers", () => {
  const deps = depsOf(21);
  let state = path.answer(beforeCheck(3, 21), "next", deps);
  const check = state.check.map((puzzle) => levels.positionKey(puzzle.position));
  state = path.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected), deps);
  assert.deepEqual([state.verdict, path.offered(state)], ["wrong", ["next"]], "a check counts the first answer");
  state = path.answer(state, "next", deps);
  assert.deepEqual([state.stage, state.fade, state.level, state.check], ["practice", 1, 3, []]);
  while (state.stage !== "check") state = stepOf(pupils.byTheRule, state, deps);
  assert.notDeepEqual(state.check.map((puzzle) => levels.positionKey(puzzle.position)), check);
});

test("a passed level comes back within 3 puzzles, at the next visit, then after 1, 3 and 7 calendar days", () => {
  // A pupil who takes a hint at every puzzle stays in level 2's practice.
  const helped = (state, deps) => (state.stage === "practice" && state.hints === 0 && !path.waiting(state)
    ? path.hint(state) : stepOf(pupils.byTheRule, state, deps));
  let state = walk(pupils.byTheRule, { seed: 8, until: (s) => s.passed.includes(1) }).state;
  const passedAt = state.number;
  const recalls = [];
  const deps = depsOf(8);
  const goOn = (puzzles) => {
    for (let shown = 0; shown < puzzles;) {
      const next = helped(state, deps);
      if (next.number !== state.number) {
        ++shown;
        if (next.stage === "recall") recalls.push({ number: next.number, day: deps.today, visit: next.visit });
      }
      state = next;
    }
  };
  goOn(3);
  assert.equal(recalls.length, 1);
  assert.ok(recalls[0].number - passedAt <= 3);
  goOn(20);
  assert.equal(recalls.length, 1, "none until the next visit");
  state = path.visitAgain(state);
  goOn(20);
  assert.deepEqual(recalls.slice(1).map(({ visit }) => visit), [2]);
  for (const day of [1, 2, 3, 4, 5, 6, 7, 8, 30]) {
    deps.today = day;
    goOn(10);
  }
  assert.deepEqual(recalls.slice(2).map(({ day }) => day), [1, 3, 7]);
  assert.equal(state.level, 2);
  assert.deepEqual([state.recalls, path.sound(state)], [[], true], "the schedule done, nothing left of it");
});

test("a recall answered wrongly sends its level back to practice", () => {
  const deps = depsOf(4);
  let state = walk(pupils.byTheRule, { seed: 4, until: (s) => s.stage === "recall" && s.passed.includes(2) }).state;
  const { level } = state.puzzle;
  state = path.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected), deps);
  state = path.answer(state, "next", deps);
  assert.deepEqual([state.level, state.stage, state.passed.includes(level)], [level, "practice", false]);
});

test("the path returns new states and leaves the one it is given as it was", () => {
  const deps = depsOf(2);
  const freeze = (value) => {
    if (value && typeof value === "object") Object.values(Object.freeze(value)).forEach(freeze);
    return value;
  };
  let state = path.begin({ maxTake: 4 }, deps);
  for (let i = 0; i < 200; ++i) {
    const copy = JSON.stringify(freeze(state));
    const next = stepOf(pupils.byTheRule, state, deps);
    assert.equal(JSON.stringify(state), copy);
    assert.ok(path.sound(JSON.parse(JSON.stringify(next))), `step ${i}`);
    state = next;
  }
});

test("a stored state out of shape or range is not resumed", () => {
  const state = walk(pupils.byTheRule, { seed: 6, until: (s) => s.level === 3 }).state;
  assert.ok(path.sound(state));
  const table = [
    ["nothing", null],
    ["a number", 7],
    ["no puzzle", { ...state, puzzle: null }],
    ["a maximum of 1", { ...state, maxTake: 1 }],
    ["level 11", { ...state, level: 11 }],
    ["a stage unknown", { ...state, stage: "quiz" }],
    ["a fade of 3", { ...state, fade: 3 }],
    ["5 hints", { ...state, hints: 5 }],
    ["a passed level 0", { ...state, passed: [0] }],
    ["a verdict unknown", { ...state, verdict: "maybe" }],
    ["a pile of 0", { ...state, puzzle: { ...state.puzzle, position: { ...state.puzzle.position, coinsLeft: 0 } } }],
    ["an expected answer not offered", { ...state, puzzle: { ...state.puzzle, expected: "9" } }],
    ["a recall of level 12", { ...state, recalls: [{ level: 12, step: 0, day: 0, visit: 1 }] }],
    ["a check's place past its end", { ...state, at: 3 }],
  ];
  for (const [what, stored] of table) assert.equal(path.sound(stored), false, what);
  // Each bound, just inside (resumed) and just outside (not).
  const puzzle = (change) => ({ ...state.puzzle, ...change });
  const position = (change) => puzzle({ position: { ...state.puzzle.position, ...change } });
  const recall = { level: 1, step: 0, day: 0, visit: 1 };
  const bounds = [
    ["maxTake", 2, 7], ["maxTake", 6, 0], ["level", 1, 0], ["level", path.allPassed, 11], ["fade", 0, -1],
    ["fade", path.bare, 3], ["hints", 0, -1], ["hints", path.ringHint, 5], ["tries", 0, -1], ["tries", 9, 1.5],
    ["number", 1, 0], ["visit", 1, 0], ["slots", 0, -1], ["verdict", null, "yes"], ["verdict", "wrong", ""],
    ["passed", [1, 9], [1, 10]], ["passed", [], {}], ["check", [], null], ["recalls", [], null],
    ["recalls", [recall], [{ ...recall, level: 0 }]], ["recalls", [{ ...recall, step: 4 }], [{ ...recall, step: 5 }]],
    ["recalls", [{ ...recall, step: 0 }], [{ ...recall, step: -1 }]], ["recalls", [{ ...recall, day: -3 }], [{ ...recall, day: 1.5 }]],
    ["recalls", [recall], [{ ...recall, visit: 0 }]], ["stage", "example", "done"], ["stage", "recall", null],
    ["puzzle", position({ coinsLeft: 1 }), position({ coinsLeft: 1.5 })],
    ["puzzle", position({ coinsLeft: 1000 }), position({ coinsLeft: 1001 })],
    ["puzzle", position({ maxTake: 6 }), position({ maxTake: 7 })],
    ["puzzle", position({ endGame: "loses" }), position({ endGame: "L" })],
    ["puzzle", puzzle({ answers: ["9"], expected: "9" }), puzzle({ answers: [], expected: undefined })],
    ["puzzle", puzzle({}), puzzle({ answers: "1" })],
  ];
  for (const [field, inside, outside] of bounds) {
    const rest = field === "at" ? {} : { at: 0 };
    assert.equal(path.sound({ ...state, ...rest, [field]: inside }), true, `${field} ${JSON.stringify(inside)}`);
    assert.equal(path.sound({ ...state, ...rest, [field]: outside }), false, `${field} ${JSON.stringify(outside)}`);
  }
  const checked = { ...state, check: [state.puzzle, state.puzzle] };
  assert.deepEqual([path.sound({ ...checked, at: 1 }), path.sound({ ...checked, at: 2 }), path.sound({ ...checked, at: -1 })],
                   [true, false, false]);
});

// The state just before a level's check, walked by the rule: "Next" then draws it.
function beforeCheck(level, seed) {
  const { state } = walk(pupils.byTheRule, {
    seed, until: (s) => s.level === level && s.stage === "practice" && s.fade === path.bare && path.waiting(s),
  });
  return state;
}

test("random answers pass each check about as often as its answers allow, and from level 3 at most 1% of the time", (t) => {
  // Fewer runs under mutation testing, where each mutant runs the file again.
  const runs = process.env.COINS_MUTATION_TESTS ? 2000 : 10000;
  for (let level = 1; level <= path.levelCount; ++level) {
    const before = beforeCheck(level, level);
    let chance = 0;
    let largest = 0;
    let passes = 0;
    for (let run = 0; run < runs; ++run) {
      const deps = depsOf(run + 1);
      let state = path.answer(before, "next", deps);
      const product = state.check.reduce((p, puzzle) => p / puzzle.answers.length, 1);
      chance += product / runs;
      largest = Math.max(largest, product);
      while (state.stage === "check" && state.verdict !== "wrong") {
        state = path.waiting(state) ? path.answer(state, "next", deps)
          : path.answer(state, state.puzzle.answers[Math.floor(deps.random() * state.puzzle.answers.length)], deps);
      }
      if (state.passed.includes(level)) ++passes;
    }
    // Four standard deviations of a binomial count around the computed chance.
    const spread = 4 * Math.sqrt(runs * chance * (1 - chance)) + 1;
    assert.ok(Math.abs(passes - runs * chance) <= spread,
              `level ${level}: ${passes} passes in ${runs}, against ${(runs * chance).toFixed(1)} computed`);
    if (level >= 3) assert.ok(largest <= 0.01, `level ${level}: a check that guessing passes ${largest} of the time`);
    t.diagnostic(`level ${level}: computed ${(100 * chance).toFixed(4)}% (largest ${(100 * largest).toFixed(4)}%), ` +
                 `${passes} of ${runs} random runs passed`);
  }
});

// Walks by the rule at every maximum, for the tests that read what the path showed.
const walked = path.maxima.flatMap((maxTake) => [1, 2, 3, 4, 5, 6].map((seed) =>
  ({ maxTake, seed, ...walk(pupils.byTheRule, { maxTake, seed }) })));
const everyShown = walked.flatMap(({ shown, maxTake, seed }) =>
  shown.map(({ puzzle }) => ({ puzzle, maxTake, where: `${puzzle.kind} at ${levels.positionKey(puzzle.position)}, ` +
    `level ${puzzle.level} ${puzzle.stage}, at most ${maxTake}, seed ${seed}` })));

test("a guided take is led by the coach's winning move and a legal reply that leaves the pupil the key move; other guided puzzles strike one wrong answer", () => {
  const replies = new Set();
  const struckRoles = new Set();
  const struckLetters = new Set();
  for (const { puzzle, where } of everyShown.filter(({ puzzle }) => puzzle.stage === "guided")) {
    const { coinsLeft, maxTake, endGame } = puzzle.position;
    if (puzzle.kind === "take") {
      const [coach, computer] = puzzle.lead;
      assert.deepEqual([coach.by, computer.by, computer.from, coinsLeft],
                       ["coach", "computer", coach.from - coach.took, computer.from - computer.took], where);
      for (const move of puzzle.lead) assert.ok(move.took >= 1 && move.took <= maxTake, where);
      assert.deepEqual([winsFrom(coach.from, maxTake, endGame), winsFrom(computer.from, maxTake, endGame)],
                       [true, false], `${where}: the coach leaves a pile from which no move wins`);
      assert.notEqual(puzzle.expected, "none", where);
      assert.equal(puzzle.struck, undefined, where);
      replies.add(computer.took);
    } else {
      assert.ok(puzzle.answers.includes(puzzle.struck) && puzzle.struck !== puzzle.expected, where);
      struckRoles.add(puzzle.reasons?.[puzzle.struck]);
      struckLetters.add(puzzle.struck);
    }
  }
  assert.ok(replies.size >= 3, `the computer's replies: ${[...replies]}`);
  assert.deepEqual([...struckRoles].sort(), ["misconception", "partial"]);
  assert.deepEqual([...struckLetters].sort(), ["a", "b", "c"]);
});

test("each level opens with a worked example of its own: a winning move, but a pile where none wins at level 2, past two groups from level 5", () => {
  const shows = { 7: "first", 9: "reason" };
  for (const { puzzle, maxTake, where } of everyShown.filter(({ puzzle }) => puzzle.kind === "example")) {
    const { coinsLeft, maxTake: max, endGame } = puzzle.position;
    const losing = losingBySearch(max, endGame, 2);
    assert.deepEqual([puzzle.shows, puzzle.stage, puzzle.answers, puzzle.expected],
                     [shows[puzzle.level] ?? "take", "example", ["next"], "next"], where);
    assert.equal(puzzle.best, bestMove(coinsLeft, max, endGame), where);
    assert.equal(winsFrom(coinsLeft, max, endGame), puzzle.level !== 2, where);
    if (puzzle.level === 1) assert.ok(coinsLeft <= maxTake, where);
    if (puzzle.level === 2) assert.equal(coinsLeft, losing[0], where);
    if (puzzle.level >= 5) assert.ok(coinsLeft > losing[1], where);
  }
});

test("from level 4 each kind is asked from its own range of piles, within the first five losing piles", () => {
  const rules = new Set();
  const maximaAt6 = new Set();
  const mixedLater = new Set();
  let winsInCheck8 = 0;
  for (const { puzzle, maxTake, where } of everyShown) {
    if (puzzle.kind === "example" || puzzle.stage === "recall" || puzzle.level < 4) continue;
    const { coinsLeft, maxTake: max, endGame } = puzzle.position;
    const losing = losingBySearch(max, endGame, 5);
    if (puzzle.level === 4) {
      const [low, high] = puzzle.kind === "handed" ? [losing[1], losing[2]] : [losing[1] + 1, losing[2] - 1];
      assert.ok(coinsLeft >= low && coinsLeft <= high, where);
    } else {
      const low = ["first", "mistake"].includes(puzzle.kind) ? losing[1] : 2;
      assert.ok(coinsLeft >= low && coinsLeft <= losing[4], where);
    }
    if (puzzle.level === 6 && puzzle.stage !== "check") assert.notEqual(max, maxTake, `${where}: a new maximum`);
    if (puzzle.level === 6) maximaAt6.add(max);
    if (puzzle.level >= 7) mixedLater.add(max === maxTake ? "own" : "other");
    if (puzzle.level === 9) rules.add(endGame);
    if (puzzle.level === 8 && puzzle.stage === "check" && endGame === "wins") ++winsInCheck8;
  }
  assert.deepEqual([...maximaAt6].sort(), path.maxima);
  assert.deepEqual([...mixedLater].sort(), ["other", "own"], "from level 7, the pupil's own maximum among the others");
  assert.deepEqual([...rules].sort(), ["loses", "wins"]);
  assert.ok(winsInCheck8 > 0, "level 8's checks mix in the last coin winning");
});

test("whether to move is asked of a pile from which no move wins about half the time, and a prediction follows each move in reach", () => {
  const losing = { handed: 0, first: 0, take: 0 };
  const asked = { handed: 0, first: 0, take: 0 };
  const took = new Map();
  for (const { puzzle } of everyShown) {
    const { coinsLeft, maxTake, endGame } = puzzle.position;
    if (puzzle.kind in asked && puzzle.level >= 4) {
      ++asked[puzzle.kind];
      if (!winsFrom(coinsLeft, maxTake, endGame)) ++losing[puzzle.kind];
    }
    if (puzzle.kind === "predict" && maxTake === 3) took.set(puzzle.took, (took.get(puzzle.took) ?? 0) + 1);
  }
  for (const kind of ["handed", "first"]) {
    const share = losing[kind] / asked[kind];
    assert.ok(share > 0.4 && share < 0.8, `${kind}: ${losing[kind]} losing piles of ${asked[kind]}`);
  }
  // A take is asked of such a pile no more often than the piles come.
  assert.ok(losing.take / asked.take < 0.4, `take: ${losing.take} losing piles of ${asked.take}`);
  assert.deepEqual([...took.keys()].sort(), [1, 2, 3], "the pupil's move before a prediction");
});

test("a puzzle tells the new idea apart where the old maximum or the old rule answers it otherwise", () => {
  const state = { maxTake: 3 };
  const at = (kind, coinsLeft, maxTake, endGame = "wins") => {
    const position = { coinsLeft, maxTake, endGame };
    return kind === "take" ? puzzles.take(position, bestMove, { noMoveWins: true }) : puzzles[kind](position, bestMove, () => 0);
  };
  const table = [
    ["take", 8, 4, "wins", "maxTake", true, "at most 3, 8 is a pile where no move wins"],
    ["take", 5, 4, "wins", "maxTake", true, "at most 4, 5 is one"],
    ["take", 3, 4, "wins", "maxTake", false, "3 wins by taking them all at either maximum"],
    ["take", 8, 3, "wins", "maxTake", false, "the pupil's own maximum"],
    ["predict", 8, 4, "wins", "maxTake", true, "at most 3 the computer would have no best move"],
    ["mistake", 14, 4, "wins", "maxTake", false, "a line is not told apart"],
    ["take", 6, 3, "loses", "endGame", true, "leave 5 under loses, 4 under wins"],
    ["handed", 2, 3, "loses", "endGame", false, "2 is worth moving from under either rule"],
    ["handed", 4, 3, "loses", "endGame", true, "4 is a pile where no move wins under wins"],
    ["take", 6, 3, "wins", "endGame", false, "already under wins"],
  ];
  for (const [kind, coinsLeft, maxTake, endGame, what, tells, why] of table) {
    assert.equal(levels.tells(at(kind, coinsLeft, maxTake, endGame), what, state, bestMove), tells, why);
  }
});

test("a check puts its reason or mistake at any place, and draws both kinds where the level asks both", () => {
  for (const level of [5, 6, 9]) {
    const places = new Set();
    const kinds = new Set();
    for (let seed = 1; seed <= 60; ++seed) {
      const deps = depsOf(seed);
      const check = levels.drawCheck(path.begin({}, deps), level, deps);
      check.forEach((puzzle, i) => {
        if (["reason", "mistake"].includes(puzzle.kind)) {
          places.add(i);
          kinds.add(puzzle.kind);
        }
      });
    }
    assert.ok(places.size >= 4, `level ${level}: at places ${[...places]}`);
    assert.deepEqual([...kinds].sort(), level === 5 ? ["mistake"] : ["mistake", "reason"], `level ${level}`);
  }
  // Level 7 asks whether to go first and takes; its check's explained puzzle is a mistake.
  // Level 8's puzzles under "loses" and "wins" stand at any place of its check.
  const winsAt = new Set();
  for (let seed = 1; seed <= 60; ++seed) {
    const deps = depsOf(seed);
    const state = path.begin({}, deps);
    assert.equal(levels.drawCheck(state, 7, deps).filter((puzzle) => puzzle.kind === "mistake").length, 1);
    levels.drawCheck(state, 8, deps).forEach((puzzle, i) => puzzle.position.endGame === "wins" && winsAt.add(i));
  }
  assert.deepEqual([...winsAt].sort(), [0, 1, 2, 3, 4, 5]);
});

test("a recall due after a pass comes in place of the next level's guided puzzle, which follows it", () => {
  for (const { shown, maxTake, seed } of walked) {
    const at = shown.findIndex(({ puzzle }) => puzzle.stage === "recall");
    const around = shown.slice(at - 1, at + 2).map(({ puzzle }) => [puzzle.level, puzzle.stage]);
    assert.deepEqual(around, [[2, "example"], [1, "recall"], [2, "guided"]], `at most ${maxTake}, seed ${seed}`);
  }
});

test("with every level passed, the path goes on with recalls of them all, each of its level", () => {
  const { state: end } = walked[0];
  const deps = depsOf(40);
  let state = end;
  const levels = new Set();
  for (let shown = 0; shown < 60;) {
    const next = stepOf(pupils.byTheRule, state, deps);
    if (next.number !== state.number) {
      ++shown;
      assert.deepEqual([next.stage, next.level, next.puzzle.stage], ["recall", path.allPassed, "recall"]);
      levels.add(next.puzzle.level);
    }
    state = next;
  }
  assert.equal(levels.size, path.levelCount);
  assert.deepEqual(state.passed, [1, 2, 3, 4, 5, 6, 7, 8, 9]);
});

test("a level passed again after a failed recall stands once in the list, in order, with one schedule of recalls", () => {
  // By the rule, but wrong at the first recall of level 1 once level 2 is passed.
  let rest = null;
  const forgets = (puzzle, state) => {
    if (!rest && puzzle.stage === "recall" && puzzle.level === 1 && state.passed.includes(2)) {
      rest = state.passed.filter((level) => level !== 1);
      return puzzle.answers.find((a) => a !== puzzle.expected);
    }
    return puzzle.expected;
  };
  const deps = depsOf(13);
  let state = path.begin({}, deps);
  let back = false;
  while (!(back && state.passed.includes(1))) {
    state = stepOf((puzzle) => forgets(puzzle, state), state, deps);
    if (!back && rest && state.level === 1) {
      back = true;
      assert.deepEqual([state.stage, state.fade, state.check, state.passed], ["practice", path.bare - 1, [], rest],
                       "back to level 1's practice");
    }
  }
  assert.deepEqual(state.passed, [1, ...rest]);
  assert.deepEqual(state.recalls.map((entry) => entry.level).sort(), state.passed);
  assert.deepEqual([state.level, state.stage], [rest.at(-1) + 1, "example"]);
});

test("a ringed answer's kind comes before a recall that falls due", () => {
  let state = walk(pupils.byTheRule, { seed: 9, until: (s) => s.level === 4 && s.stage === "practice" && !path.waiting(s) }).state;
  const deps = depsOf(9);
  state = { ...state, recalls: [{ level: 2, step: 0, day: 0, visit: 1 }] };
  state = path.answer(state, state.puzzle.answers.find((a) => a !== state.puzzle.expected), deps);
  while (path.hintOffered(state)) state = path.hint(state);
  const { kind } = state.puzzle;
  state = path.answer(path.answer(state, state.puzzle.expected, deps), "next", deps);
  assert.deepEqual([state.stage, state.puzzle.kind], ["practice", kind]);
  state = path.answer(path.answer(state, state.puzzle.expected, deps), "next", deps);
  assert.deepEqual([state.stage, state.puzzle.level], ["recall", 2]);
});

test("an answer tells what the other side does next after a wrong move, and a value not offered changes nothing", () => {
  const deps = depsOf(1);
  const practice = walk(pupils.byTheRule, { seed: 1, until: (s) => s.level === 3 && s.stage === "practice" && !path.waiting(s) }).state;
  const asked = (puzzle) => ({ ...practice, puzzle: { ...puzzle, level: 3, stage: "practice" } });
  const take = (coinsLeft, endGame) => puzzles.take({ coinsLeft, maxTake: 3, endGame }, bestMove, { noMoveWins: true });
  const table = [
    [take(3, "loses"), "3", { took: 0, left: 0 }, "the last coin taken"],
    [take(3, "loses"), "1", { took: 1, left: 1 }, "the computer leaves one"],
    [take(6, "wins"), "1", { took: 1, left: 4 }, "the computer leaves four"],
    [take(6, "wins"), "none", null, "no move made"],
    [puzzles.handed({ coinsLeft: 6, maxTake: 3, endGame: "wins" }, bestMove), "no", null, "no move asked"],
  ];
  for (const [puzzle, value, reply, why] of table) {
    const state = path.answer(asked(puzzle), value, deps);
    assert.deepEqual([state.verdict, state.reply, state.answered], ["wrong", reply, value], why);
  }
  const state = asked(take(6, "wins"));
  assert.equal(path.answer(state, "4", deps), state, "more than the most in reach");
  assert.equal(path.answer(state, "next", deps), state, "next where the step does not wait");
  const right = path.answer(state, "2", deps);
  assert.deepEqual([right.verdict, right.reply, path.hintOffered(right), path.offered(right)], ["right", null, false, ["next"]]);
});

test("a new path opens at level 1's example, at the pupil's maximum, with nothing passed", () => {
  for (const [given, maxTake] of [[{}, 3], [{ maxTake: 5 }, 5]]) {
    const state = path.begin(given, depsOf(3));
    assert.deepEqual([state.maxTake, state.level, state.stage, state.passed, state.fade, state.number,
                      state.puzzle.level, state.puzzle.position.maxTake, state.visit, state.recalls, state.check],
                     [maxTake, 1, "example", [], 0, 1, 1, maxTake, 1, [], []]);
    assert.ok(path.sound(state));
    assert.deepEqual(path.help(state), { nudge: false, groups: true, strip: false, ring: true });
    assert.equal(path.hintOffered(state), false);
    const none = { nudge: false, groups: false, strip: false, ring: false };
    assert.deepEqual([path.help({ ...state, stage: "check" }), path.help({ ...state, stage: "recall", hints: 4 })], [none, none]);
    const guided = path.answer(state, "next", depsOf(3));
    assert.deepEqual(path.help(path.hint(guided)), { nudge: true, groups: true, strip: false, ring: false });
    assert.deepEqual([guided.stage, path.hintOffered(guided), path.help(path.hint(path.hint(path.hint(guided))))],
                     ["guided", true, { nudge: true, groups: true, strip: true, ring: false }]);
  }
});

test("from level 4 every fourth practice puzzle may recall a passed level, which leaves that level's schedule as it was", () => {
  const unscheduled = everyShown.filter(({ puzzle }) => puzzle.stage === "recall" && !puzzle.scheduled);
  assert.ok(unscheduled.length > 0);
  const deps = depsOf(17);
  const { state } = walk(pupils.byTheRule, { seed: 17, until: (s) => s.stage === "recall" && !s.puzzle.scheduled });
  assert.equal(state.level, 4, "the first comes at level 4");
  const waited = { ...state, recalls: [{ level: state.puzzle.level, step: 2, day: 0, visit: 1 }] };
  const next = path.answer(path.answer(waited, state.puzzle.expected, deps), "next", deps);
  assert.deepEqual(next.recalls, waited.recalls);
});
