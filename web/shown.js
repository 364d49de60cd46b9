// shown: what the page shows and what a screen reader hears, as one pure function of the
// model: shown(model) for the whole page, heard(model, what) for an announcement.
//
// Contract: pure, no DOM, no state. The model is page.js's (its fields are listed there);
// model.session is the session's snapshot. The best move of every position is the game's
// own, asked through the snapshot: the page holds no rule of the game, and where it draws
// the strategy (the groups, the last coin set apart, the losing piles) it draws what the
// game's best moves imply. A choice of the user's (an earlier game, a review, a copy's
// result) shows only while it holds: made in this session, not ended, with no answer given
// since; a review, only in the game whose history is shown.
import * as kept from "./kept.js";
import { draftShown } from "./draftshown.js";
import { lessonShown } from "./lessonshown.js";
import { worksheet } from "./worksheet.js";
import * as words from "./words.js";

const mostCoinsDrawn = 100;
const stripSpan = 100;  // the strip runs from the pile shown less this to the pile

// Whether a choice of the user's ({session, answers}) still holds in the session snapshot s.
export const holds = (s, chosen) =>
  Boolean(chosen) && chosen.session === s.id && chosen.answers === s.answers && !s.over;

// The earlier game whose history is shown in place of the game's, or null.
const pastGame = (model) => (holds(model.session, model.pastGame) ? model.pastGame.game : null);

// The game whose history the board shows: an earlier game chosen, or the game in progress
// or just ended (null before the first).
export const historyGame = (model) => pastGame(model) ?? model.session.game;

// The move whose history entry is reviewed, or null. It is a move of the game whose history
// is shown, and a new game ends it: choosing an earlier game, or Back from one, ends a
// review.
function reviewed(model) {
  const review = model.review;
  if (!holds(model.session, review)) return null;
  return review.game === historyGame(model) ? review.move : null;
}

// Where the move numbered number stands among a game's kept moves, which are numbered one
// after another: its index, or -1 when it is not kept.
export function moveIndex(game, number) {
  const moves = game.moves;
  const i = kept.size(moves) > 0 ? number - kept.at(moves, 0).number : -1;
  return i >= 0 && i < kept.size(moves) ? i : -1;
}

// The move numbered number of the game whose history is shown, or null where it is not kept.
export function shownMove(model, number) {
  const game = historyGame(model);
  const at = game ? moveIndex(game, number) : -1;
  return at >= 0 ? kept.at(game.moves, at) : null;
}

// The sizes from the pile's less stripSpan (at least 1) to the pile's, and for each whether
// the player to move there has no good move: [{size, losing}], smallest first.
function losingPiles(s, pile) {
  const sizes = [];
  for (let size = Math.max(1, pile.coins - stripSpan); size <= pile.coins; ++size) {
    sizes.push({ size, losing: s.bestMove(size, pile.maxTake, pile.endGame) === 0 });
  }
  return sizes;
}

// The board's view: the pile (the reviewed position, the game's, or at a menu the next
// game's), the move it follows, its marks, and whether the coins can be tapped. At a
// take-back offer the entry tried stands on the pile in place of the move before; once it
// is taken back, the pile stands whole, for the second entry.
function boardView(model) {
  const lesson = lessonShown(model);
  if (lesson?.screen === "puzzle") return lessonBoardView(lesson.board);
  if (lesson?.screen === "start" || lesson?.screen === "refused") return lessonBoardView(null);
  const s = model.session;
  const review = reviewed(model);
  const game = historyGame(model);
  const { setting, position } = s;
  const pileOf = (coins, { maxTake, endGame }, most) => ({ coins, maxTake, most, endGame });
  const pile = s.over ? null
    : review ? pileOf(review.from, game, review.most)
    : position ? pileOf(position.coinsLeft, position, position.most)
    : setting ? pileOf(setting.numCoins, setting, setting.most)
    : null;
  const where = review ? "review" : position ? "game" : "menu";
  const strategy = model.strategy && pile !== null && pile.coins > 0;
  const offer = where === "game" && s.tried ? s.asking : null;
  const tried = offer === "offerAnswer" ? s.tried : null;
  const tookBack = offer === "coinCount" ? s.tried.took : 0;
  // The move the game's pile follows, unless an entry is offered to be taken back.
  const before = where === "game" && !tried && !tookBack ? s.lastMove : null;
  return {
    pile, where, strategy, tried, tookBack,
    move: review ?? before,
    chosen: review ? review.took : 0,
    best: strategy ? s.bestMove(pile.coins, pile.maxTake, pile.endGame) : 0,
    takeable: pile && where === "game" && s.waiting && s.asking === "coinCount" ? pile.most : 0,
    proposed: where === "game" ? s.proposal : 0,
    userWon: where === "game" && position.coinsLeft === 0 ? s.game.userWon : null,
    taken: before ? before.took : 0,
    loading: s.loading,
  };
}

