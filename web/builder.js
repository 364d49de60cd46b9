// builder: the intents of building a teacher's lesson beside the board: opening and closing
// the builder, adding the board's position or one given by its numbers as a kind of step,
// or a note; moving and removing steps; copying the presenter's and the pupils' links; and
// clearing the draft, which is kept on the device until then; printing its worksheet.
//
// Contract: model.builder is null until the builder first opens; then {open, draft (draft.js's),
// said (the last thing said of it, or null), editing (the step whose numbers the fields
// hold, from 0, or null)}. The position added is the board's, as shown.
// The form's fields are the teacher's typing: read here, never written.
import * as draft from "./draft.js";
import { pageAddress } from "./link.js";
import { announce, byId, current, model, refocus, update } from "./model.js";
import * as progress from "./progress.js";
import { qrCode } from "./qrcode.js";
import { shown } from "./shown.js";
import * as teachWords from "./teachwords.js";

const storage = progress.deviceStorage();
const deps = () => ({ bestMove: current().session.bestMove, random: Math.random });
const page = () => pageAddress(location.href);

function say(text) {
  model.builder.said = text;
  announce({ text });
  update();
}

// The draft changed: kept, drawn, and said.
function changed(next, said) {
  model.builder.draft = next;
  progress.writeDraft(storage, next);
  say(said);
}

// Adds a step of the kind chosen at position, or says why it cannot; a step being edited
// is replaced by it.
function addAt(position, first) {
  const kind = byId("build-kind").value;
  const made = draft.stepAt(kind, position, { first }, deps());
  if (made.refused) {
    say(teachWords.stepRefused(made.refused));
    return;
  }
  put(made.step);
}

function put(step) {
  const { editing } = model.builder;
  model.builder.editing = null;
  changed(
    editing === null
      ? draft.add(model.builder.draft, step)
      : draft.replace(model.builder.draft, editing, step),
    teachWords.stepAdded(teachWords.stepName(step)),
  );
}

// A step moved by one place; an edit in progress ends, its step no longer where it was.
function moved(i, by) {
  model.builder.editing = null;
  changed(draft.move(model.builder.draft, i, by), null);
}

// The fields take a step's numbers, kind or note, to be changed and put back in its place.
function edit(i) {
  const step = model.builder.draft.steps[i];
  if (!step) return;
  model.builder.editing = i;
  if (step.type === "note") {
    byId("build-note").value = step.text;
  } else {
    const { coins, maxTake, endGame } =
      step.type === "setting" ? step : { coins: step.position.coinsLeft, ...step.position };
    byId("build-kind").value = step.type === "setting" ? "setting" : step.kind;
    byId("build-coins").value = String(coins);
    byId("build-max").value = String(maxTake);
    byId("build-rule").value = endGame;
  }
  say(teachWords.editing(i + 1));
}

// Copies a link where the browser lets the page, and shows it to be copied by hand anyway.
function copyLink(which) {
  const links = draft.links(model.builder.draft, page());
  if (!links) return;
  const link = which === "lesson's" ? links.presenter : links.pupils;
  say(teachWords.linkShown(which, link));
  navigator.clipboard?.writeText(link).then(
    () => say(teachWords.linkCopied(which, link)),
    () => {},
  );
}

// Prints a lesson's worksheet: its steps, and the pupils' link under its code to scan (none
// from a page opened from a file, whose address opens nothing on a phone).
export function printLesson(steps, pupilsLink) {
  const code = location.protocol === "file:" ? null : qrCode(pupilsLink);
  model.worksheet = { steps, link: pupilsLink, code };
  update();
  window.print();
}

const actions = {
  "print-lesson": () => {
    const links = draft.links(model.builder.draft, page());
    if (links) printLesson(model.builder.draft.steps, links.pupils);
  },
  "make-lesson": () => {
    if (!model.builder) {
      model.builder = {
        open: false,
        draft: draft.sound(progress.readDraft(storage), deps().bestMove),
        said: null,
        editing: null,
      };
    }
    model.builder.open = !model.builder.open;
    update();
  },
  "add-position": () => {
    const { pile } = shown(current()).board.view;
    if (!pile) {
      say(teachWords.stepRefused("the board shows no pile."));
      return;
    }
    addAt(
      { coinsLeft: pile.coins, maxTake: pile.maxTake, endGame: pile.endGame },
      current().session.setting?.firstPlayer ?? "user",
    );
  },
  "add-by-numbers": () =>
    addAt(
      {
        coinsLeft: Number(byId("build-coins").value),
        maxTake: Number(byId("build-max").value),
        endGame: byId("build-rule").value,
      },
      "user",
    ),
  "add-note": () => {
    const text = byId("build-note").value.trim();
    if (text === "") return;
    byId("build-note").value = "";
    put(draft.addNote(draft.empty, text).steps[0]);
  },
  "edit-step": (button) => edit(Number(button.dataset.step) - 1),
  "move-up": (button) => moved(Number(button.dataset.step) - 1, -1),
  "move-down": (button) => moved(Number(button.dataset.step) - 1, 1),
  "remove-step": (button) => {
    model.builder.editing = null;
    changed(draft.remove(model.builder.draft, Number(button.dataset.step) - 1), null);
  },
  "clear-draft": () => {
    model.builder.editing = null;
    changed(draft.empty, teachWords.draftCleared);
  },
  "copy-presenter-link": () => copyLink("lesson's"),
  "copy-pupil-link": () => copyLink("pupils'"),
};

document.addEventListener("click", (event) => {
  const button = event.target.closest("[data-action]");
  const action = button && actions[button.dataset.action];
  if (!action || (button.dataset.action !== "make-lesson" && !model.builder?.open)) return;
  action(button);
  refocus(event);
});
