// kept: a list that keeps only its last `most` items and counts those it has left out, so
// that the transcript's lines and a game's moves do not grow with the session.
//
// Contract: pure, no DOM. A list is { most, items, first, total }: the kept items are
// items[first] to the end, oldest first; total counts every item ever added. Adding is
// constant time on average: the items left out are dropped in one splice once there are
// `most` of them.

// An empty list that keeps at most `most` items.
export const list = (most) => ({ most, items: [], first: 0, total: 0 });

// Adds item at the end, leaving out the oldest kept one when there are too many.
export function add(target, item) {
  target.items.push(item);
  ++target.total;
  if (target.items.length - target.first > target.most) {
    ++target.first;
    if (target.first >= target.most) {
      target.items.splice(0, target.first);
      target.first = 0;
    }
  }
}

// The number of items kept.
export const size = (target) => target.items.length - target.first;

// The number of items added and no longer kept.
export const leftOut = (target) => target.total - size(target);

// The i-th kept item, oldest first (0 to size - 1).
export const at = (target, i) => target.items[target.first + i];

// The newest item, or null for an empty list.
export const last = (target) => (size(target) > 0 ? target.items[target.items.length - 1] : null);

// The kept items from the i-th to before the j-th (0 to size; j defaults to size), oldest
// first, as a new array.
export const slice = (target, i, j = size(target)) =>
  target.items.slice(target.first + i, target.first + j);
