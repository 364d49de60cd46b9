// lessons: the intents of the lessons (lessoninput.js turns their buttons and keys into
// them): opening and leaving them, the start (a name, a maximum, a pupil to go on as), each
// answer and line typed, hints, a game played out and back, another pupil, and clearing the
// progress; after each, the progress kept on the device, and what is heard, each step once.
//
// Contract: model.lessons is null until the lessons first open; then {open, book, writable,
// unread (why what was kept could not be used, or null), unwritten (a write was refused),
// settingIgnored, pupil (the name whose path is open; null at the start), maxTake (the
// start's choice), state (path.js's, course.js's or classroom.js's), shownAt (when its step
// was shown, as performance.now()), clearAsked, playOut (true while a game is played out,
// "returning" while the session it interrupted is played again), course (a teacher's lesson:
// {text, role ("pupil" or "presenter"), refused, steps}; null for the path)}. The expected
// answers are the game's best moves, asked through the session; page.js gives the starts of
// a game played out and of the session again after it (connect).
import * as classroom from "./classroom.js";
import * as course from "./course.js";
import * as lessonLink from "./lessonlink.js";
import { lessonShown, playOutSetting } from "./lessonshown.js";
import * as lessonWords from "./lessonwords.js";
import { pageAddress } from "./link.js";
import { answerField, announce, byId, current, model, update } from "./model.js";
import * as path from "./path.js";
import * as pathWords from "./pathwords.js";
import * as progress from "./progress.js";
import { qrCode } from "./qrcode.js";

const storage = progress.deviceStorage();
const dayLength = 24 * 60 * 60 * 1000;
const minuteLength = 60 * 1000;
let sessions = { playOut: () => {}, backToLesson: () => {} };

// page.js's calls that start a game played out ({numCoins, maxTake, endGame, firstPlayer})
// and the session again after it.
export function connect(calls) {
  sessions = calls;
}

// The local calendar day, as a whole number of days.
const today = () =>
  Math.floor((Date.now() - new Date().getTimezoneOffset() * minuteLength) / dayLength);
export const deps = () =>
  ({ bestMove: current().session.bestMove, random: Math.random, today: today() });

// The steps in hand: a teacher's lesson's (course.js) or the path's.
export const steps = () => (model.lessons.course ? course : path);

// Whether a teacher's lesson is presented (its presenter's link), not taken by a pupil.
export const presenter = () => model.lessons?.course?.role === "presenter";

// Whether the lessons stand at their start, where a pupil chooses a name.
export const atStart = () => model.lessons.pupil === null && !model.lessons.course;

// Whether a lesson's step holds the page (the lessons open, no game played out).
export const inLesson = () => Boolean(model.lessons?.open) && !model.lessons.playOut;

// The pupil's path kept on the device; a refused write is said once.
function keep() {
  const lessons = model.lessons;
  if (presenter()) return;
  if (lessons.course) {
    const kept = progress.writeCourse(storage, lessons.course.text, lessons);
    if (!kept && lessons.writable) lessons.unwritten = true;
    return;
  }
  if (lessons.pupil === null) return;
  lessons.book.pupils[lessons.pupil] = lessons.state;
  lessons.book.current = lessons.pupil;
  if (!progress.write(storage, lessons) && lessons.writable) lessons.unwritten = true;
}

// The path changed to state: kept, drawn, and heard: a new step once, with its question and
// pile, and a verdict once.
export function changed(state) {
  const lessons = model.lessons;
  const before = lessons.state;
  lessons.state = state;
  keep();
  const view = lessonShown(current());
  if (!before || before.number !== state.number) {
    lessons.shownAt = performance.now();
    announce({ text: view.heardStep });
  } else if (presenter()) {
    if (classroom.isRevealed(state) && !classroom.isRevealed(before)) {
      announce({ text: view.heardVerdict });
    }
  } else if (state.verdict && state.tries !== before.tries) {
    announce({ text: view.heardVerdict });
  } else if (state.hints !== before.hints) {
    // The nudge is heard as its question; a drawing, by its name.
    announce({
      text: state.hints === path.nudgeHint
        ? view.nudge
        : pathWords.hintName(state.hints).replace("Hint: ", "Hint shown: "),
    });
  }
  update();
}

