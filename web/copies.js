// copies: "Copy the moves" and "Copy a link to this setting": each copies its text to the
// clipboard, or where the clipboard is refused shows it selected, to be copied by hand.
import { historyGame } from "./chosen.js";
import * as kept from "./kept.js";
import * as link from "./link.js";
import { announce, byId, current, madeNow, model, refocus, update } from "./model.js";
import * as words from "./words.js";

// Copies text to the clipboard, and tells it: copied (saying copiedWords), or where the
// clipboard is refused, shown selected in field (saying shownWords). keep(result) puts
// {said, copied, session, answers} in the model, for the drawing, once either is known.
function copyAndShow(text, field, [copiedWords, shownWords], keep) {
  const made = madeNow();
  const shownAs = (said, copied) => {
    keep({ said, copied, ...made });
    announce({ text: said });
    update();
    // A result that a later answer or session has made stale is not drawn: its field, hidden,
    // takes no focus.
    if (!copied) {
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
  const text = words.movesText(game, kept.leftOut(game.moves), kept.slice(game.moves, 0));
  copyAndShow(text, byId("moves-text"), [words.movesCopied, words.movesShown],
              (result) => { model.movesResult = { ...result, text, game }; });
  refocus(event);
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

