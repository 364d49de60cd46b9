// path: the lessons' nine levels, from a first finish to the rule in words, as one state
// that each answer, hint and "Next" turns into the next.
//
// Contract: pure; no DOM, no storage, no clock of its own. A state is plain data, kept as
// JSON on the device; every function returns a new state and leaves the one given as it
// was. What a function draws from comes as deps: bestMove(coins, maxTake, endGame) (the
// compiled game's, 0 where no move wins), random() (as Math.random) and today (the local
// calendar day, a whole number). The levels' puzzles are drawn by levels.js, every expected
// answer the best move's own.
import {
  defaultMaxTake, draw, drawCheck, example, guided, levelCount, maxima, pick, positionKey, span,
} from "./levels.js";

export { defaultMaxTake, levelCount, maxima } from "./levels.js";

export const allPassed = levelCount + 1;  // the level of a path whose nine levels are passed
export const bare = 2;  // the fade at which practice draws neither the groups nor the strip
export const nudgeHint = 1;  // the first hint: the nudging question
export const ringHint = 4;  // the hint that rings the best move: offered after a wrong try
const inARow = 2;  // answers in a row that take one drawing away, or bring one back
const recallFrom = 4;  // the level from which a quarter of practice recalls earlier levels
const recallShare = 4;
const recallDays = [1, 3, 7];  // calendar days after a pass at which its level comes back

// A step not yet answered: no tries, hints, verdict, reply or answer.
export const fresh = { tries: 0, hints: 0, verdict: null, reply: null, answered: null };

// The state with a new puzzle shown: counted, its tries, hints and verdict afresh.
function showing(state, puzzle, more = {}) {
  return { ...state, ...fresh, ...more, stage: puzzle.stage, puzzle, number: state.number + 1,
           last: positionKey(puzzle.position) };
}

// A new path: level 1's example, at the pupil's maximum (2 to 6).
export function begin({ maxTake = defaultMaxTake } = {}, deps) {
  const state = { maxTake, passed: [], level: 1, stage: "example", fade: 0, right: 0, wrong: 0,
                  number: 0, puzzle: null, ...fresh, check: [], at: 0, again: null, recalls: [],
                  slots: 0, visit: 1, resume: null, last: null };
  return showing(state, example(state, 1, deps));
}

// The state at a new visit (the page opened again): the same puzzle with the same help,
// and the recalls due at a visit fall due.
export const visitAgain = (state) => ({ ...state, visit: state.visit + 1 });

// The recall that falls due at the next slot, as {level, scheduled}, or null: a level just
// passed, then at the next visit, then after 1, 3 and 7 calendar days; otherwise, from level
// 4 on, every fourth practice puzzle recalls a passed level. None while a ringed puzzle's
// kind is owed, nor inside a check.
function dueRecall(state, stage, deps) {
  if (state.again && stage === "practice") return null;
  const due = state.recalls.find((entry) => entry.step === 0 || (entry.step === 1
    ? state.visit > entry.visit : deps.today >= entry.day + recallDays[entry.step - 2]));
  if (due) return { level: due.level, scheduled: true };
  if (state.passed.length === 0) return null;
  const everyFew = state.level >= recallFrom && stage === "practice" &&
    state.slots % recallShare === recallShare - 1;
  return everyFew || state.level === allPassed
    ? { level: pick(deps.random, state.passed), scheduled: false } : null;
}

// The next puzzle of a stage ("guided" or "practice"), or a recall due in its place.
function slot(state, stage, deps) {
  const counted =
    stage === "practice" && state.level >= recallFrom ? { slots: state.slots + 1 } : {};
  const notLast = (asked) => positionKey(asked.position) !== state.last;
  const recall = dueRecall(state, stage, deps);
  if (recall) {
    const puzzle = draw(state, recall.level, deps, {}, notLast);
    return showing(state, { ...puzzle, stage: "recall", scheduled: recall.scheduled },
                   { ...counted, resume: stage });
  }
  if (stage === "guided") return showing(state, guided(state, state.level, deps));
  const want = state.again ? { kind: state.again } : {};
  const puzzle = draw(state, state.level, deps, want, notLast);
  return showing(state, { ...puzzle, stage: "practice" }, { ...counted, again: null });
}

// The lowest level not passed, or allPassed.
const lowestOpen = (passed) =>
  span(1, levelCount).find((level) => !passed.includes(level)) ?? allPassed;

