// puzzles: the lessons' puzzles, each a position and one question, with the answers offered
// and the one expected, every expectation from the game's own best move.
//
// Contract: pure; no DOM, no clock. Each maker takes a position {coinsLeft, maxTake, endGame}
// ("wins" or "loses"), bestMove(coins, maxTake, endGame) (the compiled game's: 0 where no
// move wins) and, where it draws, random() (as Math.random). It gives {kind, position,
// answers, expected, ...} with the answers as strings, or null where the position cannot make
// that kind of puzzle (a "predict" from a pile where the computer has no best move). The page
// holds no rule of the game: it only compares a move with bestMove's.

// The moves in reach from a pile: "1" up to the most a move may take.
const movesFrom = (coins, maxTake) =>
  Array.from({ length: Math.min(coins, maxTake) }, (_, i) => String(i + 1));

// "7 coins, at most 3: take so that you win." The best move, or "none" ("No move wins")
// where no move wins; offered only with noMoveWins, and without it such a pile makes no
// puzzle.
export function take(position, bestMove, { noMoveWins = false } = {}) {
  const { coinsLeft, maxTake, endGame } = position;
  const best = bestMove(coinsLeft, maxTake, endGame);
  if (best === 0 && !noMoveWins) return null;
  const answers = [...movesFrom(coinsLeft, maxTake), ...(noMoveWins ? ["none"] : [])];
  return { kind: "take", position, answers, expected: best > 0 ? String(best) : "none" };
}

// A question of whether to move from a pile, answered by the first of answers where the pile
// has a best move (best, which the verdict's reason names), else by the second.
function whetherToMove(kind, position, bestMove, answers) {
  const { coinsLeft, maxTake, endGame } = position;
  const best = bestMove(coinsLeft, maxTake, endGame);
  return { kind, position, best, answers, expected: answers[best > 0 ? 0 : 1] };
}

// "Would you want to be the one to move from 8 coins?" Yes where the pile has a best move.
export const handed = (position, bestMove) =>
  whetherToMove("handed", position, bestMove, ["yes", "no"]);

// "A game of 10 coins at most 3: go first or second?" First where the starting pile has a
// best move.
export const first = (position, bestMove) =>
  whetherToMove("first", position, bestMove, ["first", "second"]);

// "You took 1 and left 9. What will the computer take?" Asked only of a pile from which the
// computer has a best move, which it then plays; the pupil's move that left it is given as
// took (from the pile took more).
export function predict(position, bestMove, { took = 1 } = {}) {
  const { coinsLeft, maxTake, endGame } = position;
  const best = bestMove(coinsLeft, maxTake, endGame);
  if (best === 0) return null;
  return {
    kind: "predict",
    position,
    took,
    answers: movesFrom(coinsLeft, maxTake),
    expected: String(best),
  };
}

// Whether a move that leaves coins throws the game away: made from a pile that has a best
// move, it hands the other side a pile that has one too. A move from a pile where no move
// wins is no mistake. A move that ends the game is not judged here (false): who wins at the
// end is the game's to say.
export function isMistake(coins, took, maxTake, endGame, bestMove) {
  const left = coins - took;
  return left > 0 && bestMove(coins, maxTake, endGame) > 0 && bestMove(left, maxTake, endGame) > 0;
}

const leastMistakeLine = 3;
const mostMistakeLine = 6;

