// page: the page of coins, which runs the compiled game and is its console and its board:
// the model, the user's intents (keys, pastes, taps, buttons, reviews, the switch, copying
// a link, new versions) and the start.
//
// Contract:
// - The model holds the page's state; the session's part of it is session.js's to write,
//   the rest is written here, by the events that change it, and draw.render() draws the
//   whole page from it. The page never parses the dialogue and holds no rule of the game.
// - The events decide the focus and what a screen reader hears: the announcement is a
//   field of the model, which render writes into the live region. Lines heard are the
//   game's new lines but the echo, the rules of asterisks and a menu before its setting.
//   At a menu: the lines heard, the pile's words, with the strategy on its sentence and
//   the strip's words (and its rule too when the setting has changed), then the prompt. At
//   a game's first read, and back from a review: the pile's words, the lines heard, the
//   prompt. At a game's other reads: the lines heard and the prompt, which tell the pile and
//   the move already. With the strategy on, a read of the count adds its sentence. Turned
//   on, the strategy is heard with its rule and the strip's words; a review chosen, by its
//   words.
// - Enter hands the field's line over, with its line end; a paste with line breaks is
//   handed over line by line, and what follows its last line break stays in the field;
//   Ctrl-D in an empty field ends the input, and with text in it hands that text over
//   without a line end.
// - While the game waits for the user's count, a tap on the K-th coin from the tap end
//   enters K, and one on a coin out of reach enters nothing but is told why; at an offer,
//   after a game and at the menu, buttons enter their letters. For tapGuard ms from the
//   start of each read, pointer presses on its buttons and coins are ignored (a second tap
//   of a double tap would land on the next read's controls); keys never are. A pointer
//   press on a control of the board takes no focus, and after it the focus is back in the
//   answer field; keyboard focus stays where the user moved it. Previous and Next are the
//   exception: pressed, they keep the focus.
// - A history entry chosen shows the position before that move, and puts the focus on
//   Next; Previous, Next and the arrow keys (from them or from an entry) step through the
//   moves kept. An earlier game chosen shows its history in place of the game's. Either
//   lasts until the game is answered or "Back to the game" is chosen. "Copy the moves"
//   copies the history shown as text.
// - Present shows the board alone, large, in fullscreen where that is allowed; the same
//   button, Esc and leaving fullscreen end it. Everything answers there as it does outside.
// - The address may carry a setting (n, m, end, first) and play, typed ahead at load and at
//   every new session; "Copy a link to this setting" gives it back.
//
// window.coins is the tests' view of the model, and the page never reads it: output (every
// byte the game wrote, with record in the query; null otherwise), status (the exit status
// once the session has ended, null before), waiting (whether a read waits for the user),
// tapsFrom (the time, in performance.now()'s terms, from which taps count at the read that
// waits; null when none waits), pile (the game's position {coinsLeft, maxTake, endGame},
// null before the first game, at a menu and after the session), lastMove ({by, took, from,
// verdict}, with firstTry after a take-back; null outside a game and before its first
// move) and review ({coinsLeft, maxTake, endGame} of the position reviewed, or null).
"use strict";

