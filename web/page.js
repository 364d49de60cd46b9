// page: the page of coins, which runs the compiled game and is its console and its board:
// the model, the user's intents (keys, pastes, taps, buttons, reviews, the switch, copying,
// new versions), the tests' view and the start. The bundle's entry.
//
// Contract: events change the model here (the session's snapshot comes from session.js),
// and render() draws the whole page from it; shown(model) says what it shows and what is
// heard. An event moves the focus where it decides it; a scroll it wants is a request in the
// model, which render carries out once. The page never parses the dialogue and holds no
// rule of the game. window.coins is the tests' view of shown(model), and the page never
// reads it: output (every byte the game wrote, with record in the query; null otherwise),
// status (the exit status once the session has ended), waiting, tapsFrom (the time, in
// performance.now()'s terms, from which taps count at the read that waits; null when none
// waits), pile ({coinsLeft, maxTake, endGame} of the game, null outside one), lastMove
// ({by, took, from, verdict}, with firstTry after a take-back) and review (the position
// reviewed, of the game whose history is shown, or null). What each intent does is in the
// README's section on the page.
import * as kept from "./kept.js";
import * as link from "./link.js";
import { render } from "./render.js";
import * as session from "./session.js";
import { heard, historyGame, shown, shownMove } from "./shown.js";
import * as updates from "./updates.js";
import * as words from "./words.js";

const tapGuard = 300;  // ms from the start of a read in which pointer presses are ignored
const byId = (id) => document.getElementById(id);
const answerField = byId("answer");
const coinsBox = byId("coins");
const strategySwitch = byId("strategy");
const again = byId("again");
const boardBox = byId("board");

const typedAhead = link.read(location.search);
// Whether the board stands beside the transcript: the stylesheet's flag --wide.
const wide = () => getComputedStyle(document.documentElement).getPropertyValue("--wide").trim() !== "0";
const model = {
  record: new URLSearchParams(location.search).has("record"),
  linkRejected: typedAhead.rejected,
  ready: false,          // the page has been shown ready: a read has waited, or the session ended
  strategy: false,       // the switch "Show the strategy"
  review: null,          // {move, game, session, answers}: a history entry chosen
  pastGame: null,        // {game, session, answers}: a finished game chosen, its history shown
  reviewFrom: null,      // where the board stood when the review began: {scrollTop, historyOpen}
  movesResult: null,     // after "Copy the moves": {said, text, copied, session, answers, game}
  aim: { coins: 0, key: null },  // the coin pointed at, counted from the tap end, on the coins of key
  refused: null,         // a tap on a coin out of reach: {key} of the coins it was on
  linkResult: null,      // after "Copy a link": {said, address, copied, session, answers}
  updateReady: false,    // a new version's worker has installed and waits
  announcement: null,    // {text}: what the live region says; a new object for each
  heardGame: null,       // the game whose first read has been announced
  heardSetting: null,    // the setting of the last menu announced, as a key
  pointerDownAt: -Infinity,  // when the last pointer press began
  historyOpen: wide(),   // the history's fold: on a phone it starts folded
  historyFocus: [],      // the numbers of the moves whose history entries have the focus or take it next
  printing: false,       // the page is being printed: every entry of the history is drawn
  presenting: false,     // the presentation view: the board alone, large
  scroll: null,          // {board: scrollTop}: a scroll of the board asked for, a new object for each
  run: null,             // the session's handle, for session.js alone
  session: null,         // the session's snapshot, as of the last event
};

// The model with the session as it stands now.
function current() {
  model.session = session.snapshot(model.run);
  return model;
}

const update = () => render(current());
let updateScheduled = false;
// Draws the page on the next frame, once however often it is asked for.
function scheduleUpdate() {
  if (updateScheduled) return;
  updateScheduled = true;
  requestAnimationFrame(() => {
    updateScheduled = false;
    update();
  });
}

const announce = (what) => { model.announcement = { text: heard(current(), what) }; };
// A choice of the user's, made now: it holds in this session until the next answer.
const madeNow = () => ({ session: model.session.id, answers: model.session.answers });

// Whether the element that has the focus is out of view, hidden with a part of the page.
const focusHidden = () => document.activeElement.closest("[hidden]") !== null;

// A read waits: the page is drawn, the read announced, and the focus kept in view.
function waiting(_, read) {
  const firstShow = !model.ready;
  model.ready = true;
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
  if (firstShow && (!document.activeElement || document.activeElement === document.body)) answerField.focus();
  else if (focusHidden()) answerField.focus();
}

function ended() {
  model.ready = true;
  announce({ text: words.sessionEnded });
  update();
  again.focus();
}

function startSession() {
  answerField.value = "";
  model.run = session.start({
    record: model.record, typedAhead: typedAhead.lines,
    hooks: { changed: scheduleUpdate, waiting, ended },
  });
  update();
  answerField.focus();
}

// The tests' view of the model: read by the page never.
const hooks = () => shown(current(), session.endGameLetter).hooks;
window.coins = {
  get output() { return hooks().output; },
  get status() { return hooks().status; },
  get waiting() { return hooks().waiting; },
  get tapsFrom() { return hooks().waiting ? model.session.readStartedAt + tapGuard : null; },
  get pile() { return hooks().pile; },
  get lastMove() { return hooks().lastMove; },
  get review() { return hooks().review; },
};

