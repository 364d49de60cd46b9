// draftdraw: the drawing of the builder of a teacher's lesson beside the board: its steps,
// each with its moves, what was last said, and its links' buttons; from what draftshown.js
// says of them.
//
// Contract: drawDraft(view) writes only the builder's parts, hiding them where view is null;
// render alone calls it. Its fields (the kind, the numbers, the note) are never written.
const byId = (id) => document.getElementById(id);
const part = {
  builder: byId("builder"),
  steps: byId("build-steps"),
  said: byId("build-said"),
  count: byId("build-count"),
  open: document.querySelector("[data-action=make-lesson]"),
};
let drawnSteps = null;

function stepButton(text, action, step, enabled) {
  const made = document.createElement("button");
  made.type = "button";
  made.textContent = text;
  made.dataset.action = action;
  made.dataset.step = String(step);
  made.disabled = !enabled;
  return made;
}

export function drawDraft(view) {
  part.builder.hidden = view === null;
  part.open.setAttribute("aria-pressed", String(view !== null));
  if (!view) return;
  if (part.said.textContent !== view.said) part.said.textContent = view.said;
  part.said.hidden = view.said === "";
  if (part.count.textContent !== view.count) part.count.textContent = view.count;
  for (const button of part.builder.querySelectorAll("[data-action^=copy-]"))
    button.disabled = !view.links;
  for (const [action, text] of [
    ["add-by-numbers", view.addNumbers],
    ["add-note", view.addNote],
  ]) {
    const button = part.builder.querySelector(`[data-action=${action}]`);
    if (button.textContent !== text) button.textContent = text;
  }
  const key = JSON.stringify(view.steps);
  if (key === drawnSteps) return;
  drawnSteps = key;
  const focused = part.steps.contains(document.activeElement)
    ? [document.activeElement.dataset.action, document.activeElement.dataset.step]
    : null;
  part.steps.replaceChildren(
    ...view.steps.map(({ step, name, up, down }) => {
      const entry = document.createElement("li");
      const words = document.createElement("span");
      words.textContent = name;
      entry.append(
        words,
        stepButton(`Edit step ${step}`, "edit-step", step, true),
        stepButton(`Move step ${step} up`, "move-up", step, up),
        stepButton(`Move step ${step} down`, "move-down", step, down),
        stepButton(`Remove step ${step}`, "remove-step", step, true),
      );
      return entry;
    }),
  );
  if (focused) {
    const [action, step] = focused;
    const moved =
      { "move-up": Number(step) - 1, "move-down": Number(step) + 1 }[action] ?? Number(step);
    (
      part.steps.querySelector(`[data-action="${action}"][data-step="${moved}"]:not(:disabled)`) ??
      part.steps.querySelector("button:not(:disabled)") ??
      part.open
    ).focus({ preventScroll: true });
  }
}
