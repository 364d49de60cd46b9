// transcript: the drawing of the game's dialogue, from what shown.js says of it: the kept
// lines, the line in progress and, in the presentation, the lines since the read before.
//
// Contract: drawTranscript() and drawRecent() write only their own parts of the page, and
// keep beside them their memo of what they drew, so that each call adds only what is new.
// Lines are appended in blocks of linesPerChunk; those that the list has left out are
// removed, and a block left empty goes with them. The transcript catches up at once
// whenever a read waits or the session has ended, and at most every pasteRefresh ms while
// the game plays a paste, so that a long paste makes few of the lines it leaves out.
import * as kept from "./kept.js";

const linesPerChunk = 100;
const pasteRefresh = 250;   // ms between catch-ups of the transcript during a paste

const byId = (id) => document.getElementById(id);
const part = {
  transcript: byId("transcript"), current: byId("current"), omitted: byId("omitted"),
  recent: byId("recent"),
};

const drawn = {
  lines: { list: null, from: 0, to: 0 },  // the transcript's kept lines drawn
  at: -Infinity,                          // when the transcript last caught up
  lastLine: null,                         // the transcript's last line, named "question"
  recent: null,                           // the lines since the read before drawn, as a key
};

// Appends the kept lines of list that are not drawn yet to container, in blocks of
// linesPerChunk lines each, and removes those that the list has left out. A list of a new
// session starts the container afresh.
function appendLines(container, list, shown) {
  const from = kept.leftOut(list);
  if (shown.list !== list || shown.to <= from) {
    container.textContent = "";
    shown.list = list;
    shown.from = shown.to = from;
  }
  for (let drop = from - shown.from; drop > 0;) {
    const block = container.firstElementChild;
    if (block.childElementCount <= drop) {
      drop -= block.childElementCount;
      block.remove();
    } else {
      for (; drop > 0; --drop) block.firstElementChild.remove();
    }
  }
  shown.from = from;
  let block = container.lastElementChild;
  let used = block ? block.childElementCount : linesPerChunk;
  for (let i = shown.to - from; i < kept.size(list);) {
    if (used >= linesPerChunk) {
      block = document.createElement("div");
      block.className = "chunk";
      container.appendChild(block);
      used = 0;
    }
    const size = Math.min(linesPerChunk - used, kept.size(list) - i);
    block.insertAdjacentHTML("beforeend", kept.slice(list, i, i + size).join(""));
    used += size;
    i += size;
  }
  shown.to = list.total;
}

// Draws the transcript (shown.transcript) when it is settled or due to catch up.
export function drawTranscript(transcript) {
  if (!transcript.settled && performance.now() - drawn.at < pasteRefresh) return;
  drawn.at = performance.now();
  appendLines(part.transcript, transcript.lines, drawn.lines);
  // The last finished line is the one that a question before the prompt stands on.
  const last = part.transcript.lastElementChild?.lastElementChild ?? null;
  if (last !== drawn.lastLine) {
    drawn.lastLine?.removeAttribute("id");
    last?.setAttribute("id", "question");
    drawn.lastLine = last;
  }
  part.omitted.hidden = transcript.omitted === "";
  part.omitted.textContent = transcript.omitted;
  part.current.innerHTML = transcript.lineHtml;
}

// The presentation's lines: those written since the read before (its question and answer,
// then what followed), drawn when a read waits or the session has ended, so that a paste
// costs no drawing of them.
export function drawRecent(transcript) {
  const { lines, recent } = transcript;
  part.transcript.hidden = recent !== null;
  part.recent.hidden = recent === null;
  if (recent && !recent.settled) return;
  const key = recent ? [lines, recent.from, lines.total] : [lines];
  const same = drawn.recent?.length === key.length &&
    key.every((value, i) => value === drawn.recent[i]);
  if (same) return;
  drawn.recent = key;
  part.recent.innerHTML = recent
    ? kept.slice(lines, recent.from - kept.leftOut(lines)).join("") : "";
}
