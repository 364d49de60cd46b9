// The code to scan: a pupils' link of a lesson up to 20 steps makes a code of version 10 or
// less that a decoder reads back to the link, from the squares as the path draws them; a
// longer link makes none. The decoder (jsQR) is the tests' alone. Run in node.
import { test } from "node:test";
import assert from "node:assert/strict";
import jsQR from "jsqr";

import { qrCode, mostVersion } from "../../web/qrcode.js";

// The squares the path draws, as an image of scale pixels a square, white around.
function drawn({ size, path }, scale = 4) {
  const width = size * scale;
  const pixels = new Uint8ClampedArray(width * width * 4).fill(255);
  for (const [, x, y, run] of path.matchAll(/M(\d+) (\d+)h(\d+)v1h-\3z/g)) {
    for (let dy = 0; dy < scale; ++dy) {
      for (let dx = 0; dx < Number(run) * scale; ++dx) {
        const at = ((Number(y) * scale + dy) * width + Number(x) * scale + dx) * 4;
        pixels.fill(0, at, at + 3);
      }
    }
  }
  assert.equal(path.replace(/M(\d+) (\d+)h(\d+)v1h-\3z/g, ""), "", "nothing but runs of squares");
  return { pixels, width };
}

// The bytes a code of each version holds at error correction M (ISO/IEC 18004's table).
const bytesAtM = [0, 14, 26, 42, 62, 84, 106, 122, 152, 180, 213];

test("a pupils' link of 20 steps makes a code of version 10 or less that reads back to the link", () => {
  const links = [
    "https://coins.example.org/?pupil=1.T7.H8.F10.P9t1",
    `https://teacher.example.org/maths/coins/?pupil=1.${Array.from({ length: 20 }, (_, i) => `T${20 + i}m${3 + (i % 4)}${i % 3 ? "w" : "l"}`).join(".")}`,
    `file:///home/teacher/coins/index.html?pupil=1.${"H8.".repeat(19)}H9`,
  ];
  for (const text of links) {
    const code = qrCode(text);
    assert.ok(code && code.version <= mostVersion, `${text.length} characters: version ${code?.version}`);
    assert.equal(code.version, bytesAtM.findIndex((bytes) => bytes >= text.length), "the least version at M");
    assert.equal(code.size, 17 + 4 * code.version + 2 * 4, "its squares a side, with a quiet border of 4");
    const { pixels, width } = drawn(code);
    assert.equal(jsQR(pixels, width, width)?.data, text);
  }
});

test("a link too long for a code of version 10 makes none", () => {
  assert.equal(qrCode(`https://coins.example.org/?pupil=1.${"T7.".repeat(80)}T7`), null);
});
