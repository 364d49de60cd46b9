// chosen: which of the user's choices still hold, and what they choose: the earlier game
// whose history is shown, and the move reviewed in it.
//
// Contract: pure, no DOM, no state. A choice ({session, answers}, with what it chose) holds
// while it was made in this session, the session has not ended, and no answer has been given
// since; a review, only in the game whose history is shown. model is page.js's.
import * as kept from "./kept.js";

// Whether a choice of the user's ({session, answers}) still holds in the session snapshot s.
export const holds = (s, chosen) =>
  Boolean(chosen) && chosen.session === s.id && chosen.answers === s.answers && !s.over;

// The earlier game whose history is shown in place of the game's, or null.
export const pastGame = (model) =>
  (holds(model.session, model.pastGame) ? model.pastGame.game : null);

// The game whose history the board shows: an earlier game chosen, or the game in progress
// or just ended (null before the first).
export const historyGame = (model) => pastGame(model) ?? model.session.game;

// The move whose history entry is reviewed, or null. It is a move of the game whose history
// is shown, and a new game ends it: choosing an earlier game, or Back from one, ends a
// review.
export function reviewed(model) {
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
