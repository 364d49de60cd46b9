// answers: the intents that answer the game: the answer field's Enter, Ctrl-D and pastes,
// the buttons of a read, and taps on the coins.
//
// Contract: Enter hands the field's line over, with its line end; a paste with line breaks
// is handed over line by line, and what follows its last line break stays in the field;
// Ctrl-D in an empty field ends the input, and with text in it hands that text over without
// a line end. While the game waits for the user's count, a tap on the K-th coin from the tap
// end enters K, and one on a coin out of reach enters nothing but is told why. For tapGuard
// ms from the start of each read, pointer presses on its buttons and coins are ignored (a
// second tap of a double tap would land on the next read's controls); keys never are. On
// touch, Quit takes a second tap within quitWindow ms. A pointer press on a control of the
// board takes no focus.
import { holds } from "./chosen.js";
import * as lessons from "./lessons.js";
import {
  answerField, announce, byId, current, madeNow, model, refocus, tooSoonAfter, update,
} from "./model.js";
import * as session from "./session.js";
import { shown } from "./shown.js";
import * as words from "./words.js";

export { tapGuard } from "./model.js";
export const quitWindow = 3000;  // ms within which a second tap on Quit ends the session
const coinsBox = byId("coins");

// Hands lines over to the game, or in a lesson, the first to the lesson.
function submit(lines, ending) {
  if (lessons.inLesson()) lessons.typed(lines[0] ?? "");
  else session.submit(model.run, lines, ending);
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
// the arrow keys step on from there; so do the fields of the lesson's builder, typed in.
const boardControls = "button, label, summary, input[type=checkbox], [data-take], .coins";
document.addEventListener("pointerdown", (event) => {
  model.pointerDownAt = event.timeStamp;
  const keepsFocus =
    event.target.closest(".review-step, #builder input, #builder textarea, #builder select");
  if (event.target.closest(boardControls) && !keepsFocus) event.preventDefault();
}, true);

// Whether a click is a pointer press that began within tapGuard ms of the start of the read
// in progress (or before it).
const tooSoon = (event) => tooSoonAfter(current().session.readStartedAt, event);

// Answers the reads with keys, a line each, space-separated: "Play again" is Continue and
// then Play.
function answerWith(keys) {
  answerField.value = "";
  submit(keys.split(" "), "\n");
}

// On touch, where one slip of a finger would end the session, Quit asks to be tapped again
// within quitWindow ms: the first tap reaches no game. Whether it may quit now.
function quitConfirmed(event) {
  if (event.pointerType !== "touch") return true;
  if (holds(model.session, model.quitAsked)) return true;
  const asking = madeNow();
  model.quitAsked = asking;
  announce({ text: words.quitAgain });
  update();
  setTimeout(() => {
    if (model.quitAsked !== asking) return;
    model.quitAsked = null;
    update();
  }, quitWindow);
  return false;
}

byId("choices").addEventListener("click", (event) => {
  const button = event.target.closest("button[data-key]");
  if (button && current().session.waiting && !tooSoon(event) &&
      (button.dataset.key !== "q" || quitConfirmed(event))) {
    model.quitAsked = null;
    answerWith(button.dataset.key);
  }
  refocus(event);
});

// "−" and "+" beside Keep change the number it keeps, at this read alone, and say it.
for (const [id, step] of [["keep-fewer", -1], ["keep-more", 1]]) {
  byId(id).addEventListener("click", (event) => {
    const s = current().session;
    const kept = shown(model).controls.keep;
    if (kept && s.waiting && (step > 0 || kept.fewer)) {
      model.keepChange = { by: Number(kept.key) + step - s.setting[s.asking], ...madeNow() };
      announce({ text: shown(current()).controls.keep.words });
      update();
    }
    refocus(event);
  });
}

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
  if (coin && s.waiting && s.asking === "coinCount" && !lessons.inLesson() && !tooSoon(event)) {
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

