// course: a teacher's lesson taken by a pupil at their own pace, as one state that each
// answer, hint and "Next" turns into the next: its puzzles one after another, each judged by
// the game's best move with the ladder of hints, its settings to play, and at the end which
// steps were right at the first try.
//
// Contract: pure; no DOM, no storage, no clock. A state is plain data, kept as JSON on the
// device; every function returns a new state and leaves the one given as it was. The steps
// are a lesson's (lessonlink.js) without its notes; bestMove(coins, maxTake, endGame) comes
// as deps, as the path's does. A puzzle's stage is "practice" (hints offered, a wrong try
// tried again), a setting's "setting" (it waits for "Next" and may be played out), and the
// end's "summary".
import { puzzleOf } from "./lessonlink.js";
import { climb, fresh, replyTo, ringHint } from "./path.js";


// The state at step at (from 0), or the summary past the last.
function showing(state, at, bestMove) {
  const next = { ...state, ...fresh, at, number: state.number + 1 };
  if (at >= state.steps.length) return { ...next, stage: "summary", puzzle: null };
  const step = state.steps[at];
  if (step.type === "setting") {
    const position = { coinsLeft: step.coins, maxTake: step.maxTake, endGame: step.endGame };
    return { ...next, stage: "setting", puzzle: { kind: "setting", position, first: step.first } };
  }
  return { ...next, stage: "practice", puzzle: puzzleOf(step, bestMove) };
}

// A lesson's steps begun at the first; firsts holds, for each step, whether its first answer
// was right (null for a setting, or a puzzle not yet answered).
export function begin(steps, { bestMove }) {
  const state = { steps, at: 0, number: 0, firsts: steps.map(() => null), ...fresh };
  return showing(state, 0, bestMove);
}

// Whether the step waits for "Next": a setting, and a puzzle answered right.
export const waiting = (state) => state.stage === "setting" || state.verdict === "right";

// The answers the step takes: "next" where it waits, none at the summary, else the puzzle's.
export const offered = (state) =>
  state.stage === "summary" ? [] : waiting(state) ? ["next"] : state.puzzle.answers;

// The state after an answer (a value of offered(state)); any other value changes nothing.
export function answer(state, value, { bestMove }) {
  if (!offered(state).includes(value)) return state;
  if (waiting(state)) return showing(state, state.at + 1, bestMove);
  const right = value === state.puzzle.expected;
  const firsts =
    state.tries === 0
      ? state.firsts.map((first, i) => (i === state.at ? right : first))
      : state.firsts;
  return {
    ...state,
    firsts,
    tries: state.tries + 1,
    verdict: right ? "right" : "wrong",
    answered: value,
    reply: right ? null : replyTo(state.puzzle, value, bestMove),
  };
}

// The rung that the next hint climbs to (1 to ringHint), or null where none is offered: at a
// puzzle not yet answered right, one rung at a time (the bare pile draws none of them), the
// ringed best move only after a wrong try.
export function nextHint(state) {
  if (state.stage !== "practice" || state.verdict === "right") return null;
  return climb(state, help(state));
}

export const hintOffered = (state) => nextHint(state) !== null;

export const hint = (state) => (hintOffered(state) ? { ...state, hints: nextHint(state) } : state);

// What the board draws as help: the bare pile, and each hint adds one drawing: the nudging
// question, the groups, the strip, the ringed best move.
export const help = (state) => ({
  nudge: state.hints >= 1,
  groups: state.hints >= 2,
  strip: state.hints >= 3,
  ring: state.hints >= ringHint,
});

// The summary: each puzzle's step (from 1) and whether its first answer was right.
export const summary = (state) =>
  state.steps
    .map((step, i) => ({ step: i + 1, right: state.firsts[i] }))
    .filter((_, i) => state.steps[i].type === "puzzle");

// A stored state resumed where it stood, its puzzle drawn again from its step; a state that
// is not this lesson's, or out of shape, begins the lesson afresh.
export function resume(stored, steps, deps) {
  if (!sound(stored, steps)) return begin(steps, deps);
  const { puzzle } = showing({ ...stored, number: 0 }, stored.at, deps.bestMove);
  return { ...stored, puzzle };
}

function sound(state, steps) {
  const whole = (value, low, high) => Number.isInteger(value) && value >= low && value <= high;
  try {
    return (
      JSON.stringify(state.steps) === JSON.stringify(steps) &&
      whole(state.at, 0, steps.length) &&
      ["practice", "setting", "summary"].includes(state.stage) &&
      whole(state.hints, 0, ringHint) &&
      whole(state.tries, 0, 1e6) &&
      whole(state.number, 1, 1e9) &&
      [null, "right", "wrong"].includes(state.verdict) &&
      Array.isArray(state.firsts) &&
      state.firsts.length === steps.length &&
      state.firsts.every((first) => [null, true, false].includes(first)) &&
      (state.stage === "summary") === (state.at === steps.length)
    );
  } catch {
    return false;
  }
}
