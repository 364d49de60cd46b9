// Every kind of sentence that the page writes of its own, as literal text: the pile's, the
// move's, the history's, the strategy's and its rule, the strip's with its six sizes and
// its "…", and the notices. Run in node: these are pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as words from "../../web/words.js";

// A pile as the game tells it: with the most that a move may take from it.
const pileOf = (coins, maxTake, endGame) => ({ coins, maxTake, most: Math.min(coins, maxTake), endGame });
const menu = (coins, maxTake, endGame = "wins") => ({ pile: pileOf(coins, maxTake, endGame), where: "menu" });
const game = (coins, maxTake, endGame = "wins") => ({ pile: pileOf(coins, maxTake, endGame), where: "game" });

test("the pile's words tell the game a menu starts, the coins left, who won, a review's position and the loading", () => {
  const table = [
    [menu(12, 3), "A game starts with 12 coins: take 1 to 3"],
    [menu(1, 3, "loses"), "A game starts with 1 coin: take 1; taking the last coin loses"],
    [menu(5, 1), "A game starts with 5 coins: take 1"],
    [game(7, 3), "7 coins left: take 1 to 3"],
    [game(2, 3), "2 coins left: take 1 to 2"],
    [game(1, 3), "1 coin left: take 1"],
    [game(21, 4, "loses"), "21 coins left: take 1 to 4; whoever takes the last coin loses"],
    [game(1000000, 2147483647), "1,000,000 coins left: take 1 to 1,000,000"],
    [{ ...game(0, 3), userWon: true }, "You won. No coins left."],
    [{ ...game(0, 3, "loses"), userWon: false }, "You lost. No coins left."],
    [{ ...game(0, 3), userWon: null }, "No coins left."],
    [{ ...game(8, 3), where: "review", move: { number: 1234 } }, "Before move 1,234: 8 coins left: take 1 to 3"],
    [{ pile: null, loading: true }, "The game is loading."],
    [{ pile: null, loading: false }, ""],
  ];
  for (const [board, sentence] of table) assert.equal(words.pile(board), sentence);
});

const user = (took, verdict, extra = {}) => ({ number: 3, by: "user", took, from: 9, verdict, firstTry: 0, best: 1, ...extra });
const computer = (took, verdict) => ({ number: 4, by: "computer", took, from: 2, verdict, firstTry: 0, best: took });

test("a move's words and its history entry tell each kind of move and the coach's judgement", () => {
  const table = [
    [computer(2, "best"), "The computer took 2: its best move.",
     "Move 4: the computer took 2, from 2 to 0 coins: its best move."],
    [computer(1, "random"), "The computer took 1 at random, as you asked.",
     "Move 4: the computer took 1, from 2 to 1 coin, at random, as you asked."],
    [computer(1, "noGoodMove"), "The computer took 1 at random: it had no good move.",
     "Move 4: the computer took 1, from 2 to 1 coin, at random: it had no good move."],
    [user(1, "best"), "You took 1: the best move.",
     "Move 3: you took 1, from 9 to 8 coins: the best move."],
    [user(2, "notBest", { best: 1 }), "You took 2: not the best move (1 was).",
     "Move 3: you took 2, from 9 to 7 coins: not the best move (1 was)."],
    [user(3, "noGoodMove", { from: 8 }), "You took 3: there was no good move.",
     "Move 3: you took 3, from 8 to 5 coins: there was no good move."],
    [user(1, "best", { firstTry: 3 }), "You took 1 instead of 3: the best move.",
     "Move 3: you tried 3, then took 1, from 9 to 8 coins: the best move."],
    [user(2, "notBest", { firstTry: 2 }), "You took 2 again: not the best move (1 was).",
     "Move 3: you tried 2, then took 2, from 9 to 7 coins: not the best move (1 was)."],
    [user(1000, "best", { number: 12345, from: 1000000 }), "You took 1,000: the best move.",
     "Move 12,345: you took 1,000, from 1,000,000 to 999,000 coins: the best move."],
  ];
  for (const [move, said, entry] of table) {
    assert.equal(words.move(move), said);
    assert.equal(words.history(move), entry);
  }
  assert.equal(words.move(null), "");
});

