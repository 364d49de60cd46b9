// lessonshown: what the lessons show and what a screen reader hears of them, as one pure
// function of the model's lessons: the start, the step's question, its answers and help, the
// verdict, the tools, the levels passed, the board's position, and the tests' view.
//
// Contract: pure, no DOM, no state. model.lessons is lessons.js's (its fields stand there);
// lessonShown gives null where the lessons are not open. The board's coins are the puzzle's
// position, with the groups, the strip and the ring as the path's help draws them; the page
// holds no rule of the game (the path's answers are the game's best moves).
import * as course from "./course.js";
import * as lessonWords from "./lessonwords.js";
import * as path from "./path.js";
import * as pathWords from "./pathwords.js";
import * as teachWords from "./teachwords.js";
import { teachShown } from "./teachshown.js";

// The setting that "Play it out" plays, and who moves first: the pupil from the puzzle's
// position; the computer, from the pile a "predict" left it, or after "Second" (a "first"'s
// answer) was chosen.
export function playOutSetting(puzzle, answered) {
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  const computer =
    puzzle.kind === "predict" || answered === "second" || puzzle.first === "computer";
  const firstPlayer = computer ? "computer" : "user";
  return { numCoins: coinsLeft, maxTake, endGame, firstPlayer };
}

// Whether a puzzle's answers are moves, which the coins and the answer field give.
const moves = (puzzle) => puzzle.kind === "take" || puzzle.kind === "predict";

// The answers of the step as buttons: "Next" where it waits; for a "take" and a "predict",
// "No move wins" alone; else each answer, one struck out at a guided puzzle.
// The ring of the last hint stands on the right answer's button where the coins do not show
// it.
function buttons(state, steps) {
  const { puzzle } = state;
  if (steps.waiting(state)) return [{ value: "next", name: "Next", struck: false, ringed: false }];
  const ring = steps.help(state).ring;
  return puzzle.answers
    .filter((value) => !moves(puzzle) || value === "none")
    .map((value) => ({
      value,
      name: lessonWords.answerName(puzzle, value),
      struck: value === puzzle.struck,
      ringed: ring && value === puzzle.expected,
    }));
}

// The coins ringed: the best move, where the example plays it or the last hint rings it (the
// path's help), of a puzzle about a move from the pile; none for a "mistake", whose answer is
// a move of its line and which names no best move.
function ringedCoins(state, steps) {
  const { puzzle } = state;
  if (!steps.help(state).ring) return 0;
  if (moves(puzzle)) return puzzle.expected === "none" ? 0 : Number(puzzle.expected);
  return puzzle.best ?? 0;
}

// The tests' view of the step, in the game's own letters for the end rule; of a teacher's
// lesson, the step's place too.
function hookOf(state, endGameLetter, steps) {
  const { puzzle } = state;
  const { coinsLeft, maxTake, endGame } = puzzle.position;
  return {
    number: state.number,
    level: puzzle.level ?? state.level ?? null,
    stage: state.stage,
    kind: puzzle.kind,
    position: { coinsLeft, maxTake, endGame: endGameLetter(endGame) },
    answers: steps.offered(state),
    verdict: state.verdict,
    tries: state.tries,
    hints: state.hints,
    fade: state.fade ?? null,
    passed: [...(state.passed ?? [])],
    line: puzzle.line ? puzzle.line.map(({ by, took, from }) => ({ by, took, from })) : null,
    reasons: puzzle.reasons ? { ...puzzle.reasons } : null,
    ...(steps === course ? { step: state.at + 1, steps: state.steps.length, role: "pupil" } : {}),
  };
}

// The step's words: where the pupil stands, the question (or the example), the line of a
// "mistake", the nudge, and the verdict with its reason.
function stepWords(state, steps) {
  const { puzzle } = state;
  const help = steps.help(state);
  const credit =
    steps === path && state.verdict === "right" && state.hints >= path.ringHint
      ? ` ${pathWords.noCredit}` : "";
  const failed =
    state.stage === "check" && state.verdict === "wrong" ? ` ${pathWords.checkFailed}` : "";
  return {
    standing: steps === course ? teachWords.courseStanding(state)
      : state.level === path.allPassed
        ? `${pathWords.allPassed} ${pathWords.standing(state)}`
        : pathWords.standing(state),
    question: puzzle.kind === "setting"
      ? teachWords.settingStep(puzzle) : lessonWords.question(puzzle),
    line: puzzle.line ? puzzle.line.map(lessonWords.lineMove) : [],
    nudge: help.nudge ? lessonWords.nudge(puzzle) : "",
    verdict: state.verdict
      ? lessonWords.verdict(puzzle, state.answered, state.verdict === "right", state.reply,
                            state.tries > 1) + credit + failed
      : "",
  };
}

