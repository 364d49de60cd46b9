// levels: the path's nine levels and the puzzles drawn from them: which kinds each level
// asks, from which piles and settings, and its check, guided puzzle and worked example.
//
// Contract: pure; no DOM, no storage, no clock. What a function draws from comes as deps:
// bestMove(coins, maxTake, endGame) (the compiled game's, 0 where no move wins) and random()
// (as Math.random). A level's piles are placed by the losing piles L1 < L2 < …, the piles
// from which the best move finds no move, and every expected answer is the best move's own;
// state is the path's (its maxTake, and last, the key of the position shown last).
import * as puzzles from "./puzzles.js";

export const levelCount = 9;
export const defaultMaxTake = 3;
export const maxima = [2, 3, 4, 5, 6];
const mostTwoOptions = 4;  // a check's puzzles of two answers, so that guessing cannot pass
const tellingInCheck = 2;
const losesInCheck = 3;
const mixedMaxima = 3;
const losingKnown = 5;  // the losing piles a level's ranges reach
const mostAttempts = 2000;
const freshAttempts = 200;  // draws of a new position before a check lets one come again
const practiceInLesson = 3;  // practice puzzles of a level drawn as a teacher's lesson

// Each level's kinds of puzzle, its check's size, and how its positions vary: over maxima
// (mixed), under "loses" (loses), either rule (rules). A check from level 5 on holds a
// "reason" or a "mistake"; at levels 6 and 8 it holds puzzles that tell the new idea apart
// from the old: their answer differs at the pupil's first maximum, or under "wins".
const levels = [
  null,
  { kinds: ["take"], check: 4 },
  { kinds: ["handed", "take"], check: 4 },
  { kinds: ["take"], check: 6 },
  { kinds: ["take", "handed", "predict"], check: 6 },
  { kinds: ["take", "handed", "predict", "mistake"], check: 6 },
  { kinds: ["take", "handed", "predict", "mistake", "reason"], check: 6, mixed: true,
    tells: "maxTake" },
  { kinds: ["first", "take"], check: 6, mixed: true },
  { kinds: ["take", "handed", "predict", "mistake", "reason", "first"], check: 6, mixed: true,
    loses: true, tells: "endGame" },
  { kinds: ["reason", "mistake"], check: 6, mixed: true, rules: true },
];

export const pick = (random, list) => list[Math.floor(random() * list.length)];

