// qrcode: a link as a code to scan, drawn as one SVG path of its dark squares, by the QR
// encoder bundled with the page (uqr, MIT licensed; its notice ships with the site).
//
// Contract: pure. qrCode(text) gives {version, size, path}: size the squares a side,
// with a quiet border of 4 squares; path the dark squares as SVG path data in those units,
// one rectangle for each run along a row. It is null where the text needs a code larger
// than version 10 at error correction M, the most a phone reads from the back of a room.
import { encode } from "uqr";

export const mostVersion = 10;
const quietBorder = 4;

export function qrCode(text) {
  let code;
  try {
    code = encode(text, { ecc: "M", border: quietBorder, maxVersion: mostVersion });
  } catch {
    // The text needs a larger code than the most allowed.
    return null;
  }
  const runs = [];
  code.data.forEach((row, y) => {
    for (let x = 0; x < row.length; ++x) {
      if (!row[x]) continue;
      const start = x;
      while (row[x + 1]) ++x;
      runs.push(`M${start} ${y}h${x - start + 1}v1h-${x - start + 1}z`);
    }
  });
  return { version: code.version, size: code.size, path: runs.join("") };
}
