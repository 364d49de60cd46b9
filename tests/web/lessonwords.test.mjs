// The lessons' sentences, as a pupil reads them: each kind's question, the verdicts with
// their reasons and what the other side does next, the three sentences of a "reason" (the
// misconception and the half-truth wrong for the position, over every position a reason is
// asked of), the worked examples, the answers' names and what a passed level lets a pupil do.
// Also the words around a puzzle (pathwords.js) and a teacher's lesson's (teachwords.js).
// Run in node: all three are pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as lessonWords from "../../web/lessonwords.js";
import * as pathWords from "../../web/pathwords.js";
import * as puzzles from "../../web/puzzles.js";
import * as teachWords from "../../web/teachwords.js";
import { bestMove, seeded } from "./compiled.mjs";

const at = (coinsLeft, maxTake = 3, endGame = "wins") => ({ coinsLeft, maxTake, endGame });

test("each kind's question names its pile, its maximum and, under loses, the rule", () => {
  const table = [
    [{ kind: "take", position: at(7) }, "7 coins, at most 3 a move: take so that you win."],
    [{ kind: "take", position: at(1) }, "1 coin, at most 3 a move: take so that you win."],
    [{ kind: "take", position: at(6, 3, "loses") },
     "6 coins, at most 3 a move: take so that you win. Taking the last coin loses."],
    [{ kind: "take", position: at(5), lead: [{ by: "coach", took: 2, from: 10 }, { by: "computer", took: 3, from: 8 }] },
     "From 10 coins the coach took 2 for you, and the computer took 3. 5 coins, at most 3 a move: take so that you win."],
    [{ kind: "handed", position: at(8) }, "Would you want to be the one to move from 8 coins, at most 3 a move?"],
    [{ kind: "first", position: at(10, 4) }, "A game of 10 coins, at most 4 a move: go first or second?"],
    [{ kind: "predict", position: at(9), took: 1 },
     "You took 1 and left 9 coins (at most 3 a move). What will the computer take?"],
    [{ kind: "mistake", position: at(13) }, "A game from 13 coins, at most 3 a move. Which move threw the game away?"],
    [{ kind: "reason", position: at(11), best: 3 }, "Why is 3 the best move from 11?"],
  ];
  for (const [puzzle, said] of table) assert.equal(lessonWords.question(puzzle), said, puzzle.kind);
});

test("a verdict says right or not, the reason in groups, and after a wrong move what the computer does next", () => {
  const take = (coinsLeft, expected, endGame = "wins") => ({ kind: "take", position: at(coinsLeft, 3, endGame), expected });
  const table = [
    [take(11, "3"), "3", null, "Right. That leaves 8, two whole groups of 4: whatever they take, you take the rest of the group."],
    [take(3, "3"), "3", null, "Right. That takes the last coin, and you win."],
    [take(8, "none"), "none", null, "Right. No move wins from 8: the coins form whole groups of 4, so whatever is " +
     "taken, the other side takes the rest of the group."],
    [take(11, "3"), "1", { took: 2, left: 8 }, "Not this time. That leaves 10, a pile from which the other side wins. " +
     "Then the computer takes 2 and leaves you 8."],
    [take(3, "3"), "1", { took: 2, left: 0 }, "Not this time. That leaves 2, a pile from which the other side wins. " +
     "Then the computer takes the last 2, and wins."],
    [take(11, "3"), "none", null, "Not this time. A move wins from 11: look for one that leaves a losing pile."],
    [take(3, "2", "loses"), "3", { took: 0, left: 0 }, "Not this time. That takes the last coin, and taking the last coin loses."],
    [take(7, "2", "loses"), "2", null, "Right. That leaves 5: one whole group of 4 above the last coin. Whatever they " +
     "take, you take the rest of the group, and the last coin is theirs."],
    [take(2, "1", "loses"), "1", null, "Right. That leaves them the last coin, which they must take."],
    [{ kind: "predict", position: at(10), expected: "2" }, "2", null,
     "Right. The computer takes 2. That leaves you 8, two whole groups of 4: whatever you take, it takes the rest of the group."],
    [{ kind: "handed", position: at(10), expected: "yes", best: 2 }, "no", null, "Not this time. From 10 a move " +
     "wins: take 2. That leaves 8, two whole groups of 4: whatever they take, you take the rest of the group."],
    [{ kind: "first", position: at(12), expected: "second", best: 0 }, "second", null, "Right. Go second. No move " +
     "wins from 12: the coins form whole groups of 4, so whatever is taken, the other side takes the rest of the group."],
    [{ kind: "first", position: at(1, 3, "loses"), expected: "second", best: 0 }, "second", null,
     "Right. Go second. Only the last coin is left, and taking it loses."],
    [{ kind: "mistake", position: at(13), expected: "1", line: [{ by: "user", took: 2, from: 13 }] }, "2", null,
     "Not this time. Move 1 threw it away: from 13 a move won, but taking 2 left 11, from which the other side wins."],
  ];
  for (const [puzzle, value, reply, said] of table) {
    assert.equal(lessonWords.verdict(puzzle, value, value === puzzle.expected, reply), said, `${puzzle.kind} ${value}`);
  }
});