// The end of a teacher's lesson: which steps were right at the first try.
function summaryShown(common, state) {
  const results = course.summary(state);
  const words = { standing: teachWords.courseStanding(state), question: teachWords.summary(results),
                  line: results.map(teachWords.summaryLine), nudge: "", verdict: "" };
  return {
    ...common,
    screen: "puzzle",
    ...words,
    answers: [],
    passed: [],
    tools: { hint: null, playOut: false, back: false, change: false, clear: null },
    board: null,
    heardStep: [words.standing, words.question, ...words.line].join("\n"),
    heardVerdict: "",
    hook: { number: state.number, stage: "summary", step: state.steps.length + 1,
            steps: state.steps.length, role: "pupil", answers: [], summary: results },
  };
}

export function lessonShown(model, endGameLetter = (endGame) => endGame) {
  const lessons = model.lessons;
  if (!lessons?.open) return null;
  const notices = [
    lessons.unread ? pathWords.unread[lessons.unread] : "",
    lessons.unwritten ? pathWords.unread.unwritten : "",
    lessons.settingIgnored ? pathWords.settingIgnored : "",
  ].filter(Boolean);
  const common = { notice: notices.join(" ") };
  if (lessons.playOut) {
    return {
      ...common,
      screen: "playOut",
      standing: pathWords.playingOut,
      tools: { hint: null, playOut: false, back: true, clear: null, change: false },
      hook: null,
    };
  }
  if (lessons.pupil === null && !lessons.course) {
    return {
      ...common,
      screen: "start",
      standing: "Lessons",
      welcome: pathWords.startWords,
      maxima: path.maxima.map((maxTake) => ({ maxTake, pressed: maxTake === lessons.maxTake })),
      pupils: Object.keys(lessons.book.pupils)
        .sort()
        .map((name) => ({ name, words: pathWords.goOnAs(name) })),
      tools: { hint: null, playOut: false, back: false, clear: null, change: false },
      hook: null,
    };
  }
  if (lessons.course?.refused) {
    return {
      ...common,
      notice: teachWords.courseRefused(lessons.course.refused),
      screen: "refused",
      standing: teachWords.courseName,
      tools: { hint: null, playOut: false, back: false, clear: null, change: false },
      hook: null,
    };
  }
  const { state } = lessons;
  if (lessons.course?.role === "presenter") return teachShown(lessons, common, endGameLetter);
  if (state.stage === "summary") return summaryShown(common, state);
  const steps = lessons.course ? course : path;
  const { puzzle } = state;
  const help = steps.help(state);
  const takes = moves(puzzle) && !steps.waiting(state);
  const words = stepWords(state, steps);
  return {
    ...common,
    screen: "puzzle",
    ...words,
    answers: buttons(state, steps),
    // What the pupil can now do shows as each level opens, and once every level is passed.
    passed:
      state.stage === "example" || state.level === path.allPassed
        ? state.passed.map((level) => lessonWords.canDo(level, state.maxTake))
        : [],
    tools: {
      hint: steps.hintOffered(state) ? pathWords.hintName(steps.nextHint(state)) : null,
      playOut: true,
      back: false,
      change: !lessons.course,
      clear: lessons.course ? null : lessons.clearAsked ? "confirm" : "ask",
    },
    board: {
      position: puzzle.position,
      groups: help.groups,
      strip: help.strip,
      best: ringedCoins(state, steps),
      takeable: takes ? puzzle.answers.filter((value) => value !== "none").length : 0,
      number: state.number,
      tries: state.tries,
      hints: state.hints,
      verdict: state.verdict,
    },
    // A new step is heard once, with its pile; an answer's verdict once.
    heardStep: [words.standing, words.question, ...words.line].join("\n"),
    heardVerdict: words.verdict,
    hook: hookOf(state, endGameLetter, steps),
    other: lessons.course ? { href: lessons.course.other, words: teachWords.toPresenter } : null,
  };
}
