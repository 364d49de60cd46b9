// progress: the lessons' progress kept on the device, in localStorage under one key with a
// version number: each pupil's path by name (a first name or a nickname chosen at the start,
// "" for none), and whose path was open last. Nothing of it leaves the device.
//
// Contract: open(storage, sound) reads what is kept as {book: {pupils: {name: state},
// current}, writable, unread}: unread is null, or why something kept could not be used
// ("refused": the storage throws; "broken": text that does not read, or a pupil's state that
// sound(state) rejects, which is dropped; "newer": a newer version's, which is left as it is
// and never written over: writable is false). write(storage, book) keeps the book, and says
// whether it could (false where the storage refuses, a full quota, or writable is false).
// No call throws.
export const key = "coins-lessons";
export const version = 1;
const longestName = 40;

// The device's localStorage, or where the browser refuses it, a stand-in that refuses every
// call as such a storage would.
export function deviceStorage() {
  try {
    return window.localStorage;
  } catch {
    const refuse = () => {
      throw new Error("the device's storage is refused");
    };
    return { getItem: refuse, setItem: refuse, removeItem: refuse };
  }
}

const emptyBook = () => ({ pupils: {}, current: null });

// A name as kept: trimmed, its runs of blanks one space, at most longestName characters.
export const cleanName = (name) => String(name).replace(/\s+/g, " ").trim().slice(0, longestName);

export function open(storage, sound) {
  let text;
  try {
    text = storage.getItem(key);
  } catch {
    return { book: emptyBook(), writable: false, unread: "refused" };
  }
  if (text === null) return { book: emptyBook(), writable: true, unread: null };
  let kept;
  try {
    kept = JSON.parse(text);
  } catch {
    return { book: emptyBook(), writable: true, unread: "broken" };
  }
  const shaped =
    Number.isInteger(kept?.version) &&
    typeof kept.pupils === "object" &&
    kept.pupils !== null &&
    !Array.isArray(kept.pupils);
  if (!shaped) return { book: emptyBook(), writable: true, unread: "broken" };
  if (kept.version > version) return { book: emptyBook(), writable: false, unread: "newer" };
  if (kept.version < version) return { book: emptyBook(), writable: true, unread: "broken" };
  const book = emptyBook();
  let dropped = false;
  for (const [name, state] of Object.entries(kept.pupils)) {
    if (name === cleanName(name) && sound(state)) book.pupils[name] = state;
    else dropped = true;
  }
  book.current =
    typeof kept.current === "string" && kept.current in book.pupils ? kept.current : null;
  return { book, writable: true, unread: dropped ? "broken" : null };
}

export function write(storage, { book, writable }) {
  if (!writable) return false;
  try {
    storage.setItem(key, JSON.stringify({ version, pupils: book.pupils, current: book.current }));
    return true;
  } catch {
    return false;
  }
}

// A teacher's lesson's progress, kept under a key of its own, made from the lesson's link:
// readCourse gives {state (null where none is kept, or it does not read), writable,
// unread}, as open does; writeCourse keeps a state, and says whether it could.
const courseKey = (text) => `coins-lesson:${text}`;
export function readCourse(storage, text) {
  let kept;
  try {
    kept = storage.getItem(courseKey(text));
  } catch {
    return { state: null, writable: false, unread: "refused" };
  }
  if (kept === null) return { state: null, writable: true, unread: null };
  try {
    kept = JSON.parse(kept);
  } catch {
    return { state: null, writable: true, unread: "broken" };
  }
  if (!Number.isInteger(kept?.version)) return { state: null, writable: true, unread: "broken" };
  if (kept.version > version) return { state: null, writable: false, unread: "newer" };
  return { state: kept.state ?? null, writable: true, unread: null };
}

export function writeCourse(storage, text, { state, writable }) {
  if (!writable) return false;
  try {
    storage.setItem(courseKey(text), JSON.stringify({ version, state }));
    return true;
  } catch {
    return false;
  }
}

// A teacher's lesson as it is built, kept under a key of its own until it is cleared; read
// gives what was kept (null where nothing is, or it does not read), write says whether it
// could keep it. No call throws.
const draftKey = "coins-lesson-draft";
export function readDraft(storage) {
  try {
    const kept = JSON.parse(storage.getItem(draftKey));
    return kept?.version === version ? kept : null;
  } catch {
    return null;
  }
}

export function writeDraft(storage, draft) {
  try {
    if (draft.steps.length === 0) storage.removeItem(draftKey);
    else storage.setItem(draftKey, JSON.stringify({ version, steps: draft.steps }));
    return true;
  } catch {
    return false;
  }
}