// The board's view of a lesson's step: its position, with the groups, the strip and the
// ring as its help draws them, and the coins tapped for a move or a prediction; at the
// lessons' start (lesson null), no pile.
function lessonBoardView(lesson) {
  if (!lesson) {
    return { pile: null, where: "lesson", strategy: false, tried: null, tookBack: 0, move: null, chosen: 0,
             best: 0, takeable: 0, proposed: 0, userWon: null, taken: 0, loading: false, lesson: null };
  }
  const { position } = lesson;
  const pile = { coins: position.coinsLeft, maxTake: position.maxTake,
                 most: Math.min(position.coinsLeft, position.maxTake), endGame: position.endGame };
  return {
    pile, where: "lesson", strategy: lesson.groups, strip: lesson.strip, tried: null, tookBack: 0,
    move: null, chosen: 0, best: lesson.best, takeable: lesson.takeable, proposed: 0, userWon: null,
    taken: 0, loading: false, lesson,
  };
}

// The row of coins as items, from the far end to the tap end, then the move just made:
// - {coin: k, take (k within reach, else 0), group, marks}: k counts from the tap end, so
//   the coin that a tap of 1 takes is 1; above mostCoinsDrawn coins the rest stand in
// - {stack: count, title, group, marks}, split where a mark ends, so that each stack is
//   wholly marked or not;
// - {taken: true} an outline for each coin of the move just made, and {takenStack: count}
//   for those above mostCoinsDrawn.
// marks are best, proposed, tried and chosen, each a count from the tap end. With the
// strategy a coin's group is "best" (the best move's), a number counted from the tap end
// (a new group starts wherever the pile left before the coin is one where the player to move
// has no good move), or "apart" for the last coin, where the game has no good move from a
// pile of 1 (under "taking the last coin loses"); null without the strategy.
function rowItems(view, losing) {
  const { pile, best, takeable, proposed, taken, strategy, chosen } = view;
  const tried = view.tried ? view.tried.took : 0;
  const apart = strategy && losing(1) ? pile.coins : 0;
  const stackEnd = apart > mostCoinsDrawn ? pile.coins - 1 : pile.coins;
  const marksOf = (k) =>
    ({ best: k <= best, proposed: k <= proposed, tried: k <= tried, chosen: k <= chosen });
  const groups = new Map();
  let group = 0;
  for (let k = best + 1; strategy && k <= Math.min(pile.coins, mostCoinsDrawn); ++k) {
    if (losing(pile.coins - k + 1)) ++group;
    groups.set(k, group);
  }
  const groupOf = (k) => (!strategy ? null : k <= best ? "best" : k === apart ? "apart"
    : String(groups.get(k)));
  const items = [];
  const coin = (k, group) => ({ coin: k, take: k <= takeable ? k : 0, group, marks: marksOf(k) });
  if (apart > mostCoinsDrawn) items.push(coin(apart, "apart"));
  // The stacks, from the far end: split at each mark's end within them.
  const ends = [best, proposed, tried, chosen].filter((k) => k > mostCoinsDrawn && k < stackEnd);
  const bounds = stackEnd > mostCoinsDrawn
    ? [...new Set([stackEnd, ...ends])].sort((a, b) => b - a) : [];
  bounds.forEach((high, i) => {
    const low = i + 1 < bounds.length ? bounds[i + 1] + 1 : mostCoinsDrawn + 1;
    const count = high - low + 1;
    items.push({ stack: count, title: words.stackBefore(count),
                 group: strategy && high <= best ? "best" : null, marks: marksOf(high) });
  });
  for (let k = Math.min(pile.coins, mostCoinsDrawn); k >= 1; --k) {
    items.push(coin(k, groupOf(k)));
  }
  for (let k = 1; k <= Math.min(taken, mostCoinsDrawn); ++k) items.push({ taken: true });
  if (taken > mostCoinsDrawn) {
    const beyond = taken - mostCoinsDrawn;
    items.push({ takenStack: beyond, title: words.stackTaken(beyond) });
  }
  return items;
}

