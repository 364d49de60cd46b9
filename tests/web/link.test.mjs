// The address to and from a setting: the answers that a query types ahead, in their fixed
// order, with repeats, bad values, "+" and long values; and the address that a setting
// gives back. Run in node: these are pure.
import { test } from "node:test";
import assert from "node:assert/strict";

import * as link from "../../web/link.js";

test("a query types its setting ahead in the order n, m, end, first, play, leaving out what is not valid", () => {
  const table = [
    ["", [], []],
    ["?play", ["p"], []],
    ["?play=no&first=computer&end=lose&m=4&n=21", ["n", "21", "m", "4", "l", "c", "p"], []],
    ["?n=5&n=7&end=lose&end=win", ["n", "7", "w"], []],
    ["?n=7&n=abc", [], ["n=abc"]],
    ["?n=2147483647&m=1", ["n", "2147483647", "m", "1"], []],
    ["?n=2147483648&m=0", [], ["n=2147483648", "m=0"]],
    ["?n=007&m=-3&end=draw&first=me", [], ["n=007", "m=-3", "end=draw", "first=me"]],
    ["?n=+5&m=%2B5", [], ["n= 5", "m=+5"]],
    ["?n=5.0&m=5e2&n=", [], ["n=", "m=5e2"]],
    [`?n=${"9".repeat(60)}`, [], [`n=${"9".repeat(40)}`]],
    ["?record&size=3&n=3", ["n", "3"], []],
    ["?first=user&end=win", ["w", "u"], []],
  ];
  for (const [query, lines, rejected] of table) {
    assert.deepEqual(link.read(query), { lines, rejected }, query);
  }
});

test("a setting's address is the page's, with the setting and play alone in its query", () => {
  const table = [
    [{ numCoins: 12, maxTake: 3, endGame: "wins", firstPlayer: "user" }, "https://example.org/coins/",
     "https://example.org/coins/?n=12&m=3&end=win&first=user&play"],
    [{ numCoins: 2147483647, maxTake: 1, endGame: "loses", firstPlayer: "computer" },
     "https://example.org/coins/index.html?record&n=3#board",
     "https://example.org/coins/index.html?n=2147483647&m=1&end=lose&first=computer&play"],
    [{ numCoins: 21, maxTake: 4, endGame: "loses", firstPlayer: "user" }, "file:///tmp/site/index.html#x?y",
     "file:///tmp/site/index.html?n=21&m=4&end=lose&first=user&play"],
  ];
  for (const [setting, href, address] of table) assert.equal(link.address(setting, href), address);
});
