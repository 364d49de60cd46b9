// classroom: a teacher's lesson presented to a class, as one state: the step shown, whether
// its answer is revealed, the class's tally of hands for each answer, and whether the
// teacher's notes show.
//
// Contract: pure; no DOM, no storage, no clock. Every function returns a new state and
// leaves the one given as it was; a change that does not apply gives the same state back.
// The steps are a lesson's (lessonlink.js), notes and all; bestMove(coins, maxTake,
// endGame) comes as deps. A step's puzzle is {kind: "setting", position, first} for a
// setting, {kind: "note", text} for a note, and the lessons' puzzle for a puzzle, with
// replies: what the other side does after each wrong answer of a "take"; a tally
// counts by answer value and belongs to its step, as its revealing does.
import { puzzleOf } from "./lessonlink.js";
import { replyTo } from "./path.js";

export const mostHands = 999;

// The puzzle a step shows.
function puzzleAt(step, bestMove) {
  switch (step.type) {
    case "setting":
      return {
        kind: "setting",
        position: { coinsLeft: step.coins, maxTake: step.maxTake, endGame: step.endGame },
        first: step.first,
      };
    case "note":
      return { kind: "note", text: step.text };
    default: {
      const puzzle = puzzleOf(step, bestMove);
      const replies = Object.fromEntries(
        puzzle.answers
          .filter((value) => value !== puzzle.expected)
          .map((value) => [value, replyTo(puzzle, value, bestMove)]),
      );
      return { ...puzzle, replies };
    }
  }
}

// The lesson at its first step, nothing revealed or tallied, the notes hidden.
export function begin(steps, { bestMove }) {
  const state = {
    steps,
    at: null,
    number: 0,
    revealed: steps.map(() => false),
    tallies: steps.map(() => ({})),
    showNotes: false,
  };
  return moveTo(state, 0, { bestMove });
}

// The lesson at step at (from 0, kept within the lesson), counted as a new step shown.
export function moveTo(state, at, { bestMove }) {
  const within = Math.max(0, Math.min(state.steps.length - 1, at));
  if (within === state.at) return state;
  return {
    ...state,
    at: within,
    number: state.number + 1,
    puzzle: puzzleAt(state.steps[within], bestMove),
  };
}

export const isRevealed = (state) => state.revealed[state.at];
export const isPuzzle = (state) => state.steps[state.at].type === "puzzle";

// The step's answer revealed: only a puzzle's, once.
export function reveal(state) {
  if (!isPuzzle(state) || isRevealed(state)) return state;
  return { ...state, revealed: state.revealed.map((shown, i) => shown || i === state.at) };
}

// The answers the class may be tallied for: a puzzle's, before its answer is revealed.
export const offered = (state) =>
  isPuzzle(state) && !isRevealed(state) ? state.puzzle.answers : [];

// The class's hands for an answer: one more where count is null, else count (0 to 999).
export function tally(state, value, count = null) {
  if (!offered(state).includes(value)) return state;
  const hands = count === null ? (state.tallies[state.at][value] ?? 0) + 1 : count;
  if (!Number.isInteger(hands) || hands < 0 || hands > mostHands) return state;
  const tallies = state.tallies.map((counts, i) =>
    i === state.at ? { ...counts, [value]: hands } : counts,
  );
  return { ...state, tallies };
}

export const toggleNotes = (state) => ({ ...state, showNotes: !state.showNotes });
