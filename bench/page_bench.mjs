// The page's benchmark, in headless Chromium at a desktop's size (1280 x 800) and a
// phone's (390 x 844): how long an answer takes to show, early in a session and late in a
// long one, and how long a paste takes to play. An answer is timed from its Enter key's
// keydown (the event's timeStamp) to the end of the next frame (an animation-frame
// callback followed by a posted message); a paste from its event to the end of the frame
// that shows the last prompt. Each answer is a typed w at the menu, which writes a line and
// the whole menu (25 lines).
//
// Targets: at each length the median at most 30 ms and the 90th percentile at most 50 ms;
// the median after 3,000 answers within 17 ms of the median after 25; a paste of 1,000
// lines within 0.5 s and of 20,000 lines within 5 s; the whole site under 150 KB. Exits
// with status 1 when a target is missed.
//
// Usage: node bench/page_bench.mjs SITE_DIR (after npm ci; CHROMIUM names the browser).
import fs from "node:fs";
import path from "node:path";

import { chromium } from "playwright-core";

import { chromiumPath, serve } from "../tests/web/site.mjs";

const siteDir = path.resolve(process.argv[2] ?? "build/web/site");
const typedAnswers = 30;

// Installs the timing of Enter keys: window.answerTimes gets one entry per Enter.
function timeAnswers() {
  window.answerTimes = [];
  document.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    const start = event.timeStamp;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.answerTimes.push(performance.now() - start);
      channel.port2.postMessage(null);
    });
  }, true);
}

// Pastes lines into the answer field; resolves to the milliseconds from the paste to the
// end of the frame that shows the game waiting again, the last prompt on it.
function pasteAndTime(text) {
  return new Promise((resolve) => {
    const start = performance.now();
    const data = new DataTransfer();
    data.setData("text/plain", text);
    document.getElementById("answer").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    const frame = () => {
      if (!window.coins.waiting) {
        requestAnimationFrame(frame);
        return;
      }
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(performance.now() - start);
      channel.port2.postMessage(null);
    };
    requestAnimationFrame(frame);
  });
}

const waitForRead = (page) => page.waitForFunction(() => window.coins?.waiting === true,
                                                    null, { timeout: 60000 });

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// Types typedAnswers answers of w, each once the game waits; their times in ms.
async function typeAnswers(page) {
  const before = await page.evaluate(() => window.answerTimes.length);
  for (let i = 0; i < typedAnswers; ++i) {
    await page.keyboard.type("w");
    await page.keyboard.press("Enter");
    await page.waitForFunction((count) => window.answerTimes.length > count &&
                                          window.coins.waiting, before + i);
  }
  return page.evaluate((from) => window.answerTimes.slice(from), before);
}

const browser = await chromium.launch({ executablePath: chromiumPath() });
const server = await serve(siteDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const rows = [];
let met = true;

for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
  const size = `${viewport.width}x${viewport.height}`;
  const page = await browser.newPage({ viewport });
  await page.goto(url);
  await page.evaluate(timeAnswers);
  await waitForRead(page);
  await page.focus("#answer");

  const first = await page.evaluate(pasteAndTime, "w\n".repeat(1000));
  await page.reload();
  await page.evaluate(timeAnswers);
  await waitForRead(page);
  await page.focus("#answer");

  let answered = 0;
  const medians = {};
  for (const length of [25, 1000, 3000]) {
    await page.evaluate(pasteAndTime, "w\n".repeat(length - answered));
    const times = await typeAnswers(page);
    answered = length + typedAnswers;
    medians[length] = percentile(times, 0.5);
    rows.push({ size, after: `${length} answers`, median: medians[length], p90: percentile(times, 0.9) });
  }
  const long = await page.evaluate(pasteAndTime, "w\n".repeat(20000));
  const times = await typeAnswers(page);
  rows.push({ size, after: "a paste of 20,000", median: percentile(times, 0.5), p90: percentile(times, 0.9) });
  const growth = medians[3000] - medians[25];
  console.log(`${size}: paste of 1,000 lines ${first.toFixed(0)} ms (target 500); of 20,000 lines ` +
              `${long.toFixed(0)} ms (target 5,000); median after 3,000 answers ` +
              `${growth >= 0 ? "+" : ""}${growth.toFixed(1)} ms on 25 (target 17)`);
  met = met && first <= 500 && long <= 5000 && growth <= 17;
  await page.close();
}
await browser.close();
server.close();

console.log(`\n${"view".padEnd(10)} ${"after".padEnd(18)} ${"median ms".padStart(9)} ${"p90 ms".padStart(7)}`);
for (const row of rows) {
  console.log(`${row.size.padEnd(10)} ${row.after.padEnd(18)} ${row.median.toFixed(1).padStart(9)} ` +
              `${row.p90.toFixed(1).padStart(7)}`);
  met = met && row.median <= 30 && row.p90 <= 50;
}
const siteBytes = fs.readdirSync(siteDir)
  .reduce((sum, file) => sum + fs.statSync(path.join(siteDir, file)).size, 0);
console.log(`\nthe site: ${(siteBytes / 1000).toFixed(1)} KB (target under 150 KB)`);
met = met && siteBytes < 150000;
console.log(met ? "every target met" : "a target MISSED");
process.exit(met ? 0 : 1);