test("a reason's misconception and half-truth are wrong for its position, and its rule names the pile left", () => {
  const made = new Set();
  for (const endGame of ["wins", "loses"]) {
    for (let maxTake = 2; maxTake <= 6; ++maxTake) {
      for (let coinsLeft = 2; coinsLeft <= 60; ++coinsLeft) {
        const puzzle = puzzles.reason(at(coinsLeft, maxTake, endGame), bestMove, seeded(coinsLeft));
        if (!puzzle) continue;
        const { rule, misconception, partial } = lessonWords.reasons(puzzle);
        const left = coinsLeft - puzzle.best;
        const where = `${coinsLeft} at most ${maxTake}, ${endGame}`;
        assert.ok(rule.startsWith(`Because it leaves ${left}`), where);
        for (const sentence of [rule, misconception, partial]) assert.match(sentence, /^Because \w.{16,}\.$/, where);
        if (endGame === "loses") {
          assert.ok(rule.endsWith(`above the last coin, so whatever the other side takes, you take the rest of the group, ` +
                                  "and they must take the last coin."), where);
        } else {
          assert.ok(rule.endsWith("whatever the other side takes, you take the rest of the group, and so you take the last coin."), where);
        }
        if (misconception.includes("as many as you can")) assert.notEqual(puzzle.best, Math.min(coinsLeft, maxTake), where);
        if (misconception.includes("always leave 4")) assert.notEqual(left, 4, where);
        const leaveCount = Number(partial.match(/leave (\d+) coins/)[1]);
        assert.notEqual(leaveCount, left, `${where}: the half-truth is the whole truth`);
        assert.equal(new Set([rule, misconception, partial]).size, 3, where);
        made.add(misconception.split(" ").slice(0, 5).join(" "));
        for (const [value, role] of Object.entries(puzzle.reasons)) {
          assert.equal(lessonWords.answerName(puzzle, value), { rule, misconception, partial }[role], where);
        }
      }
    }
  }
  assert.equal(made.size, 4, `the misconceptions offered: ${[...made]}`);
});

test("the answers' names, the examples' words and what each passed level lets a pupil do", () => {
  assert.deepEqual(["1", "3", "none", "next"].map((value) => lessonWords.answerName({ kind: "take" }, value)),
                   ["Take 1", "Take 3", "No move wins", "Next"]);
  assert.deepEqual(["yes", "no"].map((value) => lessonWords.answerName({ kind: "handed" }, value)), ["Yes", "No"]);
  assert.deepEqual(["first", "second"].map((value) => lessonWords.answerName({ kind: "first" }, value)), ["First", "Second"]);
  assert.equal(lessonWords.answerName({ kind: "mistake" }, "4"), "Move 4");
  assert.equal(lessonWords.example({ position: at(4), best: 0, shows: "take" }),
               "Watch: 4 coins, at most 3 a move. No move wins from 4: the coins form whole groups of 4, so " +
               "whatever is taken, the other side takes the rest of the group. It is a losing pile for whoever moves.");
  assert.equal(lessonWords.example({ position: at(7), best: 3, shows: "take" }),
               "Watch: 7 coins, at most 3 a move. The coach takes 3 (ringed). That leaves 4, one whole group of " +
               "4: whatever they take, you take the rest of the group.");
  assert.match(lessonWords.example({ position: at(19), best: 3, shows: "first" }), /^Watch: a game of 19 coins.*Go first: take 3\./);
  const can = Array.from({ length: 9 }, (_, i) => lessonWords.canDo(i + 1, 3));
  assert.equal(new Set(can).size, 9);
  assert.equal(can[4], "You can win from any pile when at most 3 may be taken and the last coin wins.");
  assert.ok(can.every((sentence) => sentence.startsWith("You can ")));
});

