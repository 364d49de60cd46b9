// history: the drawing of the game's history (a list that draws only the entries near its
// view) and of the list of earlier games, from what shown.js says of them.
//
// Contract: drawHistory() writes only the history's fold and drawFinished() only the list
// of earlier games; each keeps its memo beside it. The history draws a real entry for each
// move within a screen above and below the board's view of the list, the entries that have
// or take the focus, the one reviewed, and every entry while the page prints; the entries
// left undrawn take their room, so that the list scrolls as if all were there. An entry
// that stays is never moved, so that one with the focus keeps it.
import { moveIndex } from "./chosen.js";
import * as kept from "./kept.js";
import * as words from "./words.js";

const byId = (id) => document.getElementById(id);
const part = {
  board: byId("board"), fold: byId("history-fold"), summary: byId("history-summary"),
  result: byId("history-result"), earlier: byId("history-earlier"), list: byId("history"),
  finished: byId("finished"), finishedGames: byId("finished-games"),
};

const drawn = {
  entries: new Map(),                         // the entries drawn, by their moves
  entryHeight: 26,                            // px of a history entry, as measured last
  finished: null,                             // the list of finished games drawn
};

// A button of a list, named by text, with its item's number as data-NAME.
function listButton(text, name, number) {
  const button = document.createElement("button");
  button.type = "button";
  button.dataset[name] = number;
  button.textContent = text;
  return button;
}

// A move's entry of the history: a button that names it, and the move's facts as data.
function historyEntry(move) {
  const entry = document.createElement("li");
  entry.dataset.by = move.by;
  entry.dataset.took = move.took;
  entry.dataset.from = move.from;
  entry.dataset.verdict = move.verdict;
  if (move.firstTry > 0) entry.dataset.firstTry = move.firstTry;
  entry.appendChild(listButton(words.history(move), "move", move.number));
  return entry;
}

// The kept moves' entries to draw, as indices into the kept list, in order.
function wantedEntries(history) {
  const list = history.game.moves;
  const size = kept.size(list);
  if (history.printing) return Array.from({ length: size }, (_, i) => i);
  const wanted = new Set();
  if (history.open && history.shown) {
    const into = part.board.getBoundingClientRect().top - part.list.getBoundingClientRect().top;
    const screen = part.board.clientHeight;
    const high = drawn.entryHeight;
    const first = Math.max(0, Math.floor((into - screen) / high));
    const last = Math.min(size, Math.ceil((into + 2 * screen) / high));
    for (let i = first; i < last; ++i) wanted.add(i);
  }
  for (const number of [...history.focus, history.reviewed]) {
    const i = moveIndex(history.game, number);  // -1 for null, as for any number not kept
    if (i >= 0) wanted.add(i);
  }
  return [...wanted].sort((a, b) => a - b);
}

// Draws the list's entries wanted, each with its place among the moves kept (aria-posinset
// of aria-setsize), with room between and around them for those left undrawn.
function drawEntries(history) {
  const list = history.game.moves;
  const container = part.list;
  const size = kept.size(list);
  const entries = new Map();
  const nodes = [];
  let next = 0;
  let before = 0;
  const gap = (count) => {
    const space = document.createElement("li");
    space.setAttribute("aria-hidden", "true");
    space.style.height = `${count * drawn.entryHeight}px`;
    return space;
  };
  for (const i of wantedEntries(history)) {
    const move = kept.at(list, i);
    if (i > next) {
      if (nodes.length === 0) before = i - next;
      else nodes.push(gap(i - next));
    }
    const entry = drawn.entries.get(move) ?? historyEntry(move);
    entry.setAttribute("aria-posinset", String(i + 1));
    entry.setAttribute("aria-setsize", String(size));
    entries.set(move, entry);
    nodes.push(entry);
    next = i + 1;
  }
  // With nothing drawn, all the room stands before the (empty) list's end.
  if (nodes.length === 0) before = size;
  const after = nodes.length === 0 ? 0 : size - next;
  const staying = new Set(nodes);
  for (const child of [...container.children]) if (!staying.has(child)) child.remove();
  let cursor = container.firstElementChild;
  for (const node of nodes) {
    if (node === cursor) cursor = cursor.nextElementSibling;
    else container.insertBefore(node, cursor);
  }
  drawn.entries = entries;
  container.style.paddingTop = `${before * drawn.entryHeight}px`;
  container.style.paddingBottom = `${after * drawn.entryHeight}px`;
  const measured = container.querySelector("li[data-by]")?.offsetHeight;
  if (measured > 0) drawn.entryHeight = measured;
}

// The history of the game shown (shown.history), its entry reviewed marked current.
export function drawHistory(history) {
  part.fold.hidden = !history.shown;
  part.fold.open = history.open;
  if (!history.game) return;
  drawEntries(history);
  part.summary.textContent = history.summary;
  part.result.hidden = history.result === "";
  part.result.textContent = history.result;
  part.earlier.hidden = history.earlier === "";
  part.earlier.textContent = history.earlier;
  for (const entry of part.list.querySelectorAll("[aria-current]")) {
    entry.removeAttribute("aria-current");
  }
  if (history.reviewed !== null) {
    const entry = part.list.querySelector(`[data-move="${history.reviewed}"]`);
    entry?.setAttribute("aria-current", "true");
  }
}

// The list of the games finished, newest first, the one whose history is shown marked.
export function drawFinished(history) {
  part.finished.hidden = history.finished.length === 0;
  if (drawn.finished !== history.finishedList) {
    drawn.finished = history.finishedList;
    part.finishedGames.replaceChildren(...history.finished.map((game) => {
      const item = document.createElement("li");
      item.appendChild(listButton(game.words, "game", game.number));
      return item;
    }));
  }
  for (const button of part.finishedGames.querySelectorAll("button")) {
    const number = Number(button.dataset.game);
    const game = history.finished.find((finished) => finished.number === number);
    if (game?.current) button.setAttribute("aria-current", "true");
    else button.removeAttribute("aria-current");
  }
}
