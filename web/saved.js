// saved: the session kept for this tab in sessionStorage, so that a reload, or a return by
// back or forward, plays it again where it stood.
//
// Contract: restore(storage, {address, build, navigation}) gives what was kept, as {seed,
// typedAhead, chunks, strategy, historyOpen, wholeDialogue, lessons}, where the load is a
// reload or a return ("reload", "back_forward") of the same address by the same build; null
// where nothing is to be restored (a new load, another address, nothing kept); or
// {unreadable: reason} where what was kept cannot be played again ("version": another
// build's or another version's, "broken": text that does not read, "refused": a storage
// that throws). keep() starts keeping a session, add() a chunk handed to its game, choose()
// its switch, its fold, its dialogue's toggle and the lessons' being open, drop() forgets
// it, chunks() gives every chunk added since keep(). Chunks are written in blocks of
// blockSize, only the last block again as it grows, and at most once a task (flush() writes
// at once): no answer rewrites the whole list. No call throws: a storage that refuses a
// write stops the keeping, and the next restore says so.
const key = "coins-session";
const blockKey = (index) => `${key}-${index}`;
const version = 1;
export const blockSize = 500;

// The tab's sessionStorage, or where the browser refuses it, a stand-in that refuses every
// call as such a storage would.
export function tabStorage() {
  try {
    return window.sessionStorage;
  } catch {
    const refuse = () => { throw new Error("the tab's storage is refused"); };
    return { getItem: refuse, setItem: refuse, removeItem: refuse };
  }
}

// A block's text as storage holds it: a full block is kept as that text already.
const blockText = (block) => (typeof block === "string" ? block : JSON.stringify(block));

// A keeper for storage (sessionStorage, or a stand-in with its getItem, setItem and
// removeItem), and timer, which runs a write later (setTimeout in the page).
export function keeper(storage, timer = (write) => setTimeout(write, 0)) {
  // {header, blocks, dirty: Set of block indices, stopped}: the last block an array of its
  // chunks, each full one before it the text that storage holds of it, a string where an
  // array of a paste's short lines would hold several times their length.
  let kept = null;
  let scheduled = false;

  const write = () => {
    scheduled = false;
    if (!kept || kept.stopped) return;
    try {
      for (const index of kept.dirty) {
        storage.setItem(blockKey(index), blockText(kept.blocks[index]));
      }
      kept.dirty.clear();
      storage.setItem(key, JSON.stringify({ ...kept.header, blocks: kept.blocks.length }));
    } catch {
      // Too much to keep, or a storage that refuses: what stands would restore less than
      // was played, so nothing stands but the word that keeping stopped. The chunks stay
      // in memory, for the session to be played again in the tab (chunks()).
      removeStored();
      kept.stopped = true;
      try {
        storage.setItem(key, JSON.stringify({ version, refused: true }));
      } catch {
        // Nothing can be kept at all; the next load starts afresh, as it would anyway.
      }
    }
  };
  const schedule = () => {
    if (scheduled) return;
    scheduled = true;
    timer(write);
  };
  // Removes every block that storage holds, and the header.
  const removeStored = () => {
    try {
      const header = JSON.parse(storage.getItem(key) ?? "null");
      const blocks = Number.isInteger(header?.blocks) ? header.blocks : 0;
      for (let index = 0; index < blocks; ++index) storage.removeItem(blockKey(index));
      storage.removeItem(key);
    } catch {
      // A storage that refuses to be read has nothing of ours to remove.
    }
  };
  const forget = () => {
    removeStored();
    kept = null;
  };

  return {
    // Starts keeping a new session of address by build: the seed of its game and the lines
    // typed ahead for it; what was kept before is dropped.
    keep({ address, build, seed, typedAhead, strategy = false, historyOpen = false,
           wholeDialogue = false, lessons = false }) {
      forget();
      kept = { header: { version, address, build, seed, typedAhead, strategy, historyOpen,
                         wholeDialogue, lessons },
               blocks: [[]], dirty: new Set([0]) };
      schedule();
    },
    // Adds a chunk handed to the game: a line with its end, or the text of a Ctrl-D.
    add(chunk) {
      if (!kept) return;
      let last = kept.blocks.length - 1;
      if (kept.blocks[last].length === blockSize) {
        kept.blocks[last] = JSON.stringify(kept.blocks[last]);
        kept.blocks.push([]);
        ++last;
      }
      kept.blocks[last].push(chunk);
      kept.dirty.add(last);
      schedule();
    },
    // The strategy switch, the history's fold and the whole dialogue's toggle, to stand as
    // they were.
    choose(choices) {
      const { header } = kept ?? {};
      if (!kept || Object.entries(choices).every(([name, on]) => header[name] === on)) return;
      kept.header = { ...header, ...choices };
      schedule();
    },
    flush: write,
    drop: forget,
    // Every chunk handed to the session kept, in order, whether storage holds them or not.
    chunks: () => (kept ? kept.blocks.flatMap((block) => (typeof block === "string" ?
                                                            JSON.parse(block) : block)) : []),
  };
}

// What was kept, as the contract says.
export function restore(storage, { address, build, navigation }) {
  if (navigation !== "reload" && navigation !== "back_forward") return null;
  let header;
  try {
    const text = storage.getItem(key);
    if (text === null) return null;
    header = JSON.parse(text);
  } catch (error) {
    return { unreadable: error instanceof SyntaxError ? "broken" : "refused" };
  }
  if (header?.refused === true) return { unreadable: "refused" };
  if (header?.address !== address) return null;
  if (header.version !== version || header.build !== build) return { unreadable: "version" };
  const readable = Number.isInteger(header.seed) && Array.isArray(header.typedAhead) &&
    header.typedAhead.every((line) => typeof line === "string") &&
    Number.isInteger(header.blocks) && header.blocks >= 1;
  if (!readable) return { unreadable: "broken" };
  const chunks = [];
  try {
    for (let index = 0; index < header.blocks; ++index) {
      const block = JSON.parse(storage.getItem(blockKey(index)));
      if (!Array.isArray(block) || !block.every((chunk) => typeof chunk === "string")) {
        return { unreadable: "broken" };
      }
      chunks.push(...block);
    }
  } catch (error) {
    return { unreadable: error instanceof SyntaxError ? "broken" : "refused" };
  }
  return { seed: header.seed, typedAhead: header.typedAhead, chunks,
           strategy: header.strategy === true, historyOpen: header.historyOpen === true,
           wholeDialogue: header.wholeDialogue === true, lessons: header.lessons === true };
}