test("where the pupil stands names the level, its stage and a check's place; a recall, the level it recalls", () => {
  const state = (stage, more = {}) => ({ stage, level: 3, at: 1, check: Array(6), puzzle: { level: 2 }, ...more });
  const table = [
    [state("example"), "Level 3: Leave the first losing pile. Example."],
    [state("guided"), "Level 3: Leave the first losing pile. Guided."],
    [state("practice"), "Level 3: Leave the first losing pile. Practice."],
    [state("check"), "Level 3: Leave the first losing pile. Check 2 of 6."],
    [state("recall"), "Level 2: A pile that loses. Review."],
  ];
  for (const [at, said] of table) assert.equal(pathWords.standing(at), said, at.stage);
  assert.equal(lessonWords.levelNames.length, 9);
  assert.deepEqual(lessonWords.levelNames.slice(3), ["Leave the next one", "Any pile", "Another maximum",
                                                     "First or second", "When the last coin loses", "The rule in words"]);
});

test("each kind's nudge, the hints' names, and a line typed that the step does not take", () => {
  const kinds = ["take", "handed", "first", "predict", "mistake", "reason"];
  const nudges = kinds.map((kind) => lessonWords.nudge({ kind, position: at(9) }));
  assert.equal(new Set(nudges).size, kinds.length);
  assert.equal(nudges[0], "How many would be left after each move you could make from 9?");
  assert.equal(nudges[1], "Try each move from 9: does one leave the other side a pile from which no move wins?");
  assert.equal(nudges[2], "If you went first from 9, could you leave a pile from which no move wins?");
  assert.equal(nudges[3], "The computer leaves you a pile from which no move wins, where it can. Which move does that?");
  assert.match(nudges[4], /^Follow the line: /);
  assert.match(nudges[5], /^Which sentence would hold from any pile/);
  assert.deepEqual([1, 2, 3, 4].map(pathWords.hintName),
                   ["Hint: a question", "Hint: draw the groups", "Hint: show the losing piles", "Hint: ring the best move"]);
  for (const [names, hint, said] of [
    [["Yes", "No"], true, "This step takes Yes, No, or a hint."],
    [["Yes", "No", "Reveal"], false, "This step takes Yes, No or Reveal."],
    [["Next"], false, "This step takes Next."],
  ]) assert.equal(pathWords.typedUnknown(names, hint), said);
  assert.equal(lessonWords.answerName({ kind: "predict" }, "2"), "Take 2");
  assert.equal(pathWords.goOnAs(""), "Go on without a name");
  assert.equal(pathWords.goOnAs("Ada"), "Go on as Ada");
});

test("the groups are counted in words up to ten, and under loses above the last coin, for the pupil and for the computer", () => {
  const counts = ["one whole group", "two whole groups", "three whole groups", "four whole groups", "five whole groups",
                  "six whole groups", "seven whole groups", "eight whole groups", "nine whole groups", "ten whole groups",
                  "11 whole groups"];
  counts.forEach((said, i) => {
    const left = 3 * (i + 1);
    const puzzle = { kind: "take", position: at(left + 1, 2), expected: "1" };
    assert.match(lessonWords.verdict(puzzle, "1", true, null), new RegExp(`That leaves ${left}, ${said} of 3:`));
  });
  const loses = (coinsLeft, expected, kind = "take") => ({ kind, position: at(coinsLeft, 3, "loses"), expected });
  assert.equal(lessonWords.verdict(loses(7, "2", "predict"), "2", true, null), "Right. The computer takes 2. That leaves you 5: " +
               "one whole group of 4 above the last coin. Whatever you take, it takes the rest of the group, and the last coin is yours.");
  assert.equal(lessonWords.verdict(loses(3, "2", "predict"), "2", true, null), "Right. The computer takes 2. That leaves you the last coin.");
  assert.equal(lessonWords.verdict({ kind: "predict", position: at(3), expected: "3" }, "3", true, null),
               "Right. The computer takes 3. That takes the last coin, and wins.");
  assert.equal(lessonWords.verdict(loses(5, "none"), "none", true, null), "Right. No move wins from 5: the coins above the " +
               "last one form whole groups of 4, so whatever is taken, the other side takes the rest of the group.");
  assert.equal(lessonWords.pile(at(9, 3, "loses")), "9 coins, at most 3 a move; taking the last coin loses");
  assert.equal(lessonWords.pile(at(1)), "1 coin, at most 3 a move");
});

