// coinsbox: the arithmetic of the coins' box on the boxes that render measures: how many
// rows it holds, which coins stand out of its view, whether the best move's coins share a
// row, and whether the box sticks at the board's top.
//
// Contract: pure, no DOM. A box is { top, bottom } in CSS pixels, as measured. Edges are
// compared within half a pixel, as layout rounds them to the device's pixels: a coin half a
// pixel inside the view's edge still counts as out of it.

const edge = 0.5;

// The whole rows of height rowHeight (a row and the gap under it) that room holds, at least
// one: a row that falls short of room by less than half a pixel still fits.
export const rowsThatFit = (room, rowHeight) => Math.max(1, Math.floor((room + edge) / rowHeight));

// The room below top inside a box: its inner top (its top and its top border, clientTop)
// plus its inner height (clientHeight).
export const roomBelow = (box, clientTop, clientHeight, top) =>
  box.top + clientTop + clientHeight - top;

// The coins that items ({ top, bottom, count }, count coins each) hold out of view: those
// wholly above or below it, touching at most half a pixel of it.
export const outOfView = (items, view) => items
  .filter(({ top, bottom }) => bottom <= view.top + edge || top >= view.bottom - edge)
  .reduce((sum, item) => sum + item.count, 0);

// The view of a box of height clientHeight scrolled to the end of coins whose last row's
// bottom is at end: the tap end's view.
export const tapEndView = (end, clientHeight) => ({ top: end - clientHeight, bottom: end });

// Whether a box ends above another's top (within half a pixel): then the other stands on a
// row below it.
export const endsAbove = (upper, lower) => upper.bottom <= lower.top + edge;

// Whether the coins' box sticks at the board's top: the board scrolled, and the box's top
// at the board's inner top (its top plus clientTop) or above it.
export const isStuck = (scrollTop, coinsTop, board, clientTop) =>
  scrollTop > 0 && coinsTop <= board.top + clientTop + edge;