test("the board's line on the move tells the entry tried at a take-back offer, then the entry taken back", () => {
  const table = [
    [{ tried: { took: 2, best: 3 }, tookBack: 0, move: computer(1, "best") }, "You tried 2: not the best move (3 was)."],
    [{ tried: { took: 1500, best: 1000 }, tookBack: 0, move: null }, "You tried 1,500: not the best move (1,000 was)."],
    [{ tried: null, tookBack: 2, move: computer(1, "best") }, "You took back 2."],
    [{ tried: null, tookBack: 1000, move: null }, "You took back 1,000."],
    [{ tried: null, tookBack: 0, move: user(1, "best") }, "You took 1: the best move."],
    [{ tried: null, tookBack: 0, move: null }, ""],
  ];
  for (const [board, said] of table) assert.equal(words.moveLine(board), said);
});

const strategy = (board, best) => ({ ...board, strategy: true, best });

test("the strategy's sentence tells each kind of position, and its rule each end-game rule", () => {
  const table = [
    [strategy(menu(12, 3), 0),
     "Whoever moves first has no good move: the coins already form whole groups of 4, so whatever " +
     "is taken, the other side can take the rest of that group."],
    [strategy(game(9, 3, "loses"), 0),
     "The player to move has no good move: the coins above the last one already form whole groups " +
     "of 4, so whatever is taken, the other side can take the rest of that group."],
    [strategy(game(1, 3, "loses"), 0), "The player to move has no good move: only the last coin is left."],
    [strategy(game(1, 3), 1), "The player to move should take the last coin (marked)."],
    [strategy(game(3, 3), 3), "The player to move should take all 3 coins (marked)."],
    [strategy(game(3, 3, "loses"), 2), "The player to move should take 2 coins (marked), leaving the last coin."],
    [strategy(game(2, 3, "loses"), 1), "The player to move should take 1 coin (marked), leaving the last coin."],
    [strategy(menu(13, 3), 1), "Whoever moves first should take 1 coin (marked), leaving whole groups of 4."],
    [strategy(game(1007, 999), 7), "The player to move should take 7 coins (marked), leaving whole groups of 1,000."],
    [strategy(game(11, 3, "loses"), 2),
     "The player to move should take 2 coins (marked), leaving whole groups of 4 above the last coin."],
    [{ ...game(12, 3), strategy: false, best: 0 }, ""],
  ];
  for (const [board, sentence] of table) assert.equal(words.strategy(board), sentence);
  assert.equal(words.rule({ coins: 12, maxTake: 3, endGame: "wins" }),
    "Take so that the coins left form whole groups of 4 (the maximum + 1): whatever the other side " +
    "takes from a group, you take the rest of it, and so you take the last coin.");
  assert.equal(words.rule({ coins: 12, maxTake: 4, endGame: "loses" }),
    "Taking the last coin loses, so set the last coin apart. Take so that the coins above it form " +
    "whole groups of 5 (the maximum + 1): whatever the other side takes from a group, you take " +
    "the rest of it, and the last coin is left for them.");
});

// Sizes from `from` to `to`, the ones in losing marked so.
const sizes = (from, to, losing) => Array.from({ length: to - from + 1 }, (_, i) => ({
  size: from + i, losing: losing.includes(from + i) }));

test("the strip's words list the first six losing piles, with … after more, and their pattern", () => {
  const table = [
    [{ maxTake: 3, endGame: "wins" }, sizes(1, 3, []), "No pile from 1 to 3 loses for the player to move"],
    [{ maxTake: 3, endGame: "wins" }, sizes(1, 12, [4, 8, 12]),
     "Losing piles for the player to move: 4, 8, 12 (the multiples of 4, the maximum + 1)"],
    [{ maxTake: 1, endGame: "wins" }, sizes(1, 12, [2, 4, 6, 8, 10, 12]),
     "Losing piles for the player to move: 2, 4, 6, 8, 10, 12 (the multiples of 2, the maximum + 1)"],
    [{ maxTake: 1, endGame: "wins" }, sizes(1, 14, [2, 4, 6, 8, 10, 12, 14]),
     "Losing piles for the player to move: 2, 4, 6, 8, 10, 12, … (the multiples of 2, the maximum + 1)"],
    [{ maxTake: 4, endGame: "loses" }, sizes(1, 21, [1, 6, 11, 16, 21]),
     "Losing piles for the player to move: 1, 6, 11, 16, 21 (one more than a multiple of 5)"],
    [{ maxTake: 3, endGame: "wins" }, sizes(999900, 1000000, [999900, 999904]),
     "Losing piles for the player to move: 999900, 999904 (the multiples of 4, the maximum + 1)"],
  ];
  for (const [pile, strip, sentence] of table) assert.equal(words.strip(pile, strip), sentence);
});