test("the verdicts of first, of a reason, and of a wrong move's reply, and the examples of each kind", () => {
  assert.equal(lessonWords.verdict({ kind: "first", position: at(9), expected: "first", best: 1 }, "first", true, null),
               "Right. Go first. From 9 a move wins: take 1. That leaves 8, two whole groups of 4: whatever they take, " +
               "you take the rest of the group.");
  const reason = { kind: "reason", position: at(11), best: 3, reasons: { a: "rule", b: "partial", c: "misconception" }, expected: "a" };
  assert.equal(lessonWords.verdict(reason, "b", false, null), "Not this time. The reason: because it leaves 8, whole " +
               "groups of 4: whatever the other side takes, you take the rest of the group, and so you take the last coin.");
  assert.equal(lessonWords.verdict(reason, "a", true, null), `Right. ${lessonWords.reasons(reason).rule}`);
  const take = { kind: "take", position: at(3), expected: "3" };
  assert.equal(lessonWords.verdict(take, "2", false, { took: 1, left: 0 }), "Not this time. That leaves 1, a pile from " +
               "which the other side wins. Then the computer takes the last coin, and wins.");
  assert.equal(lessonWords.verdict(take, "2", false, null), "Not this time. That leaves 1, a pile from which the other side wins.");
  assert.equal(lessonWords.example({ position: at(11), best: 3, shows: "reason" }),
               `Watch: 11 coins, at most 3 a move. Why is 3 the best move from 11? ${lessonWords.reasons({ position: at(11), best: 3 }).rule}`);
  assert.equal(lessonWords.example({ position: at(10), best: 2, shows: "first" }), "Watch: a game of 10 coins, at most 3 " +
               "a move. Go first: take 2. That leaves 8, two whole groups of 4: whatever they take, you take the rest of the group.");
  assert.equal(lessonWords.question({ kind: "example", position: at(4), best: 0, shows: "take" }),
               lessonWords.example({ position: at(4), best: 0, shows: "take" }));
  assert.equal(lessonWords.reasons({ position: at(13, 3, "loses"), best: 0 + 3 }).partial, "Because you should leave 5 coins.");
});

