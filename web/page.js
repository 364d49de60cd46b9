// page: the bundle's entry, which runs the compiled game as the page's console and board.
// It starts the session and the intents of answers.js, reviews.js, copies.js and
// lessoninput.js (and a lesson's game played out, in a session of its own), and holds the
// rest: a read waiting, the session's end, the switch, the whole dialogue's toggle, the
// presentation, the board's scroll, printing, new versions, and the tests' view.
//
// Contract: events change the model (model.js), and render() draws the whole page from it;
// shown(model) says what it shows and what is heard. An event moves the focus where it
// decides it; a scroll it wants is a request in the model, which render carries out once.
// The page never parses the dialogue and holds no rule of the game. window.coins is the
// tests' view of shown(model), and the page never reads it: output (every byte the game
// wrote, with record in the query; null otherwise), status (the exit status once the
// session has ended), waiting, tapsFrom (the time, in performance.now()'s terms, from which
// taps count at the read that waits, or at a lesson's step; null when none waits), pile,
// lastMove, review and lesson (null outside the lessons; lessonshown.js's hook of a step).

// The lessons' input before the game's: a tap on the coins in a lesson answers it first.
import "./lessoninput.js";
import "./answers.js";
import "./builder.js";
import "./copies.js";
import "./reviews.js";
import * as lessons from "./lessons.js";
import * as link from "./link.js";
import {
  answerField, announce, boardFirstView, byId, byPointer, courseAsked, current, focusHidden,
  keeping, keptChoices, lessonsAsked, model, presentedAsked, refocus, scheduleUpdate, tapGuard,
  typedAhead, update,
} from "./model.js";
import * as pathWords from "./pathwords.js";
import * as saved from "./saved.js";
import * as session from "./session.js";
import { shown } from "./shown.js";
import * as updates from "./updates.js";
import * as words from "./words.js";

const strategySwitch = byId("strategy");
const again = byId("again");
const coinsBox = byId("coins");
const boardBox = byId("board");

// Whether the lessons open at the first read that waits (asked in the address, or open
// before a reload).
let lessonsDue = lessonsAsked;

// A read waits: the page is drawn, the read announced, and the focus kept in view. The
// lessons asked for open at the first.
function waiting(_, read) {
  const firstShow = !model.ready;
  model.ready = true;
  if (lessonsDue) {
    lessonsDue = false;
    lessons.openLessons({ settingIgnored: typedAhead.ignored === true,
                          course: courseAsked ?? presentedAsked,
                          role: courseAsked !== null ? "pupil" : "presenter" });
    return;
  }
  if (lessons.returning()) {
    lessons.returned();
    return;
  }
  if (lessons.inLesson()) {
    update();
    return;
  }
  const s = current().session;
  // A menu is heard with the strategy's rule when its setting has changed; a game, with its
  // pile at its first read.
  const atMenu = shown(model).board.view.where === "menu";
  const setting = JSON.stringify(s.setting);
  const settingChanged = atMenu && model.heardSetting !== null && model.heardSetting !== setting;
  const first = !atMenu && model.heardGame !== s.game;
  if (atMenu) model.heardSetting = setting;
  else model.heardGame = s.game;
  announce({ read, first, settingChanged });
  update();
  const noFocus = !document.activeElement || document.activeElement === document.body;
  if (firstShow && noFocus) answerField.focus();
  else if (focusHidden()) answerField.focus();
}

function ended() {
  if (model.lessons?.playOut) {
    lessons.backToLesson();
    return;
  }
  keeping.drop();
  model.ready = true;
  announce({ text: words.sessionEnded });
  update();
  again.focus();
}

// This build's name, which the bundler writes in; the modules run unbundled have none.
/* global COINS_BUILD */
const build = typeof COINS_BUILD === "string" ? COINS_BUILD : "";
const address = location.href;

// The session in progress, so that it can be played again after a game played out, with
// the chunks the tab's keeper holds: {seed, typedAhead}.
let played = null;
const newSeed = () => crypto.getRandomValues(new Uint32Array(1))[0];

// Starts a new session, kept in the tab: afresh, or from what a reload restored (from), whose
// chunks the game reads again at once, as a paste.
function startSession(from = null) {
  answerField.value = "";
  const seed = from?.seed ?? newSeed();
  const lines = from?.typedAhead ?? typedAhead.lines;
  const replay = from?.chunks ?? [];
  keeping.keep({ address, build, seed, typedAhead: lines, ...keptChoices() });
  for (const chunk of replay) keeping.add(chunk);
  played = { seed, typedAhead: lines };
  const handed = (chunk) => keeping.add(chunk);
  model.run = session.start({
    record: model.record, typedAhead: lines, seed, replay,
    hooks: { changed: scheduleUpdate, waiting, ended, handed },
  });
  update();
  if (!lessons.inLesson()) answerField.focus();
}

