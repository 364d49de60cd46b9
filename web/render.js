// render: the only writer of the page. render(model) draws everything from shown(model):
// elements, text, attributes, classes, styles, the fold and the switch, scroll positions and
// custom properties; it never writes the model and never moves the focus (the answers'
// buttons, which it moves between the console and the board, keep it).
//
// Contract: its memo of what it last drew stands beside it, outside the model, so that each
// render makes anew only what has changed: the coins when their key has changed, the live
// region for an announcement it has not written, a scroll asked for once. Each question
// shows the board from its top. The coins' box holds the whole rows that the board has room
// for (measured here, and by one observer of the box's height beside it), and "+N more"
// tells what is out of its view. The answer field's text is the user's: render never
// writes it.
import * as board from "./board.js";
import * as words from "./words.js";
import { endsAbove, isStuck, outOfView, roomBelow, rowsThatFit, tapEndView } from "./coinsbox.js";
import { drawFinished, drawHistory } from "./history.js";
import { drawLesson } from "./lessondraw.js";
import { drawTeach, drawWorksheet } from "./teachdraw.js";
import { drawDraft } from "./draftdraw.js";
import { shown } from "./shown.js";
import { drawRecent, drawTranscript } from "./transcript.js";

const byId = (id) => document.getElementById(id);
const part = {
  present: byId("present"), answer: byId("answer"), announcer: byId("announcer"),
  ended: byId("ended"),
  choices: byId("choices"), keepGroup: byId("keep-group"), keep: byId("keep"),
  keepFewer: byId("keep-fewer"), wholeDialogue: byId("whole-dialogue"),
  groups: { command: byId("commands"), offerAnswer: byId("offer"), continueKey: byId("continue") },
  link: { result: byId("link-result"), said: byId("link-said"), field: byId("link-address") },
  moves: { result: byId("moves-result"), said: byId("moves-said"), field: byId("moves-text") },
  linkTools: byId("link-tools"), linkNotice: byId("link-notice"), keptNotice: byId("kept-notice"),
  update: byId("update"),
  updateGame: byId("update-game"),
  board: byId("board"), pileWords: byId("pile-words"), aim: byId("aim"),
  moveWords: byId("move-words"), turnWords: byId("turn-words"),
  tapHint: byId("tap-hint"), coins: byId("coins"), moreCoins: byId("more-coins"),
  strategy: byId("strategy"), strategyWords: byId("strategy-words"),
  strategyHere: byId("strategy-here"), strategyRule: byId("strategy-rule"),
  reviewBar: byId("review-bar"), reviewPrevious: byId("review-previous"),
  reviewNext: byId("review-next"),
  stripView: byId("pattern-view"), strip: byId("pattern"), stripWords: byId("pattern-words"),
};
const coinsView = part.coins.parentElement;
part.current = byId("current");
part.scroller = document.querySelector(".scroller");
// What a lesson's question stands in place of: the transcript's lines and the prompt.
const lessonHides = ["transcript", "recent", "omitted", "current"].map(byId);
// The answers' buttons and the session's end stand under the answer field, or on the board
// where it comes first, right under the coins, before their hint.
const onBoard = [part.choices, part.ended];
const consoleHomes = onBoard.map((moved) =>
  ({ parent: moved.parentElement, before: moved.nextElementSibling }));

const drawn = {
  board: null,         // the key of what the coins show
  question: null,      // the question whose board was shown from its top
  announcement: null,  // the announcement written last
  scroll: null,        // the scroll asked for that was carried out last
  coinsKey: null,      // what the rows of coins were measured for
  coinsAtEnd: null,    // the key of the coins last shown from the tap end
  coinsScrolled: 0,    // scrolls of the coins' box, which change the coins in its view
};

// The coins' box shows its end, the tap end's row (a scroll of 0: it is laid out from its end).
function scrollToTapEnd() {
  coinsView.scrollTop = 0;
}

