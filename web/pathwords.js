// pathwords: the words of the lessons' page around a puzzle: the hint button's name, where
// the pupil stands, the start's words and a pupil to go on as, the tools' questions, and the
// notices of the address's setting and of the progress kept on the device.
//
// Contract: pure, no DOM, no state; a state is the path's (path.js).
import { figure, levelNames } from "./lessonwords.js";

const hintNames = ["a question", "draw the groups", "show the losing piles", "ring the best move"];
// The hint button's name, with the rung it climbs to (1 to 4).
export const hintName = (rung) => `Hint: ${hintNames[rung - 1]}`;
// The button that resumes a pupil's path.
export const goOnAs = (name) => (name === "" ? "Go on without a name" : `Go on as ${name}`);
export const noCredit =
  "With the best move ringed, this puzzle earns no credit; one like it comes soon.";

export const stageNames = {
  example: "Example",
  guided: "Guided",
  practice: "Practice",
  check: "Check",
  recall: "Review",
};
// Where the pupil stands: the level, its stage, and in a check the puzzle's place in it.
export function standing(state) {
  const recall = state.stage === "recall";
  const level = recall ? state.puzzle.level : state.level;
  const place =
    state.stage === "check" ? ` ${figure(state.at + 1)} of ${figure(state.check.length)}` : "";
  return `Level ${figure(level)}: ${levelNames[level - 1]}. ${stageNames[state.stage]}${place}.`;
}

export const allPassed =
  "You have passed all nine levels. Puzzles from every level come back, to keep the rule fresh.";
export const checkFailed = "The check goes on once practice is bare again.";
export const startWords =
  "Lessons teach the game's winning rule, one short puzzle at a time. " +
  "A first name or a nickname keeps your own progress on this device; nothing is sent anywhere.";
export const settingIgnored = "The lessons leave the setting in the address aside.";
export const unread = {
  refused:
    "This browser keeps nothing for the lessons here, so your progress lasts only while the " +
    "page is open.",
  broken: "Your kept progress could not be read, so the lessons start afresh.",
  newer:
    "Your progress was kept by a newer version of this page. It is left as it was, and the " +
    "lessons start afresh here.",
  unwritten: "Your progress could not be kept on this device: its storage is full or refused.",
};
// What a line typed that the step does not take is told: the answers' names, and a hint
// where one is offered.
export function typedUnknown(names, hintOffered) {
  if (hintOffered) return `This step takes ${names.join(", ")}, or a hint.`;
  const last = names.at(-1);
  const listed = names.length > 1 ? `${names.slice(0, -1).join(", ")} or ${last}` : last;
  return `This step takes ${listed}.`;
}
export const clearAsked = "Clear all of this pupil's progress? This cannot be undone.";
export const cleared = "Your progress is cleared.";
export const playingOut =
  "Playing it out: a game of its own against the coach. Back to the lesson returns to the puzzle.";
