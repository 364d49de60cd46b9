// lessonlink: a teacher's lesson as the text its link carries, and back; a link that cannot
// be read is refused with the step named and what is wrong, and nothing of it is played.
//
// Contract: pure; no DOM, no storage. A lesson is {version, steps}, each step one of
//   {type: "setting", coins, maxTake, endGame, first}   a game to play ("user"/"computer")
//   {type: "puzzle", kind, position, took?, takes?, roles?}   a puzzle of the lessons' kinds
//   {type: "note", text}                                 a teacher's note
// and any step may carry a note of its own (note). The text is the version, then the steps,
// each parted by ".": a letter for its type or kind, the pile, then the maximum ("m3") and
// the end rule ("w"/"l") where they differ from the step before (from 3 and "w"), then what
// the kind needs: "u"/"c" who moves first, "t2" the move before a prediction, "-2-1-3" a
// mistake's line, "bca" the letters of a reason's rule, misconception and half-truth. Notes
// are UTF-8 in base64url, a step's own after "~". decode(text, bestMove) gives {lesson} or
// {refused} (a sentence); encode(decode(...).lesson) gives the same text back.
import * as puzzles from "./puzzles.js";

export const version = 1;
export const mostCoins = 9999;
export const mostMaxTake = 99;
export const mostNoteLength = 280; // characters, as a reader counts them
export const mostSteps = 100;
const firstSetting = { maxTake: 3, endGame: "wins" };
const letterOf = {
  setting: "S",
  note: "N",
  take: "T",
  handed: "H",
  first: "F",
  predict: "P",
  mistake: "M",
  reason: "R",
};
const kindOf = Object.fromEntries(Object.entries(letterOf).map(([kind, letter]) => [letter, kind]));
const roleNames = ["rule", "misconception", "partial"];

// A note as base64url of its UTF-8 bytes, and back (null where it is no such text).
function noteText(note) {
  let binary = "";
  for (const byte of new TextEncoder().encode(note)) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}
function noteOf(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
  try {
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return new TextDecoder("utf-8", { fatal: true }).decode(
      Uint8Array.from(binary, (c) => c.charCodeAt(0)),
    );
  } catch {
    return null;
  }
}

// The text of a lesson, each step's maximum and rule written only where they change.
export function encode(lesson) {
  let running = firstSetting;
  const steps = lesson.steps.map((step) => {
    if (step.type === "note") return `N${noteText(step.text)}`;
    const { coins, maxTake, endGame } =
      step.type === "setting" ? step : { coins: step.position.coinsLeft, ...step.position };
    let body = `${letterOf[step.type === "setting" ? "setting" : step.kind]}${coins}`;
    if (maxTake !== running.maxTake) body += `m${maxTake}`;
    if (endGame !== running.endGame) body += endGame === "wins" ? "w" : "l";
    running = { maxTake, endGame };
    if (step.type === "setting") body += step.first === "computer" ? "c" : "";
    else if (step.kind === "predict") body += `t${step.took}`;
    else if (step.kind === "mistake") body += step.takes.map((took) => `-${took}`).join("");
    else if (step.kind === "reason")
      body += roleNames
        .map((role) => Object.keys(step.roles).find((a) => step.roles[a] === role))
        .join("");
    return step.note === undefined ? body : `${body}~${noteText(step.note)}`;
  });
  return [lesson.version, ...steps].join(".");
}

const extras = {
  setting: /^c?$/,
  take: /^$/,
  handed: /^$/,
  first: /^$/,
  predict: /^t\d{1,3}$/,
  mistake: /^(-\d{1,3}){3,6}$/,
  reason: /^[abc]{3}$/,
};