// "Which move threw the game away?" A line of 3 to 6 moves from the position, the sides
// alternating from the user, that leaves coins, in which exactly one move is a mistake: every
// other move is the best one where its pile has one, and any move where it has none. The
// answers are the moves' numbers, from "1"; the expected one is the mistake's. Null where
// the pile is too small for such a line.
export function mistake(position, bestMove, random) {
  const { coinsLeft, maxTake, endGame } = position;
  const pick = (count) => Math.floor(random() * count);
  const length = leastMistakeLine + pick(mostMistakeLine - leastMistakeLine + 1);
  // The side with a best move keeps it while it plays that move, so its turns come every
  // other move from the first that has one: the mistake is made at one of them.
  const firstChance = bestMove(coinsLeft, maxTake, endGame) > 0 ? 0 : 1;
  const at = firstChance + 2 * pick(Math.floor((length - 1 - firstChance) / 2) + 1);
  const moves = [];
  let coins = coinsLeft;
  for (let i = 0; i < length; ++i) {
    const best = bestMove(coins, maxTake, endGame);
    let took;
    if (i === at) {
      const wrong = movesFrom(coins, maxTake)
        .map(Number)
        .filter((move) => isMistake(coins, move, maxTake, endGame, bestMove));
      took = wrong[pick(wrong.length)];  // none where no move is a mistake: mistakeOf refuses
    } else {
      took = best > 0 ? best : 1 + pick(Math.min(coins, maxTake));
    }
    moves.push(took);  // a move that ends the game makes no line: mistakeOf refuses
    coins -= took;
  }
  return mistakeOf(position, moves, bestMove);
}

// The "mistake" puzzle of a line given as its moves' takes, in order from the position, the
// sides alternating from the user; null unless the line is 3 to 6 moves in reach that leave
// coins, exactly one of them a mistake.
export function mistakeOf(position, takes, bestMove) {
  const { coinsLeft, maxTake, endGame } = position;
  if (!Array.isArray(takes) || takes.length < leastMistakeLine || takes.length > mostMistakeLine) {
    return null;
  }
  const line = [];
  let coins = coinsLeft;
  for (const [i, took] of takes.entries()) {
    if (!Number.isInteger(took) || took < 1 || took > maxTake || took >= coins) return null;
    line.push({ by: i % 2 === 0 ? "user" : "computer", took, from: coins });
    coins -= took;
  }
  const mistakes = line.map((move) => isMistake(move.from, move.took, maxTake, endGame, bestMove));
  if (mistakes.filter(Boolean).length !== 1) return null;
  return {
    kind: "mistake",
    position,
    line,
    answers: line.map((_, i) => String(i + 1)),
    expected: String(mistakes.indexOf(true) + 1),
  };
}

// The smallest pile above 1 from which no move wins.
function smallestLosing(maxTake, endGame, bestMove) {
  let coins = 2;
  while (bestMove(coins, maxTake, endGame) > 0) ++coins;
  return coins;
}

// "Why is 3 the best move from 7?" Three sentences, shuffled: the rule for this position
// (expected), a common misconception and a half-truth. The answers are "a", "b" and "c",
// which say nothing of which is right; reasons maps each to its role, which the page words.
// Asked only of a pile that has a best move leaving more than the smallest losing pile above
// 1, where the half-truth ("Leave 4 coins.") would be the whole truth.
export function reason(position, bestMove, random) {
  const roles = ["rule", "misconception", "partial"];
  for (let i = roles.length - 1; i > 0; --i) {
    const j = Math.floor(random() * (i + 1));
    [roles[i], roles[j]] = [roles[j], roles[i]];
  }
  const roleOf = Object.fromEntries(reasonAnswers.map((answer, i) => [answer, roles[i]]));
  return reasonOf(position, roleOf, bestMove);
}

const reasonAnswers = ["a", "b", "c"];

// The "reason" puzzle with its roles given as {a, b, c}, each "rule", "misconception" or
// "partial"; null where the position asks no reason.
export function reasonOf(position, reasons, bestMove) {
  const { coinsLeft, maxTake, endGame } = position;
  const best = bestMove(coinsLeft, maxTake, endGame);
  if (best === 0 || coinsLeft - best <= smallestLosing(maxTake, endGame, bestMove)) return null;
  return {
    kind: "reason",
    position,
    best,
    answers: reasonAnswers,
    reasons,
    expected: reasonAnswers.find((answer) => reasons[answer] === "rule"),
  };
}