test("every notice and every line of its own the lessons say is a whole sentence", () => {
  const said = [pathWords.allPassed, pathWords.checkFailed, pathWords.startWords, pathWords.settingIgnored,
                pathWords.clearAsked, pathWords.cleared, pathWords.playingOut, pathWords.noCredit,
                ...Object.values(pathWords.unread)];
  assert.equal(new Set(said).size, said.length);
  for (const text of said) assert.match(text, /^[A-Z][^]{20,}[.?]$/, text);
  assert.match(pathWords.startWords, /^Lessons teach the game's winning rule, one short puzzle at a time\. /);
  assert.deepEqual(Object.keys(pathWords.unread).sort(), ["broken", "newer", "refused", "unwritten"]);
  assert.deepEqual(Object.values(pathWords.stageNames), ["Example", "Guided", "Practice", "Check", "Review"]);
});

test("a teacher's lesson's words: where the pupil and the class are, a game to play, each answer's hands and result, the summary, the builder and the sheet", () => {
  const game = (first, endGame = "wins") => ({ kind: "setting", position: { coinsLeft: 1, maxTake: 2, endGame }, first });
  const take = { kind: "take", position: { coinsLeft: 7, maxTake: 3, endGame: "wins" }, expected: "3" };
  const steps = [{}, {}, {}];
  const table = [
    [teachWords.courseStanding({ stage: "practice", at: 1, steps }), "Step 2 of 3"],
    [teachWords.courseStanding({ stage: "summary", at: 3, steps }), "The end of the lesson"],
    [teachWords.settingStep(game("user")), "A game of 1 coin, at most 2 a move, taking the last coin wins, and you move first. Play it out, or go on with Next."],
    [teachWords.settingStep(game("computer", "loses"), true), "A game of 1 coin, at most 2 a move, taking the last coin loses, and the computer moves first. Play it out, or go on to the next step."],
    [teachWords.printedGame(game("user")), "A game of 1 coin, at most 2 a move, taking the last coin wins, and you move first. Play it with a partner, crossing out the coins taken."],
    [teachWords.summary([{ right: true }, { right: false }, { right: null }]), "1 of 3 puzzles right at the first try."],
    [teachWords.summary([{ right: true }]), "1 of 1 puzzle right at the first try."],
    [teachWords.summaryLine({ step: 2, right: true }), "Step 2: right at the first try."],
    [teachWords.summaryLine({ step: 3, right: false }), "Step 3: not at the first try."],
    [teachWords.courseRefused("Step 4: a maximum of 0 is not allowed."), "This lesson's link cannot be opened. Step 4: a maximum of 0 is not allowed."],
    [teachWords.place(3, 12), "4 / 12"],
    [teachWords.presentedStanding(0, 1200), "Step 1 of 1,200"],
    [teachWords.tallyName(take, "none", 1), "No move wins — 1 hand"],
    [teachWords.result(take, "3", 2, null), "Take 3 — 2 hands. Right."],
    [teachWords.result(take, "1", 0, { took: 2, left: 4 }), "Take 1 — 0 hands. Not this time. Then the computer takes 2 and leaves 4."],
    [teachWords.result(take, "2", 1, { took: 1, left: 0 }), "Take 2 — 1 hand. Not this time. Then the computer takes the last coin, and wins."],
    [teachWords.result(take, "2", 1, { took: 3, left: 0 }), "Take 2 — 1 hand. Not this time. Then the computer takes the last 3 coins, and wins."],
    [teachWords.result(take, "2", 1, { took: 0, left: 0 }), "Take 2 — 1 hand. Not this time. That takes the last coin, which loses."],
    [teachWords.stepName({ type: "note", text: "x" }), "A note"],
    [teachWords.stepName({ type: "setting", coins: 1200 }), "A game of 1,200"],
    ...[["take", "Take"], ["handed", "Yes or no"], ["first", "First or second"], ["predict", "Predict"],
        ["mistake", "The mistake"], ["reason", "Why"]].map(([kind, name]) =>
      [teachWords.stepName({ type: "puzzle", kind, position: { coinsLeft: 1200 } }), `${name}, 1,200`]),
    [teachWords.stepsCount(0), "No steps yet."], [teachWords.stepsCount(1), "1 step."], [teachWords.stepsCount(12), "12 steps."],
    [teachWords.stepRefused("a pile of 0 coins is not allowed."), "Not added: a pile of 0 coins is not allowed."],
    [teachWords.stepAdded("Take, 12"), "Added: Take, 12."],
    [teachWords.linkShown("pupils'", "https://x/?pupil=1.T7"), "Copy the pupils' link: https://x/?pupil=1.T7"],
    [teachWords.linkCopied("lesson's", "https://x/?lesson=1.T7"), "The lesson's link is copied: https://x/?lesson=1.T7"],
    [teachWords.moreDrawn(1), "and 1 coin more"], [teachWords.moreDrawn(40), "and 40 coins more"],
    [lessonWords.levelNames[0], "Take the last coins"],
    [teachWords.editing(2), "Editing step 2: change it above, then press Replace step 2."],
    [lessonWords.verdict(take, "1", false, null), "Not this time. That leaves 6, a pile from which the other side wins."],
  ];
  table.forEach(([said, expected], i) => assert.equal(said, expected, `row ${i + 1}`));
  for (const sentence of [teachWords.noteHidden, teachWords.draftCleared, teachWords.toPresenter, teachWords.toPupils,
                          teachWords.worksheetLink, teachWords.courseName, ...Object.values(teachWords.codeWords)]) {
    assert.match(sentence, /^[A-Z].*[a-z.:]$/, sentence);
  }
  assert.deepEqual([teachWords.toPresenter, teachWords.courseName, teachWords.worksheetLink, teachWords.draftCleared],
                   ["Present this lesson to a class", "A teacher's lesson", "Open this lesson on a phone or a computer:",
                    "The draft is cleared."]);
});
