// words: every sentence that the page writes of its own (the board's, the history's, the
// strategy's, the strip's, the taps' and the notices'), from plain data.
//
// Contract: pure, no DOM, no state. Numbers are written with the thousands separators of
// English ("1,000,000"). A board, as shown.board makes it, is { pile: {coins, maxTake, most
// (what a move may take, as the game tells it), endGame: "wins" | "loses"} or null, where:
// "menu" | "game" | "review", move, strategy, best (0: no good move), userWon (true, false,
// or null while the game goes on), tried ({took, best} at a take-back offer, or null),
// tookBack (0: none), loading }; a move is { number, by: "user" | "computer", took, from,
// verdict: "best" | "notBest" | "noGoodMove" | "random", firstTry (0: none), best }; a
// game is { number, coins (the pile it started with), maxTake, endGame, moves (a kept list),
// userWon }.
const losingListed = 6;

// A number as the page writes it.
const figure = (n) => n.toLocaleString("en");
const plural = (n, one, many) => `${figure(n)} ${n === 1 ? one : many}`;

// What a move may take from a pile, as the game tells it.
const range = (pile) => (pile.most === 1 ? "take 1" : `take 1 to ${figure(pile.most)}`);

  // The pile in words: at a menu the game it starts, in a game the coins left, in a review
// the position before the move reviewed; after the last coin, how the game came out.
export function pile(board) {
  const shown = board.pile;
  if (!shown) return board.loading ? "The game is loading." : "";
  const loses = shown.endGame === "loses";
  if (board.where === "menu") {
    return `A game starts with ${plural(shown.coins, "coin", "coins")}: ` +
      range(shown) + (loses ? "; taking the last coin loses" : "");
  }
  if (shown.coins === 0) return [result(board.userWon), "No coins left."].filter(Boolean).join(" ");
  const left = `${plural(shown.coins, "coin", "coins")} left: ` + range(shown) +
    (loses ? "; whoever takes the last coin loses" : "");
  return board.where === "review" ? `Before move ${figure(board.move.number)}: ${left}` : left;
}

function userJudgement(made) {
  return made.verdict === "best" ? "the best move."
    : made.verdict === "notBest" ? `not the best move (${figure(made.best)} was).`
    : "there was no good move.";
}

// What happened in a move, as the coach judged it; "" for none.
export function move(made) {
  if (!made) return "";
  if (made.by === "computer") {
    const took = `The computer took ${figure(made.took)}`;
    return made.verdict === "best" ? `${took}: its best move.`
      : made.verdict === "random" ? `${took} at random, as you asked.`
      : `${took} at random: it had no good move.`;
  }
  const took = made.firstTry === 0 ? `You took ${figure(made.took)}`
    : made.firstTry === made.took ? `You took ${figure(made.took)} again`
    : `You took ${figure(made.took)} instead of ${figure(made.firstTry)}`;
  return `${took}: ${userJudgement(made)}`;
}

// The board's line on the move: the entry tried at a take-back offer, the entry taken back
// while the second is awaited, or else the move shown (a board's move); "" for none.
export function moveLine(board) {
  if (board.tried) {
    const judged = userJudgement({ verdict: "notBest", best: board.tried.best });
    return `You tried ${figure(board.tried.took)}: ${judged}`;
  }
  if (board.tookBack) return `You took back ${figure(board.tookBack)}.`;
  return move(board.move);
}

// A move as its history entry tells it: number, side, coins, the pile before and after,
// and the judgement.
export function history(made) {
  const piles = `from ${figure(made.from)} to ${plural(made.from - made.took, "coin", "coins")}`;
  const number = `Move ${figure(made.number)}:`;
  if (made.by === "computer") {
    const judgement = made.verdict === "best" ? ": its best move."
      : made.verdict === "random" ? ", at random, as you asked."
      : ", at random: it had no good move.";
    return `${number} the computer took ${figure(made.took)}, ${piles}${judgement}`;
  }
  const took = made.firstTry === 0 ? `you took ${figure(made.took)}`
    : `you tried ${figure(made.firstTry)}, then took ${figure(made.took)}`;
  return `${number} ${took}, ${piles}: ${userJudgement(made)}`;
}

// What the strategy says of the pile shown; "" when it is not shown.
export function strategy(board) {
  const { pile: shown, best } = board;
  if (!board.strategy) return "";
  const group = figure(shown.maxTake + 1);
  const loses = shown.endGame === "loses";
  const who = board.where === "menu" ? "Whoever moves first" : "The player to move";
  if (best === 0) {
    if (loses && shown.coins === 1) return `${who} has no good move: only the last coin is left.`;
    return `${who} has no good move: the coins ` + (loses ? "above the last one " : "") +
      `already form whole groups of ${group}, so whatever is taken, the other side can ` +
      `take the rest of that group.`;
  }
  if (!loses && best === shown.coins) {
    return shown.coins === 1 ? `${who} should take the last coin (marked).`
      : `${who} should take all ${figure(shown.coins)} coins (marked).`;
  }
  if (loses && best === shown.coins - 1) {
    return `${who} should take ${plural(best, "coin", "coins")} (marked), leaving the last coin.`;
  }
  return `${who} should take ${plural(best, "coin", "coins")} (marked), leaving whole groups ` +
    `of ${group}` + (loses ? " above the last coin." : ".");
}

