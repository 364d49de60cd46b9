// session: one run of the compiled game, from a fresh instance of it: the calls that the
// game makes (its reads, its output, what it tells of the game, its end), the output kept as
// lines of the transcript, and the queue of lines typed ahead.
//
// Contract: start() makes a new session, a handle that only this file reads and writes; a
// call of an older session's game changes nothing. The page sees a session through
// snapshot(), plain data in words ("wins", "user"), with the game's own best move.
// hooks.changed asks for a drawing soon, hooks.waiting tells that a read waits (with what a
// screen reader has not heard yet), hooks.ended that the session ended, hooks.handed each
// chunk that submit() hands over. The game's random moves come from seed alone, so that
// the same seed and the same chunks (replay) play the same session again. What the game
// tells takes effect when its output reaches the position it was told at. submit() hands
// lines over, each with its line end but for the last when ending is "" (Ctrl-D); "" alone
// ends the input; a line is echoed where the game takes it. It keeps maxLines lines, maxMoves
// moves a game, the last gamesKept games finished, and the output whole only with record.
import * as kept from "./kept.js";

// What a read asks for, in the order of the program's platform::Ask; the coach's
// judgements, in the order of host::Verdict.
const asks = ["command", "numCoins", "maxTake", "coinCount", "offerAnswer", "continueKey"];
const verdicts = ["best", "notBest", "noGoodMove", "random"];
// The letters that the game stores its choices as, and the words the page knows them by.
const endGames = { W: "wins", L: "loses" };
const sides = { U: "user", C: "computer" };
const noGoodMove = -1;
const maxLines = 5000;
const maxMoves = 5000;
const gamesKept = 5;     // finished games kept for the user to look back on
const linesPerPause = 200;
const encoder = new TextEncoder();

let live = null;  // the session whose game's calls count
let sessionsStarted = 0;

