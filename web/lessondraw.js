// lessondraw: the drawing of the lessons' parts of the page (the lesson's section in the
// transcript's room, its answers' buttons and its tools on the board, and below them the
// tools to leave, change pupil and clear the progress), from what lessonshown.js says of
// them.
//
// Contract: drawLesson(lesson) writes only those parts, and hides them where lesson is null;
// render alone calls it. A button of an answer carries data-answer; a struck answer is
// disabled, a ringed one marked data-ringed. Buttons are made anew only when the answers
// change, and the one with the focus keeps it where its answer is offered again. The name
// field's text is the pupil's typing: it is never written.
const byId = (id) => document.getElementById(id);
const part = {
  section: byId("lesson"),
  standing: byId("lesson-standing"),
  notice: byId("lesson-notice"),
  start: byId("lesson-start"),
  welcome: byId("lesson-welcome"),
  maxima: byId("lesson-maxima"),
  pupils: byId("lesson-pupils"),
  question: byId("lesson-question"),
  line: byId("lesson-line"),
  nudge: byId("lesson-nudge"),
  verdict: byId("lesson-verdict"),
  passed: byId("lesson-passed"),
  can: byId("lesson-can"),
  answers: byId("lesson-answers"),
  tools: byId("lesson-tools"),
  manage: byId("lesson-manage"),
  otherView: byId("lesson-other-view"),
  other: byId("lesson-other"),
};
const tool = (action) => document.querySelector(`.lesson-tools [data-action="${action}"]`);

// What each group and list was last drawn from, as text: one is made anew only when that
// changes, so that a button keeps its focus, and a tap begun on it lands.
const drawnFrom = new WeakMap();

function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

// A paragraph shown with its text, or hidden where it has none.
function showText(element, text) {
  setText(element, text);
  element.hidden = text === "";
}

// A group's buttons made anew where what they show has changed, each from make(item), the
// focus staying on the button whose data value (name) comes again.
function drawButtons(group, items, name, make) {
  if (drawnFrom.get(group) === JSON.stringify(items)) return;
  drawnFrom.set(group, JSON.stringify(items));
  const focused = group.contains(document.activeElement)
    ? document.activeElement.dataset[name]
    : null;
  group.replaceChildren(...items.map(make));
  if (focused !== null) {
    const again = [...group.children].find((button) => button.dataset[name] === focused);
    (again ?? group.firstElementChild)?.focus({ preventScroll: true });
  }
}

function button(text, data) {
  const made = document.createElement("button");
  made.type = "button";
  made.textContent = text;
  Object.assign(made.dataset, data);
  return made;
}

// A list drawn anew where its texts have changed.
function drawList(list, texts) {
  if (drawnFrom.get(list) === JSON.stringify(texts)) return;
  drawnFrom.set(list, JSON.stringify(texts));
  list.replaceChildren(
    ...texts.map((text) => {
      const item = document.createElement("li");
      item.textContent = text;
      return item;
    }),
  );
}

export function drawLesson(lesson) {
  part.section.hidden = lesson === null;
  part.tools.hidden = lesson === null;
  part.manage.hidden = lesson === null;
  part.otherView.hidden = true;
  const puzzle = lesson?.screen === "puzzle";
  // A take at level 1 is answered on the coins alone: no empty group of answers shows.
  part.answers.hidden = !puzzle || lesson.answers.length === 0;
  if (!lesson) return;
  setText(part.standing, lesson.standing);
  showText(part.notice, lesson.notice);
  part.start.hidden = lesson.screen !== "start";
  if (lesson.screen === "start") {
    setText(part.welcome, lesson.welcome);
    drawButtons(part.maxima, lesson.maxima, "max", ({ maxTake, pressed }) => {
      const made = button(`At most ${maxTake}`, { max: String(maxTake) });
      made.setAttribute("aria-pressed", String(pressed));
      return made;
    });
    drawButtons(part.pupils, lesson.pupils, "pupil", ({ name, words }) =>
      button(words, { pupil: name }),
    );
    part.pupils.hidden = lesson.pupils.length === 0;
  }
  showText(part.question, puzzle ? lesson.question : "");
  drawList(part.line, puzzle ? lesson.line : []);
  part.line.hidden = !puzzle || lesson.line.length === 0;
  showText(part.nudge, puzzle ? lesson.nudge : "");
  showText(part.verdict, puzzle ? lesson.verdict : "");
  drawList(part.can, puzzle ? lesson.passed : []);
  part.passed.hidden = !puzzle || lesson.passed.length === 0;
  if (puzzle) {
    drawButtons(
      part.answers,
      lesson.answers,
      "answer",
      ({ value, name, struck, ringed, action }) => {
        const made = button(name, action ? { answer: value, action } : { answer: value });
        made.disabled = struck;
        if (struck) made.classList.add("struck");
        if (ringed) made.dataset.ringed = "";
        return made;
      },
    );
  }
  const { tools } = lesson;
  const hint = tool("hint");
  hint.hidden = tools.hint === null;
  setText(hint, tools.hint ?? "");
  tool("play-out").hidden = !tools.playOut;
  tool("back-to-lesson").hidden = !tools.back;
  tool("clear-progress").hidden = tools.clear !== "ask";
  tool("clear-confirmed").hidden = tools.clear !== "confirm";
  tool("clear-cancelled").hidden = tools.clear !== "confirm";
  tool("change-pupil").hidden = !tools.change;
  tool("leave-lessons").hidden = false;
  // A pupil's lesson links to its presenter's view.
  part.otherView.hidden = !lesson.other;
  if (lesson.other) {
    setText(part.other, lesson.other.words);
    if (part.other.getAttribute("href") !== lesson.other.href) {
      part.other.setAttribute("href", lesson.other.href);
    }
  }
}
