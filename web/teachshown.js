// teachshown: what a teacher's lesson shows on the projector, and what is heard of it, as
// one pure function of the model's lessons: where the class is, the step's question and
// pile, the tally of hands, and only after Reveal the verdict, the groups, the strip and
// each answer's result; the steps to jump to, the teacher's notes where shown, and the
// tests' view.
//
// Contract: pure, no DOM, no state. teachShown(lessons, common, endGameLetter) gives the
// view of lessonshown.js's step screen for lessons.course's presenter, with teach: {place,
// steps, showNotes, note, reveal, results, other (the pupils' link), code (its code to
// scan, or null) and codeWords}. Before Reveal nothing in it tells the answer.
import * as classroom from "./classroom.js";
import * as lessonWords from "./lessonwords.js";
import * as teachWords from "./teachwords.js";

const moves = (puzzle) => puzzle.kind === "take" || puzzle.kind === "predict";

// The coins ringed once revealed: the best move of a move's puzzle, or the best move from
// the pile a question names.
function ringed(puzzle) {
  if (moves(puzzle)) return puzzle.expected === "none" ? 0 : Number(puzzle.expected);
  return puzzle.best ?? 0;
}

export function teachShown(lessons, common, endGameLetter) {
  const { state } = lessons;
  const { puzzle, at, steps } = state;
  const step = steps[at];
  const revealed = classroom.isRevealed(state);
  const counts = state.tallies[at];
  const standing = teachWords.presentedStanding(at, steps.length);
  const question =
    puzzle.kind === "note"
      ? state.showNotes
        ? puzzle.text
        : teachWords.noteHidden
      : puzzle.kind === "setting"
        ? teachWords.settingStep(puzzle, true)
        : lessonWords.question(puzzle);
  const line = puzzle.line ? puzzle.line.map(lessonWords.lineMove) : [];
  const offered = classroom.offered(state);
  const results = revealed
    ? puzzle.answers.map((value) =>
        teachWords.result(puzzle, value, counts[value] ?? 0, puzzle.replies[value] ?? null),
      )
    : [];
  const verdict = revealed
    ? lessonWords
        .verdict(puzzle, puzzle.expected, true, null)
        .replace(
          /^Right\. /,
          "The answer: " + `${lessonWords.answerName(puzzle, puzzle.expected)}. `,
        )
    : "";
  const { position } = puzzle;
  return {
    ...common,
    screen: "puzzle",
    standing,
    question,
    line,
    nudge: "",
    verdict,
    answers: offered.map((value) => ({
      value,
      name: teachWords.tallyName(puzzle, value, counts[value] ?? 0),
      action: "tally",
      struck: false,
      ringed: false,
    })),
    passed: [],
    tools: {
      hint: null,
      playOut: puzzle.kind === "setting" || revealed,
      back: false,
      change: false,
      clear: null,
    },
    // Once revealed, the groups, the strip and the best move ringed.
    board: position
      ? {
          position,
          groups: revealed,
          strip: revealed,
          best: revealed ? ringed(puzzle) : 0,
          takeable: 0,
          number: state.number,
          tries: revealed ? 1 : 0,
          hints: 0,
          verdict: null,
        }
      : null,
    heardStep: [standing, question, ...line].join("\n"),
    heardVerdict: [verdict, ...results].join("\n"),
    teach: {
      place: teachWords.place(at, steps.length),
      steps: steps.map((each, i) => ({
        step: i + 1,
        name: teachWords.stepName(each),
        current: i === at,
      })),
      showNotes: state.showNotes,
      note: state.showNotes && step.note !== undefined ? step.note : "",
      reveal: classroom.isPuzzle(state) && !revealed,
      results,
      first: at === 0,
      last: at === steps.length - 1,
      other: lessons.course.other,
      code: typeof lessons.course.code === "object" ? lessons.course.code : null,
      codeWords:
        teachWords.codeWords[
          typeof lessons.course.code === "object" ? "shown" : lessons.course.code
        ],
    },
    hook: {
      number: state.number,
      stage: "present",
      kind: puzzle.kind,
      position: position ? { ...position, endGame: endGameLetter(position.endGame) } : null,
      answers: offered,
      step: at + 1,
      steps: steps.length,
      revealed,
      tally: { ...counts },
      role: "presenter",
      line: puzzle.line ? puzzle.line.map(({ by, took, from }) => ({ by, took, from })) : null,
      reasons: puzzle.reasons ? { ...puzzle.reasons } : null,
    },
  };
}