test("the notices, the history's heading and counts, the aim, the taps, the stacks and the link's words", () => {
  const table = [
    [words.earlierLines(0), ""],
    [words.earlierLines(1234), "1,234 earlier lines are not shown here."],
    [words.earlierMoves(0), ""],
    [words.earlierMoves(1), "1 earlier moves are not shown here."],
    [words.moves(5000), "Moves: 5,000"],
    [words.result(true), "You won."],
    [words.result(false), "You lost."],
    [words.result(null), ""],
    [words.rejected([]), ""],
    [words.rejected(["n=0", "end=draw"]), "Left out of the link: n=0, end=draw"],
    [words.aim(0), ""],
    [words.aim(3), "Take 3"],
    [words.stack(1900), "+1,900"],
    [words.stackBefore(1), "1 more coin before these"],
    [words.stackBefore(1900), "1,900 more coins before these"],
    [words.stackTaken(1), "1 more coin taken"],
    [words.stackTaken(2), "2 more coins taken"],
    [words.tapHint, "Tap a coin to take it and every coin after it, to the end of the bottom row."],
    [words.mostTaken(3), "You may take at most 3."],
    [words.mostTaken(1000), "You may take at most 1,000."],
    [words.takeBackHint, "Yes takes your move back, to choose again; No keeps it."],
    [words.randomHint, "No lets the computer take the ringed coins; Yes makes it move at random instead."],
    [words.reloadEndsGame, " Reloading ends the game in progress."],
    [words.linkCopied, "The link to this setting is copied."],
    [words.linkShown, "Copy this link to the setting:"],
    [words.sessionEnded, "The session has ended."],
    [words.moreCoins(0), ""],
    [words.moreCoins(1234), "+1,234 more"],
    [words.keep(12), "Keep 12"],
    [words.keep(2147483647), "Keep 2,147,483,647"],
    [words.movesCopied, "The moves are copied."],
    [words.movesShown, "Copy these moves:"],
  ];
  for (const [said, expected] of table) assert.equal(said, expected);
});

const finished = (number, userWon, moves) => ({ number, userWon, moves: { total: moves } });
const played = (number, userWon, coins, maxTake, endGame, moves) =>
  ({ ...finished(number, userWon, moves), coins, maxTake, endGame });

test("the moves as text and the finished games' names tell what their entries and results do", () => {
  const moves = [user(2, "notBest", { number: 7, from: 13 }), computer(2, "best")];
  const table = [
    [words.movesText(played(2, true, 21, 4, "loses", 14), 0, moves),
     "Game 2: 21 coins, at most 4, the last coin loses; you won in 14 moves.\n" +
     "Move 7: you took 2, from 13 to 11 coins: not the best move (1 was).\n" +
                                "Move 4: the computer took 2, from 2 to 0 coins: its best move."],
    [words.movesText(played(3, null, 1, 1, "wins", 1), 6, moves.slice(0, 1)),
     "Game 3, in progress: 1 coin, at most 1, the last coin wins; 1 move so far.\n" +
     "6 earlier moves are not shown here.\n" +
                                            "Move 7: you took 2, from 13 to 11 coins: not the best move (1 was)."],
    [words.movesText(played(1, false, 1000000, 3, "wins", 0), 0, []),
     "Game 1: 1,000,000 coins, at most 3, the last coin wins; you lost in 0 moves."],
    [words.movesHeader(played(12, null, 21, 4, "wins", 6)),
     "Game 12, in progress: 21 coins, at most 4, the last coin wins; 6 moves so far."],
    [words.finishedGame(finished(3, true, 14)), "Game 3: you won, 14 moves"],
    [words.finishedGame(finished(1234, false, 1)), "Game 1,234: you lost, 1 move"],
    [words.gameMoves(finished(3, true, 1)), "Game 3: 1 move"],
    [words.gameMoves(finished(2, false, 5000)), "Game 2: 5,000 moves"],
  ];
  for (const [said, expected] of table) assert.equal(said, expected);
});
