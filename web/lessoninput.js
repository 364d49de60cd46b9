// lessoninput: the lessons' buttons and keys, each turned into an intent of lessons.js: the
// tools (Start, Hint, Play it out, Clear, Leave and the rest, and the menu's Lessons), the
// answers' buttons, the start's maxima and pupils, taps on the coins, and the presenter's
// step keys.
//
// Contract: a pointer press within tapGuard ms of the read or the step it would answer is
// not taken (a second tap of a double tap lands on what the first brought); keys always are.
import { printLesson } from "./builder.js";
import * as classroom from "./classroom.js";
import { lessonShown } from "./lessonshown.js";
import {
  atStart, answerWith, backToLesson, backToStart, changed, deps, focusLesson, inLesson, openLessons,
  playOut, presenter, resume, steps, toStep,
} from "./lessons.js";
import {
  answerField, announce, byId, current, focusHidden, model, refocus, tooSoonAfter, update,
} from "./model.js";
import * as path from "./path.js";
import * as pathWords from "./pathwords.js";
import * as progress from "./progress.js";
import { shown } from "./shown.js";

// The tools' buttons, the start's and the menu's Lessons.
const actions = {
  "next-step": () => toStep(model.lessons.state.at + 1),
  "previous-step": () => toStep(model.lessons.state.at - 1),
  jump: (button) => toStep(Number(button.dataset.step) - 1),
  reveal: () => changed(classroom.reveal(model.lessons.state)),
  "show-notes": () => changed(classroom.toggleNotes(model.lessons.state)),
  "print-lesson": () => printLesson(model.lessons.course.steps, model.lessons.course.other),
  lessons: () => openLessons(),
  "start-lessons": () => {
    const lessons = model.lessons;
    const name = progress.cleanName(byId("pupil-name").value);
    if (name in lessons.book.pupils) {
      resume(name);
    } else {
      lessons.pupil = name;
      lessons.state = null;
      changed(path.begin({ maxTake: lessons.maxTake }, deps()));
    }
    focusLesson();
  },
  hint: () => {
    const { state } = model.lessons;
    if (steps().hintOffered(state)) changed(steps().hint(state));
  },
  "play-out": () => playOut(),
  "back-to-lesson": () => backToLesson(),
  "clear-progress": () => {
    model.lessons.clearAsked = true;
    announce({ text: pathWords.clearAsked });
    update();
    byId("lesson-manage")
      .querySelector("[data-action=clear-cancelled]")
      .focus({ preventScroll: true });
  },
  "clear-cancelled": () => {
    model.lessons.clearAsked = false;
    update();
    focusLesson();
  },
  "clear-confirmed": () => {
    delete model.lessons.book.pupils[model.lessons.pupil];
    backToStart(pathWords.cleared);
  },
  "change-pupil": () => backToStart(pathWords.startWords),
  "leave-lessons": () => {
    backToLesson();
    model.lessons.open = false;
    model.lessons.clearAsked = false;
    announce({ back: true });
    update();
    answerField.focus({ preventScroll: true });
  },
};


document.addEventListener("click", (event) => {
  const button = event.target.closest("[data-action]");
  const action = button && actions[button.dataset.action];
  if (!action) return;
  const menu = button.dataset.action === "lessons";
  // A tap counts from tapGuard ms after the read or the step it would answer began, as a
  // second tap of a double tap lands on what the first brought.
  if (
    menu
      ? !current().session.waiting || tooSoonAfter(current().session.readStartedAt, event)
      : !model.lessons?.open || tooSoonAfter(model.lessons.shownAt, event)
  )
    return;
  action(button);
  if (menu || button.dataset.action === "leave-lessons") return;
  if (!atStart() && !model.lessons.playOut) refocus(event);
});

byId("lesson-answers").addEventListener("click", (event) => {
  const button = event.target.closest("[data-answer]");
  if (!button || !inLesson() || tooSoonAfter(model.lessons.shownAt, event)) return;
  answerWith(button.dataset.answer);
  // A step answered on the coins alone has no button to keep the focus: the field takes it.
  if (document.activeElement === document.body || focusHidden()) {
    answerField.focus({ preventScroll: true });
  }
});

byId("lesson-maxima").addEventListener("click", (event) => {
  const button = event.target.closest("[data-max]");
  if (!button || !model.lessons?.open) return;
  model.lessons.maxTake = Number(button.dataset.max);
  update();
});

byId("lesson-pupils").addEventListener("click", (event) => {
  const button = event.target.closest("[data-pupil]");
  if (!button || !model.lessons?.open || !(button.dataset.pupil in model.lessons.book.pupils))
    return;
  resume(button.dataset.pupil);
  focusLesson();
});

// A tap on a coin within reach answers a "take" or a "predict" with its count; one out of
// reach is told how many may be taken.
byId("coins").addEventListener("click", (event) => {
  const coin = event.target.closest("[data-coin]");
  if (
    !coin ||
    !inLesson() ||
    atStart() ||
    tooSoonAfter(model.lessons.shownAt, event)
  )
    return;
  if (coin.dataset.take) {
    answerWith(coin.dataset.take);
  } else {
    const view = lessonShown(current());
    if (view.board.takeable === 0) return;
    model.refused = { key: shown(current()).board.key };
    announce({ refused: true });
    update();
  }
});

// A presented lesson's steps move with PageUp and PageDown, as a clicker sends them, and
// with the arrow keys where the focus is not in a text field, the review's bar or the
// history, whose arrows have jobs of their own.
const stepKeys = {
  PageDown: 1, PageUp: -1, ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1,
};
document.addEventListener("keydown", (event) => {
  if (!presenter() || !inLesson() || model.lessons.course.refused || !(event.key in stepKeys)) {
    return;
  }
  const own = event.target.closest?.("input, textarea, select, #review-bar, #history");
  if (own && !event.key.startsWith("Page")) return;
  event.preventDefault();
  toStep(model.lessons.state.at + stepKeys[event.key]);
});
