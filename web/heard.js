// heard: what a screen reader hears, as pure functions of the model: heard(model, what)
// for an announcement, and heardBoard(model, what) for what is then last heard of the board,
// so that a part of it is said again only when it changes.
//
// Contract: pure, no DOM, no state; what is one of the kinds listed over heard().
import { board } from "./boardshown.js";
import * as words from "./words.js";

// The strategy as heard when it is turned on: its sentence, its rule and the strip's words.
const strategyHeard = (drawn) => [drawn.strategy.here, drawn.strategy.rule, drawn.strip.words];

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
    parts = drawn.strategy ? strategyHeard(drawn) : [];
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