// ---- The user's input ----

function submit(lines, ending) {
  session.submit(model.run, lines, ending);
}

// Enter hands the field's text over with a line end, Ctrl-D without one. AltGr, which
// types letters on some keyboards, is Ctrl and Alt together: it is no Ctrl-D.
answerField.addEventListener("keydown", (event) => {
  const ctrlD = (event.key === "d" || event.key === "D") && event.ctrlKey && !event.altKey &&
                !event.metaKey;
  if (event.key !== "Enter" && !ctrlD) return;
  event.preventDefault();
  const text = answerField.value;
  answerField.value = "";
  submit([text], ctrlD ? "" : "\n");
});

// A paste with line breaks: each whole line is handed over, as a terminal takes it; what
// follows the last line break stays in the field.
answerField.addEventListener("paste", (event) => {
  const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  if (!/[\r\n]/.test(pasted)) return;
  event.preventDefault();
  const start = answerField.selectionStart ?? answerField.value.length;
  const end = answerField.selectionEnd ?? answerField.value.length;
  const text = answerField.value.slice(0, start) + pasted + answerField.value.slice(end);
  const lines = text.split(/\r\n|\r|\n/);
  answerField.value = lines.pop();
  submit(lines, "\n");
});

// A pointer press on a control of the board takes no focus, so that a phone's keyboard
// stays up while the board is tapped. Previous and Next, pressed, take the focus, so that
// the arrow keys step on from there.
const boardControls = "button, label, summary, input[type=checkbox], [data-take], .coins";
document.addEventListener("pointerdown", (event) => {
  model.pointerDownAt = event.timeStamp;
  if (event.target.closest(boardControls) && !event.target.closest(".review-step")) event.preventDefault();
}, true);

const byPointer = (event) => (event.pointerType ? true : event.detail > 0);

// Whether a click is a pointer press that began within tapGuard ms of the start of the read
// in progress (or before it).
function tooSoon(event) {
  const startedAt = current().session.readStartedAt;
  return byPointer(event) && (startedAt === null || model.pointerDownAt < startedAt + tapGuard);
}

// After a pointer press on a control, the focus goes back to the answer field, wherever the
// keyboard had left it, unless a copy is shown to be copied by hand.
function refocus(event) {
  const view = shown(current());
  const copying = view.controls.link?.shownText || view.history.copy?.shownText;
  if (byPointer(event) && !answerField.disabled && !copying) answerField.focus();
}

function answerWith(key) {
  answerField.value = "";
  submit([key], "\n");
}

byId("choices").addEventListener("click", (event) => {
  const button = event.target.closest("button[data-key]");
  if (button && current().session.waiting && !tooSoon(event)) answerWith(button.dataset.key);
  refocus(event);
});

const boardKey = () => shown(current()).board.key;
coinsBox.addEventListener("pointerover", (event) => {
  const coin = event.target.closest("[data-take]");
  model.aim = { coins: coin ? Number(coin.dataset.take) : 0, key: boardKey() };
  update();
});
coinsBox.addEventListener("pointerleave", () => {
  model.aim = { coins: 0, key: null };
  update();
});
// A tap on a coin out of reach enters nothing: the board says how many may be taken.
coinsBox.addEventListener("click", (event) => {
  const coin = event.target.closest("[data-coin]");
  const s = current().session;
  if (coin && s.waiting && s.asking === "coinCount" && !tooSoon(event)) {
    if (coin.dataset.take) {
      model.aim = { coins: 0, key: null };
      answerWith(coin.dataset.take);
    } else {
      model.refused = { key: boardKey() };
      announce({ refused: true });
      update();
    }
  }
  refocus(event);
});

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

// Keeps where the board stands before a review or an earlier game is chosen, for Back.
function keepReviewFrom() {
  const view = shown(current());
  if (!view.board.reviewBar) model.reviewFrom = { scrollTop: boardBox.scrollTop, historyOpen: model.historyOpen };
}

// Reviews move, of the game whose history is shown; it is heard, and the review's words and
// its buttons stand at the board's top.
function chooseReview(move) {
  keepReviewFrom();
  model.review = { move, game: historyGame(model), ...madeNow() };
  announce({ review: true });
  model.scroll = { board: 0 };
  update();
}

// Steps the review to the move delta moves after the one reviewed, or, with none reviewed,
// after the move numbered from; nothing beyond the moves kept.
function stepReview(delta, from) {
  const number = shown(current()).history.reviewed ?? from;
  const move = number === undefined ? null : shownMove(model, number + delta);
  if (move) chooseReview(move);
}

const reviewNext = byId("review-next");
byId("history").addEventListener("click", (event) => {
  const entry = event.target.closest("button[data-move]");
  const move = entry ? shownMove(current(), Number(entry.dataset.move)) : null;
  if (!move) return;
  chooseReview(move);
  reviewNext.focus();
});