// The state after a check passed: the level passed, its recalls scheduled, and the next
// level's example (or, with all passed, mixed recalls).
function pass(state, deps) {
  const passed = [...state.passed, state.level].sort((a, b) => a - b);
  // A level passed again was forgotten at a recall, which took its schedule away.
  const recalls =
    [...state.recalls, { level: state.level, step: 0, day: deps.today, visit: state.visit }];
  const level = lowestOpen(passed);
  const next = { ...state, passed, recalls, level, fade: 0, right: 0, wrong: 0, check: [], at: 0,
                 again: null };
  return level === allPassed ? slot(next, "practice", deps)
    : showing(next, example(next, level, deps));
}

// The state after a recall: right, its level's schedule moves on; wrong, the level is no
// longer passed, and the path goes back to its practice if it is below the one in hand.
function recalled(state, deps) {
  const { level } = state.puzzle;
  if (state.verdict === "right") {
    const recalls = state.puzzle.scheduled
      ? state.recalls
        .map((entry) => (entry.level === level ? { ...entry, step: entry.step + 1 } : entry))
        .filter((entry) => entry.step <= recallDays.length + 1)
      : state.recalls;
    return slot({ ...state, recalls }, state.level === allPassed ? "practice" : state.resume, deps);
  }
  const passed = state.passed.filter((passedLevel) => passedLevel !== level);
  const recalls = state.recalls.filter((entry) => entry.level !== level);
  const open = lowestOpen(passed);
  const back = open < state.level
    ? { level: open, fade: bare - 1, right: 0, wrong: 0, check: [], at: 0, again: null } : {};
  return slot({ ...state, passed, recalls, ...back },
              open < state.level ? "practice" : state.resume, deps);
}

// What "Next" leads to from a step that waits.
function advance(state, deps) {
  switch (state.stage) {
    case "example": return slot(state, "guided", deps);
    case "guided": return slot(state, "practice", deps);
    case "practice":
      if (state.fade < bare) return slot(state, "practice", deps);
      return startCheck(state, deps);
    case "check":
      if (state.verdict === "wrong") {
        return slot({ ...state, fade: bare - 1, right: 0, wrong: 0, check: [], at: 0 },
                    "practice", deps);
      }
      return state.at + 1 < state.check.length
        ? showing({ ...state, at: state.at + 1 }, state.check[state.at + 1]) : pass(state, deps);
    default: return recalled(state, deps);
  }
}

function startCheck(state, deps) {
  const check = drawCheck(state, state.level, deps);
  return showing({ ...state, check, at: 0 }, check[0]);
}

// Whether the step waits for "Next": the example, a right answer, and a wrong one in a
// check or a recall, which counts at its first answer. A wrong try at a guided or practice
// puzzle waits for another try.
export const waiting = (state) => state.stage === "example" || state.verdict === "right" ||
  (state.verdict === "wrong" && (state.stage === "check" || state.stage === "recall"));

// The answers the step takes: "next" where it waits, else the puzzle's, less one struck out.
export const offered = (state) => (waiting(state) ? ["next"]
  : state.puzzle.answers.filter((answer) => answer !== state.puzzle.struck));

// After a practice answer: 2 right in a row at the first try and without a hint take one
// drawing away; 2 wrong answers in a row bring one back; a right answer after help or a
// wrong try starts both counts again.
function faded(state, right) {
  if (!right) {
    const wrong = state.wrong + 1;
    return wrong >= inARow ? { ...state, fade: Math.max(0, state.fade - 1), right: 0, wrong: 0 }
      : { ...state, right: 0, wrong };
  }
  if (state.tries > 1 || state.hints > 0) return { ...state, right: 0, wrong: 0 };
  const inRow = state.right + 1;
  return inRow >= inARow ? { ...state, fade: Math.min(bare, state.fade + 1), right: 0, wrong: 0 }
    : { ...state, right: inRow, wrong: 0 };
}

// What the other side does after a wrong move: {took, left} (its best move from the coins
// left), {took: 0, left: 0} where the move took the last coin, or null where no move was
// made ("No move wins") or the puzzle is not a move.
export function replyTo(puzzle, value, bestMove) {
  if (puzzle.kind !== "take" || value === "none") return null;
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  const left = coinsLeft - Number(value);
  const took = bestMove(left, maxTake, endGame);
  return { took, left: left - took };
}