// The board: its words, its coins (with the key of what they show, which an aim and a
// refusal belong to), the strategy and its strip, the review's bar and the hint.
function board(model) {
  const s = model.session;
  const view = boardView(model);
  const { pile } = view;
  const stripShown = view.strip ?? view.strategy;
  const sizes = view.strategy || stripShown ? losingPiles(s, pile) : [];
  const losingSizes = new Set(sizes.filter((entry) => entry.losing).map((entry) => entry.size));
  const losing = (size) => (losingSizes.has(size) || (size < sizes[0]?.size &&
    s.bestMove(size, pile.maxTake, pile.endGame) === 0));
  const key = JSON.stringify([pile, view.where, view.strategy, view.best, view.takeable,
    view.proposed, view.taken, view.tried, view.chosen, model.presenting, view.lesson?.number, stripShown]);
  const reviewing = view.where === "review";
  const game = historyGame(model);
  const at = reviewing ? moveIndex(game, view.move.number) : -1;
  // While coins may be tapped, how to tap them, and after a tap out of reach on these
  // coins, how many may be taken; at an offer, what Yes and No do.
  // At the menu, after one tap on Quit on touch, that a second ends the session.
  const quitAsked = holds(s, model.quitAsked);
  const tapHint = view.takeable > 0
    ? (model.refused?.key === key ? words.mostTaken(view.takeable) : words.tapHint)
    : view.tried ? words.takeBackHint : view.proposed > 0 ? words.randomHint
      : quitAsked && s.waiting ? words.quitAgain : "";
  const turnWords = !pile || view.lesson ? "" : view.where === "menu" ? words.goal(pile)
    : view.takeable > 0 ? words.yourTurn(pile) : view.proposed > 0 ? words.computersTurn : "";
  return {
    view, key, reviewing,
    switchOn: model.strategy,
    pileWords: words.pile(view),
    turnWords,
    moveWords: words.moveLine(view),
    row: pile ? rowItems(view, losing) : [],
    // With the strategy, the coins of a group (the maximum + 1), which shrink to fit a row
    // where they can; 0 without.
    groupSize: pile && view.strategy ? pile.maxTake + 1 : 0,
    takeable: view.takeable,
    // The aim counts only on the coins that it was taken on.
    aim: model.aim.key === key ? model.aim.coins : 0,
    aimWords: words.aim(model.aim.key === key ? model.aim.coins : 0),
    tapHint,
    // Back shows in a review and while an earlier game's history is shown; the steps, with
    // a move reviewed, each unavailable at its end of the moves kept.
    reviewBar: reviewing || pastGame(model) !== null,
    steps: reviewing ? { first: at === 0, last: at === kept.size(game.moves) - 1 } : null,
    // A lesson's groups come without the strategy's words, which would give its answer.
    strategy: view.strategy && !view.lesson ? { here: words.strategy(view), rule: words.rule(pile) } : null,
    strip: stripShown ? {
      cells: sizes.map(({ size, losing: lost }) =>
        ({ size, losing: lost, current: size === pile.coins, numbered: lost && model.presenting })),
      words: words.strip(pile, sizes),
    } : null,
    // Each question shows the board from its top, and each step of a lesson and each answer
    // to it (its verdict is new).
    question: view.lesson ? `lesson ${view.lesson.number} ${view.lesson.tries}`
      : s.waiting ? `${s.id} ${s.questions}` : null,
  };
}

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
    omitted: omitted > 0 && !recent ? words.earlierLines(omitted) : "",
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
    worksheet: model.worksheet ? worksheet(model.worksheet.steps, model.session.bestMove, model.worksheet.link,
                                           model.worksheet.code) : null,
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

