// link: the page's address to and from a setting, so that a link can carry a game.
//
// Contract: pure, no DOM. read(search) takes an address's query and gives the answers that
// its setting types ahead, in the fixed order n, m, end, first, play, and the parameters
// rejected because their values are not valid ("n=abc", the value cut to 40 characters).
// Of a repeated parameter the last counts; unknown ones and record are ignored. address()
// gives the page's address (its query and fragment replaced) with a setting and play in the
// query.
const valueShown = 40;
const largestInt = 2147483647;
const wholeNumber = /^[1-9][0-9]*$/;

// A whole number from 1 to the largest int, as typed; null for any other value.
const settingNumber = (value) =>
  (wholeNumber.test(value) && Number(value) <= largestInt ? value : null);

export function read(search) {
  const params = new URLSearchParams(search);
  const lines = [];
  const rejected = [];
  const last = (name) => {
    const all = params.getAll(name);
    return all.length > 0 ? all[all.length - 1] : null;
  };
  const take = (name, answer, command) => {
    const value = last(name);
    if (value === null) return;
    const typed = answer(value);
    if (typed === null) rejected.push(`${name}=${value.slice(0, valueShown)}`);
    else lines.push(...(command ? [command, typed] : [typed]));
  };
  take("n", settingNumber, "n");
  take("m", settingNumber, "m");
  take("end", (value) => ({ win: "w", lose: "l" })[value] ?? null);
  take("first", (value) => ({ user: "u", computer: "c" })[value] ?? null);
  if (params.has("play")) lines.push("p");
  return { lines, rejected };
}

// The address of the page at href with setting ({numCoins, maxTake, endGame: "wins" |
// "loses", firstPlayer: "user" | "computer"}) in its query, and play, so that the link
// starts a game; nothing else.
export function address(setting, href) {
  const query = new URLSearchParams({
    n: String(setting.numCoins), m: String(setting.maxTake),
    end: setting.endGame === "loses" ? "lose" : "win",
    first: setting.firstPlayer,
  });
  return `${pageAddress(href)}?${query}&play`;
}

// The page's address at href, its query and fragment left off.
export const pageAddress = (href) => href.split(/[?#]/)[0];
