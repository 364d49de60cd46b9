// shown: what the page shows, as one pure function of the model, shown(model): the board
// (boardshown.js), the transcript, the controls, the history, the notices, the lesson, the
// builder and the tests' hooks; what is heard is heard.js's.
//
// Contract: pure, no DOM, no state. The model is page.js's (its fields are listed there);
// model.session is the session's snapshot. A choice of the user's (an earlier game, a review,
// a copy's result) shows only while it holds (chosen.js).
import { board } from "./boardshown.js";
import { historyGame, holds, pastGame, reviewed } from "./chosen.js";
import { draftShown } from "./draftshown.js";
import * as kept from "./kept.js";
import { lessonShown } from "./lessonshown.js";
import { worksheet } from "./worksheet.js";
import * as words from "./words.js";

// Whether a lesson's step holds the page: the lessons open, and no game played out.
const inLesson = (model) => Boolean(model.lessons?.open) && !model.lessons.playOut;

// Whether the history stands on the board: from a game's first move to the end of the
// session.
function historyShown(model) {
  const game = historyGame(model);
  return Boolean(game) && game.moves.total > 0 && !model.session.over && !inLesson(model);
}

// The history of the game shown, with its copy when one was asked for in it, and the list
// of finished games, the one chosen marked; none of them after the session.
function history(model) {
  const s = model.session;
  const game = historyGame(model);
  const copy = model.movesResult;
  const result = game && holds(s, copy) && copy.game === game ? copy : null;
  const chosen = pastGame(model);
  return {
    shown: historyShown(model),
    open: model.historyOpen,
    game,
    summary: !game ? "" : chosen ? words.gameMoves(game) : words.moves(game.moves.total),
    result: game ? words.result(game.userWon) : "",
    earlier: game ? words.earlierMoves(kept.leftOut(game.moves)) : "",
    reviewed: reviewed(model)?.number ?? null,
    focus: model.historyFocus,
    printing: model.printing,
    copy: result ? { said: result.said, text: result.text, shownText: !result.copied } : null,
    finished: s.over || inLesson(model) ? [] : [...s.finished].reverse().map((finished) => ({
      number: finished.number, words: words.finishedGame(finished), current: finished === chosen,
    })),
    finishedList: s.finished,
  };
}

const minimumKept = 1;  // the least number of coins, or most a move may take, that − reaches

// The answer field, the buttons of the read that waits, the link's tools and the end of the
// session.
function controls(model) {
  const s = model.session;
  const lesson = inLesson(model);
  // In a lesson the game's reads wait unseen, and the answer field answers the lesson.
  const asking = s.waiting && !lesson ? s.asking : null;
  // At a number of the setting, a button keeps the number that the setting holds, or the
  // one that "−" and "+" have made of it (never below 1) at this read.
  const change = holds(s, model.keepChange) ? model.keepChange.by : 0;
  const keeping = asking === "numCoins" || asking === "maxTake"
    ? Math.max(minimumKept, s.setting[asking] + change) : null;
  const result = holds(s, model.linkResult) ? model.linkResult : null;
  return {
    asking, over: s.over,
    keep: keeping === null ? null
      : { key: String(keeping), words: words.keep(keeping), fewer: keeping > minimumKept },
    numeric: asking === "numCoins" || asking === "maxTake" || asking === "coinCount" || lesson,
    // At an offer the question stands on the line before the prompt: both describe the field.
    describedBy: lesson ? "lesson-question" : asking === "command" ? "command-help"
      : asking === "offerAnswer" ? "question current" : "current",
    // The link to the setting is offered at a menu and through a game.
    linkTools: !s.over && !lesson && (asking === "command" || s.position !== null),
    // The strategy's switch, whose words would answer a lesson's puzzle.
    strategySwitch: !s.over && !lesson,
    // The link is shown as well as copied, so that it can be read and copied by hand too.
    link: result ? { said: result.said, address: result.address, shownText: !result.copied } : null,
    // Where the board comes first, a toggle opens the whole dialogue: {pressed}, or null.
    wholeDialogue: model.boardFirst && !model.presenting && !s.over && !lesson
      ? { pressed: model.wholeDialogue } : null,
    lesson,
  };
}

// Whether the board comes first, with the answers' buttons on it, where the view is a
// phone's width or short, unless the whole dialogue is asked for (and never in print or the
// presentation, which has its own layout).
const boardFirst = (model) => model.boardFirst && (!model.wholeDialogue || inLesson(model)) &&
  !model.printing && !model.presenting;
// Whether the transcript steps back to the lines since the read before: where the board
// comes first, and in the presentation.
const recentOnly = (model) => boardFirst(model) || (model.presenting && !model.printing);

// The transcript: its kept lines, the line in progress, and what shows of it where the board
// comes first, the lines since the read before, drawn when a read waits or the session has
// ended.
function transcript(model) {
  const s = model.session;
  const omitted = kept.leftOut(s.lines);
  const recent = recentOnly(model);
  return {
    lines: s.lines, lineHtml: s.lineHtml,
    omitted: recent ? "" : words.earlierLines(omitted),
    recent: recent ? { from: s.recentFrom, settled: s.waiting || s.over } : null,
    // A lesson's question stands in the transcript's room.
    hidden: inLesson(model),
    // It catches up at once whenever a read waits or the session has ended.
    settled: s.waiting || s.over,
  };
}

// The tests' view of the model (window.coins), in the game's own terms.
function hooks(model, view, endGameLetter) {
  const s = model.session;
  const move = s.over ? null : s.lastMove;
  const review = reviewed(model);
  const game = historyGame(model);
  const publicMove = move && { by: move.by, took: move.took, from: move.from, verdict: move.verdict,
                               ...(move.firstTry > 0 ? { firstTry: move.firstTry } : {}) };
  const pile = (coinsLeft, maxTake, endGame) =>
    ({ coinsLeft, maxTake, endGame: endGameLetter(endGame) });
  return {
    output: s.output, status: s.status, waiting: s.waiting,
    pile: s.over || !s.position ? null
      : pile(s.position.coinsLeft, s.position.maxTake, s.position.endGame),
    lastMove: publicMove,
    review: review ? pile(review.from, game.maxTake, game.endGame) : null,
    board: view.key,
    lesson: lessonShown(model, endGameLetter)?.hook ?? null,
  };
}

// Everything the page shows, from the model alone. endGameLetter (session.js's) gives the
// hooks the game's own letters.
export function shown(model, endGameLetter = (endGame) => endGame) {
  const s = model.session;
  const drawn = board(model);
  return {
    ready: model.ready,
    presenting: model.presenting,
    boardFirst: boardFirst(model),
    transcript: transcript(model),
    controls: controls(model),
    board: drawn,
    lesson: lessonShown(model),
    builder: draftShown(model.builder),
    worksheet: model.worksheet ? worksheet(model.worksheet.steps, model.session.bestMove,
                                           model.worksheet.link, model.worksheet.code) : null,
    history: history(model),
    notices: {
      linkRejected: words.rejected(model.linkRejected),
      notKept: model.notKept ? words.notKept[model.notKept] : "",
      update: model.updateReady,
      // A new version, mid-game, warns that reloading ends the game.
      updateGame: model.updateReady && s.position && !s.over ? words.reloadEndsGame : "",
    },
    announcement: model.announcement,
    scroll: model.scroll,
    hooks: hooks(model, drawn, endGameLetter),
  };
}
