// boardshown: the board as shown, from the model: the pile and its words, the coins as items
// from the far end to the tap end (with the groups, the marks, the stacks and the move just
// made), the strip of losing piles, the tap hint and the turn's words.
//
// Contract: pure, no DOM, no state. The best move of every position is the game's own, asked
// through the session's snapshot; where the board draws the strategy (the groups, the last
// coin set apart, the losing piles) it draws what the game's best moves imply.
import { historyGame, holds, moveIndex, pastGame, reviewed } from "./chosen.js";
import * as kept from "./kept.js";
import { lessonShown } from "./lessonshown.js";
import * as words from "./words.js";

const mostCoinsDrawn = 100;
const stripSpan = 100;  // the strip runs from the pile shown less this to the pile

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
    return { pile: null, where: "lesson", strategy: false, tried: null, tookBack: 0, move: null,
             chosen: 0, best: 0, takeable: 0, proposed: 0, userWon: null, taken: 0, loading: false,
             lesson: null };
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
export function board(model) {
  const s = model.session;
  const view = boardView(model);
  const { pile } = view;
  const stripShown = view.strip ?? view.strategy;
  const sizes = view.strategy || stripShown ? losingPiles(s, pile) : [];
  const losingSizes = new Set(sizes.filter((entry) => entry.losing).map((entry) => entry.size));
  const losing = (size) => (losingSizes.has(size) || (size < sizes[0]?.size &&
    s.bestMove(size, pile.maxTake, pile.endGame) === 0));
  const key = JSON.stringify([pile, view.where, view.strategy, view.best, view.takeable,
    view.proposed, view.taken, view.tried, view.chosen, model.presenting, view.lesson?.number,
    stripShown]);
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
    strategy: view.strategy && !view.lesson
      ? { here: words.strategy(view), rule: words.rule(pile) } : null,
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
