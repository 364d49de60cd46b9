// board: from the model to what the board shows, and the drawing of its parts: the row of
// coins with its stacks, marks and groups, the strip of losing piles, and the aim.
//
// Contract: view() and strip() read the model and keep nothing; the drawing functions make
// DOM nodes from a view and write nothing else. The best move of every position drawn is
// the game's own (its bestMove, exported as coinsBestMove): the page holds no rule of the
// game. A choice of the user's (an earlier game, a review, a copy's result) shows only while
// it holds: made in the live session with no answer given since (holds()); a review, only
// in the game whose history is shown.
"use strict";

const board = (() => {
  const lastCoinLoses = "L";
  const noGoodMove = -1;
  const mostCoinsDrawn = 100;
  const stripSpan = 100;  // the strip runs from the pile shown less this to the pile

  // The game's own best move for a position: 0 where there is no good move.
  function bestFor(s, coins, maxTake, endGame) {
    const best = s.module._coinsBestMove(coins, maxTake, endGame.charCodeAt(0));
    return best === noGoodMove ? 0 : best;
  }

  // Whether a choice of the user's ({session, answers}) still holds: made in the live
  // session, which has not ended, with no answer given since.
  const holds = (s, chosen) => Boolean(chosen) && chosen.session === s && chosen.answers === s.answers &&
    !session.over(s);

  // The earlier game whose history is shown in place of the game's, or null.
  const pastGame = (model) => (holds(model.session, model.pastGame) ? model.pastGame.game : null);

  // The game whose history the board shows: an earlier game chosen, or the game in
  // progress or just ended (null before the first).
  const historyGame = (model) => pastGame(model) ?? model.session.game;

  // The move whose history entry is reviewed, or null. It is a move of the game whose
  // history is shown: choosing an earlier game, or Back from one, ends a review.
  const reviewed = (model) => (holds(model.session, model.review) ? model.review.move : null);

  // What the board shows: the pile (the reviewed position, the game's, or at a menu the
  // next game's), the move it follows, its marks, and whether the coins can be tapped. At a
  // take-back offer the entry tried stands on the pile in place of the move before; once it
  // is taken back, the pile stands whole, for the second entry.
  function view(model) {
    const s = model.session;
    const review = reviewed(model);
    const game = historyGame(model);
    const setting = s.setting;
    const over = session.over(s);
    const pile = over ? null
      : review ? { coins: review.from, maxTake: game.maxTake, endGame: game.endGame }
      : s.position ? { coins: s.position.coinsLeft, maxTake: s.position.maxTake, endGame: s.position.endGame }
      : setting ? { coins: setting.numCoins, maxTake: setting.maxTake, endGame: setting.endGame }
      : null;
    const where = review ? "review" : s.position ? "game" : "menu";
    const lastMove = session.lastMove(s);
    const strategy = model.strategy && pile !== null && pile.coins > 0;
    const offer = where === "game" && s.tried ? s.read?.asking : null;
    const tried = offer === "offerAnswer" ? s.tried : null;
    const tookBack = offer === "coinCount" ? s.tried.took : 0;
    // The move the game's pile follows, unless an entry is offered to be taken back.
    const before = where === "game" && !tried && !tookBack ? lastMove : null;
    return {
      pile, where, strategy, tried, tookBack,
      move: review ?? before,
      chosen: review ? review.took : 0,
      best: strategy ? bestFor(s, pile.coins, pile.maxTake, pile.endGame) : 0,
      takeable: pile && where === "game" && session.waiting(s) && s.read.asking === "coinCount"
        ? Math.min(pile.coins, pile.maxTake) : 0,
      proposed: where === "game" ? s.proposal : 0,
      userWon: where === "game" && s.position.coinsLeft === 0 ? s.game.userWon : null,
      taken: before ? before.took : 0,
      loading: !over && !setting,
    };
  }

  // The strip of pile sizes from the pile shown less stripSpan (at least 1) to the pile:
  // each size, and whether the player to move there has no good move.
  function strip(s, pile) {
    const sizes = [];
    for (let size = Math.max(1, pile.coins - stripSpan); size <= pile.coins; ++size) {
      sizes.push({ size, losing: bestFor(s, size, pile.maxTake, pile.endGame) === 0 });
    }
    return sizes;
  }

  function stackItem(coins, title) {
    const stack = document.createElement("span");
    stack.className = "stack";
    stack.dataset.count = coins;
    stack.textContent = words.stack(coins);
    stack.title = title;
    return stack;
  }

  // The row of coins, from the coin that would be taken last to the tap end, each coin
  // carrying data-coin, its count from the tap end: the coin that a tap of 1 takes is 1.
  // Above mostCoinsDrawn coins the rest stand in stacks ("+N", data-count), split where a
  // mark ends, so that each stack is wholly marked or not. With the strategy the coins are
  // laid out from the tap end: the best move's (marked), then groups of maxTake + 1, and
  // under the losing rule the last coin set apart, before any stack. After the tap end the
  // coins of the move just made stand as outlines. At a take-back offer the coins of the
  // entry tried are marked as tried (data-tried); in a review, those that the move reviewed
  // took as chosen (data-chosen).
  function row(shown) {
    const { pile, best, takeable, proposed, taken, strategy, chosen } = shown;
    const tried = shown.tried ? shown.tried.took : 0;
    const loses = pile.endGame === lastCoinLoses;
    const apart = strategy && loses ? pile.coins : 0;
    const drawnCoins = Math.min(pile.coins, mostCoinsDrawn);
    const stackEnd = apart > mostCoinsDrawn ? pile.coins - 1 : pile.coins;
    const groupOf = (k) => k <= best ? "best" : k === apart ? "apart"
      : String(Math.floor((k - best - 1) / (pile.maxTake + 1)) + 1);
    const marks = (item, k) => {
      if (k <= best) item.dataset.best = "";
      if (k <= proposed) item.dataset.proposed = "";
      if (k <= tried) item.dataset.tried = "";
      if (k <= chosen) item.dataset.chosen = "";
    };
    const drawn = document.createDocumentFragment();
    let wrapper = null;
    const place = (item, group) => {
      if (!strategy || group === null) {
        wrapper = null;
        drawn.appendChild(item);
        return;
      }
      if (!wrapper || wrapper.dataset.group !== group) {
        wrapper = document.createElement("span");
        const numbered = group !== "best" && group !== "apart";
        wrapper.className = !numbered ? `group ${group}` : Number(group) % 2 === 0 ? "group even" : "group";
        wrapper.dataset.group = group;
        drawn.appendChild(wrapper);
      }
      if (!wrapper.lastElementChild) item.classList.add("group-start");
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
    const ends = [best, proposed, tried, chosen].filter((k) => k > mostCoinsDrawn && k < stackEnd);
    const bounds = stackEnd > mostCoinsDrawn ? [...new Set([stackEnd, ...ends])].sort((a, b) => b - a) : [];
    bounds.forEach((high, i) => {
      const low = i + 1 < bounds.length ? bounds[i + 1] + 1 : mostCoinsDrawn + 1;
      const stack = stackItem(high - low + 1, words.stackBefore(high - low + 1));
      marks(stack, high);
      place(stack, high <= best ? "best" : null);
    });
    for (let k = drawnCoins; k >= 1; --k) place(coin(k), groupOf(k));
    // The move just made, after the tap end.
    for (let k = 1; k <= Math.min(taken, mostCoinsDrawn); ++k) {
      const outline = document.createElement("span");
      outline.className = "coin taken";
      outline.dataset.taken = "";
      drawn.appendChild(outline);
    }
    if (taken > mostCoinsDrawn) {
      const stack = stackItem(taken - mostCoinsDrawn, words.stackTaken(taken - mostCoinsDrawn));
      stack.classList.add("taken");
      stack.dataset.taken = "";
      drawn.appendChild(stack);
    }
    return drawn;
  }

  // The strip's cells: each size, the losing ones marked (and numbered, when numbered is
  // asked for), the pile shown marked current.
  function stripCells(pile, sizes, numbered) {
    return sizes.map(({ size, losing }) => {
      const cell = document.createElement("span");
      cell.dataset.pile = size;
      if (losing) {
        cell.dataset.losing = "true";
        if (numbered) cell.textContent = String(size);
      }
      if (size === pile.coins) cell.dataset.current = "";
      cell.title = String(size);
      return cell;
    });
  }

  // Lights up the coins that a tap on the coin aimed at (its count k, 0: none) would take.
  function drawAim(coins, k) {
    for (const coin of coins.querySelectorAll(".aimed")) coin.classList.remove("aimed");
    for (const coin of coins.querySelectorAll("[data-take]")) {
      if (Number(coin.dataset.take) <= k) coin.classList.add("aimed");
    }
  }

  return { holds, view, reviewed, pastGame, historyGame, strip, row, stripCells, drawAim, bestFor };
})();
