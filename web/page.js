// The page of coins: runs the compiled game and is its console and its board.
//
// Contract:
// - One model holds the page's state. Only the program's calls (its output, what it tells
//   of the setting, the positions, its proposals and the moves, its reads and its end) and
//   the user's input change it; render() draws the whole page from it. The page never
//   parses the dialogue and holds no copy of the game's rule: the strategy's marks and the
//   pattern of losing piles come from the game's own bestMove, called as coinsBestMove.
// - Everything the game writes goes into the transcript as it is: finished lines as blocks
//   of their own, the line in progress beside the answer field. Enter hands the field's
//   line, with its line end, to the game, and the line is echoed where the game takes it, as
//   a terminal shows it. A paste that holds line breaks is handed over line by line, with a
//   pause for the page every few hundred lines, and what follows its last line break stays
//   in the field; Ctrl-D in an empty field ends the input, and with text in it hands that
//   text over without a line end.
// - While the game waits for the user's count, a tap on the K-th coin from the tap end
//   enters K; at an offer, after a game and at the menu, buttons enter their letters. For
//   300 ms from the start of each read, pointer presses on its buttons and coins are
//   ignored (a second tap of a double tap would land on the next read's controls); keys
//   never are. After a pointer press on a control of the board, the focus is back in the
//   answer field; keyboard focus stays where the user moved it.
// - The board, shown from its top at each question, holds the pile (at a menu, the pile
//   that the next game starts from), the move just made, the computer's proposal at its offer, the game's history, and with "Show the
//   strategy" the best move, the groups of maximum + 1 and a strip of the losing piles. A
//   history entry chosen shows the position before that move until the game is answered or
//   "Back to the game" is chosen.
// - The address may carry a setting (n, m, end, first) and play, typed ahead at load and at
//   every new session; "Copy a link to this setting" gives it back.
// - Nothing grows with the session: at most maxLines finished lines and maxMoves moves are
//   kept, each list saying how many it leaves out, and the game's output is kept whole only
//   when the address has record in its query.
// - A screen reader hears one announcement per read that waits: the new lines that are
//   heard (not the echo, the rules of asterisks or a menu before its setting), the pile's
//   words, the move's, the strategy's and the strip's when shown, and the prompt.
//
// window.coins is the tests' view of the model, and the page never reads it: output (every
// byte the game wrote, with record; null otherwise), status (the exit status once the
// session has ended, null before), waiting (whether a read waits for the user), pile (the
// game's position {coinsLeft, maxTake, endGame}, null before the first game, at a menu and
// after the session), lastMove ({by, took, from, verdict}, with firstTry after a take-back;
// null outside a game and before its first move) and review ({coinsLeft, maxTake, endGame}
// of the position reviewed, or null).
"use strict";

