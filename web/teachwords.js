// teachwords: every sentence of a teacher's lesson: taken by a pupil (where the pupil stands,
// a game to play out, the end's summary, a link refused), presented to a class (the place,
// the notes, each answer's hands and verdict), built (the steps, the builder's notices) and
// printed (the worksheet's own words).
//
// Contract: pure, no DOM, no state; a puzzle, position and reply as lessonwords.js takes them.
import { answerName, figure, loses, plural } from "./lessonwords.js";

// A teacher's lesson taken by a pupil: where the pupil stands, a setting to play, the end's
// summary, and a link that cannot be read.
export const courseStanding = (state) =>
  state.stage === "summary"
    ? "The end of the lesson"
    : `Step ${figure(state.at + 1)} of ${figure(state.steps.length)}`;
export function settingStep(puzzle, presented = false) {
  const { position } = puzzle;
  const rule = loses(position) ? "taking the last coin loses" : "taking the last coin wins";
  const first = puzzle.first === "computer" ? "the computer moves first" : "you move first";
  return (
    `A game of ${plural(position.coinsLeft, "coin", "coins")}, at most ` +
    `${figure(position.maxTake)} a move, ${rule}, and ${first}. Play it out, or go on ` +
    `${presented ? "to the next step" : "with Next"}.`
  );
}
export function summary(results) {
  const right = results.filter((result) => result.right).length;
  const puzzles = plural(results.length, "puzzle", "puzzles");
  return `${figure(right)} of ${puzzles} right at the first try.`;
}
export const summaryLine = ({ step, right }) =>
  `Step ${figure(step)}: ${right ? "right at the first try" : "not at the first try"}.`;
export const courseRefused = (why) => `This lesson's link cannot be opened. ${why}`;
export const courseName = "A teacher's lesson";

// A teacher's lesson presented: where the class is, a note hidden or shown, each answer's
// hands, and after Reveal each answer's verdict with what the other side does next.
export const place = (at, count) => `${figure(at + 1)} / ${figure(count)}`;
export const presentedStanding = (at, count) => `Step ${figure(at + 1)} of ${figure(count)}`;
export const noteHidden = "A teacher's note. Show notes to read it.";
export const hands = (count) => plural(count, "hand", "hands");
export const tallyName = (puzzle, value, count) => `${answerName(puzzle, value)} — ${hands(count)}`;
const lastCoins = (took) => (took === 1 ? "the last coin" : `the last ${figure(took)} coins`);
export function result(puzzle, value, count, reply) {
  const right = value === puzzle.expected;
  const next =
    !reply ? ""
      : reply.took === 0 ? " That takes the last coin, which loses."
        : reply.left === 0
          ? ` Then the computer takes ${lastCoins(reply.took)}, and wins.`
          : ` Then the computer takes ${figure(reply.took)} and leaves ${figure(reply.left)}.`;
  return `${tallyName(puzzle, value, count)}. ${right ? "Right." : "Not this time."}${next}`;
}
export const stepName = (step) =>
  step.type === "note" ? "A note" : step.type === "setting" ? `A game of ${figure(step.coins)}`
    : `${{ take: "Take", handed: "Yes or no", first: "First or second", predict: "Predict",
           mistake: "The mistake", reason: "Why" }[step.kind]}, ${figure(step.position.coinsLeft)}`;
export const toPresenter = "Present this lesson to a class";
export const toPupils = "Open the pupils' view";
export const codeWords = {
  shown: "Scan to open this lesson on a phone.",
  long: "This lesson is too long for a code a phone can read from the back of a room; share " +
    "its pupils' link instead.",
  file: "A page opened from a file has no address that a phone can open, so no code to scan " +
    "is shown.",
};
// The builder of a teacher's lesson.
export const stepsCount = (count) =>
  (count === 0 ? "No steps yet." : `${plural(count, "step", "steps")}.`);
export const stepRefused = (why) => `Not added: ${why}`;
export const stepAdded = (name) => `Added: ${name}.`;
export const linkCopied = (which, link) => `The ${which} link is copied: ${link}`;
export const linkShown = (which, link) => `Copy the ${which} link: ${link}`;
export const draftCleared = "The draft is cleared.";
// The worksheet's own words.
export const printedGame = (puzzle) =>
  settingStep(puzzle).replace("Play it out, or go on with Next.",
                              "Play it with a partner, crossing out the coins taken.");
export const moreDrawn = (count) => `and ${plural(count, "coin", "coins")} more`;
export const worksheetLink = "Open this lesson on a phone or a computer:";
export const addByNumbers = "Add by its numbers";
export const addNote = "Add the note";
export const replaceStep = (step) => `Replace step ${figure(step)}`;
export const editing = (step) =>
  `Editing step ${figure(step)}: change it above, then press Replace step ${figure(step)}.`;