const onlyAsterisks = /^\*+$/;
const asteriskRuns = /\*{2,}/g;
const escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
// Text as HTML that shows it as it is.
const escape = (text) => text.replace(/[&<>"]/g, (c) => escapes[c]);

// A piece of a line as HTML: the echo of an answer and runs of asterisks are for the eye
// alone.
function partHtml(part) {
  const text = escape(part.text);
  if (part.echo) return `<span class="echo" aria-hidden="true">${text}</span>`;
  return text.replace(asteriskRuns, (run) => `<span aria-hidden="true">${run}</span>`);
}

// The line in progress as HTML.
const lineHtml = (s) => s.line.map(partHtml).join("");

// What a screen reader is to hear of the game's parts of a line that it has not heard.
const heardOf = (parts) => parts.filter((part) => !part.echo && !part.silent && !part.heard)
  .map((part) => part.text).join("").replace(asteriskRuns, "").trim();

// Makes the line in progress a finished line of the transcript, and takes what the
// screen reader is to hear of it; the next line starts empty.
function finishLine(s) {
  const parts = s.line;
  s.line = [];
  const said = parts.filter((part) => !part.echo).map((part) => part.text).join("");
  const rule = parts.length > 0 && parts.every((part) => !part.echo) && onlyAsterisks.test(said);
  kept.add(s.lines, rule ? `<div class="line rule" aria-hidden="true">${said}</div>`
                         : `<div class="line">${parts.map(partHtml).join("")}</div>`);
  const heard = rule ? "" : heardOf(parts);
  if (heard !== "") s.heard.push(heard);
}

// Adds text to the line in progress, the game's or the echo of an answer; each line end
// finishes a line.
function addText(s, text, echo) {
  const parts = text.split("\n");
  for (let i = 0; i < parts.length; ++i) {
    if (i > 0) finishLine(s);
    if (parts[i] !== "") {
      s.line.push({ text: parts[i], echo, silent: !echo && s.silent, heard: false });
    }
  }
}

// Applies what the game told at output position at once the output has reached it.
function tell(s, at, apply) {
  if (at <= s.received) apply();
  else s.events.push({ at, apply });
}

function applyEventsUpTo(s, position) {
  while (s.events.length > 0 && s.events[0].at <= position) s.events.shift().apply();
}

// Takes text that the game wrote: each part reaches the transcript after what the game
// told before it.
function receive(s, text) {
  if (s.record) s.output += text;
  let offset = 0;
  while (offset < text.length) {
    applyEventsUpTo(s, s.received);
    const next = s.events.length > 0 ? s.events[0].at : Infinity;
    const size = Math.min(text.length - offset, next - s.received);
    addText(s, text.slice(offset, offset + size), false);
    offset += size;
    s.received += size;
  }
  applyEventsUpTo(s, s.received);
}

// Hands the next line to the read in progress, once there is one, and echoes it after the
// line in progress, where a terminal would show it. A line longer than the read is handed
// over in pieces, echoed whole with the first.
function serveRead(s) {
  const read = s.read;
  if (!read || s !== live || read.waiting) return;
  if (s.input.length === 0) {
    read.waiting = true;
    s.servedSincePause = 0;
    ++s.questions;
    read.linesFrom = s.linesAtRead;
    s.linesAtRead = s.lines.total;
    const heard = { lines: s.heardForRead, prompt: heardOf(s.line) };
    read.prompt = heard.prompt;
    for (const part of s.line) part.heard = true;
    s.heardForRead = [];
    s.hooks.waiting(s, heard);
    return;
  }
  if (s.servedSincePause >= linesPerPause) {
    s.servedSincePause = 0;
    s.hooks.changed(s);
    setTimeout(() => serveRead(s), 0);
    return;
  }
  ++s.servedSincePause;
  s.read = null;
  s.linesAtRead = s.lines.total;
  const line = s.input[0];
  if (line === null) {
    read.resolve(new Uint8Array(0));
    return;
  }
  if (!line.echoed) addText(s, s.echoDecoder.decode(line, { stream: true }), true);
  const size = Math.min(line.length, read.size);
  const piece = line.subarray(0, size);
  if (size === line.length) {
    s.input.shift();
  } else {
    s.input[0] = line.subarray(size);
    s.input[0].echoed = true;
  }
  read.resolve(piece);
}

// The game's calls, each with the name it has in the program.
function gameCalls(s) {
  const current = (handler) => (...args) => (s === live ? handler(...args) : undefined);
  return {
    readSome: (size, ask) => new Promise((resolve) => {
      if (s !== live) return;
      s.read = { resolve, size, asking: asks[ask], startedAt: performance.now(), waiting: false };
      s.heardForRead = s.heard;
      s.heard = [];
      serveRead(s);
    }),
    writeSome: current((bytes) => receive(s, s.decoder.decode(bytes, { stream: true }))),
    tellSetting: current((at, settingLinesAt, numCoins, maxTake, firstMostTaken, endGame,
                          firstPlayer) => {
      tell(s, at, () => {
        s.setting = { numCoins, maxTake, most: firstMostTaken, endGame: endGames[endGame],
                      firstPlayer: sides[firstPlayer] };
        s.position = null;
        s.proposal = 0;
        s.tried = null;
        s.silent = true;
      });
      tell(s, settingLinesAt, () => { s.silent = false; });
    }),
    tellPosition: current((at, coinsLeft, maxTake, mostTaken, endGame) => tell(s, at, () => {
      if (!s.position) {
        s.game = { number: ++s.gamesStarted, coins: coinsLeft, moves: kept.list(maxMoves), maxTake,
                   endGame: endGames[endGame], userWon: null };
      }
      s.position = { coinsLeft, maxTake, most: mostTaken, endGame: endGames[endGame] };
      s.proposal = 0;
      s.tried = null;
    })),
    randomSeed: () => s.seed,
    tellProposal: current((at, coins) => tell(s, at, () => { s.proposal = coins; })),
    tellTakeBackOffer: current((at, took, best) => tell(s, at, () => {
      s.tried = { took, best };
    })),
    tellMove: current((at, number, by, took, from, verdict, firstTry, best) => tell(s, at, () => {
      // The position it was made from, as the game told it, goes with it for a review.
      kept.add(s.game.moves, { number, by: sides[by], took, from, most: s.position.most,
                               verdict: verdicts[verdict], firstTry, best });
      s.proposal = 0;
    })),
    tellResult: current((at, userWon) => tell(s, at, () => {
      s.game.userWon = userWon;
      s.finished = [...s.finished, s.game].slice(-gamesKept);
    })),
    reportStatus: current((status) => {
      if (s.line.length > 0) finishLine(s);
      s.status = status;
      s.read = null;
      s.hooks.ended(s);
    }),
  };
}

// A chunk of input as the game reads it: null for the end of input.
const chunkBytes = (text) => (text === "" ? null : encoder.encode(text));

// Starts a new session: its game, from a fresh instance seeded with seed, with typedAhead
// (lines) as the first answers, then the chunks of replay (each as submit handed it). The
// session before it is dropped.
export function start({ record, typedAhead, hooks, seed, replay = [] }) {
  const s = {
    id: ++sessionsStarted,
    record, hooks, seed,
    module: null,
    input: [...typedAhead.map((line) => encoder.encode(line + "\n")),
            ...replay.map(chunkBytes)],  // lines not read yet; null: end
    read: null,         // the read in progress: {resolve, size, asking, startedAt, waiting, prompt,
                        // linesFrom: the first line written since the read before}
    linesAtRead: 0,     // the lines finished when the last read waited or was answered from
                        // the lines typed ahead: its prompt's line is next
    questions: 0,       // reads that have waited for the user
    answers: 0,         // submissions of the user's
    servedSincePause: 0,
    decoder: new TextDecoder(),      // of the output
    echoDecoder: new TextDecoder(),  // of the lines handed to the game
    output: "",         // every character written, kept with record only
    received: 0,        // characters of output so far
    events: [],         // what the game told, waiting for the output position it belongs to
    silent: false,      // the output is a menu before its setting lines: shown, not heard
    setting: null,      // {numCoins, maxTake, most, endGame, firstPlayer}, in words
    position: null,     // the game's {coinsLeft, maxTake, most, endGame}; null outside a game
    proposal: 0,        // the coins the computer proposes at its offer, 0 for none
    tried: null,        // the user's entry offered to be taken back, {took, best}, in its turn
    game: null,         // the game in progress or just ended: {number, coins (its first pile),
                        // moves, maxTake, endGame, userWon}
    gamesStarted: 0,    // games started in the session; a game's number is its place among them
    finished: [],       // the last gamesKept games finished, oldest first
    lines: kept.list(maxLines),  // finished lines of the transcript, as HTML
    line: [],           // the line in progress: [{text, echo, silent, heard}]
    heard: [],          // lines heard since the read in progress began
    heardForRead: [],   // lines heard between the read before and this one
    status: null,       // the exit status once the session has ended
  };
  live = s;
  s.module = gameCalls(s);
  createCoins(s.module);
  return s;
}

// Hands lines to the game, as the contract says.
export function submit(s, lines, ending) {
  if (over(s)) return;
  ++s.answers;
  lines.forEach((line, i) => {
    const text = line + (i === lines.length - 1 ? ending : "\n");
    s.input.push(chunkBytes(text));
    s.hooks.handed(text);
  });
  if (s.read?.waiting) s.read.waiting = false;
  serveRead(s);
  s.hooks.changed(s);
}

// Whether the session has ended.
const over = (s) => s.status !== null;

// Whether a read waits for the user.
const waiting = (s) => Boolean(s.read?.waiting) && !over(s);

// The last move of the game in progress; null at a menu and before a game's first move.
const lastMove = (s) => (s.position && s.game ? kept.last(s.game.moves) : null);

// The letter that the game stores an end-game rule as, for those who read the game's own
// terms (the tests' view of the page).
export const endGameLetter = (endGame) => (endGame === "loses" ? "L" : "W");

// The game's own best move for a position of s's game (endGame in words): 0 where there
// is none. The page holds no rule of the game.
function bestMove(s, coins, maxTake, endGame) {
  const best = s.module._coinsBestMove(coins, maxTake, endGameLetter(endGame).charCodeAt(0));
  return best === noGoodMove ? 0 : best;
}

// What the rest of the page sees of session s, as plain data made afresh at each call:
// - id, answers: which session, and how many submissions it has had, so that a choice of
//   the user's holds only in the session and the answer it was made at;
// - over, status, loading (no setting told yet), waiting, asking (what the read in
//   progress asks for, waiting or not; null for none), readStartedAt, questions (reads
//   that have waited so far), prompt (the read's prompt as heard);
// - setting, position, proposal (0: none), tried ({took, best} at a take-back offer), game
//   (the game in progress or just ended), finished (the last games finished), lastMove;
// - lines (the transcript's kept lines as HTML), lineHtml (the line in progress),
//   recentFrom (the first line written since the read before, waited or not), output
//   (every byte written, with record; null otherwise);
// - bestMove(coins, maxTake, endGame): the game's own, 0 where there is none.
export function snapshot(s) {
  return {
    id: s.id, answers: s.answers, over: over(s), status: s.status,
    loading: !over(s) && !s.setting, waiting: waiting(s), asking: s.read?.asking ?? null,
    readStartedAt: s.read?.startedAt ?? null, questions: s.questions, prompt: s.read?.prompt ?? "",
    setting: s.setting, position: s.position, proposal: s.proposal, tried: s.tried,
    game: s.game, finished: s.finished, lastMove: lastMove(s),
    lines: s.lines, lineHtml: lineHtml(s),
    recentFrom: Math.max(s.read?.waiting ? s.read.linesFrom : s.linesAtRead, kept.leftOut(s.lines)),
    output: s.record ? s.output : null,
    bestMove: (coins, maxTake, endGame) => bestMove(s, coins, maxTake, endGame),
  };
}