// The board scrolls what it brings into view clear of the coins, which stick in view: the
// stylesheet reads their box's height. A box of coins that has changed its size shows them
// from the tap end again, wherever a snap of its rows has moved it.
new ResizeObserver(() => {
  part.board.style.setProperty("--coins-height", `${coinsView.offsetHeight}px`);
  scrollToTapEnd();
}).observe(coinsView);
coinsView.addEventListener("scroll", () => { ++drawn.coinsScrolled; });
// The width of the board's content, which the coins' size follows (a group of the strategy
// fits a row): read by the stylesheet, and set before the frame is painted.
new ResizeObserver(([entry]) => {
  part.board.style.setProperty("--board-room", `${entry.contentRect.width}px`);
}).observe(part.board);

// A text written where it has changed.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// The buttons and the end moved to their home where it has changed, the focus staying on
// the button that had it.
function placeChoices(boardFirst) {
  if ((part.choices.parentElement === part.board) === boardFirst) return;
  const focused = onBoard.find((moved) => moved.contains(document.activeElement))
    ? document.activeElement : null;
  onBoard.forEach((moved, i) => {
    const home = boardFirst ? { parent: part.board, before: part.tapHint } : consoleHomes[i];
    home.parent.insertBefore(moved, home.before);
  });
  focused?.focus({ preventScroll: true });
}

function drawControls(controls) {
  for (const [ask, group] of Object.entries(part.groups)) group.hidden = ask !== controls.asking;
  part.keepGroup.hidden = controls.keep === null;
  if (controls.keep) {
    part.keep.dataset.key = controls.keep.key;
    setText(part.keep, controls.keep.words);
    part.keepFewer.disabled = !controls.keep.fewer;
  }
  part.answer.disabled = controls.over;
  part.answer.hidden = controls.over;
  part.choices.hidden = controls.over;
  part.ended.hidden = !controls.over;
  // After the session's end the board shows nothing but the end.
  part.present.parentElement.hidden = controls.over;
  part.strategy.closest("label").hidden = !controls.strategySwitch;
  part.answer.inputMode = controls.numeric ? "numeric" : "text";
  part.answer.setAttribute("aria-describedby", controls.describedBy);
  part.linkTools.hidden = !controls.linkTools;
  part.wholeDialogue.hidden = controls.wholeDialogue === null;
  part.wholeDialogue.setAttribute("aria-pressed", String(controls.wholeDialogue?.pressed === true));
}

// A copy's result (the link's or the moves'): what was said of it, and its text in a field
// that shows it to be copied by hand, where it was not copied (the link's is always shown).
// Hidden, it keeps what it showed. The same text set again keeps the field's selection.
function drawCopy(copyParts, copy, text, shownText) {
  copyParts.result.hidden = !copy;
  if (!copy) return;
  setText(copyParts.said, copy.said);
  copyParts.field.hidden = !shownText;
  copyParts.field.value = text;
}

function drawNotices(notices) {
  setText(part.linkNotice, notices.linkRejected);
  part.linkNotice.hidden = notices.linkRejected === "";
  setText(part.keptNotice, notices.notKept);
  part.keptNotice.hidden = notices.notKept === "";
  part.update.hidden = !notices.update;
  setText(part.updateGame, notices.updateGame);
}

