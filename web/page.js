// The page of coins: runs the compiled game and is its console and its board.
//
// Contract:
// - Everything the game writes goes into the transcript as it is: finished lines as blocks
//   of their own, the line in progress beside the answer field. Enter hands the field's
//   line, with its line end, to the game, and the line is echoed where the game takes it,
//   as a terminal shows it. A paste that holds line breaks is handed over line by line,
//   with a pause for the page every few hundred lines; Ctrl-D in an empty field ends the
//   input, and with text in it hands that text over without a line end.
// - The pile is drawn from what the game tells its console (the setting before each menu,
//   the position at the start of each move and after the last coin) and from what each
//   read asks for, never from the dialogue's text. While the game waits for the user's
//   count, a tap on the K-th coin from the tap end enters K; at an offer, after a game and
//   at the menu, buttons enter their letters. The strategy view lays the pile out from the
//   game's own bestMove, called through coinsBestMove.
// - At most maxLines finished lines stay in view; the top says how many are left out.
//
// For tests, window.coins holds every byte the game wrote (output, without the echo), its
// exit status once it has ended (status, null before), whether it waits for a line
// (waiting), and the position of the game in progress (pile: {coinsLeft, maxTake,
// endGame}, or null before the first game, at a menu and after the session).
"use strict";

(function () {
  const byId = (id) => document.getElementById(id);
  const transcript = byId("transcript");
  const current = byId("current");
  const omitted = byId("omitted");
  const answer = byId("answer");
  const announcer = byId("announcer");
  const ended = byId("ended");
  const again = byId("again");
  const choices = byId("choices");
  const groups = { command: byId("commands"), offerAnswer: byId("offer"),
                   continueKey: byId("continue") };
  const pileWords = byId("pile-words");
  const coinsView = byId("coins");
  const aim = byId("aim");
  const strategySwitch = byId("strategy");
  const strategyWords = byId("strategy-words");
  const strategyHere = byId("strategy-here");
  const strategyRule = byId("strategy-rule");
  const encoder = new TextEncoder();

  // What a read asks for, in the order of the program's platform::Ask.
  const asks = ["command", "settingNumber", "coinCount", "offerAnswer", "continueKey"];
  const lastCoinLoses = "L";
  const maxLines = 5000;
  const linesPerChunk = 100;
  const pasteRefresh = 250;
  const linesPerPause = 200;  // lines handed over from a paste before the page may draw
  const mostCoinsDrawn = 100;
  // The menu's lines, counted from 1 by the line ends after the setting is told, that a
  // screen reader hears: its title and the four lines of the setting.
  const menuLinesHeard = new Set([2, 19, 20, 21, 22]);
  const menuLength = 24;

  let session = null;

  strategySwitch.checked = false;

  // One run of the game: its input queue, the read waiting on it, and what it has told.
  function startSession() {
    const state = {
      module: null,
      lines: [],         // {bytes} handed over and not yet read; null: end of input
      pendingRead: null, // the resolve of a read waiting for a line, with its size
      asking: null,      // what the read in progress asks for
      decoder: new TextDecoder(),      // of the output
      echoDecoder: new TextDecoder(),  // of the lines handed to the game
      received: 0,       // characters of output so far
      events: [],        // what the game told, by the output position it belongs to
      menuLine: 0,       // line ends seen since the last setting, while in a menu
      setting: null,
      line: [],          // the line in progress: [{text, echo}]
      heard: [],         // lines for the screen reader since it last heard
      fresh: false,      // output has come since the screen reader last heard
      unshown: [],       // finished lines, as HTML, not yet in the transcript
      shownLines: 0,
      shownAt: 0,        // when lines were last shown
      omittedLines: 0,
      servedSincePause: 0,
      over: false,
    };
    session = state;
    window.coins = { output: "", status: null, waiting: false, pile: null };
    transcript.textContent = "";
    current.textContent = "";
    omitted.hidden = true;
    announcer.textContent = "";
    ended.hidden = true;
    choices.hidden = false;
    answer.disabled = false;
    answer.hidden = false;
    answer.value = "";
    answer.focus();
    render(state);

    state.module = {
      readSome(size, ask) {
        return new Promise((resolve) => {
          state.pendingRead = { resolve, size };
          state.asking = asks[ask];
          serveRead(state);
        });
      },
      writeSome(bytes) {
        if (state !== session) return;
        const text = state.decoder.decode(bytes, { stream: true });
        window.coins.output += text;
        receive(state, text);
      },
      tellSetting(at, settingLinesAt, numCoins, maxTake, endGame) {
        tell(state, at, () => {
          state.setting = { numCoins, maxTake, endGame };
          state.menuLine = 1;
          window.coins.pile = null;
        });
      },
      tellPosition(at, coinsLeft, maxTake, endGame) {
        tell(state, at, () => {
          state.menuLine = 0;
          window.coins.pile = { coinsLeft, maxTake, endGame };
        });
      },
      tellProposal() {},
      tellMove() {},
      reportStatus(status) {
        if (state !== session) return;
        if (state.line.length > 0) finishLine(state);
        state.over = true;
        window.coins.status = status;
        window.coins.waiting = false;
        window.coins.pile = null;
        answer.disabled = true;
        answer.hidden = true;
        choices.hidden = true;
        ended.hidden = false;
        render(state);
        hear(state, "The session has ended.");
        again.focus();
      },
    };
    createCoins(state.module);
  }

  // ---- Output: the transcript and what the game tells about it. ----

  // Applies what the game told at output position at once the output has reached it.
  function tell(state, at, apply) {
    if (state !== session) return;
    if (at <= state.received) apply();
    else state.events.push({ at, apply });
  }

  function applyEventsUpTo(state, position) {
    while (state.events.length > 0 && state.events[0].at <= position) state.events.shift().apply();
  }

  // Takes text that the game wrote: each part reaches the transcript after what the game
  // told before it.
  function receive(state, text) {
    let offset = 0;
    while (offset < text.length) {
      applyEventsUpTo(state, state.received);
      const next = state.events.length > 0 ? state.events[0].at : Infinity;
      const count = Math.min(text.length - offset, next - state.received);
      addText(state, text.slice(offset, offset + count), false);
      offset += count;
      state.received += count;
    }
    applyEventsUpTo(state, state.received);
    state.fresh = true;
  }

  // Adds text to the line in progress, the game's or the echo of an answer; each line end
  // finishes a line.
  function addText(state, text, isEcho) {
    const parts = text.split("\n");
    for (let i = 0; i < parts.length; ++i) {
      if (i > 0) finishLine(state);
      if (parts[i] !== "") state.line.push({ text: parts[i], echo: isEcho });
    }
  }

  const onlyAsterisks = /^\*+$/;
  const asteriskRuns = /\*{2,}/g;
  const escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;" };
  const escape = (text) => text.replace(/[&<>]/g, (c) => escapes[c]);

  // A piece of a line as HTML: the echo of an answer and runs of asterisks are for the eye
  // alone.
  function partHtml(part) {
    const text = escape(part.text);
    if (part.echo) return `<span class="echo" aria-hidden="true">${text}</span>`;
    return text.replace(asteriskRuns, (run) => `<span aria-hidden="true">${run}</span>`);
  }

  // Makes the line in progress a finished line, waiting to be shown, and takes what the
  // screen reader is to hear of it; the next line starts empty.
  function finishLine(state) {
    const parts = state.line;
    state.line = [];
    const said = parts.filter((part) => !part.echo).map((part) => part.text).join("");
    const rule = parts.length > 0 && parts.every((part) => !part.echo) && onlyAsterisks.test(said);
    state.unshown.push(rule ? `<div class="line rule" aria-hidden="true">${said}</div>`
                            : `<div class="line">${parts.map(partHtml).join("")}</div>`);
    if (state.unshown.length >= 2 * maxLines) {
      state.omittedLines += state.unshown.length - maxLines;
      state.unshown.splice(0, state.unshown.length - maxLines);
    }
    let heard = said !== "" && !rule;
    if (state.menuLine > 0) {
      heard = heard && (state.menuLine === 1 || menuLinesHeard.has(state.menuLine));
      state.menuLine = state.menuLine === menuLength ? 0 : state.menuLine + 1;
    }
    if (heard) state.heard.push(said.replace(asteriskRuns, "").trim());
  }

  // Shows the finished lines that wait, in chunks of linesPerChunk, and leaves the oldest
  // chunks out once more than maxLines are shown. A chunk out of view costs the browser no
  // layout, and lines that would be left out at once are never made.
  function showLines(state) {
    state.shownAt = performance.now();
    let lines = state.unshown;
    state.unshown = [];
    if (lines.length >= maxLines) {
      state.omittedLines += state.shownLines + lines.length - maxLines;
      lines = lines.slice(lines.length - maxLines);
      transcript.textContent = "";
      state.shownLines = 0;
    }
    state.shownLines += lines.length;
    let chunk = transcript.lastElementChild;
    let used = chunk ? chunk.childElementCount : linesPerChunk;
    for (let i = 0; i < lines.length;) {
      if (used >= linesPerChunk) {
        chunk = document.createElement("div");
        chunk.className = "chunk";
        transcript.appendChild(chunk);
        used = 0;
      }
      const count = Math.min(linesPerChunk - used, lines.length - i);
      chunk.insertAdjacentHTML("beforeend", lines.slice(i, i + count).join(""));
      used += count;
      i += count;
    }
    while (state.shownLines > maxLines) {
      const oldest = transcript.firstElementChild;
      state.shownLines -= oldest.childElementCount;
      state.omittedLines += oldest.childElementCount;
      oldest.remove();
    }
    if (state.omittedLines > 0) {
      omitted.textContent = `${state.omittedLines.toLocaleString("en")} earlier lines are not shown here.`;
      omitted.hidden = false;
    }
    current.innerHTML = state.line.map(partHtml).join("");
  }

  // ---- Input: lines handed to the game's reads. ----

  // Hands the next line to a read that waits, once there is one, and echoes it after the
  // line in progress, where a terminal would show it. A line longer than the game's buffer
  // is handed over in pieces. Every linesPerPause lines the page is let draw before the
  // next.
  function serveRead(state) {
    const read = state.pendingRead;
    if (!read || state !== session) return;
    if (state.lines.length === 0) {
      window.coins.waiting = true;
      state.servedSincePause = 0;
      render(state);
      return;
    }
    if (state.servedSincePause >= linesPerPause) {
      state.servedSincePause = 0;
      scheduleRender(state);
      setTimeout(() => serveRead(state), 0);
      return;
    }
    ++state.servedSincePause;
    state.pendingRead = null;
    window.coins.waiting = false;
    const line = state.lines[0];
    if (line === null) {
      read.resolve(new Uint8Array(0));
      return;
    }
    const count = Math.min(line.bytes.length, read.size);
    const piece = line.bytes.subarray(0, count);
    if (count === line.bytes.length) state.lines.shift();
    else line.bytes = line.bytes.subarray(count);
    addText(state, state.echoDecoder.decode(piece, { stream: true }), true);
    read.resolve(piece);
  }

  // Hands text to the game as typed (ending is "\n" for Enter, "" for Ctrl-D).
  function submit(text, ending) {
    if (!session || session.over) return;
    const line = text + ending;
    session.lines.push(line === "" ? null : { bytes: encoder.encode(line) });
    serveRead(session);
  }

  // Enters an answer for the user, as typing it and Enter would: what the field held goes.
  function enter(text) {
    answer.value = "";
    submit(text, "\n");
  }

  answer.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      const text = answer.value;
      answer.value = "";
      submit(text, "\n");
    } else if ((event.key === "d" || event.key === "D") && event.ctrlKey &&
               !event.altKey && !event.metaKey) {
      event.preventDefault();
      const text = answer.value;
      answer.value = "";
      submit(text, "");
    }
  });

  // A paste with line breaks: each whole line is handed over, as a terminal takes it; what
  // follows the last line break stays in the field.
  answer.addEventListener("paste", (event) => {
    const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (!/[\r\n]/.test(pasted)) return;
    event.preventDefault();
    const start = answer.selectionStart ?? answer.value.length;
    const end = answer.selectionEnd ?? answer.value.length;
    const text = answer.value.slice(0, start) + pasted + answer.value.slice(end);
    const lines = text.split(/\r\n|\r|\n/);
    answer.value = lines.pop();
    if (!session || session.over) return;
    for (const line of lines) session.lines.push({ bytes: encoder.encode(line + "\n") });
    serveRead(session);
  });

  // ---- The board: the pile, the buttons and the strategy. ----

  let renderScheduled = false;

  function scheduleRender(state) {
    if (renderScheduled) return;
    renderScheduled = true;
    requestAnimationFrame(() => {
      renderScheduled = false;
      if (state === session) render(state);
    });
  }

  // Draws everything that follows the game's state: done whenever the game waits, and
  // now and then while it plays a paste. The transcript catches up at most every
  // pasteRefresh ms then, so that a long paste makes few of the lines it leaves out.
  function render(state) {
    const waiting = window.coins.waiting && !state.over;
    if (waiting || state.over || performance.now() - state.shownAt >= pasteRefresh) showLines(state);
    const asking = waiting ? state.asking : null;
    for (const [ask, group] of Object.entries(groups)) group.hidden = ask !== asking;
    if (choices.contains(document.activeElement) &&
        document.activeElement.closest("[hidden]")) {
      answer.focus();
    }
    const number = asking === "settingNumber" || asking === "coinCount";
    answer.inputMode = number ? "numeric" : "text";
    answer.setAttribute("aria-describedby", asking === "command" ? "command-help" : "current");
    drawPile(state, asking === "coinCount");
    if (waiting && state.fresh) {
      state.fresh = false;
      const prompt = state.line.filter((part) => !part.echo).map((part) => part.text).join("");
      const said = state.heard.concat(prompt.trim() === "" ? [] : [prompt.trim()]);
      if (said.length > 0) hear(state, said.join("\n"));
    }
  }

  // Has the screen reader hear text, and forgets what it was to hear.
  function hear(state, text) {
    state.heard = [];
    const said = document.createElement("p");
    said.textContent = text;
    announcer.replaceChildren(said);
  }

  const plural = (count, one, many) => `${count.toLocaleString("en")} ${count === 1 ? one : many}`;

  function rangeWords(coins, maxTake) {
    const most = Math.min(coins, maxTake);
    return most === 1 ? "take 1" : `take 1 to ${most.toLocaleString("en")}`;
  }

  // The pile in words and drawn: the game's position, or at a menu the setting that the
  // next game starts from. takeable: the user's count is being read.
  function drawPile(state, takeable) {
    const pile = window.coins.pile;
    const shown = state.over ? null
                : pile ? { coins: pile.coinsLeft, maxTake: pile.maxTake, endGame: pile.endGame }
                : state.setting ? { coins: state.setting.numCoins, maxTake: state.setting.maxTake,
                                    endGame: state.setting.endGame }
                : null;
    if (!shown) {
      pileWords.textContent = state.over ? "" : "The game is loading.";
      coinsView.replaceChildren();
      strategyWords.hidden = true;
      return;
    }
    const loses = shown.endGame === lastCoinLoses;
    if (!pile) {
      pileWords.textContent = `A game starts with ${plural(shown.coins, "coin", "coins")}: ` +
        rangeWords(shown.coins, shown.maxTake) + (loses ? "; taking the last coin loses" : "");
    } else if (shown.coins === 0) {
      pileWords.textContent = "No coins left: the game is over.";
    } else {
      pileWords.textContent = `${plural(shown.coins, "coin", "coins")} left: ` +
        rangeWords(shown.coins, shown.maxTake) + (loses ? "; whoever takes the last coin loses" : "");
    }

    const best = shown.coins > 0 && strategySwitch.checked
      ? Math.max(state.module._coinsBestMove(shown.coins, shown.maxTake, shown.endGame.charCodeAt(0)), 0)
      : 0;
    const marked = pile ? best : 0;
    coinsView.replaceChildren(drawCoins(shown, marked, strategySwitch.checked,
                                        takeable ? Math.min(shown.coins, shown.maxTake) : 0));
    coinsView.classList.toggle("takeable", takeable);
    explainStrategy(shown, best, Boolean(pile));
  }

  // The row of coins, from the coin that would be taken last to the tap end. With grouped,
  // the row is laid out from the tap end: the best move's coins (marked, best of them),
  // then groups of maxTake + 1, and under the losing rule the last coin apart.
  function drawCoins(shown, best, grouped, takeable) {
    const drawn = Math.min(shown.coins, mostCoinsDrawn);
    const groupOf = new Array(drawn + 1);
    let group = 0;
    let inGroup = 0;
    for (let k = 1; k <= drawn; ++k) {
      if (k <= best) {
        groupOf[k] = "best";
      } else if (shown.endGame === lastCoinLoses && k === shown.coins) {
        groupOf[k] = "apart";
      } else {
        groupOf[k] = group;
        if (++inGroup === shown.maxTake + 1) {
          ++group;
          inGroup = 0;
        }
      }
    }
    const row = document.createDocumentFragment();
    if (shown.coins > drawn) {
      const stack = document.createElement("span");
      stack.className = "stack";
      stack.textContent = `+${(shown.coins - drawn).toLocaleString("en")}`;
      stack.title = `${plural(shown.coins - drawn, "more coin", "more coins")} before these`;
      row.appendChild(stack);
    }
    let box = null;
    let boxGroup;
    for (let k = drawn; k >= 1; --k) {
      if (grouped && (box === null || groupOf[k] !== boxGroup)) {
        boxGroup = groupOf[k];
        box = document.createElement("span");
        box.className = boxGroup === "best" ? "group best" : boxGroup === "apart" ? "group apart" : "group";
        row.appendChild(box);
      }
      const coin = document.createElement("span");
      coin.className = "coin";
      coin.dataset.k = k;
      if (k <= takeable) coin.dataset.take = k;
      if (k <= best) coin.dataset.best = "";
      (grouped ? box : row).appendChild(coin);
    }
    return row;
  }

  // The strategy in words: the rule, and what it says of the position drawn.
  function explainStrategy(shown, best, inGame) {
    strategyWords.hidden = !strategySwitch.checked;
    if (!strategySwitch.checked) return;
    const group = (shown.maxTake + 1).toLocaleString("en");
    const loses = shown.endGame === lastCoinLoses;
    strategyRule.textContent = loses
      ? `Taking the last coin loses, so set the last coin apart. Take so that the coins above ` +
        `it form whole groups of ${group} (the maximum + 1): whatever the other side takes ` +
        `from a group, you take the rest of it, and the last coin is left for them.`
      : `Take so that the coins left form whole groups of ${group} (the maximum + 1): ` +
        `whatever the other side takes from a group, you take the rest of it, and so you ` +
        `take the last coin.`;
    const who = inGame ? "The player to move" : "Whoever moves first";
    if (shown.coins === 0) {
      strategyHere.textContent = "";
    } else if (best === 0) {
      strategyHere.textContent = `${who} has no good move: the coins ` +
        (loses ? "above the last one " : "") + `already form whole groups of ${group}, ` +
        `so whatever is taken, the other side can take the rest of that group.`;
    } else {
      strategyHere.textContent = `${who} should take ${plural(best, "coin", "coins")}` +
        (inGame ? " (marked)" : "") + `, leaving whole groups of ${group}` +
        (loses ? " above the last coin." : ".");
    }
  }

  // Points at a coin: the count it would take shows, and the coins it would take light up.
  function pointAt(k) {
    aim.textContent = k > 0 ? `Take ${k.toLocaleString("en")}` : "";
    for (const coin of coinsView.querySelectorAll(".aimed")) coin.classList.remove("aimed");
    for (let i = 1; i <= k; ++i) {
      coinsView.querySelector(`[data-take="${i}"]`)?.classList.add("aimed");
    }
  }

  coinsView.addEventListener("pointerdown", (event) => event.preventDefault());
  coinsView.addEventListener("pointerover", (event) => {
    const coin = event.target.closest("[data-take]");
    pointAt(coin ? Number(coin.dataset.take) : 0);
  });
  coinsView.addEventListener("pointerleave", () => pointAt(0));
  coinsView.addEventListener("click", (event) => {
    const coin = event.target.closest("[data-take]");
    if (!coin || !session || !window.coins.waiting || session.asking !== "coinCount") return;
    pointAt(0);
    enter(coin.dataset.take);
  });

  choices.addEventListener("pointerdown", (event) => {
    if (event.target.closest("button")) event.preventDefault();
  });
  choices.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (button && session && window.coins.waiting) enter(button.dataset.key);
  });

  strategySwitch.addEventListener("change", () => {
    if (session) drawPile(session, window.coins.waiting && session.asking === "coinCount");
  });

  document.querySelector(".scroller").addEventListener("click", () => {
    if (!answer.disabled && window.getSelection().isCollapsed) answer.focus();
  });

  again.addEventListener("click", startSession);

  // Installing and offline play: the worker caches the site once it has been visited over
  // http(s); a page opened from disk goes without it.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  startSession();
})();