// Previous and Next step the review, and keep the focus, by key or by pointer.
for (const [id, delta] of [["review-previous", -1], ["review-next", 1]]) {
  const button = byId(id);
  button.addEventListener("click", () => {
    stepReview(delta);
    button.focus();
  });
}
// The arrow keys step too, from Previous, Next or a history entry.
const arrowSteps = { ArrowLeft: -1, ArrowRight: 1 };
for (const area of [byId("review-bar"), byId("history")]) {
  area.addEventListener("keydown", (event) => {
    const delta = arrowSteps[event.key];
    const from = event.target.closest(".review-step, button[data-move]");
    if (!delta || !from || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    stepReview(delta, from.dataset.move === undefined ? undefined : Number(from.dataset.move));
  });
}

// An earlier game chosen shows its history, to review and copy, until Back or an answer.
byId("finished-games").addEventListener("click", (event) => {
  const button = event.target.closest("button[data-game]");
  const s = current().session;
  const game = button ? s.finished.find((finished) => finished.number === Number(button.dataset.game)) : null;
  if (game) {
    keepReviewFrom();
    model.review = null;
    model.pastGame = { game, ...madeNow() };
    model.historyOpen = true;
    announce({ pastGame: game });
    update();
  }
  refocus(event);
});

// Copies text to the clipboard, and tells it: copied (saying copiedWords), or where the
// clipboard is refused, shown selected in field (saying shownWords). keep(result) puts
// {said, copied, session, answers} in the model, for the drawing, once either is known.
function copyAndShow(text, field, [copiedWords, shownWords], keep) {
  const made = madeNow();
  const shownAs = (said, copied) => {
    keep({ said, copied, ...made });
    announce({ text: said });
    update();
    if (!copied && model.session.id === made.session) {
      field.focus();
      field.select();
    }
  };
  const copying = navigator.clipboard?.writeText(text) ?? Promise.reject(new Error("no clipboard"));
  copying.then(() => shownAs(copiedWords, true), () => shownAs(shownWords, false));
}

// Copies the history shown as text.
byId("copy-moves").addEventListener("click", (event) => {
  const game = historyGame(current());
  if (!game) return;
  const text = words.movesText(kept.leftOut(game.moves), kept.slice(game.moves, 0));
  copyAndShow(text, byId("moves-text"), [words.movesCopied, words.movesShown],
              (result) => { model.movesResult = { ...result, text, game }; });
  refocus(event);
});

// Back to the game, and to the answer field, whether by pointer or by key: the pile is
// heard, and the question that waits; the board stands as it stood when the review (or the
// earlier game's history) began, scrolled and folded.
byId("back").addEventListener("click", () => {
  const from = model.reviewFrom;
  model.review = null;
  model.pastGame = null;
  model.reviewFrom = null;
  announce({ back: true });
  if (from) {
    model.historyOpen = from.historyOpen;
    model.scroll = { board: from.scrollTop };
  }
  update();
  answerField.focus();
});

// The fold is the user's to open and close: a click on its summary (a key's too) turns it
// in the model, and render draws it.
const history = byId("history");
byId("history-summary").addEventListener("click", (event) => {
  event.preventDefault();
  model.historyOpen = !model.historyOpen;
  update();
  refocus(event);
});

// The history draws the entries in view: it follows the board's scroll, the window's size
// and printing, and keeps the entry with the focus drawn.
boardBox.addEventListener("scroll", scheduleUpdate, { passive: true });
window.addEventListener("resize", scheduleUpdate);
window.addEventListener("beforeprint", () => {
  model.printing = true;
  update();
});
window.addEventListener("afterprint", () => {
  model.printing = false;
  update();
});
const entryNumber = (element) => Number(element?.closest("button[data-move]")?.dataset.move ?? NaN);
history.addEventListener("focusin", (event) => {
  const number = entryNumber(event.target);
  model.historyFocus = number ? [number] : [];
});
history.addEventListener("focusout", (event) => {
  if (!history.contains(event.relatedTarget)) model.historyFocus = [];
});
// Tab and Shift+Tab from an entry reach the next and the previous move's entry: it is
// drawn, beside this one, before the browser moves the focus on.
history.addEventListener("keydown", (event) => {
  const number = entryNumber(event.target);
  if (event.key !== "Tab" || !number) return;
  const target = number + (event.shiftKey ? -1 : 1);
  if (history.querySelector(`[data-move="${target}"]`)) return;
  model.historyFocus = [number, target];
  update();
});

// Copies the link to the setting, which is shown as well.
byId("copy-link").addEventListener("click", (event) => {
  const { setting } = current().session;
  if (!setting) return;
  const address = link.address(setting, location.href);
  copyAndShow(address, byId("link-address"), [words.linkCopied, words.linkShown],
              (result) => { model.linkResult = { ...result, address }; });
  refocus(event);
});

document.querySelector(".scroller").addEventListener("click", () => {
  if (!answerField.disabled && window.getSelection().isCollapsed) answerField.focus();
});

again.addEventListener("click", startSession);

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
coinsBox.parentElement.addEventListener("scroll", scheduleUpdate, { passive: true });

startSession();
