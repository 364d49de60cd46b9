// model: the page's state, and the few calls that every intent shares: the model with the
// session as it stands (current), its drawing now or on the next frame (update,
// scheduleUpdate), an announcement, a choice of the user's made now, where the focus goes
// after a pointer press, and the session kept in the tab (keeping).
//
// Contract: the model is written by the intents alone (answers.js, reviews.js, copies.js,
// page.js), the session's snapshot in it by current() alone; render draws it and writes
// none of it. Each field's meaning stands beside it.
import { heard, heardBoard } from "./heard.js";
import * as link from "./link.js";
import { render } from "./render.js";
import * as saved from "./saved.js";
import * as session from "./session.js";
import { shown } from "./shown.js";

export const byId = (id) => document.getElementById(id);
export const answerField = byId("answer");

// The address's setting typed ahead; the lessons (?lessons) leave it aside.
// A teacher's lesson for its pupils (?pupil=, its link's text) opens in the lessons too.
export const courseAsked = new URLSearchParams(location.search).get("pupil");
// and its presenter's (?lesson=) in the presentation view.
export const presentedAsked = new URLSearchParams(location.search).get("lesson");
export const lessonsAsked = new URLSearchParams(location.search).has("lessons") ||
  courseAsked !== null || presentedAsked !== null;
const linked = link.read(location.search);
export const typedAhead = lessonsAsked
  ? { lines: [], rejected: [], ignored: linked.lines.length > 0 } : linked;
// The stylesheet's flags for the page's width and height: --wide, the board beside the
// transcript; --board-first, a phone's width or a short view, where the board comes first.
const flag = (name) =>
  getComputedStyle(document.documentElement).getPropertyValue(name).trim() !== "0";
export const boardFirstView = () => flag("--board-first");
export const model = {
  record: new URLSearchParams(location.search).has("record"),
  linkRejected: typedAhead.rejected,
  notKept: null,         // why the game kept in the tab was not played again: a key of saved's
  ready: false,          // the page has been shown ready: a read has waited, or the session ended
  strategy: false,       // the switch "Show the strategy"
  review: null,          // {move, game, session, answers}: a history entry chosen
  pastGame: null,        // {game, session, answers}: a finished game chosen, its history shown
  reviewFrom: null,      // where the board stood when the review began: {scrollTop, historyOpen}
  movesResult: null,     // after "Copy the moves": {said, text, copied, session, answers, game}
  aim: { coins: 0, key: null },  // the coin pointed at, from the tap end, on the coins of key
  refused: null,         // a tap on a coin out of reach: {key} of the coins it was on
  keepChange: null,      // {by, session, answers}: what − and + have added to a number to keep
  quitAsked: null,       // {session, answers}: Quit tapped once on touch, to be tapped again
  linkResult: null,      // after "Copy a link": {said, address, copied, session, answers}
  updateReady: false,    // a new version's worker has installed and waits
  announcement: null,    // {text}: what the live region says; a new object for each
  heardGame: null,       // the game whose first read has been announced
  heardSetting: null,    // the setting of the last menu announced, as a key
  heardBoard: {},        // what was last heard of the board: {pileWords, strategy, strip}
  pointerDownAt: -Infinity,  // when the last pointer press began
  historyOpen: flag("--wide"),  // the history's fold: on a phone it starts folded
  boardFirst: boardFirstView(),  // a phone's width or a short view: the board comes first
  wholeDialogue: false,  // "Show the whole dialogue": where the board comes first, all of it
  historyFocus: [],      // the moves whose history entries have the focus or take it next
  printing: false,       // the page is being printed: every entry of the history is drawn
  presenting: false,     // the presentation view: the board alone, large
  scroll: null,          // {board: scrollTop}: a scroll of the board asked for, new for each
  lessons: null,         // the lessons, once opened: lessons.js lists their fields
  builder: null,         // the builder of a teacher's lesson, once opened: builder.js's
  worksheet: null,       // a lesson's worksheet while it prints: {steps, link, code}
  run: null,             // the session's handle, for session.js alone
  session: null,         // the session's snapshot, as of the last event
};

// The model with the session as it stands now.
export function current() {
  model.session = session.snapshot(model.run);
  return model;
}

// The session kept in the tab, with the switch, the fold and the dialogue's toggle as each
// drawing leaves them.
export const keeping = saved.keeper(saved.tabStorage());
// The choices kept with the session: the switch, the fold, the dialogue's toggle, and
// whether the lessons are open.
export const keptChoices = () => ({
  strategy: model.strategy, historyOpen: model.historyOpen, wholeDialogue: model.wholeDialogue,
  lessons: Boolean(model.lessons?.open),
});
export const update = () => {
  render(current());
  keeping.choose(keptChoices());
};
let updateScheduled = false;
// Draws the page on the next frame, once however often it is asked for.
export function scheduleUpdate() {
  if (updateScheduled) return;
  updateScheduled = true;
  requestAnimationFrame(() => {
    updateScheduled = false;
    update();
  });
}

export const announce = (what) => {
  model.announcement = { text: heard(current(), what) };
  model.heardBoard = heardBoard(model, what);
};
// A choice of the user's, made now: it holds in this session until the next answer.
export const madeNow = () => ({ session: model.session.id, answers: model.session.answers });

// Whether the element that has the focus is out of view, hidden with a part of the page.
export const focusHidden = () => document.activeElement.closest("[hidden]") !== null;

// Whether a click came from a pointer: its type where the browser gives one, else a click
// count (a key's click has none).
export const byPointer = (event) => (event.pointerType ? true : event.detail > 0);

export const tapGuard = 300;  // ms from the start of a read in which pointer presses are ignored
// Whether a click is a pointer press that began within tapGuard ms of startedAt (the start of
// the question it would answer), or before it, or with no question asked (null).
export const tooSoonAfter = (startedAt, event) =>
  byPointer(event) && (startedAt === null || model.pointerDownAt < startedAt + tapGuard);

// After a pointer press on a control, the focus goes back to the answer field, wherever the
// keyboard had left it, unless a copy is shown to be copied by hand.
export function refocus(event) {
  const view = shown(current());
  const copying = view.controls.link?.shownText || view.history.copy?.shownText;
  if (byPointer(event) && !answerField.disabled && !copying) answerField.focus();
}