// A lesson's position played out as a game of its own, which the tab does not keep; the
// session in progress is played again after it, where it stood.
lessons.connect({
  playOut(setting) {
    answerField.value = "";
    model.run = session.start({
      record: model.record,
      typedAhead: link.read(new URL(link.address(setting, address)).search).lines,
      seed: newSeed(), hooks: { changed: scheduleUpdate, waiting, ended, handed: () => {} },
    });
    announce({ text: pathWords.playingOut });
    update();
    answerField.focus();
  },
  backToLesson() {
    startSession({ ...played, chunks: keeping.chunks() });
  },
});

// The tests' view of the model: read by the page never.
const hooks = () => shown(current(), session.endGameLetter).hooks;
window.coins = {
  get output() { return hooks().output; },
  get status() { return hooks().status; },
  get waiting() { return hooks().waiting; },
  get tapsFrom() {
    if (lessons.inLesson()) return model.lessons.shownAt + tapGuard;
    return hooks().waiting ? model.session.readStartedAt + tapGuard : null;
  },
  get pile() { return hooks().pile; },
  get lastMove() { return hooks().lastMove; },
  get review() { return hooks().review; },
  get lesson() { return hooks().lesson; },
};


// Turns the strategy on or off; turned on, it is heard.
function showStrategy(on) {
  model.strategy = on;
  if (on) announce({ strategy: true });
  update();
}
strategySwitch.addEventListener("change", () => showStrategy(strategySwitch.checked));
// A tap on the switch's words turns it as a tap on the switch does, without the focus that a
// label would hand to it.
strategySwitch.closest("label").addEventListener("click", (event) => {
  if (byPointer(event) && event.target !== strategySwitch) {
    event.preventDefault();
    showStrategy(!model.strategy);
  }
  refocus(event);
});

// The history draws the entries in view: it follows the board's scroll, the window's size
// and printing, and keeps the entry with the focus drawn.
boardBox.addEventListener("scroll", scheduleUpdate);
window.addEventListener("resize", () => {
  model.boardFirst = boardFirstView();
  scheduleUpdate();
});
window.addEventListener("beforeprint", () => {
  model.printing = true;
  update();
});
window.addEventListener("afterprint", () => {
  model.printing = false;
  model.worksheet = null;
  update();
});

// A click on the dialogue's room puts the typing in the answer field, unless it selects
// text; a button there pressed from the keyboard keeps the focus.
document.querySelector(".scroller").addEventListener("click", (event) => {
  if (byPointer(event) && !answerField.disabled && window.getSelection().isCollapsed) {
    answerField.focus();
  }
});

again.addEventListener("click", () => startSession());

// Where the board comes first, the whole dialogue opens and closes again, and stays as it
// was chosen for the session, through a reload too.
byId("whole-dialogue").addEventListener("click", (event) => {
  model.wholeDialogue = !model.wholeDialogue;
  update();
  refocus(event);
});

// The presentation view: Present turns it on, in fullscreen where that is allowed, and off
// again; so do Esc and leaving fullscreen by any means. It shows the pile's words and the
// coins first.
function present(on) {
  model.presenting = on;
  if (on && document.fullscreenEnabled && !document.fullscreenElement) {
    document.documentElement.requestFullscreen().catch(() => {});
  } else if (!on && document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  }
  if (on) model.scroll = { board: 0 };
  update();
}
byId("present").addEventListener("click", (event) => {
  present(!model.presenting);
  refocus(event);
});
document.addEventListener("fullscreenchange", () => {
  if (!document.fullscreenElement && model.presenting) present(false);
});
document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && model.presenting) present(false);
});

updates.watch(() => {
  model.updateReady = true;
  update();
});
byId("reload").addEventListener("click", updates.reload);

// A scroll of the coins' box changes the coins in its view.
coinsBox.parentElement.addEventListener("scroll", scheduleUpdate);

// What the tab kept is written before the page goes, whatever is still to be written.
window.addEventListener("pagehide", keeping.flush);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") keeping.flush();
});

// A reload, or a return by back or forward, plays the session kept in the tab again.
const restored = saved.restore(saved.tabStorage(), {
  address, build, navigation: performance.getEntriesByType("navigation")[0]?.type ?? "navigate",
});
if (restored?.unreadable) {
  model.notKept = restored.unreadable;
  startSession();
} else {
  if (restored) {
    const { strategy, historyOpen, wholeDialogue } = restored;
    Object.assign(model, { strategy, historyOpen, wholeDialogue });
    if (restored.lessons) lessonsDue = true;
  }
  startSession(restored);
}
