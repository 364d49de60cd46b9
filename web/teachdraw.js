// teachdraw: the drawing of a teacher's lesson's own parts of the board: where the class
// is, the moves between steps, Reveal and Show notes, the step's note, each answer's result
// after Reveal, the list of steps to jump to, and the pupils' link with its code to scan;
// from what teachshown.js says of them; and the lesson's worksheet as it prints.
//
// Contract: drawTeach(teach) writes only those parts, and hides them where teach is null;
// render alone calls it. The list of steps is made anew only when it changes, and the
// button with the focus keeps it.
import * as teachWords from "./teachwords.js";

const byId = (id) => document.getElementById(id);
const part = {
  teach: byId("teach"),
  place: byId("teach-place"),
  note: byId("teach-note"),
  results: byId("teach-results"),
  steps: byId("teach-steps"),
  other: byId("teach-other"),
  code: byId("teach-code"),
  codePath: byId("teach-code").querySelector("path"),
  codeWords: byId("teach-code-words"),
};
const control = (action) => part.teach.querySelector(`[data-action="${action}"]`);
// What each list was last drawn from, as text: one is made anew only when that changes.
const drawnFrom = new WeakMap();

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// A list's items made anew where their texts have changed, each from make(item).
function drawItems(list, items, make) {
  const text = JSON.stringify(items);
  if (drawnFrom.get(list) === text) return;
  drawnFrom.set(list, text);
  const focused = list.contains(document.activeElement)
    ? document.activeElement.dataset.step
    : null;
  list.replaceChildren(
    ...items.map((item) => {
      const entry = document.createElement("li");
      entry.append(make(item));
      return entry;
    }),
  );
  if (focused) list.querySelector(`[data-step="${focused}"]`)?.focus({ preventScroll: true });
}

export function drawTeach(teach) {
  part.teach.hidden = teach === null;
  if (!teach) return;
  if (part.other.getAttribute("href") !== teach.other) part.other.setAttribute("href", teach.other);
  part.code.toggleAttribute("hidden", teach.code === null); // an SVG element has no hidden property
  if (teach.code && part.codePath.getAttribute("d") !== teach.code.path) {
    part.code.setAttribute("viewBox", `0 0 ${teach.code.size} ${teach.code.size}`);
    part.codePath.setAttribute("d", teach.code.path);
  }
  setText(part.codeWords, teach.codeWords);
  setText(part.place, teach.place);
  control("previous-step").disabled = teach.first;
  control("next-step").disabled = teach.last;
  control("reveal").hidden = !teach.reveal;
  control("show-notes").setAttribute("aria-pressed", String(teach.showNotes));
  setText(part.note, teach.note);
  part.note.hidden = teach.note === "";
  part.results.hidden = teach.results.length === 0;
  drawItems(part.results, teach.results, (text) => document.createTextNode(text));
  drawItems(part.steps, teach.steps, ({ step, name, current }) => {
    const made = document.createElement("button");
    made.type = "button";
    made.dataset.action = "jump";
    made.dataset.step = String(step);
    made.textContent = `${step}. ${name}`;
    if (current) made.setAttribute("aria-current", "step");
    return made;
  });
}

// The worksheet to print, where there is one: each step a box, its coins circles. The
// stylesheet shows it only while the root says printing-worksheet, and then alone.
const sheet = {
  box: byId("worksheet"),
  steps: byId("worksheet-steps"),
  words: byId("worksheet-words"),
  address: byId("worksheet-address"),
  code: byId("worksheet-code"),
};
let drawnSheet = null;
export function drawWorksheet(view) {
  const key = JSON.stringify(view);
  if (!view || key === drawnSheet) return;
  drawnSheet = key;
  sheet.steps.replaceChildren(
    ...view.steps.map(({ heading, question, line, coins, more }) => {
      const box = document.createElement("li");
      const title = document.createElement("h2");
      title.textContent = heading;
      const asked = document.createElement("p");
      asked.textContent = question;
      const circles = document.createElement("p");
      circles.className = "worksheet-coins";
      circles.setAttribute("aria-label", `${coins + more} coins`);
      circles.append(...Array.from({ length: coins }, () => document.createElement("span")));
      if (more > 0) circles.append(teachWords.moreDrawn(more));
      const lines = document.createElement("ol");
      lines.replaceChildren(
        ...line.map((text) => Object.assign(document.createElement("li"), { textContent: text })),
      );
      box.append(title, asked, ...(line.length ? [lines] : []), circles);
      return box;
    }),
  );
  sheet.words.textContent = teachWords.worksheetLink;
  sheet.address.textContent = view.link;
  sheet.code.toggleAttribute("hidden", view.code === null);
  if (view.code) {
    sheet.code.setAttribute("viewBox", `0 0 ${view.code.size} ${view.code.size}`);
    sheet.code.querySelector("path").setAttribute("d", view.code.path);
  }
}
