// draftshown: what the builder of a teacher's lesson shows, as one pure function of the
// model's builder: its steps in order, each with the moves it may make, what was last said
// (a step refused, and why, or a link copied), and whether there are links to copy.
//
// Contract: pure, no DOM. draftShown(builder) gives null where the builder is not open;
// builder is builder.js's {open, draft, said, editing}.
import * as teachWords from "./teachwords.js";

export function draftShown(builder) {
  if (!builder?.open) return null;
  const { steps } = builder.draft;
  return {
    steps: steps.map((step, i) => ({
      step: i + 1,
      name: `${i + 1}. ${teachWords.stepName(step)}${step.type === "note" ? `: ${step.text}` : ""}`,
      up: i > 0,
      down: i < steps.length - 1,
    })),
    said: builder.said ?? "",
    links: steps.length > 0,
    count: teachWords.stepsCount(steps.length),
    // A step being edited takes the numbers or the note in its place.
    addNumbers:
      builder.editing === null || builder.editing === undefined
        ? teachWords.addByNumbers
        : teachWords.replaceStep(builder.editing + 1),
    addNote:
      builder.editing === null || builder.editing === undefined
        ? teachWords.addNote
        : teachWords.replaceStep(builder.editing + 1),
  };
}
