// The page of coins: runs the compiled game and is its console. Everything the game writes
// goes into the transcript as it is; the answer is typed in a text input on the prompt's
// line, and Enter hands the line, with its line end, to the game, echoed as a terminal
// would. A paste that holds line breaks is handed over line by line; Ctrl-D in an empty
// input ends the input, and with text in it hands that text over without a line end.
//
// For tests, window.coins holds every byte the game wrote (output, without the echo), its
// exit status once it has ended (status, null before) and whether it waits for a line.
"use strict";

(function () {
  const transcript = document.getElementById("transcript");
  const answer = document.getElementById("answer");
  const ended = document.getElementById("ended");
  const again = document.getElementById("again");
  const encoder = new TextEncoder();

  let session = null;

  // One run of the game: its input queue and the read waiting on it.
  function startSession() {
    const state = {
      lines: [],         // Uint8Arrays handed over and not yet read; null: end of input
      pendingRead: null, // the resolve of a read waiting for a line, with its buffer
      decoder: new TextDecoder(),
      over: false,
    };
    session = state;
    window.coins = { output: "", status: null, waiting: false };
    transcript.textContent = "";
    ended.hidden = true;
    answer.disabled = false;
    answer.hidden = false;
    answer.value = "";
    answer.focus();

    createCoins({
      coinsReadLine(size) {
        return new Promise((resolve) => {
          state.pendingRead = { resolve, size };
          serveRead(state);
        });
      },
      coinsWrite(bytes) {
        if (state !== session) return;
        const text = state.decoder.decode(bytes, { stream: true });
        window.coins.output += text;
        appendToTranscript(text);
      },
      coinsExit(status) {
        if (state !== session) return;
        state.over = true;
        window.coins.status = status;
        window.coins.waiting = false;
        answer.disabled = true;
        answer.hidden = true;
        ended.hidden = false;
        again.focus();
      },
    });
  }

  // Hands the next line to a read that waits, once there is one. A line longer than the
  // game's buffer is handed over in pieces.
  function serveRead(state) {
    const read = state.pendingRead;
    if (!read) return;
    if (state.lines.length === 0) {
      window.coins.waiting = true;
      return;
    }
    state.pendingRead = null;
    window.coins.waiting = false;
    const line = state.lines[0];
    if (line === null) {
      read.resolve(new Uint8Array(0));
      return;
    }
    const count = Math.min(line.length, read.size);
    if (count === line.length) state.lines.shift();
    else state.lines[0] = line.subarray(count);
    read.resolve(line.subarray(0, count));
  }

  // Hands text to the game as typed (ending is "\n" for Enter, "" for Ctrl-D) and echoes
  // it into the transcript.
  function submit(text, ending) {
    if (!session || session.over) return;
    const line = text + ending;
    appendToTranscript(line, "echo");
    session.lines.push(line === "" ? null : encoder.encode(line));
    serveRead(session);
  }

  function appendToTranscript(text, className) {
    if (text === "") return;
    if (className) {
      const span = document.createElement("span");
      span.className = className;
      span.textContent = text;
      transcript.appendChild(span);
    } else if (transcript.lastChild && transcript.lastChild.nodeType === Node.TEXT_NODE) {
      transcript.lastChild.appendData(text);
    } else {
      transcript.appendChild(document.createTextNode(text));
    }
    answer.scrollIntoView({ block: "nearest", inline: "nearest" });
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

  // A paste with line breaks: each whole line is handed over at once, as a terminal takes
  // it; what follows the last line break stays in the input.
  answer.addEventListener("paste", (event) => {
    const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (!/[\r\n]/.test(pasted)) return;
    event.preventDefault();
    const start = answer.selectionStart ?? answer.value.length;
    const end = answer.selectionEnd ?? answer.value.length;
    const text = answer.value.slice(0, start) + pasted + answer.value.slice(end);
    const lines = text.split(/\r\n|\r|\n/);
    answer.value = lines.pop();
    for (const line of lines) submit(line, "\n");
  });

  document.getElementById("console").addEventListener("click", () => {
    if (!answer.disabled && window.getSelection().isCollapsed) answer.focus();
  });

  again.addEventListener("click", startSession);

  startSession();
})();