const page = (() => {
  const tapGuard = 300;  // ms from the start of a read in which pointer presses are ignored
  const byId = (id) => document.getElementById(id);
  const answerField = byId("answer");
  const coinsBox = byId("coins");
  const strategySwitch = byId("strategy");
  const linkAddress = byId("link-address");
  const again = byId("again");
  const boardBox = byId("board");
  const historyFold = byId("history-fold");

  const query = new URLSearchParams(location.search);
  const typedAhead = link.read(location.search);
  const model = {
    record: query.has("record"),
    linkRejected: typedAhead.rejected,
    shown: false,          // the page has been shown ready: a read has waited, or the session ended
    strategy: false,       // the switch "Show the strategy"
    review: null,          // {move, session, answers}: a history entry chosen
    pastGame: null,        // {game, session, answers}: a finished game chosen, its history shown
    reviewFrom: null,      // where the board stood when the review began: {scrollTop, historyOpen}
    movesResult: null,     // after "Copy the moves": {said, text, copied, session, answers, game}
    aim: { coins: 0, board: null },  // the coin pointed at, counted from the tap end, on the coins drawn
    refused: null,         // a tap on a coin out of reach: the coins drawn it was on
    linkResult: null,      // after "Copy a link": {said, address, copied, session, answers}
    updateReady: false,    // a new version's worker has installed and waits
    announcement: null,    // {text}: what the live region says; a new object for each
    heardGame: null,       // the game whose first read has been announced
    heardSetting: null,    // the setting of the last menu announced, as a key
    pointerDownAt: -Infinity,  // when the last pointer press began
    historyOpen: !window.matchMedia("(width < 56rem)").matches,  // the history's fold: on a phone it starts folded
    historyFocus: [],      // the numbers of the moves whose history entries have the focus or take it next
    printing: false,       // the page is being printed: every entry of the history is drawn
    presenting: false,     // the presentation view: the board alone, large
    coinsScrolled: 0,      // scrolls of the coins' box, which change the coins in its view
    session: null,
  };

  const render = () => draw.render(model);
  const announce = (text) => { model.announcement = { text }; };
  // Announces the parts that say something, a line each.
  const announceParts = (parts) => announce(parts.filter((text) => text !== "").join("\n"));

  // Whether the element that has the focus is out of view, hidden with a part of the page.
  const focusHidden = () => document.activeElement.closest("[hidden]") !== null;

  // The strategy as heard: its sentence, its rule when asked for, and the strip's words.
  const strategyHeard = (shown, withRule) => [words.strategy(shown), withRule ? words.rule(shown.pile) : "",
    words.strip(shown.pile, board.strip(model.session, shown.pile))];

  // The parts that a read that waits announces, from the lines heard since the read before
  // and its prompt.
  function heardAtRead(s, heard) {
    const shown = board.view(model);
    let said;
    if (shown.where === "menu") {
      const setting = JSON.stringify(s.setting);
      const changed = model.heardSetting !== null && model.heardSetting !== setting;
      model.heardSetting = setting;
      said = [...heard.lines, words.pile(shown), ...(shown.strategy ? strategyHeard(shown, changed) : []), heard.prompt];
    } else {
      const first = model.heardGame !== s.game;
      model.heardGame = s.game;
      said = [...(first ? [words.pile(shown)] : []), ...heard.lines, heard.prompt];
      if (shown.strategy && s.read.asking === "coinCount") said.push(words.strategy(shown));
    }
    return said;
  }

  // A read waits: the page is drawn, the read announced, and the focus kept in view.
  function waiting(s, heard) {
    const firstShow = !model.shown;
    model.shown = true;
    announceParts(heardAtRead(s, heard));
    render();
    if (firstShow && (!document.activeElement || document.activeElement === document.body)) answerField.focus();
    else if (focusHidden()) answerField.focus();
  }

  function ended() {
    model.shown = true;
    announce(words.sessionEnded);
    render();
    again.focus();
  }

  function startSession() {
    answerField.value = "";
    model.session = session.start({
      record: model.record, typedAhead: typedAhead.lines,
      hooks: { changed: () => draw.scheduleRender(model), waiting, ended },
    });
    render();
    answerField.focus();
  }

  function publicMove(move) {
    if (!move) return null;
    const shown = { by: move.by, took: move.took, from: move.from, verdict: move.verdict };
    if (move.firstTry > 0) shown.firstTry = move.firstTry;
    return shown;
  }

  // The tests' view of the model: read by the page never.
  window.coins = {
    get output() { return model.record ? model.session.output : null; },
    get status() { return model.session.status; },
    get waiting() { return session.waiting(model.session); },
    get tapsFrom() { return session.waiting(model.session) ? model.session.read.startedAt + tapGuard : null; },
    get pile() {
      const s = model.session;
      if (session.over(s) || !s.position) return null;
      const { coinsLeft, maxTake, endGame } = s.position;
      return { coinsLeft, maxTake, endGame };
    },
    get lastMove() {
      const s = model.session;
      return session.over(s) ? null : publicMove(session.lastMove(s));
    },
    get review() {
      const move = board.reviewed(model);
      const { game } = model.session;
      return move ? { coinsLeft: move.from, maxTake: game.maxTake, endGame: game.endGame } : null;
    },
  };

  // ---- The user's input ----

  function submit(lines, ending) {
    session.submit(model.session, lines, ending);
  }

  // Enter hands the field's text over with a line end, Ctrl-D without one. AltGr, which
  // types letters on some keyboards, is Ctrl and Alt together: it is no Ctrl-D.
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

  // A pointer press on a control of the board takes no focus, so that a phone's keyboard
  // stays up while the board is tapped.
  // Previous and Next, pressed, take the focus, so that the arrow keys step on from there.
  const boardControls = "button, label, summary, input[type=checkbox], [data-take], .coins";
  document.addEventListener("pointerdown", (event) => {
    model.pointerDownAt = event.timeStamp;
    if (event.target.closest(boardControls) && !event.target.closest(".review-step")) event.preventDefault();
  }, true);

  const byPointer = (event) => (event.pointerType ? true : event.detail > 0);

  // Whether a click is a pointer press that began within tapGuard ms of the start of the
  // read that waits (or before it).
  function tooSoon(event) {
    const read = model.session.read;
    return byPointer(event) && (!read || model.pointerDownAt < read.startedAt + tapGuard);
  }

  // After a pointer press on a control, the focus goes back to the answer field, wherever
  // the keyboard had left it.
  function refocus(event) {
    const showing = (result) => board.holds(model.session, result) && !result.copied;
    const copying = showing(model.linkResult) || showing(model.movesResult);
    if (byPointer(event) && !answerField.disabled && !copying) answerField.focus();
  }

  function answerWith(key) {
    answerField.value = "";
    submit([key], "\n");
  }

  byId("choices").addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (button && session.waiting(model.session) && !tooSoon(event)) answerWith(button.dataset.key);
    refocus(event);
  });

  coinsBox.addEventListener("pointerover", (event) => {
    const coin = event.target.closest("[data-take]");
    model.aim = { coins: coin ? Number(coin.dataset.take) : 0, board: draw.boardKey() };
    render();
  });
  coinsBox.addEventListener("pointerleave", () => {
    model.aim = { coins: 0, board: null };
    render();
  });
  // A tap on a coin out of reach enters nothing: the board says how many may be taken.
  coinsBox.addEventListener("click", (event) => {
    const coin = event.target.closest("[data-coin]");
    const s = model.session;
    if (coin && session.waiting(s) && s.read.asking === "coinCount" && !tooSoon(event)) {
      if (coin.dataset.take) {
        model.aim = { coins: 0, board: null };
        answerWith(coin.dataset.take);
      } else {
        model.refused = { board: draw.boardKey() };
        announce(words.mostTaken(board.view(model).takeable));
        render();
      }
    }
    refocus(event);
  });

  // Turns the strategy on or off, as the switch now shows it; turned on, it is heard.
  function showStrategy() {
    model.strategy = strategySwitch.checked;
    const shown = board.view(model);
    if (shown.strategy) announceParts(strategyHeard(shown, true));
    render();
  }
  strategySwitch.addEventListener("change", showStrategy);
  // A tap on the switch's words turns it as a tap on the switch does, without the focus that
  // a label would hand to it.
  strategySwitch.closest("label").addEventListener("click", (event) => {
    if (byPointer(event) && event.target !== strategySwitch) {
      event.preventDefault();
      strategySwitch.checked = !strategySwitch.checked;
      showStrategy();
    }
    refocus(event);
  });

  // Keeps where the board stands before a review or an earlier game is chosen, for Back.
  function keepReviewFrom() {
    if (!board.reviewed(model) && !board.pastGame(model)) {
      model.reviewFrom = { scrollTop: boardBox.scrollTop, historyOpen: model.historyOpen };
    }
  }

  // The move numbered number of the game whose history is shown, or null where it is not
  // kept.
  function shownMove(number) {
    const game = board.historyGame(model);
    const at = game ? session.moveIndex(game, number) : -1;
    return at >= 0 ? kept.at(game.moves, at) : null;
  }

  // Reviews move, of the game whose history is shown, or none; a move reviewed is heard.
  function chooseReview(move) {
    const s = model.session;
    if (move) keepReviewFrom();
    model.review = move ? { move, session: s, answers: s.answers } : null;
    if (!move) return;
    announceParts([words.pile(board.view(model)), words.move(move)]);
    render();
    // The review's words and its buttons stand at the board's top.
    boardBox.scrollTop = 0;
  }

  // Steps the review to the move delta moves after the one reviewed, or, with none
  // reviewed, after the move numbered from; nothing beyond the moves kept.
  function stepReview(delta, from) {
    const number = board.reviewed(model)?.number ?? from;
    const move = number === undefined ? null : shownMove(number + delta);
    if (move) chooseReview(move);
  }

  const reviewNext = byId("review-next");
  byId("history").addEventListener("click", (event) => {
    const entry = event.target.closest("button[data-move]");
    const move = entry ? shownMove(Number(entry.dataset.move)) : null;
    if (!move) return;
    chooseReview(move);
    reviewNext.focus();
  });

  // Previous and Next step the review, and keep the focus, by key or by pointer.
  for (const [id, delta] of [["review-previous", -1], ["review-next", 1]]) {
    const button = byId(id);
    button.addEventListener("click", () => {
      stepReview(delta);
      button.focus();
    });
  }
  // The arrow keys step too, from Previous, Next or a history entry.
  const arrowSteps = { ArrowLeft: -1, ArrowRight: 1 };
  for (const area of [byId("review-bar"), byId("history")]) {
    area.addEventListener("keydown", (event) => {
      const delta = arrowSteps[event.key];
      const from = event.target.closest(".review-step, button[data-move]");
      if (!delta || !from || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      event.preventDefault();
      stepReview(delta, from.dataset.move === undefined ? undefined : Number(from.dataset.move));
    });
  }

  // An earlier game chosen shows its history, to review and copy, until Back or an answer.
  byId("finished-games").addEventListener("click", (event) => {
    const button = event.target.closest("button[data-game]");
    const s = model.session;
    const game = button ? s.finished.find((finished) => finished.number === Number(button.dataset.game)) : null;
    if (game) {
      keepReviewFrom();
      chooseReview(null);
      model.pastGame = { game, session: s, answers: s.answers };
      model.historyOpen = true;
      historyFold.open = true;
      announceParts([words.gameMoves(game), words.result(game.userWon)]);
      render();
    }
    refocus(event);
  });

  // Copies text to the clipboard, and tells it: copied (saying copiedWords), or where the
  // clipboard is refused, shown selected in field (saying shownWords). keep(result) puts
  // {said, copied, session, answers} in the model, for the drawing, once either is known.
  function copyAndShow(text, field, [copiedWords, shownWords], keep) {
    const s = model.session;
    const shown = (said, copied) => {
      keep({ said, copied, session: s, answers: s.answers });
      announce(said);
      render();
      if (!copied && model.session === s) {
        field.focus();
        field.select();
      }
    };
    const copying = navigator.clipboard?.writeText(text) ?? Promise.reject(new Error("no clipboard"));
    copying.then(() => shown(copiedWords, true), () => shown(shownWords, false));
  }

  // Copies the history shown as text.
  byId("copy-moves").addEventListener("click", (event) => {
    const game = board.historyGame(model);
    if (!game) return;
    const moves = Array.from({ length: kept.size(game.moves) }, (_, i) => kept.at(game.moves, i));
    const text = words.movesText(kept.leftOut(game.moves), moves);
    copyAndShow(text, byId("moves-text"), [words.movesCopied, words.movesShown],
                (result) => { model.movesResult = { ...result, text, game }; });
    refocus(event);
  });

  // Back to the game, and to the answer field, whether by pointer or by key: the pile is
  // heard, and the question that waits; the board stands as it stood when the review (or
  // the earlier game's history) began, scrolled and folded.
  byId("back").addEventListener("click", () => {
    const from = model.reviewFrom;
    chooseReview(null);
    model.pastGame = null;
    model.reviewFrom = null;
    announceParts([words.pile(board.view(model)), model.session.read?.prompt ?? ""]);
    if (from) {
      model.historyOpen = from.historyOpen;
      historyFold.open = from.historyOpen;
    }
    render();
    if (from) boardBox.scrollTop = from.scrollTop;
    answerField.focus();
  });

  historyFold.addEventListener("click", (event) => {
    if (event.target.closest("summary")) refocus(event);
  });

  // The history draws the entries in view: it follows the board's scroll, its fold, the
  // window's size and printing, and keeps the entry with the focus drawn.
  const history = byId("history");
  boardBox.addEventListener("scroll", () => draw.scheduleRender(model), { passive: true });
  // The fold is the user's to open and close, as the answer field's text is theirs to type:
  // the model follows it.
  historyFold.addEventListener("toggle", (event) => {
    model.historyOpen = event.target.open;
    render();
  });
  window.addEventListener("resize", () => draw.scheduleRender(model));
  window.addEventListener("beforeprint", () => {
    model.printing = true;
    render();
  });
  window.addEventListener("afterprint", () => {
    model.printing = false;
    render();
  });
  const entryNumber = (element) => Number(element?.closest("button[data-move]")?.dataset.move ?? NaN);
  history.addEventListener("focusin", (event) => {
    const number = entryNumber(event.target);
    model.historyFocus = number ? [number] : [];
  });
  history.addEventListener("focusout", (event) => {
    if (!history.contains(event.relatedTarget)) model.historyFocus = [];
  });
  // Tab and Shift+Tab from an entry reach the next and the previous move's entry: it is
  // drawn, beside this one, before the browser moves the focus on.
  history.addEventListener("keydown", (event) => {
    const number = entryNumber(event.target);
    if (event.key !== "Tab" || !number) return;
    const target = number + (event.shiftKey ? -1 : 1);
    if (history.querySelector(`[data-move="${target}"]`)) return;
    model.historyFocus = [number, target];
    render();
  });

  // Copies the link to the setting, which is shown as well.
  byId("copy-link").addEventListener("click", (event) => {
    const s = model.session;
    if (!s.setting) return;
    const address = link.address(s.setting, location.href);
    copyAndShow(address, linkAddress, [words.linkCopied, words.linkShown],
                (result) => { model.linkResult = { ...result, address }; });
    refocus(event);
  });

  document.querySelector(".scroller").addEventListener("click", () => {
    if (!answerField.disabled && window.getSelection().isCollapsed) answerField.focus();
  });

  again.addEventListener("click", startSession);

  // The presentation view: Present turns it on, in fullscreen where that is allowed, and
  // off again; so do Esc and leaving fullscreen by any means.
  function present(on) {
    model.presenting = on;
    if (on && document.fullscreenEnabled && !document.fullscreenElement) {
      document.documentElement.requestFullscreen().catch(() => {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
    render();
    // The pile's words and the coins first.
    if (on) boardBox.scrollTop = 0;
  }
  byId("present").addEventListener("click", (event) => {
    present(!model.presenting);
    refocus(event);
  });
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && model.presenting) present(false);
  });
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && model.presenting) present(false);
  });

  updates.watch(() => {
    model.updateReady = true;
    render();
  });
  byId("reload").addEventListener("click", updates.reload);

  // The board scrolls what it brings into view clear of the coins, which stick in view.
  const coinsView = coinsBox.parentElement;
  coinsView.addEventListener("scroll", () => {
    ++model.coinsScrolled;
    draw.scheduleRender(model);
  }, { passive: true });
  new ResizeObserver(() => {
    boardBox.style.setProperty("--coins-height", `${coinsView.offsetHeight}px`);
  }).observe(coinsView);

  historyFold.open = model.historyOpen;
  startSession();

  return {};
})();