// One step's text read at the running maximum and rule: {step, running} or {refused}.
function readStep(text, running, bestMove) {
  const [body, note, ...more] = text.split("~");
  if (more.length > 0) return { refused: "this step cannot be read." };
  const noted = note === undefined ? {} : { note: noteOf(note) };
  if (noted.note === null) return { refused: "its note cannot be read." };
  if (noted.note !== undefined && [...noted.note].length > mostNoteLength) {
    return {
      refused: `a note of ${[...noted.note].length} characters is longer than ${mostNoteLength}.`,
    };
  }
  if (body === "") return { refused: "this step cannot be read." };
  const kind = kindOf[body[0]];
  if (!kind) return { refused: `a step of the kind "${body[0]}" is unknown.` };
  if (kind === "note") {
    const written = noteOf(body.slice(1));
    if (written === null) return { refused: "this note cannot be read." };
    if ([...written].length > mostNoteLength) {
      return {
        refused: `a note of ${[...written].length} characters is longer than ${mostNoteLength}.`,
      };
    }
    return { step: { type: "note", text: written, ...noted }, running };
  }
  const parts = /^(\d{1,9})(?:m(\d{1,9}))?([wl]?)(.*)$/.exec(body.slice(1));
  if (!parts || !extras[kind].test(parts[4])) return { refused: "this step cannot be read." };
  const coins = Number(parts[1]);
  const maxTake = parts[2] === undefined ? running.maxTake : Number(parts[2]);
  const endGame = parts[3] === "" ? running.endGame : parts[3] === "w" ? "wins" : "loses";
  if (coins < 1 || coins > mostCoins)
    return { refused: `a pile of ${coins} coins is not allowed.` };
  if (maxTake < 1 || maxTake > mostMaxTake)
    return { refused: `a maximum of ${maxTake} is not allowed.` };
  const next = { maxTake, endGame };
  if (kind === "setting") {
    return {
      step: {
        type: "setting",
        coins,
        maxTake,
        endGame,
        first: parts[4] === "c" ? "computer" : "user",
        ...noted,
      },
      running: next,
    };
  }
  const step = { type: "puzzle", kind, position: { coinsLeft: coins, maxTake, endGame } };
  if (kind === "predict") step.took = Number(parts[4].slice(1));
  if (kind === "mistake") step.takes = parts[4].slice(1).split("-").map(Number);
  if (kind === "reason") {
    if (new Set(parts[4]).size !== roleNames.length)
      return { refused: "this step cannot be read." };
    step.roles = Object.fromEntries([...parts[4]].map((answer, i) => [answer, roleNames[i]]));
  }
  const refused = unfit({ ...step, ...noted }, bestMove);
  return refused ? { refused } : { step: { ...step, ...noted }, running: next };
}

// Why a puzzle step cannot be asked of its position, or null where it can.
export function unfit(step, bestMove) {
  if (puzzleOf(step, bestMove)) return null;
  const { maxTake } = step.position;
  switch (step.kind) {
    case "predict":
      return step.took >= 1 && step.took <= maxTake
        ? "a prediction needs a pile from which the computer has a best move."
        : `a move of ${step.took} before a prediction is not allowed at most ${maxTake}.`;
    case "mistake":
      return inReach(step)
        ? "this line of moves has not exactly one move that throws the game away."
        : "a line of moves takes from 1 to its maximum each time and leaves coins.";
    default:
      return "a reason needs a pile whose best move leaves more than the first pile where no " +
        "move wins.";
  }
}

// Whether a line's every move takes from 1 to its maximum, and all of them leave coins.
const inReach = ({ takes, position }) =>
  takes.every((took) => took >= 1 && took <= position.maxTake) &&
  takes.reduce((sum, took) => sum + took, 0) < position.coinsLeft;

// The puzzle a step asks, as the lessons' puzzles are, or null where its position cannot
// make it.
export function puzzleOf(step, bestMove) {
  const { position } = step;
  switch (step.kind) {
    case "take":
      return puzzles.take(position, bestMove, { noMoveWins: true });
    case "handed":
      return puzzles.handed(position, bestMove);
    case "first":
      return puzzles.first(position, bestMove);
    case "predict":
      return step.took >= 1 && step.took <= position.maxTake
        ? puzzles.predict(position, bestMove, { took: step.took })
        : null;
    case "mistake":
      return puzzles.mistakeOf(position, step.takes, bestMove);
    default:
      return puzzles.reasonOf(position, step.roles, bestMove);
  }
}

// The step that asks a puzzle of the lessons' kinds, its line or its order kept.
export function stepOf(puzzle) {
  const step = { type: "puzzle", kind: puzzle.kind, position: puzzle.position };
  if (puzzle.kind === "predict") step.took = puzzle.took;
  if (puzzle.kind === "mistake") step.takes = puzzle.line.map((move) => move.took);
  if (puzzle.kind === "reason") step.roles = puzzle.reasons;
  return step;
}

// The lesson a link's text carries, as {lesson}, or {refused} with a sentence that names the
// step and what is wrong, or says that a newer page made it.
export function decode(text, bestMove) {
  const [head, ...steps] = String(text).split(".");
  if (!/^\d{1,6}$/.test(head))
    return { refused: "This lesson's link cannot be read: it names no version." };
  if (Number(head) > version)
    return { refused: "This lesson was made by a newer version of this page: open it there." };
  if (Number(head) < 1)
    return { refused: "This lesson's link cannot be read: it names no version." };
  if (steps.length === 0 || (steps.length === 1 && steps[0] === ""))
    return { refused: "This lesson has no steps." };
  if (steps.length > mostSteps) return { refused: `This lesson has more than ${mostSteps} steps.` };
  const read = [];
  let running = firstSetting;
  for (const [i, stepText] of steps.entries()) {
    const got = readStep(stepText, running, bestMove);
    if (got.refused) return { refused: `Step ${i + 1}: ${got.refused}` };
    read.push(got.step);
    running = got.running;
  }
  return { lesson: { version: Number(head), steps: read } };
}

// The pupils' lesson: the same steps without the teacher's notes.
export const forPupils = (lesson) => ({
  ...lesson,
  steps: lesson.steps.filter((step) => step.type !== "note").map(({ note, ...step }) => step),
});
