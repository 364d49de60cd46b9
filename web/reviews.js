// reviews: the intents of the history: a move chosen and stepped through, an earlier game
// chosen, Back, the fold, and the entries that the focus reaches.
//
// Contract: a history entry chosen shows the position before that move, and puts the focus
// on Next; Previous, Next and the arrow keys (from them or from an entry) step through the
// moves kept. An earlier game chosen shows its history in place of the game's. Either lasts
// until the game is answered, a new game begins, or "Back to the game" (or Esc, outside the
// presentation view) is chosen, which returns the board to where it stood, scrolled and
// folded. Previous and Next at either end of the moves kept say so.
import { historyGame, shownMove } from "./chosen.js";
import { announce, answerField, byId, current, madeNow, model, refocus, update } from "./model.js";
import { shown } from "./shown.js";
import * as words from "./words.js";

const boardBox = byId("board");
const history = byId("history");

// Keeps where the board stands before a review or an earlier game is chosen, for Back.
function keepReviewFrom() {
  const view = shown(current());
  if (!view.board.reviewBar) {
    model.reviewFrom = { scrollTop: boardBox.scrollTop, historyOpen: model.historyOpen };
  }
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
// after the move numbered from; beyond the moves kept it stays, and says it is at their end.
// Previous and Next, which give no number, stand only while a move is reviewed.
function stepReview(delta, from = NaN) {
  const number = shown(current()).history.reviewed ?? from;
  const move = shownMove(model, number + delta);
  if (move) {
    chooseReview(move);
  } else {
    announce({ text: delta < 0 ? words.firstKept : words.lastKept });
    update();
  }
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
    stepReview(delta, Number(from.dataset.move));
  });
}

// An earlier game chosen shows its history, to review and copy, until Back or an answer.
byId("finished-games").addEventListener("click", (event) => {
  const button = event.target.closest("button[data-game]");
  const s = current().session;
  const number = button ? Number(button.dataset.game) : NaN;
  const game = s.finished.find((finished) => finished.number === number) ?? null;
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

// Back to the game, and to the answer field, whether by pointer or by key: the pile is
// heard, and the question that waits; the board stands as it stood when the review (or the
// earlier game's history) began, scrolled and folded.
function back() {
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
}
byId("back").addEventListener("click", back);
// Esc leaves a review, or an earlier game's history, as Back does; in the presentation view
// Esc leaves the presentation instead (page.js), as the browser leaves fullscreen, and this
// listener, added first, sees the view still presenting.
document.addEventListener("keydown", (event) => {
  if (event.key === "Escape" && !model.presenting && shown(current()).board.reviewBar) back();
});

// The fold is the user's to open and close: a click on its summary (a key's too) turns it
// in the model, and render draws it.
byId("history-summary").addEventListener("click", (event) => {
  event.preventDefault();
  model.historyOpen = !model.historyOpen;
  update();
  refocus(event);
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