// Opens the path of a pupil kept on the device, at a new visit.
export function resume(name) {
  const lessons = model.lessons;
  lessons.pupil = name;
  lessons.state = null;
  changed(path.visitAgain(lessons.book.pupils[name]));
}

// A teacher's lesson from its link's text: its steps for a pupil (without the teacher's
// notes) or for its presenter, or why it is refused.
// Each view has the other's address: the pupils' (without the notes) beside the
// presenter's, with its code to scan, or why none is shown ("file", "long").
function courseOf(text, role) {
  const read = lessonLink.decode(text, current().session.bestMove);
  if (read.refused) return { text, role, refused: read.refused, steps: [] };
  const pupils = lessonLink.forPupils(read.lesson);
  const page = pageAddress(location.href);
  const pupilsAddress = `${page}?pupil=${lessonLink.encode(pupils)}`;
  const code = location.protocol === "file:" ? "file" : qrCode(pupilsAddress) ?? "long";
  return role === "pupil"
    ? { text, role, refused: null, steps: pupils.steps, other: `${page}?lesson=${text}` }
    : { text, role, refused: null, steps: read.lesson.steps, other: pupilsAddress, code };
}

// Opens a teacher's lesson (its link's text) where it stood on this device, or from its
// first step; a link that cannot be read says why, and plays nothing.
function openCourse(text, role, settingIgnored) {
  const taken = courseOf(text, role);
  const kept = taken.refused || role === "presenter"
    ? { state: null, writable: false, unread: null } : progress.readCourse(storage, text);
  model.lessons = {
    open: true, book: { pupils: {}, current: null }, writable: kept.writable, unread: kept.unread,
    unwritten: false, settingIgnored, pupil: null, maxTake: path.defaultMaxTake, state: null,
    shownAt: performance.now(), clearAsked: false, playOut: false, course: taken,
  };
  if (taken.refused) {
    announce({ text: lessonShown(current()).notice });
    update();
    byId("lesson-manage").querySelector("[data-action=leave-lessons]")
      .focus({ preventScroll: true });
    return;
  }
  if (role === "presenter") {
    // A presenter's link opens in the presentation view.
    model.presenting = true;
    changed(classroom.begin(taken.steps, deps()));
  } else {
    changed(course.resume(kept.state, taken.steps, deps()));
  }
  focusLesson();
}

// Opens the lessons: where a pupil's path was open last, it goes on; else the start. With
// a teacher's lesson's text (the pupils' link), that lesson.
export function openLessons({ settingIgnored = false, course: text = null, role = "pupil" } = {}) {
  if (text !== null) {
    openCourse(text, role, settingIgnored);
    return;
  }
  if (!model.lessons || model.lessons.course) {
    model.lessons = {
      open: true,
      ...progress.open(storage, path.sound),
      unwritten: false,
      settingIgnored,
      pupil: null,
      maxTake: path.defaultMaxTake,
      state: null,
      shownAt: performance.now(),
      clearAsked: false,
      playOut: false,
      course: null,
    };
  }
  const lessons = model.lessons;
  lessons.open = true;
  lessons.shownAt = performance.now();
  const last = lessons.book.current;
  if (lessons.pupil === null && last !== null && last in lessons.book.pupils) {
    resume(last);
  } else {
    announce({
      text: lessons.pupil === null ? pathWords.startWords : lessonShown(current()).heardStep,
    });
    update();
  }
  focusLesson();
}

// The focus goes to the lesson: its first answer, or the start's name field.
export function focusLesson() {
  const first = atStart() ? byId("pupil-name") : byId("lesson-answers").firstElementChild;
  (first && !first.hidden ? first : answerField).focus({ preventScroll: true });
}

