// worksheet: a teacher's lesson as a printed worksheet, as one pure function of its steps:
// each step in a box of its own headed "Step N", its question, its pile drawn as circles to
// cross out and room to write; the notes left out; the pupils' link under a small code.
//
// Contract: pure, no DOM. worksheet(steps, bestMove, link, code) gives {steps: [{heading,
// question, line, coins}], link, code} for steps as lessonlink.js has them; code is
// qrcode.js's, or null. A pile of more coins than a sheet holds is drawn up to mostDrawn,
// with the rest in words.
import * as lessonLink from "./lessonlink.js";
import * as lessonWords from "./lessonwords.js";
import * as teachWords from "./teachwords.js";

export const mostDrawn = 60;

export function worksheet(steps, bestMove, link, code) {
  const asked = steps
    .filter((step) => step.type !== "note")
    .map((step, i) => {
      const heading = `Step ${i + 1}`;
      if (step.type === "setting") {
        const position = { coinsLeft: step.coins, maxTake: step.maxTake, endGame: step.endGame };
        return {
          heading,
          question: teachWords.printedGame({ position, first: step.first }),
          line: [],
          coins: Math.min(step.coins, mostDrawn),
          more: Math.max(0, step.coins - mostDrawn),
        };
      }
      const puzzle = lessonLink.puzzleOf(step, bestMove);
      const line = puzzle.line
        ? puzzle.line.map(lessonWords.lineMove)
        : puzzle.reasons
          ? puzzle.answers.map((answer) => `${answer}. ${lessonWords.answerName(puzzle, answer)}`)
          : [];
      const { coinsLeft } = puzzle.position;
      return {
        heading,
        question: lessonWords.question(puzzle),
        line,
        coins: Math.min(coinsLeft, mostDrawn),
        more: Math.max(0, coinsLeft - mostDrawn),
      };
    });
  return { steps: asked, link, code };
}
