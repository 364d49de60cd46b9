// draw: render(), which draws the whole page from the model, and nothing else: it reads
// the model and writes the DOM, never the model, and never moves the focus.
//
// Contract:
// - drawn and renderScheduled are render's own memo of what it last drew and its
//   scheduler, kept beside it and outside the model: each render adds only what is new to
//   the transcript and the history, makes the coins anew only when what they show has
//   changed, and writes the live region only for an announcement it has not written yet.
// - The transcript catches up at once whenever a read waits or the session has ended, and
//   at most every pasteRefresh ms while the game plays a paste, so that a long paste makes
//   few of the lines it leaves out.
// - Each question shows the board from its top: the pile's words, the move's, the coins (in
//   short views the coins before the move's words). The coins' box holds the whole rows
//   that the board has room for, and "+N more" tells what is out of its view.
"use strict";

const draw = (() => {
  const linesPerChunk = 100;
  const pasteRefresh = 250;   // ms between catch-ups of the transcript during a paste

  const byId = (id) => document.getElementById(id);
  const view = {
    transcript: byId("transcript"), current: byId("current"), omitted: byId("omitted"), recent: byId("recent"),
    present: byId("present"),
    answer: byId("answer"), announcer: byId("announcer"), ended: byId("ended"),
    choices: byId("choices"), keepGroup: byId("keep-group"), keep: byId("keep"),
    groups: { command: byId("commands"), offerAnswer: byId("offer"), continueKey: byId("continue") },
    linkResult: byId("link-result"), linkSaid: byId("link-said"), linkAddress: byId("link-address"),
    linkTools: byId("link-tools"), linkNotice: byId("link-notice"), update: byId("update"),
    updateGame: byId("update-game"),
    board: byId("board"), pileWords: byId("pile-words"), aim: byId("aim"), moveWords: byId("move-words"),
    tapHint: byId("tap-hint"), coins: byId("coins"), moreCoins: byId("more-coins"), strategyWords: byId("strategy-words"),
    strategyHere: byId("strategy-here"), strategyRule: byId("strategy-rule"),
    reviewBar: byId("review-bar"), reviewPrevious: byId("review-previous"), reviewNext: byId("review-next"),
    movesResult: byId("moves-result"), movesSaid: byId("moves-said"), movesText: byId("moves-text"),
    finished: byId("finished"), finishedGames: byId("finished-games"), stripView: byId("pattern-view"),
    strip: byId("pattern"), stripWords: byId("pattern-words"), historyFold: byId("history-fold"),
    historySummary: byId("history-summary"), historyResult: byId("history-result"),
    historyEarlier: byId("history-earlier"), history: byId("history"),
  };

  const drawn = {
    lines: { list: null, from: 0, to: 0 },   // the transcript's kept lines drawn
    moves: { list: null, entries: new Map() },  // the history's moves drawn, and their entries
    entryHeight: 26,                         // px of a history entry, as measured last
    transcriptAt: -Infinity,                 // when the transcript last caught up
    board: "",                               // what the coins show, as a key
    question: null,                          // the session and read whose board was shown from its top
    announcement: null,                      // the announcement written last
    linkAddress: null,                       // the address shown last for copying
    movesText: null,                         // the moves shown last for copying
    finished: null,                          // the list of finished games drawn
    lastLine: null,                          // the transcript's last line, named "question"
    recent: "",                              // the lines since the read before drawn, as a key
    recentList: null,                        // and the list they were drawn from
    coinsKey: "",                            // what the rows of coins were measured for
  };
  let renderScheduled = false;

  // Draws the page on the next frame, once however often it is asked for.
  function scheduleRender(model) {
    if (renderScheduled) return;
    renderScheduled = true;
    requestAnimationFrame(() => {
      renderScheduled = false;
      render(model);
    });
  }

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
      const html = [];
      for (let j = i; j < i + size; ++j) html.push(kept.at(list, j));
      block.insertAdjacentHTML("beforeend", html.join(""));
      used += size;
      i += size;
    }
    shown.to = list.total;
  }

  // The kept moves' entries that the history draws: those within a screen above and below
  // the board's view of the list (each entry taken as high as the first one drawn), with the
  // entry that has the focus, the one reviewed, and all of them while the page prints.
  // Indices into the kept list, in order.
  function historyWanted(model, list) {
    const size = kept.size(list);
    if (model.printing) return Array.from({ length: size }, (_, i) => i);
    const wanted = new Set();
    if (model.historyOpen && historyShown(model)) {
      const scroller = view.board;
      const into = scroller.getBoundingClientRect().top - view.history.getBoundingClientRect().top;
      const screen = scroller.clientHeight;
      const high = drawn.entryHeight;
      const first = Math.max(0, Math.floor((into - screen) / high));
      const last = Math.min(size, Math.ceil((into + 2 * screen) / high));
      for (let i = first; i < last; ++i) wanted.add(i);
    }
    for (const number of [...model.historyFocus, board.reviewed(model)?.number]) {
      const i = number === undefined ? -1 : session.moveIndex(board.historyGame(model), number);
      if (i >= 0) wanted.add(i);
    }
    return [...wanted].sort((a, b) => a - b);
  }

  // Draws the history's list: a real entry (li, its button naming the move) for each move
  // wanted, each with its place among the moves kept (aria-posinset of aria-setsize), and
  // between and around them room as high as the entries left undrawn would take, so that the
  // list scrolls as if all were there. Entries already drawn are kept as they are.
  function drawMoves(model, list) {
    const container = view.history;
    if (drawn.moves.list !== list) {
      container.textContent = "";
      drawn.moves = { list, entries: new Map() };
    }
    const size = kept.size(list);
    const wanted = historyWanted(model, list);
    const entries = new Map();
    const nodes = [];
    let next = 0;
    let before = 0;
    const gap = (count) => {
      const space = document.createElement("li");
      space.className = "gap";
      space.setAttribute("aria-hidden", "true");
      space.style.height = `${count * drawn.entryHeight}px`;
      return space;
    };
    for (const i of wanted) {
      const move = kept.at(list, i);
      if (i > next) {
        if (nodes.length === 0) before = i - next;
        else nodes.push(gap(i - next));
      }
      const entry = drawn.moves.entries.get(move) ?? historyEntry(move);
      entry.setAttribute("aria-posinset", String(i + 1));
      entry.setAttribute("aria-setsize", String(size));
      entries.set(move, entry);
      nodes.push(entry);
      next = i + 1;
    }
    // With nothing drawn, all the room stands before the (empty) list's end.
    if (nodes.length === 0) before = size;
    const after = nodes.length === 0 ? 0 : size - next;
    // Entries that stay are never moved, so that one with the focus keeps it: the others
    // go, and the new ones are put in among them.
    const staying = new Set(nodes);
    for (const child of [...container.children]) if (!staying.has(child)) child.remove();
    let cursor = container.firstElementChild;
    for (const node of nodes) {
      if (node === cursor) cursor = cursor.nextElementSibling;
      else container.insertBefore(node, cursor);
    }
    drawn.moves.entries = entries;
    container.style.paddingTop = `${before * drawn.entryHeight}px`;
    container.style.paddingBottom = `${after * drawn.entryHeight}px`;
    const measured = container.querySelector("li:not(.gap)")?.offsetHeight;
    if (measured > 0) drawn.entryHeight = measured;
  }

  // A move's entry of the history: a button that names it, and the move's facts as data.
  function historyEntry(move) {
    const entry = document.createElement("li");
    entry.dataset.by = move.by;
    entry.dataset.took = move.took;
    entry.dataset.from = move.from;
    entry.dataset.verdict = move.verdict;
    if (move.firstTry > 0) entry.dataset.firstTry = move.firstTry;
    entry.appendChild(listButton(words.history(move), "move", move.number));
    return entry;
  }

  // A button of a list, named by text, with its item's number as data-NAME.
  function listButton(text, name, number) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset[name] = number;
    button.textContent = text;
    return button;
  }

  function drawTranscript(model, s) {
    drawn.transcriptAt = performance.now();
    appendLines(view.transcript, s.lines, drawn.lines);
    // The last finished line is the one that a question before the prompt stands on.
    const last = view.transcript.lastElementChild?.lastElementChild ?? null;
    if (last !== drawn.lastLine) {
      drawn.lastLine?.removeAttribute("id");
      last?.setAttribute("id", "question");
      drawn.lastLine = last;
    }
    const omitted = kept.leftOut(s.lines);
    view.omitted.hidden = omitted === 0 || model.presenting;
    view.omitted.textContent = words.earlierLines(omitted);
    view.current.innerHTML = session.lineHtml(s);
  }

  // The presentation: the board alone, large, and of the transcript only the lines written
  // since the read before (its question and answer, then what followed) and the answer
  // field, which stays where it is. The lines are drawn when a read waits or the session
  // has ended, so that a paste costs no drawing of them.
  function drawPresentation(model, s) {
    document.documentElement.classList.toggle("presenting", model.presenting);
    view.present.setAttribute("aria-pressed", String(model.presenting));
    view.transcript.hidden = model.presenting;
    view.recent.hidden = !model.presenting;
    const lines = s.lines;
    const from = Math.max(s.read?.waiting ? s.read.linesFrom : s.linesAtWait, kept.leftOut(lines));
    const key = model.presenting ? `${from} ${lines.total}` : "";
    if (model.presenting && !session.waiting(s) && !session.over(s)) return;
    if (key === drawn.recent && drawn.recentList === lines) return;
    drawn.recent = key;
    drawn.recentList = lines;
    const html = [];
    if (model.presenting) for (let i = from; i < lines.total; ++i) html.push(kept.at(lines, i - kept.leftOut(lines)));
    view.recent.innerHTML = html.join("");
  }

  // The answer field, the buttons of the read that waits, the link's tools and the end of
  // the session.
  function drawControls(model, s) {
    const over = session.over(s);
    const asking = session.waiting(s) ? s.read.asking : null;
    for (const [ask, group] of Object.entries(view.groups)) group.hidden = ask !== asking;
    // At a number of the setting, a button keeps the number that the setting holds.
    const keeping = asking === "numCoins" || asking === "maxTake" ? s.setting[asking] : null;
    view.keepGroup.hidden = keeping === null;
    if (keeping !== null) {
      view.keep.dataset.key = String(keeping);
      view.keep.textContent = `Keep ${words.figure(keeping)}`;
    }
    view.answer.disabled = over;
    view.answer.hidden = over;
    view.choices.hidden = over;
    view.ended.hidden = !over;
    const number = asking === "numCoins" || asking === "maxTake" || asking === "coinCount";
    view.answer.inputMode = number ? "numeric" : "text";
    // At an offer the question stands on the line before the prompt: both describe the field.
    view.answer.setAttribute("aria-describedby", asking === "command" ? "command-help"
      : asking === "offerAnswer" ? "question current" : "current");
    const result = board.holds(s, model.linkResult) ? model.linkResult : null;
    // The link to the setting is offered at a menu and through a game.
    view.linkTools.hidden = over || (asking !== "command" && !s.position);
    view.linkResult.hidden = !result;
    view.linkSaid.textContent = result ? result.said : "";
    // The link is shown as well as copied, so that it can be read and copied by hand too.
    view.linkAddress.hidden = !result;
    if (result && drawn.linkAddress !== result) {
      view.linkAddress.value = result.address;
      drawn.linkAddress = result;
    }
  }

  // The notices: what the link left out, and a new version, which mid-game warns that
  // reloading ends the game.
  function drawNotices(model, s) {
    view.linkNotice.hidden = model.linkRejected.length === 0;
    view.linkNotice.textContent = words.rejected(model.linkRejected);
    view.update.hidden = !model.updateReady;
    view.updateGame.textContent = model.updateReady && s.position && !session.over(s) ? words.reloadEndsGame : "";
  }

  function drawBoard(model, s, shown) {
    const { pile } = shown;
    view.pileWords.textContent = words.pile(shown);
    const move = words.moveLine(shown);
    view.moveWords.hidden = move === "";
    view.moveWords.textContent = move;
    // Back shows in a review and while an earlier game's history is shown; the steps, with
    // a move reviewed, each unavailable at its end of the moves kept.
    const reviewing = shown.where === "review";
    view.reviewBar.hidden = !reviewing && !board.pastGame(model);
    view.reviewPrevious.hidden = view.reviewNext.hidden = !reviewing;
    if (reviewing) {
      const game = board.historyGame(model);
      const at = session.moveIndex(game, shown.move.number);
      view.reviewPrevious.setAttribute("aria-disabled", String(at === 0));
      view.reviewNext.setAttribute("aria-disabled", String(at === kept.size(game.moves) - 1));
    }
    view.board.classList.toggle("reviewing", reviewing);

    const key = JSON.stringify([pile, shown.where, shown.strategy, shown.best, shown.takeable,
                                shown.proposed, shown.taken, shown.tried, shown.chosen, model.presenting]);
    if (key !== drawn.board) {
      drawn.board = key;
      view.coins.replaceChildren(pile ? board.row(shown) : "");
      view.coins.classList.toggle("takeable", shown.takeable > 0);
      view.strategyWords.hidden = !shown.strategy;
      view.strategyHere.textContent = words.strategy(shown);
      view.strategyRule.textContent = shown.strategy ? words.rule(pile) : "";
      view.stripView.hidden = !shown.strategy;
      if (shown.strategy) {
        const sizes = board.strip(s, pile);
        view.strip.replaceChildren(...board.stripCells(pile, sizes, model.presenting));
        view.stripWords.textContent = words.strip(pile, sizes);
      } else {
        view.strip.replaceChildren();
        view.stripWords.textContent = "";
      }
    }
    // While coins may be tapped, how to tap them, and after a tap out of reach on these
    // coins, how many may be taken; at an offer, what Yes and No do.
    // The board's view has an entry tried only at a take-back offer, and a proposal only at
    // the computer's offer.
    view.tapHint.textContent = shown.takeable > 0
      ? (model.refused?.board === key ? words.mostTaken(shown.takeable) : words.tapHint)
      : shown.tried ? words.takeBackHint : shown.proposed > 0 ? words.randomHint : "";
    view.tapHint.hidden = view.tapHint.textContent === "";
    // The aim counts only on the coins that it was taken on.
    const aim = model.aim.board === key ? model.aim.coins : 0;
    view.aim.textContent = words.aim(aim);
    board.drawAim(view.coins, aim);
  }

  // The coins' box holds as many whole rows as the board has room for below the words
  // above it, at least one (the stylesheet caps them too): measured while the board stands
  // at its top, where the box is not stuck, and kept while it is scrolled.
  function fitCoins() {
    const coinsView = view.coins.parentElement;
    const first = view.coins.firstElementChild;
    if (view.board.scrollTop !== 0 || !first) return;
    const board = view.board.getBoundingClientRect();
    const room = board.top + view.board.clientTop + view.board.clientHeight - coinsView.getBoundingClientRect().top;
    const row = first.getBoundingClientRect().height + parseFloat(getComputedStyle(view.coins).rowGap);
    const rows = String(Math.max(1, Math.floor((room + 0.5) / row)));
    if (coinsView.style.getPropertyValue("--coins-fit") !== rows) coinsView.style.setProperty("--coins-fit", rows);
  }

  // Beside or under the coins, how many of them are out of their box's view, scrolled by
  // whole rows: "+N more", or nothing when every coin shows. The coins are measured with
  // the line shown, as it takes room beside them in short views.
  function drawMoreCoins() {
    view.moreCoins.hidden = false;
    const box = view.coins.parentElement.getBoundingClientRect();
    let out = 0;
    for (const item of view.coins.querySelectorAll("[data-coin], .stack:not(.taken)")) {
      const { top, bottom } = item.getBoundingClientRect();
      if (bottom <= box.top + 0.5 || top >= box.bottom - 0.5) out += item.dataset.count ? Number(item.dataset.count) : 1;
    }
    view.moreCoins.hidden = out === 0;
    view.moreCoins.textContent = words.moreCoins(out);
  }

  // Whether the history stands on the board: from a game's first move to the end of the
  // session.
  const historyShown = (model) => {
    const game = board.historyGame(model);
    return Boolean(game) && game.moves.total > 0 && !session.over(model.session);
  };

  // The history of the game shown, with its copy when one was asked for in it, and the
  // list of finished games, the one chosen marked.
  function drawHistory(model, s) {
    drawFinished(model, s);
    const game = board.historyGame(model);
    view.historyFold.hidden = !historyShown(model);
    if (!game) return;
    drawMoves(model, game.moves);
    view.historySummary.textContent = board.pastGame(model) ? words.gameMoves(game) : words.moves(game.moves.total);
    view.historyResult.hidden = game.userWon === null;
    view.historyResult.textContent = words.result(game.userWon);
    const earlier = kept.leftOut(game.moves);
    view.historyEarlier.hidden = earlier === 0;
    view.historyEarlier.textContent = words.earlierMoves(earlier);
    for (const entry of view.history.querySelectorAll("[aria-current]")) entry.removeAttribute("aria-current");
    const review = board.reviewed(model);
    if (review) view.history.querySelector(`[data-move="${review.number}"]`)?.setAttribute("aria-current", "true");
    const copy = model.movesResult;
    const result = board.holds(s, copy) && copy.game === game ? copy : null;
    view.movesResult.hidden = !result;
    view.movesSaid.textContent = result ? result.said : "";
    view.movesText.hidden = !result || result.copied;
    if (result && drawn.movesText !== result) {
      view.movesText.value = result.text;
      drawn.movesText = result;
    }
  }

  // The list of the games finished, newest first, the one whose history is shown marked;
  // none after the session.
  function drawFinished(model, s) {
    view.finished.hidden = s.finished.length === 0 || session.over(s);
    if (drawn.finished !== s.finished) {
      drawn.finished = s.finished;
      view.finishedGames.replaceChildren(...[...s.finished].reverse().map((game) => {
        const item = document.createElement("li");
        item.appendChild(listButton(words.finishedGame(game), "game", game.number));
        return item;
      }));
    }
    const chosen = board.pastGame(model);
    for (const button of view.finishedGames.querySelectorAll("button")) {
      if (chosen && Number(button.dataset.game) === chosen.number) button.setAttribute("aria-current", "true");
      else button.removeAttribute("aria-current");
    }
  }

  function drawAnnouncement(model) {
    const said = model.announcement;
    if (!said || said === drawn.announcement) return;
    drawn.announcement = said;
    const line = document.createElement("p");
    line.textContent = said.text;
    view.announcer.replaceChildren(line);
  }

  function render(model) {
    const s = model.session;
    const waiting = session.waiting(s);
    document.documentElement.classList.toggle("starting", !model.shown);
    if (waiting || session.over(s) || performance.now() - drawn.transcriptAt >= pasteRefresh) drawTranscript(model, s);
    drawPresentation(model, s);
    drawControls(model, s);
    drawBoard(model, s, board.view(model));
    drawHistory(model, s);
    drawNotices(model, s);
    if (waiting && (drawn.question?.s !== s || drawn.question.at !== s.questions)) {
      drawn.question = { s, at: s.questions };
      view.board.scrollTop = 0;
    }
    // The rows of coins and what is out of their view follow the coins drawn, their box's
    // scroll and the window's size: measured only when one of them has changed.
    const coinsKey = [drawn.board, model.coinsScrolled, window.innerWidth, window.innerHeight].join(" ");
    if (coinsKey !== drawn.coinsKey) {
      drawn.coinsKey = coinsKey;
      fitCoins();
      drawMoreCoins();
    }
    drawAnnouncement(model);
  }

  // The key of what the coins show now, which an aim belongs to.
  const boardKey = () => drawn.board;

  return { render, scheduleRender, boardKey };
})();