// Answers the step with value, where it is one the step takes.
export function answerWith(value) {
  const { state } = model.lessons;
  if (presenter()) return tallied(classroom.tally(state, value));
  if (!steps().offered(state).includes(value)) return false;
  changed(steps().answer(state, value, deps()));
  return true;
}

// A line typed in the answer field, in a lesson: a number, "none" (or "no move"), yes, no,
// first, second, a move's number, a, b or c, "hint"; an empty line or "next" goes on where
// the step waits. Anything else is told what the step takes.
export function typed(text) {
  if (atStart() || model.lessons.course?.refused) return;
  if (presenter()) {
    typedInClass(text);
    return;
  }
  const { state } = model.lessons;
  const said = text
    .trim()
    .toLowerCase()
    .replace(/^move\s+/, "")
    .replace(/^take\s+/, "");
  const aliases = {
    "": "next",
    y: "yes",
    n: "no",
    f: "first",
    s: "second",
    "no move": "none",
    "no move wins": "none",
  };
  if (said === "hint" || said === "h") {
    if (steps().hintOffered(state)) changed(steps().hint(state));
    return;
  }
  const value = aliases[said] ?? said;
  if (!answerWith(value === "next" && !steps().waiting(state) ? said : value)) {
    const names = steps()
      .offered(state)
      .map((offered) => lessonWords.answerName(state.puzzle, offered));
    announce({ text: pathWords.typedUnknown(names, steps().hintOffered(state)) });
    update();
  }
}

// Back to the start, whose path was open last kept as none, and said.
export function backToStart(said) {
  const lessons = model.lessons;
  lessons.book.current = null;
  Object.assign(lessons,
                { pupil: null, state: null, clearAsked: false, shownAt: performance.now() });
  if (!progress.write(storage, lessons) && lessons.writable) lessons.unwritten = true;
  announce({ text: said });
  update();
  focusLesson();
}

// The class's hands for an answer changed (or not: false), and drawn.
function tallied(state) {
  if (state === model.lessons.state) return false;
  changed(state);
  return true;
}

// A line typed while a lesson is presented: an answer ("3", "yes", "b"), which raises its
// hands by one, or an answer and a count ("3 12"), which sets them; "reveal"; "next" or
// "previous" (or an empty line) moves between steps.
function typedInClass(text) {
  const { state } = model.lessons;
  const said = text.trim().toLowerCase();
  const counted = /^(.+?)\s+(\d{1,3})$/.exec(said);
  const value = counted ? counted[1] : said;
  const moves = { "": 1, next: 1, n: 1, previous: -1, p: -1 };
  const hands = counted ? Number(counted[2]) : null;
  if (value === "reveal" || value === "r") {
    changed(classroom.reveal(state));
  } else if (!counted && value in moves) {
    changed(classroom.moveTo(state, state.at + moves[value], deps()));
  } else if (!tallied(classroom.tally(state, value === "no move" ? "none" : value, hands))) {
    const names = classroom.offered(state)
      .map((offered) => lessonWords.answerName(state.puzzle, offered));
    announce({ text: pathWords.typedUnknown([...names, "Reveal", "Next"], false) });
    update();
  }
}

// The presenter's moves between steps, and what a step shows.
export const toStep = (at) => changed(classroom.moveTo(model.lessons.state, at, deps()));

// The step's game played out, in a session of its own.
export function playOut() {
  const { state } = model.lessons;
  model.lessons.playOut = true;
  sessions.playOut(playOutSetting(state.puzzle, state.answered));
}

// After a game played out (or its session's end), the session that was in progress is
// played again; once it waits (returned), the lesson stands as it was.
export function backToLesson() {
  if (model.lessons?.playOut !== true) return;
  model.lessons.playOut = "returning";
  sessions.backToLesson();
}

// Whether the lessons wait for the session in progress to be played again.
export const returning = () => model.lessons?.playOut === "returning";

export function returned() {
  model.lessons.playOut = false;
  if (!model.lessons.open) {
    update();
    return;
  }
  announce({ text: lessonShown(current()).heardStep });
  update();
  focusLesson();
}
