// transcript: the drawing of the game's dialogue, from what shown.js says of it: the kept
// lines, the line in progress and, in the presentation, the lines since the read before.
//
// Contract: drawTranscript() and drawRecent() write only their own parts of the page, and
// keep beside them their memo of what they drew, so that each call adds only what is new.
// Lines are appended in blocks (lineplan.js plans them); those that the list has left out
// are removed, and a block left empty goes with them. The transcript catches up at once
// whenever a read waits or the session has ended, and now and then while the game plays a
// paste, so that a long paste makes few of the lines it leaves out.
import * as kept from "./kept.js";
import { catchesUp, planChunks } from "./lineplan.js";

const byId = (id) => document.getElementById(id);
const part = {
  transcript: byId("transcript"), current: byId("current"), omitted: byId("omitted"),
  recent: byId("recent"),
};

const drawn = {
  lines: {},        // the transcript's kept lines drawn: { list, from, to }
  at: null,         // when the transcript last caught up
  lastLine: null,   // the transcript's last line, named "question"
  recent: null,     // the lines since the read before drawn, as a key
};

// Appends the kept lines of list that are not drawn yet to container, in the blocks that
// lineplan.js plans, and removes those that the list has left out. A list of a new session,
// or one that has left out every line drawn, starts the container afresh.
function appendLines(container, list, shown) {
  const from = kept.leftOut(list);
  if (shown.list !== list || shown.to <= from) {
    container.textContent = "";
    Object.assign(shown, { list, from, to: from });
  }
  const sizes = [...container.children].map((block) => block.childElementCount);
  const plan = planChunks(sizes, from - shown.from, list.total - shown.to);
  for (let n = 0; n < plan.dropBlocks; ++n) container.firstElementChild.remove();
  for (let n = 0; n < plan.dropLines; ++n) container.firstElementChild.firstElementChild.remove();
  let i = shown.to - from;
  for (const { fresh, count } of plan.appends) {
    if (fresh) container.appendChild(document.createElement("div")).className = "chunk";
    const html = kept.slice(list, i, i + count).join("");
    container.lastElementChild.insertAdjacentHTML("beforeend", html);
    i += count;
  }
  Object.assign(shown, { from, to: list.total });
}

// Draws the transcript (shown.transcript) when it is settled or due to catch up.
export function drawTranscript(transcript) {
  const now = performance.now();
  if (!catchesUp(transcript.settled, now, drawn.at)) return;
  drawn.at = now;
  appendLines(part.transcript, transcript.lines, drawn.lines);
  // The last finished line is the one that a question before the prompt stands on.
  const last = part.transcript.lastElementChild?.lastElementChild ?? null;
  drawn.lastLine?.removeAttribute("id");
  last?.setAttribute("id", "question");
  drawn.lastLine = last;
  part.omitted.hidden = !transcript.omitted;
  part.omitted.textContent = transcript.omitted;
  part.current.innerHTML = transcript.lineHtml;
}

// The presentation's lines: those written since the read before (its question and answer,
// then what followed), drawn when a read waits or the session has ended, so that a paste
// costs no drawing of them. Hidden, they keep what they showed.
export function drawRecent(transcript) {
  const { lines, recent } = transcript;
  part.transcript.hidden = recent !== null;
  part.recent.hidden = recent === null;
  if (!recent?.settled) return;
  const key = [lines, recent.from, lines.total];
  if (drawn.recent?.every((value, i) => value === key[i])) return;
  drawn.recent = key;
  part.recent.innerHTML = kept.slice(lines, recent.from - kept.leftOut(lines)).join("");
}