// The strategy's rule for a pile's maximum and end-game rule.
export function rule(shown) {
  const group = figure(shown.maxTake + 1);
  return shown.endGame === "loses"
    ? `Taking the last coin loses, so set the last coin apart. Take so that the coins above ` +
      `it form whole groups of ${group} (the maximum + 1): whatever the other side takes ` +
      `from a group, you take the rest of it, and the last coin is left for them.`
    : `Take so that the coins left form whole groups of ${group} (the maximum + 1): ` +
      `whatever the other side takes from a group, you take the rest of it, and so you ` +
      `take the last coin.`;
}

// The strip of pile sizes in words: sizes is [{size, losing}], smallest first.
export function strip(shown, sizes) {
  const losing = sizes.filter((entry) => entry.losing).map((entry) => entry.size);
  if (losing.length === 0) {
    const last = sizes[sizes.length - 1].size;
    return `No pile from ${sizes[0].size} to ${last} loses for the player to move`;
  }
  const listed = losing.slice(0, losingListed).join(", ") +
    (losing.length > losingListed ? ", …" : "");
  const group = shown.maxTake + 1;
  const pattern = shown.endGame === "loses"
    ? `one more than a multiple of ${group}` : `the multiples of ${group}, the maximum + 1`;
  return `Losing piles for the player to move: ${listed} (${pattern})`;
}

// How the game came out for the user: true won, false lost, null not over.
export function result(userWon) {
  return userWon === true ? "You won." : userWon === false ? "You lost." : "";
}

// The line that heads a game's moves: its number, its setting (coins, the pile it started
// with), and how it came out, or how far it has come.
export function movesHeader(game) {
  const setting = `${plural(game.coins, "coin", "coins")}, at most ${figure(game.maxTake)}, ` +
    `the last coin ${game.endGame}`;
  const moves = plural(game.moves.total, "move", "moves");
  const number = figure(game.number);
  if (game.userWon === null) return `Game ${number}, in progress: ${setting}; ${moves} so far.`;
  return `Game ${number}: ${setting}; you ${game.userWon ? "won" : "lost"} in ${moves}.`;
}

// A game's history as text to copy: its heading, the line that says how many earlier moves
// are left out, if any, then a line for each move (moves, in order), as its entry reads.
export const movesText = (game, leftOut, moves) =>
  [movesHeader(game), earlierMoves(leftOut), ...moves.map(history)].filter(Boolean).join("\n");

// A finished game as the list of earlier games names it.
export const finishedGame = (game) =>
  `Game ${figure(game.number)}: ${game.userWon ? "you won" : "you lost"}, ` +
  plural(game.moves.total, "move", "moves");

export function earlierMoves(n) {
  return n > 0 ? `${figure(n)} earlier moves are not shown here.` : "";
}


// Whose turn it is, and the game's goal, for a pupil: the goal at the menu, under the
// setting; at the user's count their turn, what a move may take and the goal; at the
// computer's offer, its turn.
export const goal = (pile) =>
  (pile.endGame === "loses" ? "Whoever takes the last coin loses." : "Take the last coin to win.");
export const yourTurn = (pile) => (pile.endGame === "loses"
  ? `Your turn: ${range(pile)}: whoever takes the last coin loses.`
  : `Your turn: ${range(pile)}. Take the last coin to win.`);
export const computersTurn = "The computer's turn";

export const aim = (coins) => (coins > 0 ? `Take ${figure(coins)}` : "");
export const stackBefore = (coins) => `${plural(coins, "more coin", "more coins")} before these`;
export const stackTaken = (coins) => `${plural(coins, "more coin", "more coins")} taken`;
export const stack = (coins) => `+${figure(coins)}`;
export const moreCoins = (coins) => (coins > 0 ? `+${figure(coins)} more` : "");
export const earlierLines = (n) => (n > 0 ? `${figure(n)} earlier lines are not shown here.` : "");
export const moves = (n) => `Moves: ${figure(n)}`;
export const gameMoves = (game) =>
  `Game ${figure(game.number)}: ${plural(game.moves.total, "move", "moves")}`;
export const rejected = (parameters) =>
  (parameters.length > 0 ? `Left out of the link: ${parameters.join(", ")}` : "");
export const keep = (number) => `Keep ${figure(number)}`;
export const tapHint =
  "Tap a coin to take it and every coin after it, to the end of the bottom row.";
export const mostTaken = (most) => `You may take at most ${figure(most)}.`;
export const takeBackHint = "Yes takes your move back, to choose again; No keeps it.";
export const randomHint =
  "No lets the computer take the ringed coins; Yes makes it move at random instead.";
export const reloadEndsGame = " Reloading ends the game in progress.";
// Why the game kept in the tab was not played again at a reload.
export const notKept = {
  version:
    "The game kept in this tab is of another version of the page: a new session has started.",
  broken: "The game kept in this tab could not be read: a new session has started.",
  refused: "This browser keeps no game for this tab: a reload starts a new session.",
};
export const linkCopied = "The link to this setting is copied.";
export const linkShown = "Copy this link to the setting:";
export const movesCopied = "The moves are copied.";
export const movesShown = "Copy these moves:";
export const sessionEnded = "The session has ended.";
export const quitAgain = "Tap Quit again to end the session.";
export const firstKept = "This is the first move kept.";
export const lastKept = "This is the last move kept.";