function drawBoard(drawnBoard) {
  setText(part.pileWords, drawnBoard.pileWords);
  part.moveWords.hidden = !drawnBoard.moveWords;
  setText(part.moveWords, drawnBoard.moveWords);
  part.turnWords.hidden = !drawnBoard.turnWords;
  setText(part.turnWords, drawnBoard.turnWords);
  part.reviewBar.hidden = !drawnBoard.reviewBar;
  part.reviewPrevious.hidden = part.reviewNext.hidden = !drawnBoard.reviewing;
  if (drawnBoard.steps) {
    part.reviewPrevious.setAttribute("aria-disabled", String(drawnBoard.steps.first));
    part.reviewNext.setAttribute("aria-disabled", String(drawnBoard.steps.last));
  }
  part.board.classList.toggle("reviewing", drawnBoard.reviewing);
  part.strategy.checked = drawnBoard.switchOn;
  if (drawnBoard.key !== drawn.board) {
    drawn.board = drawnBoard.key;
    part.coins.replaceChildren(board.row(drawnBoard.row));
    coinsView.style.setProperty("--group-size", String(drawnBoard.groupSize || 1));
    part.coins.classList.toggle("takeable", drawnBoard.takeable > 0);
    // The strategy's words and the strip, hidden, keep what they showed.
    const { strategy, strip } = drawnBoard;
    part.strategyWords.hidden = !strategy;
    if (strategy) {
      setText(part.strategyHere, strategy.here);
      setText(part.strategyRule, strategy.rule);
    }
    part.stripView.hidden = !strip;
    if (strip) {
      part.strip.replaceChildren(...board.stripCells(strip.cells));
      setText(part.stripWords, strip.words);
    }
  }
  setText(part.tapHint, drawnBoard.tapHint);
  part.tapHint.hidden = !drawnBoard.tapHint;
  setText(part.aim, drawnBoard.aimWords);
  board.drawAim(part.coins, drawnBoard.aim);
}

// The best move's coins, fewer than a group and on one row, share the first row of the
// block next to them where they would stand on a row alone (the block's first row, at the
// tap end, is theirs then, and the block's band stands behind theirs); elsewhere they stand
// apart, as drawn. Laid out afresh for each drawing and size, so measured each time.
function shareBestRow() {
  const best = part.coins.querySelector(".group.best");
  if (!best) return;
  const parent = best.parentElement;
  if (parent !== part.coins) part.coins.insertBefore(best, parent.nextSibling);
  const block = best.previousElementSibling;
  if (!block?.classList.contains("group") || block.classList.contains("apart") ||
      getComputedStyle(block).display === "contents") return;
  const top = (coin) => Math.round(coin.getBoundingClientRect().top);
  const rows = new Set([...best.children].map(top));
  const oneRow = rows.size === 1;
  const alone = endsAbove(block.getBoundingClientRect(), best.getBoundingClientRect());
  if (oneRow && alone) block.appendChild(best);
}

// The coins' box holds as many whole rows as the board has room for below the words above
// it, at least one (the stylesheet caps them too): measured while the board stands at its
// top, where the box is not stuck, and kept while it is scrolled.
function fitCoins() {
  const first = part.coins.firstElementChild;
  if (part.board.scrollTop !== 0 || !first) return;
  const room = roomBelow(part.board.getBoundingClientRect(), part.board.clientTop,
                         part.board.clientHeight, coinsView.getBoundingClientRect().top);
  const row = first.getBoundingClientRect().height +
    parseFloat(getComputedStyle(part.coins).rowGap);
  coinsView.style.setProperty("--coins-fit", String(rowsThatFit(room, row)));
}

// New coins show from the tap end, their last row, where every coin within reach stands.
// Set after the rows are fitted, so that no snap of a box that has just shrunk moves it a
// row away.
function showTapEnd() {
  if (drawn.coinsAtEnd === drawn.board) return;
  drawn.coinsAtEnd = drawn.board;
  scrollToTapEnd();
}

// Beside or under the coins, how many of them are out of their box's view, scrolled by
// whole rows: "+N more", or nothing when every coin shows. Where some are out of view, the
// outlines of the move just made give their room to coins (the move's words tell it). The
// coins are measured with the line shown, as it takes room beside them in short views.
// New coins (fresh) are counted as their box shows them from the tap end, wherever a snap
// still holds it for a frame.
function drawMoreCoins(fresh) {
  part.moreCoins.hidden = false;
  coinsView.classList.remove("crowded");
  let out = coinsOutOfView(fresh);
  if (out > 0 && part.coins.querySelector("[data-taken]")) {
    coinsView.classList.add("crowded");
    out = coinsOutOfView(fresh);
  }
  part.moreCoins.hidden = out === 0;
  part.moreCoins.textContent = words.moreCoins(out);
}