(function () {
  // ---- What the page is made of ----

  const byId = (id) => document.getElementById(id);
  const view = {
    transcript: byId("transcript"), current: byId("current"), omitted: byId("omitted"),
    answer: byId("answer"), announcer: byId("announcer"), ended: byId("ended"),
    again: byId("again"), choices: byId("choices"),
    groups: { command: byId("commands"), offerAnswer: byId("offer"), continueKey: byId("continue") },
    linkResult: byId("link-result"), linkSaid: byId("link-said"), linkAddress: byId("link-address"),
    copyLink: byId("copy-link"), linkTools: byId("link-tools"), linkNotice: byId("link-notice"), update: byId("update"),
    reload: byId("reload"), scroller: document.querySelector(".scroller"),
    pile: byId("pile"), pileWords: byId("pile-words"), aim: byId("aim"), moveWords: byId("move-words"),
    coins: byId("coins"), strategy: byId("strategy"), strategyWords: byId("strategy-words"),
    strategyHere: byId("strategy-here"), strategyRule: byId("strategy-rule"),
    reviewBar: byId("review-bar"), back: byId("back"), patternView: byId("pattern-view"),
    pattern: byId("pattern"), patternWords: byId("pattern-words"), historyFold: byId("history-fold"),
    historySummary: byId("history-summary"), historyResult: byId("history-result"),
    historyEarlier: byId("history-earlier"), history: byId("history"),
  };
  const encoder = new TextEncoder();

  // What a read asks for, in the order of the program's platform::Ask; the coach's
  // judgements, in the order of platform::Verdict.
  const asks = ["command", "settingNumber", "coinCount", "offerAnswer", "continueKey"];
  const verdicts = ["best", "notBest", "noGoodMove", "random"];
  const userSide = "U";
  const lastCoinLoses = "L";
  const noGoodMove = -1;
  const maxLines = 5000;
  const maxMoves = 5000;
  const linesPerChunk = 100;
  const pasteRefresh = 250;   // ms between catch-ups of the transcript during a paste
  const linesPerPause = 200;  // lines handed over from a paste before the page may draw
  const tapGuard = 300;       // ms from the start of a read in which pointer presses are ignored
  const mostCoinsDrawn = 100;
  const patternSpan = 100;    // the strip runs from the pile shown less this to the pile
  const losingListed = 6;
  const linkValueShown = 40;
  const largestInt = 2147483647;

  // ---- Lists that keep their last items ----

  // A list that keeps its last `most` items, counting those it has left out.
  const keptList = (most) => ({ most, items: [], first: 0, total: 0 });

  function keep(list, item) {
    list.items.push(item);
    ++list.total;
    if (list.items.length - list.first > list.most) {
      ++list.first;
      if (list.first >= list.most) {
        list.items.splice(0, list.first);
        list.first = 0;
      }
    }
  }

  const keptCount = (list) => list.items.length - list.first;
  const leftOut = (list) => list.total - keptCount(list);

  // ---- The address: a setting shared by a link ----

  // The answers that the address's setting types ahead, in the fixed order n, m, end,
  // first, play, and the parameters left out because their values are not valid. Of a
  // repeated parameter the last counts; unknown ones and record are ignored.
  function readLink(search) {
    const params = new URLSearchParams(search);
    const lines = [];
    const leftOutOfLink = [];
    const wholeNumber = /^[1-9][0-9]*$/;
    const last = (name) => {
      const all = params.getAll(name);
      return all.length > 0 ? all[all.length - 1] : null;
    };
    const take = (name, answers, line) => {
      const value = last(name);
      if (value === null) return;
      const answer = answers(value);
      if (answer === null) leftOutOfLink.push(`${name}=${value.slice(0, linkValueShown)}`);
      else lines.push(...(line ? [line, answer] : [answer]));
    };
    const count = (value) => wholeNumber.test(value) && Number(value) <= largestInt ? value : null;
    take("n", count, "n");
    take("m", count, "m");
    take("end", (value) => ({ win: "w", lose: "l" })[value] ?? null);
    take("first", (value) => ({ user: "u", computer: "c" })[value] ?? null);
    if (params.has("play")) lines.push("p");
    return { lines, leftOut: leftOutOfLink };
  }

  // The address of the page with the setting in its query, and nothing else there.
  function linkTo(setting) {
    const query = new URLSearchParams({
      n: String(setting.numCoins), m: String(setting.maxTake),
      end: setting.endGame === lastCoinLoses ? "lose" : "win",
      first: setting.firstPlayer === userSide ? "user" : "computer",
    });
    return `${location.href.split(/[?#]/)[0]}?${query}`;
  }

  // ---- The model ----

  const query = new URLSearchParams(location.search);
  const model = {
    record: query.has("record"),
    link: readLink(location.search),
    strategy: false,     // the switch "Show the strategy"
    review: null,        // the move whose history entry is reviewed
    aim: 0,              // the coin pointed at, counted from the tap end
    linkResult: null,    // after "Copy a link": {said, address}, address null when copied
    updateReady: false,  // a new version's worker has installed and waits
    reloading: false,    // the user has asked for the new version
    session: null,
  };

  // One run of the game, from a fresh instance of it.
  function newSessionState() {
    return {
      module: null,
      input: [],          // lines handed over and not read yet (Uint8Array); null: end of input
      read: null,         // the read in progress: {resolve, size, asking, startedAt, waiting}
      servedSincePause: 0,
      decoder: new TextDecoder(),      // of the output
      echoDecoder: new TextDecoder(),  // of the lines handed to the game
      output: "",         // every character written, kept with record only
      received: 0,        // characters of output so far
      events: [],         // what the game told, waiting for the output position it belongs to
      silent: false,      // the output is a menu before its setting lines: shown, not heard
      setting: null,      // {numCoins, maxTake, endGame, firstPlayer}
      position: null,     // the game's {coinsLeft, maxTake, endGame}; null outside a game
      proposal: 0,        // the coins the computer proposes at its offer, 0 for none
      lastMove: null,     // {number, by, took, from, verdict, firstTry, best}
      game: null,         // the game in progress or just ended: {moves, maxTake, endGame, result}
      lines: keptList(maxLines),  // finished lines of the transcript, as HTML
      line: [],           // the line in progress: [{text, echo, silent, heard}]
      heard: [],          // lines heard since the read in progress began
      heardForRead: [],   // lines heard between the read before and this one
      announcePending: false,
      shownAt: 0,         // when the transcript was last brought up to date
      status: null,
      over: false,
    };
  }

  // The tests' view of the model: written here alone, read by the page never.
  function publish() {
    const session = () => model.session;
    window.coins = {
      get output() { return model.record ? session().output : null; },
      get status() { return session().status; },
      get waiting() { return Boolean(session().read?.waiting) && !session().over; },
      get pile() {
        const s = session();
        return s.over || !s.position ? null : { ...s.position };
      },
      get lastMove() { return session().over ? null : publicMove(session().lastMove); },
      get review() {
        const { game } = session();
        return model.review
          ? { coinsLeft: model.review.from, maxTake: game.maxTake, endGame: game.endGame } : null;
      },
    };
  }

  function publicMove(move) {
    if (!move) return null;
    const shown = { by: move.by, took: move.took, from: move.from, verdict: move.verdict };
    if (move.firstTry > 0) shown.firstTry = move.firstTry;
    return shown;
  }

  // ---- The program's calls ----

  function startSession() {
    const s = newSessionState();
    model.session = s;
    model.review = null;
    model.aim = 0;
    model.linkResult = null;
    for (const line of model.link.lines) s.input.push(encoder.encode(line + "\n"));
    drawn.lines = { from: 0, to: 0 };
    drawn.moves = { from: 0, to: 0, game: null };
    drawn.board = "";
    view.transcript.textContent = "";
    view.history.textContent = "";
    view.answer.value = "";
    view.answer.disabled = false;
    const current = (handler) => (...args) => (s === model.session ? handler(...args) : undefined);
    s.module = {
      readSome: (size, ask) => new Promise((resolve) => {
        if (s !== model.session) return;
        s.read = { resolve, size, asking: asks[ask], startedAt: performance.now(), waiting: false };
        s.heardForRead = s.heard;
        s.heard = [];
        serveRead(s);
      }),
      writeSome: current((bytes) => receive(s, s.decoder.decode(bytes, { stream: true }))),
      tellSetting: current((at, settingLinesAt, numCoins, maxTake, endGame, firstPlayer) => {
        tell(s, at, () => {
          s.setting = { numCoins, maxTake, endGame, firstPlayer };
          s.position = null;
          s.proposal = 0;
          s.lastMove = null;
          s.silent = true;
        });
        tell(s, settingLinesAt, () => { s.silent = false; });
      }),
      tellPosition: current((at, coinsLeft, maxTake, endGame) => tell(s, at, () => {
        if (!s.position) {
          s.game = { moves: keptList(maxMoves), maxTake, endGame, result: null };
          s.lastMove = null;
          model.review = null;
        }
        s.position = { coinsLeft, maxTake, endGame };
        s.proposal = 0;
        if (coinsLeft === 0 && s.lastMove) {
          const moverWins = endGame !== lastCoinLoses;
          s.game.result = (s.lastMove.by === "user") === moverWins ? "won" : "lost";
        }
      })),
      tellProposal: current((at, coins) => tell(s, at, () => { s.proposal = coins; })),
      tellMove: current((at, number, by, took, from, verdict, firstTry, best) => tell(s, at, () => {
        const move = { number, by: by === userSide ? "user" : "computer", took, from,
                       verdict: verdicts[verdict], firstTry, best };
        s.lastMove = move;
        s.proposal = 0;
        keep(s.game.moves, move);
      })),
      reportStatus: current((status) => {
        if (s.line.length > 0) finishLine(s);
        s.over = true;
        s.status = status;
        s.read = null;
        model.review = null;
        render();
        hear("The session has ended.");
        view.again.focus();
      }),
    };
    publish();
    render();
    view.answer.focus();
    createCoins(s.module);
  }

  // ---- Output: the transcript ----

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
    if (model.record) s.output += text;
    let offset = 0;
    while (offset < text.length) {
      applyEventsUpTo(s, s.received);
      const next = s.events.length > 0 ? s.events[0].at : Infinity;
      const count = Math.min(text.length - offset, next - s.received);
      addText(s, text.slice(offset, offset + count), false);
      offset += count;
      s.received += count;
    }
    applyEventsUpTo(s, s.received);
  }

  // Adds text to the line in progress, the game's or the echo of an answer; each line end
  // finishes a line.
  function addText(s, text, echo) {
    const parts = text.split("\n");
    for (let i = 0; i < parts.length; ++i) {
      if (i > 0) finishLine(s);
      if (parts[i] !== "") s.line.push({ text: parts[i], echo, silent: !echo && s.silent, heard: false });
    }
  }

  const onlyAsterisks = /^\*+$/;
  const asteriskRuns = /\*{2,}/g;
  const escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
  const escape = (text) => text.replace(/[&<>"]/g, (c) => escapes[c]);

  // A piece of a line as HTML: the echo of an answer and runs of asterisks are for the eye
  // alone.
  function partHtml(part) {
    const text = escape(part.text);
    if (part.echo) return `<span class="echo" aria-hidden="true">${text}</span>`;
    return text.replace(asteriskRuns, (run) => `<span aria-hidden="true">${run}</span>`);
  }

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
    keep(s.lines, rule ? `<div class="line rule" aria-hidden="true">${said}</div>`
                       : `<div class="line">${parts.map(partHtml).join("")}</div>`);
    const heard = rule ? "" : heardOf(parts);
    if (heard !== "") s.heard.push(heard);
  }

  // ---- Input: lines handed to the game's reads ----

  // Hands the next line to the read in progress, once there is one, and echoes it after the
  // line in progress, where a terminal would show it. A line longer than the read is handed
  // over in pieces, echoed whole with the first. Every linesPerPause lines the page is let
  // draw before the next.
  function serveRead(s) {
    const read = s.read;
    if (!read || s !== model.session || read.waiting) return;
    if (s.input.length === 0) {
      read.waiting = true;
      s.servedSincePause = 0;
      s.announcePending = true;
      render();
      return;
    }
    if (s.servedSincePause >= linesPerPause) {
      s.servedSincePause = 0;
      scheduleRender();
      setTimeout(() => serveRead(s), 0);
      return;
    }
    ++s.servedSincePause;
    s.read = null;
    const line = s.input[0];
    if (line === null) {
      read.resolve(new Uint8Array(0));
      return;
    }
    // The whole line is echoed with its first piece, as a terminal shows what was typed.
    if (!line.echoed) addText(s, s.echoDecoder.decode(line, { stream: true }), true);
    const count = Math.min(line.length, read.size);
    const piece = line.subarray(0, count);
    if (count === line.length) {
      s.input.shift();
    } else {
      s.input[0] = line.subarray(count);
      s.input[0].echoed = true;
    }
    read.resolve(piece);
  }

  // Hands lines to the game as typed: each ends with its line end, but for the last when
  // ending is "" (Ctrl-D), and "" alone ends the input. Answering the game ends a review.
  function submit(lines, ending) {
    const s = model.session;
    if (s.over) return;
    model.review = null;
    model.linkResult = null;
    lines.forEach((line, i) => {
      const text = line + (i === lines.length - 1 ? ending : "\n");
      s.input.push(text === "" ? null : encoder.encode(text));
    });
    if (s.read?.waiting) s.read.waiting = false;
    serveRead(s);
    scheduleRender();
  }

  // ---- Drawing ----

  // What the page has drawn of the model's lists and board, so that each render adds only
  // what is new.
  const drawn = { lines: { from: 0, to: 0 }, moves: { from: 0, to: 0, game: null }, board: "" };
  let renderScheduled = false;

  function scheduleRender() {
    if (renderScheduled) return;
    renderScheduled = true;
    requestAnimationFrame(() => {
      renderScheduled = false;
      render();
    });
  }

  // Draws the page from the model: at once whenever the game waits, and now and then while
  // it plays a paste. The transcript catches up at most every pasteRefresh ms meanwhile, so
  // that a long paste makes few of the lines it leaves out.
  function render() {
    const s = model.session;
    const waiting = Boolean(s.read?.waiting) && !s.over;
    const root = document.documentElement;
    if ((waiting || s.over) && root.classList.contains("starting")) {
      // Shown at last: the answer field can take the focus now.
      root.classList.remove("starting");
      if (!s.over && (!document.activeElement || document.activeElement === document.body)) {
        view.answer.focus();
      }
    }
    if (waiting || s.over || performance.now() - s.shownAt >= pasteRefresh) drawTranscript(s);
    drawControls(s, waiting);
    const board = boardView(s, waiting);
    drawBoard(board);
    drawHistory(s);
    drawNotices();
    if (waiting && s.announcePending) {
      // Each question shows the board from its top: the pile's words, the move's, the coins.
      view.pile.scrollTop = 0;
      announceRead(s, board);
    }
  }

  // Mirrors the kept items of list in container, adding what is new and removing what the
  // list has left out; chunk, when given, groups the items in blocks of linesPerChunk.
  function mirror(container, list, shown, html, chunk) {
    const from = leftOut(list);
    if (shown.to <= from) {
      container.textContent = "";
      shown.from = shown.to = from;
    }
    for (let drop = from - shown.from; drop > 0;) {
      const block = chunk ? container.firstElementChild : container;
      if (chunk && block.childElementCount <= drop) {
        drop -= block.childElementCount;
        block.remove();
      } else {
        for (; drop > 0; --drop) block.firstElementChild.remove();
      }
    }
    shown.from = from;
    const items = list.items;
    const start = list.first + (shown.to - from);
    let block = chunk ? container.lastElementChild : container;
    let used = chunk && block ? block.childElementCount : linesPerChunk;
    for (let i = start; i < items.length;) {
      if (chunk && used >= linesPerChunk) {
        block = document.createElement("div");
        block.className = chunk;
        container.appendChild(block);
        used = 0;
      }
      const count = chunk ? Math.min(linesPerChunk - used, items.length - i) : items.length - i;
      block.insertAdjacentHTML("beforeend", items.slice(i, i + count).map(html).join(""));
      used += count;
      i += count;
    }
    shown.to = list.total;
  }

  function drawTranscript(s) {
    s.shownAt = performance.now();
    mirror(view.transcript, s.lines, drawn.lines, (line) => line, "chunk");
    const omitted = leftOut(s.lines);
    view.omitted.hidden = omitted === 0;
    view.omitted.textContent = omitted > 0 ? `${count(omitted)} earlier lines are not shown here.` : "";
    view.current.innerHTML = s.line.map(partHtml).join("");
  }

  // The answer field, the buttons of the read that waits, and the end of the session.
  function drawControls(s, waiting) {
    const asking = waiting ? s.read.asking : null;
    for (const [ask, group] of Object.entries(view.groups)) group.hidden = ask !== asking;
    view.answer.disabled = s.over;
    view.answer.hidden = s.over;
    view.choices.hidden = s.over;
    view.ended.hidden = !s.over;
    const number = asking === "settingNumber" || asking === "coinCount";
    view.answer.inputMode = number ? "numeric" : "text";
    view.answer.setAttribute("aria-describedby", asking === "command" ? "command-help" : "current");
    const result = model.linkResult;
    view.linkTools.hidden = asking !== "command";
    view.linkResult.hidden = !result;
    view.linkSaid.textContent = result ? result.said : "";
    view.linkAddress.hidden = !result?.address;
    if (result?.address && view.linkAddress.value !== result.address) {
      view.linkAddress.value = result.address;
      view.linkAddress.focus();
      view.linkAddress.select();
    }
    const focused = document.activeElement;
    if (focused && focused !== view.again && focused.closest("[hidden]") && !s.over) view.answer.focus();
  }

  function drawNotices() {
    const leftOutOfLink = model.link.leftOut;
    view.linkNotice.hidden = leftOutOfLink.length === 0;
    view.linkNotice.textContent = leftOutOfLink.length > 0
      ? `Left out of the link: ${leftOutOfLink.join(", ")}` : "";
    view.update.hidden = !model.updateReady;
  }

  // ---- The board ----

  const count = (n) => n.toLocaleString("en");
  const plural = (n, one, many) => `${count(n)} ${n === 1 ? one : many}`;

  // The game's own best move for a position: 0 where there is no good move.
  function bestFor(coins, maxTake, endGame) {
    const best = model.session.module._coinsBestMove(coins, maxTake, endGame.charCodeAt(0));
    return best === noGoodMove ? 0 : best;
  }

  // What the board shows, from the model: the pile (the reviewed position, the game's, or at
  // a menu the next game's), its marks and its words.
  function boardView(s, waiting) {
    const review = model.review;
    const setting = s.setting;
    const pile = s.over ? null
      : review ? { coins: review.from, maxTake: s.game.maxTake, endGame: s.game.endGame }
      : s.position ? { coins: s.position.coinsLeft, maxTake: s.position.maxTake, endGame: s.position.endGame }
      : setting ? { coins: setting.numCoins, maxTake: setting.maxTake, endGame: setting.endGame }
      : null;
    const where = review ? "review" : s.position ? "game" : "menu";
    const move = review ?? (where === "game" ? s.lastMove : null);
    const strategy = model.strategy && pile !== null && pile.coins > 0;
    return {
      pile, where, move, strategy,
      best: strategy ? bestFor(pile.coins, pile.maxTake, pile.endGame) : 0,
      takeable: pile && where === "game" && waiting && s.read.asking === "coinCount"
        ? Math.min(pile.coins, pile.maxTake) : 0,
      proposed: where === "game" ? s.proposal : 0,
      taken: where === "game" && s.lastMove ? s.lastMove.took : 0,
      loading: !s.over && !setting,
    };
  }

  function rangeWords(coins, maxTake) {
    const most = Math.min(coins, maxTake);
    return most === 1 ? "take 1" : `take 1 to ${count(most)}`;
  }

  // The pile in words.
  function pileWords(board) {
    const pile = board.pile;
    if (!pile) return board.loading ? "The game is loading." : "";
    const loses = pile.endGame === lastCoinLoses;
    if (board.where === "menu") {
      return `A game starts with ${plural(pile.coins, "coin", "coins")}: ` +
        rangeWords(pile.coins, pile.maxTake) + (loses ? "; taking the last coin loses" : "");
    }
    if (pile.coins === 0) return "No coins left: the game is over.";
    const left = `${plural(pile.coins, "coin", "coins")} left: ` + rangeWords(pile.coins, pile.maxTake) +
      (loses ? "; whoever takes the last coin loses" : "");
    return board.where === "review" ? `Before move ${count(board.move.number)}: ${left}` : left;
  }

  // What happened in a move, as the coach judged it.
  function moveWords(move) {
    if (!move) return "";
    if (move.by === "computer") {
      const took = `The computer took ${count(move.took)}`;
      return move.verdict === "best" ? `${took}: its best move.`
        : move.verdict === "random" ? `${took} at random, as you asked.`
        : `${took} at random: it had no good move.`;
    }
    const took = move.firstTry === 0 ? `You took ${count(move.took)}`
      : move.firstTry === move.took ? `You took ${count(move.took)} again`
      : `You took ${count(move.took)} instead of ${count(move.firstTry)}`;
    return `${took}: ${userJudgement(move)}`;
  }

  function userJudgement(move) {
    return move.verdict === "best" ? "the best move."
      : move.verdict === "notBest" ? `not the best move (${count(move.best)} was).`
      : "there was no good move.";
  }

  // A move as its history entry tells it: number, side, coins, the pile before and after,
  // and the judgement.
  function historyWords(move) {
    const pile = `from ${count(move.from)} to ${plural(move.from - move.took, "coin", "coins")}`;
    const number = `Move ${count(move.number)}:`;
    if (move.by === "computer") {
      const judgement = move.verdict === "best" ? ": its best move."
        : move.verdict === "random" ? ", at random, as you asked."
        : ", at random: it had no good move.";
      return `${number} the computer took ${count(move.took)}, ${pile}${judgement}`;
    }
    const took = move.firstTry === 0 ? `you took ${count(move.took)}`
      : `you tried ${count(move.firstTry)}, then took ${count(move.took)}`;
    return `${number} ${took}, ${pile}: ${userJudgement(move)}`;
  }

  // The strategy in words: what it says of the pile shown, and its rule.
  function strategySentence(board) {
    const { pile, best } = board;
    if (!board.strategy) return "";
    const group = count(pile.maxTake + 1);
    const loses = pile.endGame === lastCoinLoses;
    const who = board.where === "menu" ? "Whoever moves first" : "The player to move";
    if (best === 0) {
      if (loses && pile.coins === 1) return `${who} has no good move: only the last coin is left.`;
      return `${who} has no good move: the coins ` + (loses ? "above the last one " : "") +
        `already form whole groups of ${group}, so whatever is taken, the other side can ` +
        `take the rest of that group.`;
    }
    if (!loses && best === pile.coins) {
      return pile.coins === 1 ? `${who} should take the last coin (marked).`
        : `${who} should take all ${count(pile.coins)} coins (marked).`;
    }
    if (loses && best === pile.coins - 1) {
      return `${who} should take ${plural(best, "coin", "coins")} (marked), leaving the last coin.`;
    }
    return `${who} should take ${plural(best, "coin", "coins")} (marked), leaving whole groups ` +
      `of ${group}` + (loses ? " above the last coin." : ".");
  }

  function strategyRule(pile) {
    const group = count(pile.maxTake + 1);
    return pile.endGame === lastCoinLoses
      ? `Taking the last coin loses, so set the last coin apart. Take so that the coins above ` +
        `it form whole groups of ${group} (the maximum + 1): whatever the other side takes ` +
        `from a group, you take the rest of it, and the last coin is left for them.`
      : `Take so that the coins left form whole groups of ${group} (the maximum + 1): ` +
        `whatever the other side takes from a group, you take the rest of it, and so you ` +
        `take the last coin.`;
  }

  // The strip of pile sizes from the pile shown less patternSpan (at least 1) to the pile:
  // each size, and whether the player to move there has no good move.
  function patternOf(pile) {
    const sizes = [];
    for (let size = Math.max(1, pile.coins - patternSpan); size <= pile.coins; ++size) {
      sizes.push({ size, losing: bestFor(size, pile.maxTake, pile.endGame) === 0 });
    }
    return sizes;
  }

  function patternWords(pile, sizes) {
    const losing = sizes.filter((entry) => entry.losing).map((entry) => entry.size);
    if (losing.length === 0) {
      return `No pile from ${sizes[0].size} to ${sizes[sizes.length - 1].size} loses for the player to move`;
    }
    const listed = losing.slice(0, losingListed).join(", ") + (losing.length > losingListed ? ", …" : "");
    const group = pile.maxTake + 1;
    const pattern = pile.endGame === lastCoinLoses
      ? `one more than a multiple of ${group}` : `the multiples of ${group}, the maximum + 1`;
    return `Losing piles for the player to move: ${listed} (${pattern})`;
  }

  function drawBoard(board) {
    const { pile } = board;
    view.pileWords.textContent = pileWords(board);
    const move = moveWords(board.move);
    view.moveWords.hidden = move === "";
    view.moveWords.textContent = move;
    view.reviewBar.hidden = board.where !== "review";

    // The coins are made anew only when what they show has changed.
    const key = JSON.stringify([pile, board.where, board.strategy, board.best, board.takeable,
                                board.proposed, board.taken]);
    if (key !== drawn.board) {
      drawn.board = key;
      model.aim = 0;
      view.coins.replaceChildren(pile ? drawRow(board) : "");
      view.coins.classList.toggle("takeable", board.takeable > 0);
      view.strategyWords.hidden = !board.strategy;
      view.strategyHere.textContent = strategySentence(board);
      view.strategyRule.textContent = board.strategy ? strategyRule(pile) : "";
      view.patternView.hidden = !board.strategy;
      if (board.strategy) {
        const sizes = patternOf(pile);
        view.pattern.replaceChildren(...sizes.map(({ size, losing }) => {
          const cell = document.createElement("span");
          cell.dataset.pile = size;
          if (losing) cell.dataset.losing = "true";
          if (size === pile.coins) cell.dataset.current = "";
          cell.title = String(size);
          return cell;
        }));
        view.patternWords.textContent = patternWords(pile, sizes);
      } else {
        view.pattern.replaceChildren();
        view.patternWords.textContent = "";
      }
    }
    drawAim();
  }

  // The row of coins, from the coin that would be taken last to the tap end, each coin
  // carrying data-coin, its count from the tap end: the coin that a tap of 1 takes is 1.
  // Above mostCoinsDrawn coins the rest stand in stacks ("+N", data-count), split where a
  // mark ends, so that each stack is wholly marked or not. With the strategy the coins are
  // laid out from the tap end: the best move's (marked), then groups of maxTake + 1, and
  // under the losing rule the last coin set apart, before any stack. After the tap end the
  // coins of the move just made stand as outlines.
  function drawRow(board) {
    const { pile, best, takeable, proposed, taken, strategy } = board;
    const loses = pile.endGame === lastCoinLoses;
    const apart = strategy && loses ? pile.coins : 0;
    const drawnCoins = Math.min(pile.coins, mostCoinsDrawn);
    const stackEnd = apart > mostCoinsDrawn ? pile.coins - 1 : pile.coins;
    const groupOf = (k) => k <= best ? "best" : k === apart ? "apart"
      : String(Math.floor((k - best - 1) / (pile.maxTake + 1)) + 1);
    const marks = (item, k) => {
      if (k <= best) item.dataset.best = "";
      if (k <= proposed) item.dataset.proposed = "";
    };
    const row = document.createDocumentFragment();
    let wrapper = null;
    const place = (item, group) => {
      if (!strategy || group === null) {
        wrapper = null;
        row.appendChild(item);
        return;
      }
      if (!wrapper || wrapper.dataset.group !== group) {
        wrapper = document.createElement("span");
        wrapper.className = `group ${group === "best" || group === "apart" ? group : Number(group) % 2 ? "odd" : "even"}`;
        wrapper.dataset.group = group;
        row.appendChild(wrapper);
      }
      item.classList.add(wrapper.lastElementChild ? "in-group" : "group-start");
      wrapper.appendChild(item);
    };
    const coin = (k) => {
      const item = document.createElement("span");
      item.className = "coin";
      item.dataset.coin = k;
      if (k <= takeable) item.dataset.take = k;
      marks(item, k);
      return item;
    };

    if (apart > mostCoinsDrawn) place(coin(apart), "apart");
    // The stacks, from the far end: split at each mark's end within them.
    const ends = [best, proposed].filter((k) => k > mostCoinsDrawn && k < stackEnd);
    const bounds = stackEnd > mostCoinsDrawn ? [...new Set([stackEnd, ...ends])].sort((a, b) => b - a) : [];
    bounds.forEach((high, i) => {
      const low = i + 1 < bounds.length ? bounds[i + 1] + 1 : mostCoinsDrawn + 1;
      const stack = stackItem(high - low + 1, `${plural(high - low + 1, "more coin", "more coins")} before these`);
      marks(stack, high);
      place(stack, high <= best ? "best" : null);
    });
    for (let k = drawnCoins; k >= 1; --k) place(coin(k), groupOf(k));
    wrapper = null;
    // The move just made, after the tap end.
    for (let k = 1; k <= Math.min(taken, mostCoinsDrawn); ++k) {
      const outline = document.createElement("span");
      outline.className = "coin taken";
      outline.dataset.taken = "";
      row.appendChild(outline);
    }
    if (taken > mostCoinsDrawn) {
      const stack = stackItem(taken - mostCoinsDrawn, `${plural(taken - mostCoinsDrawn, "more coin", "more coins")} taken`);
      stack.classList.add("taken");
      stack.dataset.taken = "";
      row.appendChild(stack);
    }
    return row;
  }

  function stackItem(coins, title) {
    const stack = document.createElement("span");
    stack.className = "stack";
    stack.dataset.count = coins;
    stack.textContent = `+${count(coins)}`;
    stack.title = title;
    return stack;
  }

  // Points at a coin: the count it would take shows, and the coins it would take light up.
  function drawAim() {
    const k = model.aim;
    view.aim.textContent = k > 0 ? `Take ${count(k)}` : "";
    for (const coin of view.coins.querySelectorAll(".aimed")) coin.classList.remove("aimed");
    for (const coin of view.coins.querySelectorAll("[data-take]")) {
      if (Number(coin.dataset.take) <= k) coin.classList.add("aimed");
    }
  }

  // ---- The history ----

  function drawHistory(s) {
    const game = s.game;
    view.historyFold.hidden = !game || game.moves.total === 0 || s.over;
    if (!game) return;
    if (drawn.moves.game !== game) {
      view.history.textContent = "";
      drawn.moves = { from: 0, to: 0, game };
    }
    mirror(view.history, game.moves, drawn.moves, historyEntry, null);
    const total = game.moves.total;
    view.historySummary.textContent = `Moves: ${count(total)}`;
    view.historyResult.hidden = !game.result;
    view.historyResult.textContent = game.result === "won" ? "You won." : game.result === "lost" ? "You lost." : "";
    const earlier = leftOut(game.moves);
    view.historyEarlier.hidden = earlier === 0;
    view.historyEarlier.textContent = earlier > 0 ? `${count(earlier)} earlier moves are not shown here.` : "";
    for (const entry of view.history.querySelectorAll("[aria-current]")) entry.removeAttribute("aria-current");
    if (model.review) {
      view.history.querySelector(`[data-move="${model.review.number}"]`)?.setAttribute("aria-current", "true");
    }
  }

  function historyEntry(move) {
    const firstTry = move.firstTry > 0 ? ` data-first-try="${move.firstTry}"` : "";
    return `<li data-by="${move.by}" data-took="${move.took}" data-from="${move.from}" ` +
      `data-verdict="${move.verdict}"${firstTry}><button type="button" data-move="${move.number}">` +
      `${escape(historyWords(move))}</button></li>`;
  }

  // ---- What a screen reader hears ----

  function hear(text) {
    const said = document.createElement("p");
    said.textContent = text;
    view.announcer.replaceChildren(said);
  }

  // The announcement of a read that waits: the lines heard since the read before, the
  // pile's words, the move's, the strategy's and the strip's, and the prompt.
  function announceRead(s, board) {
    s.announcePending = false;
    const prompt = heardOf(s.line);
    for (const part of s.line) part.heard = true;
    const said = [...s.heardForRead, pileWords(board), moveWords(board.move)];
    if (board.strategy) said.push(view.strategyHere.textContent, view.patternWords.textContent);
    said.push(prompt);
    s.heardForRead = [];
    hear(said.filter((text) => text !== "").join("\n"));
  }

  // ---- The user's input ----

  const answerField = view.answer;

  // Enter hands the field's text over with a line end, Ctrl-D without one.
  answerField.addEventListener("keydown", (event) => {
    const ctrlD = (event.key === "d" || event.key === "D") && event.ctrlKey && !event.altKey &&
                  !event.metaKey;
    if (event.key !== "Enter" && !ctrlD) return;
    event.preventDefault();
    const text = answerField.value;
    answerField.value = "";
    submit([text], ctrlD ? "" : "\n");
  });

  // A paste with line breaks: each whole line is handed over, as a terminal takes it; what
  // follows the last line break stays in the field.
  answerField.addEventListener("paste", (event) => {
    const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (!/[\r\n]/.test(pasted)) return;
    event.preventDefault();
    const start = answerField.selectionStart ?? answerField.value.length;
    const end = answerField.selectionEnd ?? answerField.value.length;
    const text = answerField.value.slice(0, start) + pasted + answerField.value.slice(end);
    const lines = text.split(/\r\n|\r|\n/);
    answerField.value = lines.pop();
    submit(lines, "\n");
  });

  // Pointer presses: when the last began, and no focus taken from where it is.
  let pointerDownAt = -Infinity;
  const boardControls = "button, label, summary, input[type=checkbox], [data-take], .coins";
  document.addEventListener("pointerdown", (event) => {
    pointerDownAt = event.timeStamp;
    if (event.target.closest(boardControls)) event.preventDefault();
  }, true);

  const byPointer = (event) => (event.pointerType ? true : event.detail > 0);

  // Whether a click is a pointer press that began within tapGuard ms of the start of the
  // read that waits (or before it).
  function tooSoon(event) {
    const read = model.session.read;
    return byPointer(event) && (!read || pointerDownAt < read.startedAt + tapGuard);
  }

  // After a pointer press on a control, the focus goes back to the answer field.
  function refocus(event) {
    if (byPointer(event) && !answerField.disabled && !model.linkResult?.address) answerField.focus();
  }

  function answerWith(key) {
    answerField.value = "";
    submit([key], "\n");
  }

  view.choices.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    const s = model.session;
    if (button && s.read?.waiting && !tooSoon(event)) answerWith(button.dataset.key);
    refocus(event);
  });

  view.coins.addEventListener("pointerover", (event) => {
    const coin = event.target.closest("[data-take]");
    model.aim = coin ? Number(coin.dataset.take) : 0;
    drawAim();
  });
  view.coins.addEventListener("pointerleave", () => {
    model.aim = 0;
    drawAim();
  });
  view.coins.addEventListener("click", (event) => {
    const coin = event.target.closest("[data-take]");
    const s = model.session;
    if (coin && s.read?.waiting && s.read.asking === "coinCount" && !model.review && !tooSoon(event)) {
      model.aim = 0;
      answerWith(coin.dataset.take);
    }
    refocus(event);
  });

  view.strategy.addEventListener("change", () => {
    model.strategy = view.strategy.checked;
    render();
    if (model.strategy && !view.strategyWords.hidden) {
      hear([view.strategyHere.textContent, view.patternWords.textContent].filter(Boolean).join("\n"));
    }
  });
  view.strategy.closest("label").addEventListener("click", refocus);

  view.history.addEventListener("click", (event) => {
    const entry = event.target.closest("button[data-move]");
    const s = model.session;
    if (entry && s.game) {
      const number = Number(entry.dataset.move);
      const move = s.game.moves.items.slice(s.game.moves.first).find((m) => m.number === number);
      if (move) {
        model.review = move;
        render();
        hear(`${pileWords(boardView(s, false))}\n${moveWords(move)}`);
      }
    }
    refocus(event);
  });

  // Back to the game, and to the answer field, whether by pointer or by key.
  view.back.addEventListener("click", () => {
    model.review = null;
    render();
    answerField.focus();
  });

  view.historyFold.addEventListener("click", (event) => {
    if (event.target.closest("summary")) refocus(event);
  });

  view.copyLink.addEventListener("click", (event) => {
    const setting = model.session.setting;
    if (!setting) return;
    const address = linkTo(setting);
    const shown = (result) => {
      model.linkResult = result;
      render();
      hear(result.said);
    };
    const copied = navigator.clipboard?.writeText(address) ?? Promise.reject(new Error("no clipboard"));
    copied.then(() => shown({ said: "The link to this setting is copied.", address: null }),
                () => shown({ said: "Copy this link to the setting:", address }));
    refocus(event);
  });

  view.scroller.addEventListener("click", () => {
    if (!answerField.disabled && window.getSelection().isCollapsed) answerField.focus();
  });

  view.again.addEventListener("click", startSession);

  // ---- Installing, offline play and new versions ----

  // The worker caches the site once it has been visited over http(s); a page opened from
  // disk goes without it. A new version's worker waits until the user asks for it.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    let registration = null;
    const waitsForUser = (worker) => {
      if (worker && navigator.serviceWorker.controller) {
        model.updateReady = true;
        render();
      }
    };
    navigator.serviceWorker.register("sw.js").then((registered) => {
      registration = registered;
      if (registered.waiting) waitsForUser(registered.waiting);
      registered.addEventListener("updatefound", () => {
        const worker = registered.installing;
        worker?.addEventListener("statechange", () => {
          if (worker.state === "installed") waitsForUser(worker);
        });
      });
    }).catch(() => {});
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (model.reloading) location.reload();
    });
    view.reload.addEventListener("click", () => {
      model.reloading = true;
      if (registration?.waiting) registration.waiting.postMessage("skipWaiting");
      else location.reload();
    });
  }

  // The board scrolls what it brings into view clear of the coins, which stick in view.
  const coinsView = view.coins.parentElement;
  new ResizeObserver(() => {
    view.pile.style.setProperty("--coins-height", `${coinsView.offsetHeight}px`);
  }).observe(coinsView);

  // On a phone the history starts folded under its summary line.
  view.historyFold.open = !window.matchMedia("(max-width: 55.99rem)").matches;
  startSession();
})();
