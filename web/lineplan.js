// lineplan: what the transcript's drawing does, as numbers: when it catches up with the
// session, and how its lines are kept in blocks, so that a long session appends and drops
// lines without touching the blocks between.
//
// Contract: pure, no DOM. catchesUp() says whether a drawing is due; planChunks() says what
// a drawing removes and appends, block by block. Blocks hold linesPerChunk lines each, but
// the first (whose oldest lines have gone) and the last (still filling).

export const linesPerChunk = 100;
export const pasteRefresh = 250;   // ms between catch-ups of the transcript during a paste

// Whether the transcript is drawn now: always once the session is settled (a read waits or
// it has ended), and while it plays a paste, at its first drawing (lastAt null) and then
// once pasteRefresh ms have passed since the last one (now and lastAt in ms).
export const catchesUp = (settled, now, lastAt) =>
  settled || lastAt === null || now - lastAt >= pasteRefresh;

// From blocks drawn of sizes (oldest first, each 1 to linesPerChunk lines), the drop oldest
// lines removed and add new lines appended: { dropBlocks, dropLines, appends, sizes }. In
// that order: dropBlocks whole blocks go from the front, then dropLines lines from the first
// block left; then for each of appends ({ fresh, count }), a new block is started where
// fresh, and count lines are appended to the last block. sizes are the blocks' after. A
// drop of every line drawn, or more, leaves no block; the lines appended then start anew.
export function planChunks(sizes, drop, add) {
  let dropBlocks = 0;
  let dropLines = 0;
  for (let left = drop; dropBlocks < sizes.length;) {
    if (sizes[dropBlocks] > left) {
      dropLines = left;
      break;
    }
    left -= sizes[dropBlocks];
    ++dropBlocks;
  }
  const after = sizes.slice(dropBlocks);
  if (dropLines > 0) after[0] -= dropLines;
  const appends = [];
  for (let left = add; left > 0;) {
    const fresh = after.length === 0 || after.at(-1) === linesPerChunk;
    if (fresh) after.push(0);
    const count = Math.min(linesPerChunk - after.at(-1), left);
    after[after.length - 1] += count;
    appends.push({ fresh, count });
    left -= count;
  }
  return { dropBlocks, dropLines, appends, sizes: after };
}
