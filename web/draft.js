// draft: a teacher's lesson as it is built: its steps added from a position (the board's,
// or one given by its numbers) as a kind of step, or as a note, then moved and removed; and
// the two links it gives, the presenter's and the pupils'.
//
// Contract: pure; no DOM, no storage. A draft is {steps}, steps as lessonlink.js has them;
// every function returns a new draft, or {refused: why} where a position cannot make the
// kind asked. bestMove(coins, maxTake, endGame) and random() (as Math.random, for a line
// with one mistake and a reason's order) come as deps.
import * as lessonLink from "./lessonlink.js";
import * as puzzles from "./puzzles.js";

export const empty = { steps: [] };
const lineDraws = 20;

// The step of a kind at a position ({coinsLeft, maxTake, endGame}; first, who moves first,
// for a setting), or {refused} with the reason.
export function stepAt(kind, position, { first = "user" } = {}, { bestMove, random }) {
  const { coinsLeft, maxTake, endGame } = position;
  const fits = (value, most) => Number.isInteger(value) && value >= 1 && value <= most;
  if (!fits(coinsLeft, lessonLink.mostCoins))
    return { refused: `a pile of ${coinsLeft} coins is not allowed.` };
  if (!fits(maxTake, lessonLink.mostMaxTake))
    return { refused: `a maximum of ${maxTake} is not allowed.` };
  if (kind === "setting")
    return { step: { type: "setting", coins: coinsLeft, maxTake, endGame, first } };
  const made = { position: { coinsLeft, maxTake, endGame } };
  if (kind === "predict") made.took = 1;
  if (kind === "mistake") {
    // A line is drawn at random; a pile that makes one makes it within a few draws.
    let line = null;
    for (let draw = 0; draw < lineDraws && !line; ++draw)
      line = puzzles.mistake(made.position, bestMove, random);
    if (!line) return { refused: "a line with one mistake needs a larger pile." };
    made.takes = line.line.map((move) => move.took);
  }
  if (kind === "reason")
    made.roles = puzzles.reason(made.position, bestMove, random)?.reasons ?? {};
  const step = { type: "puzzle", kind, ...made };
  const refused = lessonLink.unfit(step, bestMove);
  return refused ? { refused } : { step };
}

// The draft with a step added at its end.
export const add = (draft, step) => ({ ...draft, steps: [...draft.steps, step] });

// The draft with a note added, of at most the notes' length.
export const addNote = (draft, text) =>
  add(draft, { type: "note", text: [...text].slice(0, lessonLink.mostNoteLength).join("") });

// The draft with step i (from 0) moved by one place up (-1) or down (+1), where it can be.
export function move(draft, i, by) {
  const to = i + by;
  if (i < 0 || to < 0 || to >= draft.steps.length) return draft;
  const steps = [...draft.steps];
  [steps[i], steps[to]] = [steps[to], steps[i]];
  return { ...draft, steps };
}

export const remove = (draft, i) => ({ ...draft, steps: draft.steps.filter((_, at) => at !== i) });

// The draft with step i (from 0) replaced by step, where there is such a step.
export const replace = (draft, i, step) => ({
  ...draft,
  steps: draft.steps.map((each, at) => (at === i ? step : each)),
});

// The draft's two links at the page's address (page, without a query): the presenter's,
// notes and all, and the pupils', without them; null for a draft of no steps.
export function links(draft, page) {
  if (draft.steps.length === 0) return null;
  const lesson = { version: lessonLink.version, steps: draft.steps };
  return {
    presenter: `${page}?lesson=${lessonLink.encode(lesson)}`,
    pupils: `${page}?pupil=${lessonLink.encode(lessonLink.forPupils(lesson))}`,
  };
}

// Whether a kept draft is one that reads back as a lesson; anything else is an empty draft.
export function sound(kept, bestMove) {
  try {
    const read = lessonLink.decode(
      lessonLink.encode({ version: lessonLink.version, steps: kept.steps }),
      bestMove,
    );
    return read.lesson ? { steps: read.lesson.steps } : empty;
  } catch {
    return empty;
  }
}