// A copy of list in an order drawn by random() (Fisher and Yates).
function shuffled(list, random) {
  const copy = [...list];
  for (let i = copy.length - 1; i > 0; --i) {
    const j = Math.floor(random() * (i + 1));
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}
export const span = (low, high) =>
  Array.from({ length: Math.max(0, high - low + 1) }, (_, i) => low + i);
export const positionKey = ({ coinsLeft, maxTake, endGame }) =>
  `${coinsLeft}/${maxTake}/${endGame}`;

// The first losing piles at a maximum and end rule, smallest first; found once for each
// best-move function and setting, as a check asks for them at every draw.
const losingFound = new WeakMap();
export function losingPiles({ maxTake, endGame }, bestMove) {
  if (!losingFound.has(bestMove)) losingFound.set(bestMove, new Map());
  const known = losingFound.get(bestMove);
  const key = `${maxTake}/${endGame}`;
  if (!known.has(key)) {
    const found = [];
    for (let coins = 1; found.length < losingKnown; ++coins) {
      if (bestMove(coins, maxTake, endGame) === 0) found.push(coins);
    }
    known.set(key, found);
  }
  return known.get(key);
}

// The piles a level asks a kind of puzzle from, at a setting.
function pilesFor(level, kind, setting, bestMove) {
  const losing = losingPiles(setting, bestMove);
  switch (level) {
    case 1: return span(1, losing[0] - 1)
      .filter((coins) => bestMove(coins, setting.maxTake, setting.endGame) === coins);
    case 2: return span(Math.max(1, losing[0] - 2), losing[0] + 1);
    case 3: return span(losing[0] + 1, losing[1] - 1);
    case 4: return kind === "handed" ? span(losing[1], losing[2])
      : span(losing[1] + 1, losing[2] - 1);
    default: return kind === "first" || kind === "mistake" ? span(losing[1], losing[4])
      : span(2, losing[4]);
  }
}

// The maximum and end rule of a puzzle of a level: the pupil's maximum and "wins" up to
// level 5; past it the maxima mix, and the rule is "loses" at level 8 and either at level 9.
function settingFor(state, level, random, { maxTake, endGame } = {}) {
  const shape = levels[level];
  if (!shape.mixed) return { maxTake: state.maxTake, endGame: "wins" };
  const others = maxima.filter((m) => m !== state.maxTake);
  const rule = () => (shape.loses ? "loses"
    : shape.rules ? pick(random, ["wins", "loses"]) : "wins");
  return { maxTake: maxTake ?? pick(random, level === 6 ? others : maxima),
           endGame: endGame ?? rule() };
}

// A puzzle of a kind at a position, or null where the position cannot make it.
function make(kind, position, level, { bestMove, random }) {
  switch (kind) {
    case "take": return puzzles.take(position, bestMove, { noMoveWins: level >= 2 });
    case "handed": return puzzles.handed(position, bestMove);
    case "first": return puzzles.first(position, bestMove);
    case "predict":
      return puzzles.predict(position, bestMove,
                             { took: 1 + Math.floor(random() * position.maxTake) });
    case "mistake": return puzzles.mistake(position, bestMove, random);
    default: return puzzles.reason(position, bestMove, random);
  }
}

// Whether a puzzle's answer changes where its maximum is the pupil's first one (what:
// "maxTake") or its rule "wins" (what: "endGame"): a puzzle that the old rule answers wrongly.
export function tells(puzzle, what, state, bestMove) {
  const other = { ...puzzle.position, [what]: what === "maxTake" ? state.maxTake : "wins" };
  if (other[what] === puzzle.position[what]) return false;
  if (!["take", "handed", "first", "predict"].includes(puzzle.kind)) return false;
  const again = make(puzzle.kind, other, 2, { bestMove, random: () => 0 });
  return again === null || again.expected !== puzzle.expected;
}

// A puzzle of a level that accept() takes, its kind and setting from want where given.
export function draw(state, level, deps, want, accept, attempts = mostAttempts) {
  for (let attempt = 0; attempt < attempts; ++attempt) {
    const kind = want.kind ?? pick(deps.random, levels[level].kinds);
    const setting = settingFor(state, level, deps.random, want);
    // A question of whether to move is asked of a losing pile half the time, so that "Yes"
    // and "First" are right no more often than not.
    const piles = pilesFor(level, kind, setting, deps.bestMove);
    const losing =
      piles.filter((coins) => deps.bestMove(coins, setting.maxTake, setting.endGame) === 0);
    const askLosing =
      (kind === "handed" || kind === "first") && losing.length > 0 && deps.random() < 0.5;
    const coinsLeft = pick(deps.random, askLosing ? losing : piles);
    const puzzle = coinsLeft && make(kind, { coinsLeft, ...setting }, level, deps);
    if (puzzle && (!want.tells || tells(puzzle, want.tells, state, deps.bestMove)) &&
        accept(puzzle)) {
      return { ...puzzle, level };
    }
  }
  throw new Error(`no puzzle of level ${level} could be drawn`);
}

const twoOptions = (puzzle) => puzzle.answers.length === 2;

// A level's check, drawn whole: its size of puzzles, no position twice where the level has
// positions enough and never twice in a row, at most 4 of two answers, and each level's
// demands (a reason or a mistake from level 5, three maxima from level 6, puzzles that tell
// at levels 6 and 8, three under "loses" at level 8), in shuffled order.
export function drawCheck(state, level, deps) {
  const shape = levels[level];
  const wants = Array.from({ length: shape.check }, () => ({}));
  if (shape.mixed) {
    shuffled(maxima, deps.random).slice(0, mixedMaxima)
      .forEach((maxTake, i) => { wants[i].maxTake = maxTake; });
  }
  if (shape.loses) {
    wants.forEach((want, i) => {
      want.endGame = i < losesInCheck ? "loses" : pick(deps.random, ["wins", "loses"]);
    });
  }
  if (shape.tells) {
    // Under a new maximum, not in the slots whose maxima are set; under "loses", in them.
    const from = shape.tells === "maxTake" ? mixedMaxima : 0;
    for (let i = from; i < from + tellingInCheck; ++i) {
      Object.assign(wants[i], { kind: "take", tells: shape.tells });
    }
  }
  if (level >= 5) {
    const explained = shape.kinds.filter((kind) => kind === "mistake" || kind === "reason");
    wants[shape.check - 1].kind = explained.length ? pick(deps.random, explained) : "mistake";
  }
  const check = [];
  for (const want of shuffled(wants, deps.random)) {
    const used = new Set(check.map((puzzle) => positionKey(puzzle.position)));
    const previous = check.length ? positionKey(check[check.length - 1].position) : state.last;
    const pairs = check.filter(twoOptions).length;
    let fresh = true;
    const accept = (puzzle) => {
      const key = positionKey(puzzle.position);
      return key !== previous && (!fresh || !used.has(key)) &&
        (pairs < mostTwoOptions || !twoOptions(puzzle));
    };
    let puzzle;
    try {
      puzzle = draw(state, level, deps, want, accept, freshAttempts);
    } catch {
      fresh = false;  // a level of few positions: one may come again, not in a row
      puzzle = draw(state, level, deps, want, accept);
    }
    check.push({ ...puzzle, stage: "check" });
  }
  return check;
}

// A level drawn once into fixed puzzles, as a teacher's lesson carries it: its guided
// puzzle (as a plain question), some practice and its check, never one position twice in a
// row.
export function levelPuzzles(level, { maxTake = defaultMaxTake } = {}, deps) {
  let state = { maxTake, last: null };
  const drawn = [];
  const add = (puzzle) => {
    drawn.push(puzzle);
    state = { ...state, last: positionKey(puzzle.position) };
  };
  const { lead, struck, ...asked } = guided(state, level, deps);
  add(asked);
  for (let i = 0; i < practiceInLesson; ++i) {
    add(draw(state, level, deps, {}, (puzzle) => positionKey(puzzle.position) !== state.last));
  }
  drawCheck(state, level, deps).forEach(add);
  return drawn;
}

// The guided puzzle of a level: for a "take", the position two moves earlier, from which
// the coach moves for the pupil and the computer replies (lead), leaving the pupil the key
// move; for the other kinds the question with the groups drawn and one wrong answer struck.
export function guided(state, level, deps) {
  const { bestMove, random } = deps;
  if (levels[level].kinds.includes("take")) {
    const puzzle = draw(state, level, deps, { kind: "take" }, (asked) =>
      asked.expected !== "none" && positionKey(asked.position) !== state.last);
    const { coinsLeft, maxTake, endGame } = puzzle.position;
    const replies =
      span(1, maxTake).filter((took) => bestMove(coinsLeft + took, maxTake, endGame) === 0);
    const reply = pick(random, replies);
    // From the computer's pile plus any move in reach, that move is the one best move.
    const coach = 1 + Math.floor(random() * maxTake);
    const from = coinsLeft + reply + coach;
    return { ...puzzle, stage: "guided",
             lead: [{ by: "coach", took: coach, from },
                    { by: "computer", took: reply, from: from - coach }] };
  }
  const puzzle = draw(state, level, deps, { kind: levels[level].kinds[0] },
                      (asked) => positionKey(asked.position) !== state.last);
  const wrong = puzzle.answers.filter((answer) => answer !== puzzle.expected);
  return { ...puzzle, stage: "guided", struck: pick(random, wrong) };
}

// The worked example that opens a level: a position of the level with a best move, which
// the coach plays with the groups drawn (its words are the page's); level 2 shows a losing
// pile, from which nothing wins.
export function example(state, level, deps) {
  const kind = level === 7 ? "first" : level === 9 ? "reason" : "take";
  // From level 5 on, past the second losing pile of its own setting: more than one group.
  const beyond = (position) => (level >= 5 ? losingPiles(position, deps.bestMove)[1] : 0);
  const shows = (asked) => (level === 2 ? asked.expected === "none"
    : asked.expected !== "none" && asked.expected !== "second" &&
      asked.position.coinsLeft > beyond(asked.position));
  const puzzle = draw(state, level, deps, { kind },
                      (asked) => shows(asked) && positionKey(asked.position) !== state.last);
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  return { kind: "example", shows: kind, level, stage: "example", position: puzzle.position,
           best: deps.bestMove(coinsLeft, maxTake, endGame), answers: ["next"], expected: "next" };
}