// How many coins stand out of the box's view: as it stands, or atEnd, as it stands when
// scrolled to the tap end (the coins' last row at its bottom).
function coinsOutOfView(atEnd) {
  const view = atEnd ? tapEndView(part.coins.getBoundingClientRect().bottom, coinsView.clientHeight)
    : coinsView.getBoundingClientRect();
  const items = [...part.coins.querySelectorAll("[data-coin], .stack:not(.taken)")].map((item) => {
    const { top, bottom } = item.getBoundingClientRect();
    return { top, bottom, count: item.dataset.count ? Number(item.dataset.count) : 1 };
  });
  return outOfView(items, view);
}

function drawAnnouncement(said) {
  if (!said || said === drawn.announcement) return;
  drawn.announcement = said;
  const line = document.createElement("p");
  line.textContent = said.text;
  part.announcer.replaceChildren(line);
}

// Each question shows the board from its top; each step of a lesson shows its own room at
// rest too: its top beside the board, its answer field where the board comes first.
function drawQuestion(drawnBoard, lesson) {
  if (drawnBoard.question !== null && drawnBoard.question !== drawn.question) {
    drawn.question = drawnBoard.question;
    part.board.scrollTop = 0;
    if (lesson) part.scroller.scrollTop = 0;
  }
}

// A scroll of the board that an event asked for ({board: scrollTop}), carried out once,
// after all else is drawn, and before the coins are measured (from the board's top).
function drawScroll(scroll) {
  if (scroll && scroll !== drawn.scroll) {
    drawn.scroll = scroll;
    part.board.scrollTop = scroll.board;
  }
}

// Whether the coins stick at the board's top, the board scrolled under them: the stylesheet
// then fades out what passes under them.
function drawCoinsStuck() {
  const stuck = isStuck(part.board.scrollTop, coinsView.getBoundingClientRect().top,
                        part.board.getBoundingClientRect(), part.board.clientTop);
  part.board.classList.toggle("coins-stuck", stuck);
}

export function render(model) {
  const view = shown(model);
  document.documentElement.classList.toggle("starting", !view.ready);
  document.documentElement.classList.toggle("presenting", view.presenting);
  document.documentElement.classList.toggle("board-first", view.boardFirst);
  document.documentElement.classList.toggle("in-lesson", view.controls.lesson);
  placeChoices(view.boardFirst);
  part.present.setAttribute("aria-pressed", String(view.presenting));
  drawTranscript(view.transcript);
  drawRecent(view.transcript);
  // A lesson's question stands in the transcript's room.
  if (view.transcript.hidden) {
    for (const hidden of lessonHides) hidden.hidden = true;
  } else {
    part.current.hidden = false;
  }
  drawLesson(view.lesson);
  drawTeach(view.lesson?.teach ?? null);
  drawDraft(view.builder);
  document.documentElement.classList.toggle("printing-worksheet", view.worksheet !== null);
  drawWorksheet(view.worksheet);
  drawControls(view.controls);
  drawBoard(view.board);
  drawFinished(view.history);
  drawHistory(view.history);
  drawCopy(part.link, view.controls.link, view.controls.link?.address, true);
  drawCopy(part.moves, view.history.copy, view.history.copy?.text, view.history.copy?.shownText);
  drawNotices(view.notices);
  drawQuestion(view.board, view.lesson);
  drawScroll(view.scroll);
  // The rows of coins and what is out of their view follow the coins drawn, their box's
  // scroll and the window's size: measured only when one of them has changed.
  const coinsKey = [drawn.board, drawn.coinsScrolled, window.innerWidth, window.innerHeight]
    .join(" ");
  if (coinsKey !== drawn.coinsKey) {
    const fresh = drawn.coinsAtEnd !== drawn.board;
    drawn.coinsKey = coinsKey;
    shareBestRow();
    fitCoins();
    showTapEnd();
    drawMoreCoins(fresh);
  }
  drawCoinsStuck();
  drawAnnouncement(view.announcement);
}