// The strategy as heard: its sentence, its rule when asked for, and the strip's words.
const strategyHeard = (drawn, withRule) =>
  [drawn.strategy.here, withRule ? drawn.strategy.rule : "", drawn.strip.words];

// What a read tells of the board is heard once, when it changes: the pile's words, the
// strategy's sentence and the strip's words, each left out where it says what was last heard
// (model.heardBoard, which heardBoard keeps).
const unheard = (text, last) => (text === last ? "" : text);

// What an announcement says, of the model as it stands, a line for each part that says
// something. what is one of
// - {read: {lines, prompt}, first, settingChanged}: a read that waits. At a menu: the lines
//   heard, the pile's words, with the strategy on its sentence and the strip's words (and its
//   rule too when the setting has changed), then the prompt. At a game's first read (first),
//   the pile's words, the lines heard, the prompt; at its other reads the lines heard and
//   the prompt, which tell the pile and the move already. With the strategy on, a read of
//   the count adds its sentence;
// - {strategy: true}: the strategy turned on, with its rule and the strip's words;
// - {review: true}: the move reviewed, by the pile's words and the move's;
// - {back: true}: the pile's words and the question that waits;
// - {pastGame: game}: an earlier game chosen, by its moves and its result;
// - {refused: true}: how many may be taken;
// - {text}: the text itself.
// Of the board's parts, a read says only those that changed since they were last heard.
export function heard(model, what) {
  return heardParts(model, what).parts.filter((text) => text !== "").join("\n");
}

// What is last heard of the board once what is announced: model.heardBoard, with each part
// that the announcement told.
export function heardBoard(model, what) {
  return { ...model.heardBoard, ...heardParts(model, what).told };
}

// The parts that an announcement says, and of the board's parts, those that it tells.
function heardParts(model, what) {
  const drawn = board(model);
  const { view } = drawn;
  const last = model.heardBoard ?? {};
  let parts;
  let told = {};
  if (what.read) {
    const pileWords = unheard(drawn.pileWords, last.pileWords);
    if (view.where === "menu") {
      const strategy = drawn.strategy ? [unheard(drawn.strategy.here, last.strategy),
                                         what.settingChanged ? drawn.strategy.rule : "",
                                         unheard(drawn.strip.words, last.strip)] : [];
      parts = [...what.read.lines, pileWords, ...strategy, what.read.prompt];
      told = { pileWords: drawn.pileWords };
      if (drawn.strategy) {
        Object.assign(told, { strategy: drawn.strategy.here, strip: drawn.strip.words });
      }
    } else {
      // The dialogue's own lines tell the pile in a game.
      parts = [...(what.first ? [pileWords] : []), ...what.read.lines, what.read.prompt];
      told = { pileWords: drawn.pileWords };
      if (drawn.strategy && model.session.asking === "coinCount") {
        parts.push(unheard(drawn.strategy.here, last.strategy));
        told.strategy = drawn.strategy.here;
      }
    }
  } else if (what.strategy) {
    parts = drawn.strategy ? strategyHeard(drawn, true) : [];
    if (drawn.strategy) told = { strategy: drawn.strategy.here, strip: drawn.strip.words };
  } else if (what.review) {
    parts = [drawn.pileWords, words.move(view.move)];
  } else if (what.back) {
    parts = [drawn.pileWords, model.session.prompt];
    told = { pileWords: drawn.pileWords };
  } else if (what.pastGame) {
    parts = [words.gameMoves(what.pastGame), words.result(what.pastGame.userWon)];
  } else if (what.refused) {
    parts = [words.mostTaken(view.takeable)];
  } else {
    parts = [what.text];
  }
  return { parts, told };
}