// The state after an answer (a value of offered(state)); any other value changes nothing.
// A ringed puzzle answered right earns no credit, and the next practice puzzle is of its kind.
export function answer(state, value, deps) {
  if (!offered(state).includes(value)) return state;
  if (waiting(state)) return advance(state, deps);
  const right = value === state.puzzle.expected;
  let next = { ...state, tries: state.tries + 1, verdict: right ? "right" : "wrong",
               answered: value, reply: right ? null : replyTo(state.puzzle, value, deps.bestMove) };
  if (state.stage === "practice") next = faded(next, right);
  if (right && state.hints >= ringHint) next.again = state.puzzle.kind;
  return next;
}

// The rung that the next hint climbs to (1, the nudge, to ringHint, the ringed best move),
// or null where none is offered: in guided and practice puzzles not yet answered right, the
// first rung above those taken whose drawing the board does not show already (a guided
// puzzle has its groups, practice that has faded little its strip too), so that every hint
// adds something to see; the ringed best move only after a wrong try.
export function nextHint(state) {
  if (!["guided", "practice"].includes(state.stage) || state.verdict === "right") return null;
  return climb(state, help(state));
}

// The rung above state's hints that adds to drawn (what the board shows: nudge, groups,
// strip, ring), the ring only after a wrong try; null where none is left. Shared by every
// ladder of hints, the path's and a teacher's lesson's.
export function climb(state, drawn) {
  const shows = [drawn.nudge, drawn.groups, drawn.strip, drawn.ring];
  let rung = state.hints + 1;
  while (rung < ringHint && shows[rung - 1]) ++rung;
  return rung < ringHint || (rung === ringHint && state.tries > 0) ? rung : null;
}

export const hintOffered = (state) => nextHint(state) !== null;

export const hint = (state) => (hintOffered(state) ? { ...state, hints: nextHint(state) } : state);

// What the board draws as help: the nudging question, the groups, the strip of losing
// piles, and the best move ringed. The example rings the coach's move; a guided puzzle has
// the groups; practice fades them, and each hint adds one back; a check and a recall have
// none.
export function help(state) {
  const none = { nudge: false, groups: false, strip: false, ring: false };
  switch (state.stage) {
    case "example": return { ...none, groups: true, ring: true };
    case "guided":
      return { nudge: state.hints >= nudgeHint, groups: true, strip: state.hints >= 3,
               ring: state.hints >= ringHint };
    case "practice":
      return { nudge: state.hints >= nudgeHint, groups: state.fade < bare || state.hints >= 2,
               strip: state.fade < 1 || state.hints >= 3, ring: state.hints >= ringHint };
    default: return none;
  }
}

// Whether a stored state is one this page can resume: every field of the right type and
// in range. Anything else starts the path afresh.
export function sound(state) {
  const whole = (value, low, high) => Number.isInteger(value) && value >= low && value <= high;
  const levelsIn = (list) =>
    Array.isArray(list) && list.every((level) => whole(level, 1, levelCount));
  try {
    return typeof state === "object" && state !== null && maxima.includes(state.maxTake) &&
      levelsIn(state.passed) && whole(state.level, 1, allPassed) &&
      ["example", "guided", "practice", "check", "recall"].includes(state.stage) &&
      whole(state.fade, 0, bare) && whole(state.hints, 0, ringHint) && whole(state.tries, 0, 1e6) &&
      whole(state.number, 1, 1e9) && whole(state.visit, 1, 1e9) && whole(state.slots, 0, 1e9) &&
      [null, "right", "wrong"].includes(state.verdict) && Array.isArray(state.check) &&
      whole(state.at, 0, Math.max(0, state.check.length - 1)) && Array.isArray(state.recalls) &&
      state.recalls.every((entry) => whole(entry.level, 1, levelCount) &&
        whole(entry.step, 0, recallDays.length + 1) && Number.isInteger(entry.day) &&
        whole(entry.visit, 1, 1e9)) &&
      soundPuzzle(state.puzzle);
  } catch {
    return false;
  }
}

function soundPuzzle(puzzle) {
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  return Number.isInteger(coinsLeft) && coinsLeft >= 1 && coinsLeft <= 1000 &&
    maxima.includes(maxTake) && ["wins", "loses"].includes(endGame) &&
    Array.isArray(puzzle.answers) && puzzle.answers.includes(puzzle.expected);
}
