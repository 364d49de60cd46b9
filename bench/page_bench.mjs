// The page's benchmark, in headless Chromium at a desktop's size (1280 x 800) and a
// phone's (390 x 844): how long an answer takes to show, early in a session and late in a
// long one, how long a paste takes to play, and how much memory a long session holds. An
// answer is timed from its Enter key's keydown (the event's timeStamp) to the end of the
// next frame (an animation-frame callback followed by a posted message); a paste from its
// event to the end of the frame that shows the last prompt.
//
// The answers timed: typed w at the menu, each of which writes a line and the whole menu
// (25 lines), after 25, 1,000 and 3,000 answers and after a paste of 20,000 lines; and
// answers inside one game of 1,000,000 coins at most 1 (1, and n to the computer's offer)
// after 3,000 moves, with the history shown and the strategy and its strip on.
//
// The memory: the page opened as a user opens it (without record), a game of 1,000,000
// coins at most 1, a paste of 20,000 lines of its play, then 80,000 more; the private
// memory of the page's renderer process (after a garbage collection) at both points.
//
// A long game beside a fresh one: 1,000,000 coins at most 3 with the history open and the
// strategy on, 42,000 moves into it, answered in turn with a fresh game of the same setting
// in a second browser; the renderer's memory from 2,000 to 42,000 moves.
//
// Targets: at each point the median at most 30 ms and the 90th percentile at most 50 ms;
// the median after 3,000 answers within 17 ms of the median after 25; a paste of 1,000
// lines within 0.5 s and of 20,000 lines within 5 s; the memory grown by at most 8 MB; the
// long game's median answer at most 1.25 times the fresh game's, and its renderer grown by
// at most 15 MB from 2,000 to 42,000 moves; what a browser loads of the site under 185 KB.
// Exits with status 1 when a target is missed.
//
// Usage: node bench/page_bench.mjs SITE_DIR (after npm ci; CHROMIUM names the browser).
import fs from "node:fs";
import path from "node:path";

import { chromium } from "playwright-core";

import { cachedFiles, chromiumPath, serve } from "../tests/web/site.mjs";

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
                                                    null, { timeout: 120000 });

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// Types the answers, each once the game waits; their times in ms.
async function typeAnswers(page, answers) {
  const before = await page.evaluate(() => window.answerTimes.length);
  for (const [i, answer] of answers.entries()) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
    await page.waitForFunction((count) => window.answerTimes.length > count &&
                                          window.coins.waiting, before + i);
  }
  return page.evaluate((from) => window.answerTimes.slice(from), before);
}

const menuAnswers = Array(typedAnswers).fill("w");
const gameAnswers = Array.from({ length: typedAnswers }, (_, i) => (i % 2 === 0 ? "1" : "n"));

const browser = await chromium.launch({ executablePath: chromiumPath() });
const server = await serve(siteDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const rows = [];
let met = true;

async function openPage(viewport, inBrowser = browser) {
  const page = await inBrowser.newPage({ viewport });
  await page.goto(url);
  await page.evaluate(timeAnswers);
  await waitForRead(page);
  await page.focus("#answer");
  return page;
}

for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
  const size = `${viewport.width}x${viewport.height}`;
  let page = await openPage(viewport);
  const first = await page.evaluate(pasteAndTime, "w\n".repeat(1000));
  await page.close();
  page = await openPage(viewport);

  let answered = 0;
  const medians = {};
  for (const length of [25, 1000, 3000]) {
    await page.evaluate(pasteAndTime, "w\n".repeat(length - answered));
    const times = await typeAnswers(page, menuAnswers);
    answered = length + typedAnswers;
    medians[length] = percentile(times, 0.5);
    rows.push({ size, after: `${length} answers`, median: medians[length], p90: percentile(times, 0.9) });
  }
  const long = await page.evaluate(pasteAndTime, "w\n".repeat(20000));
  let times = await typeAnswers(page, menuAnswers);
  rows.push({ size, after: "a paste of 20,000", median: percentile(times, 0.5), p90: percentile(times, 0.9) });
  await page.close();

  // Inside one long game, with everything the board can show.
  page = await openPage(viewport);
  await page.click("#strategy");
  await page.focus("#answer");
  await page.evaluate(pasteAndTime, "n 1000000\nm 1\np\n" + "1\nn\n".repeat(1500));
  await page.evaluate(() => { document.getElementById("history-fold").open = true; });
  times = await typeAnswers(page, gameAnswers);
  rows.push({ size, after: "3,000 moves of a game", median: percentile(times, 0.5), p90: percentile(times, 0.9) });
  await page.close();

  const growth = medians[3000] - medians[25];
  console.log(`${size}: paste of 1,000 lines ${first.toFixed(0)} ms (target 500); of 20,000 lines ` +
              `${long.toFixed(0)} ms (target 5,000); median after 3,000 answers ` +
              `${growth >= 0 ? "+" : ""}${growth.toFixed(1)} ms on 25 (target 17)`);
  met = met && first <= 500 && long <= 5000 && growth <= 17;
}

// The renderer's private memory after a garbage collection, in MB: of the renderer process
// that has used the most CPU time, which is the page's. Private, its own pages (those of
// the page's heaps, its DOM and its caches): the resident size counts as well the pages of
// Chromium's own code that the process happens to have touched, shared with every other
// process, which grow as code runs for the first time and say nothing of the page.
async function rendererMemory(page, cdp) {
  const pageSession = await page.context().newCDPSession(page);
  await pageSession.send("HeapProfiler.collectGarbage");
  await pageSession.detach();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  const renderer = processInfo.filter((info) => info.type === "renderer")
    .sort((a, b) => b.cpuTime - a.cpuTime)[0];
  const rollup = fs.readFileSync(`/proc/${renderer.id}/smaps_rollup`, "utf8");
  const kB = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, "m").exec(rollup)[1]);
  return (kB("Private_Clean") + kB("Private_Dirty")) / 1024;
}

{
  const cdp = await browser.newBrowserCDPSession();
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await waitForRead(page);
  await page.evaluate(pasteAndTime, "n 1000000\nm 1\np\n");
  await page.evaluate(pasteAndTime, "1\nn\n".repeat(10000));
  const before = await rendererMemory(page, cdp);
  await page.evaluate(pasteAndTime, "1\nn\n".repeat(40000));
  const after = await rendererMemory(page, cdp);
  console.log(`memory of the page's renderer: ${before.toFixed(1)} MB after 20,000 lines of a game, ` +
              `${after.toFixed(1)} MB after 80,000 more: ${after - before >= 0 ? "+" : ""}` +
              `${(after - before).toFixed(1)} MB (target at most +8)`);
  met = met && after - before <= 8;
  await page.close();
}
// A long game beside a fresh one: 1,000,000 coins at most 3, the history open and the
// strategy on, 2,000 moves and then 40,000 more pasted into one; a game of the same setting
// started in a second browser; both given the same answers in turn. The long game's
// renderer is measured after 2,000 moves and after 42,000.
const longRows = [];
{
  const freshBrowser = await chromium.launch({ executablePath: chromiumPath() });
  const cdp = await browser.newBrowserCDPSession();
  for (const viewport of [{ width: 390, height: 844 }, { width: 1280, height: 800 }]) {
    const size = `${viewport.width}x${viewport.height}`;
    const prepare = async (page) => {
      await page.click("#strategy");
      await page.evaluate(() => { document.getElementById("history-fold").open = true; });
      await page.focus("#answer");
      await page.evaluate(pasteAndTime, "n 1000000\nm 3\np\n");
      return page;
    };
    const long = await prepare(await openPage(viewport));
    const fresh = await prepare(await openPage(viewport, freshBrowser));
    await long.evaluate(pasteAndTime, "1\nn\n".repeat(1000));
    const before = await rendererMemory(long, cdp);
    await long.evaluate(pasteAndTime, "1\nn\n".repeat(20000));
    const after = await rendererMemory(long, cdp);
    await long.focus("#answer");
    const longTimes = [];
    const freshTimes = [];
    for (const answer of gameAnswers) {
      longTimes.push(...await typeAnswers(long, [answer]));
      freshTimes.push(...await typeAnswers(fresh, [answer]));
    }
    const ratio = percentile(longTimes, 0.5) / percentile(freshTimes, 0.5);
    longRows.push({ size, long: percentile(longTimes, 0.5), fresh: percentile(freshTimes, 0.5), ratio,
                    growth: after - before });
    rows.push({ size, after: "42,000 moves, history", median: percentile(longTimes, 0.5),
                p90: percentile(longTimes, 0.9) });
    met = met && ratio <= 1.25 && after - before <= 15;
    await long.close();
    await fresh.close();
  }
  await freshBrowser.close();
}

console.log(`\n42,000 moves of a game of 1,000,000 coins at most 3, history open, strategy on, ` +
            `beside a fresh game (targets: median at most 1.25 x the fresh game's; memory +15 MB):`);
for (const row of longRows) {
  console.log(`${row.size.padEnd(10)} median ${row.long.toFixed(1)} ms against ${row.fresh.toFixed(1)} ms: ` +
              `${row.ratio.toFixed(2)} x; renderer ${row.growth >= 0 ? "+" : ""}${row.growth.toFixed(1)} MB ` +
              `from 2,000 to 42,000 moves`);
}

// A reload after 5,000 moves plays the kept session again: from the reload to the read that
// waits at its end, against a paste of the same lines from the game's menu to its last
// prompt, the median of several runs each (target: the reload within the paste's time and
// the load of a fresh page).
const reloadRuns = 5;
const kept = "n 1000000\nm 1\np\n" + "1\nn\n".repeat(2500);
const pastes = [];
const reloads = [];
const loads = [];
for (let run = 0; run < reloadRuns; ++run) {
  const page = await openPage({ width: 390, height: 844 });
  pastes.push(await page.evaluate(pasteAndTime, kept));
  let started = performance.now();
  await page.goto(url);
  await waitForRead(page);
  loads.push(performance.now() - started);
  await page.evaluate(pasteAndTime, kept);
  started = performance.now();
  await page.reload();
  await waitForRead(page);
  reloads.push(performance.now() - started);
  await page.close();
}
await browser.close();
server.close();
const [paste, reloaded, load] = [pastes, reloads, loads].map((times) => percentile(times, 0.5));
console.log(`\na reload after 5,000 moves: ${reloaded.toFixed(0)} ms to the last prompt, against a paste of ` +
            `the same lines ${paste.toFixed(0)} ms and a fresh load ${load.toFixed(0)} ms (medians of ` +
            `${reloadRuns}; target: at most the paste and the load together)`);
met = met && reloaded <= paste + load;

console.log(`\n${"view".padEnd(10)} ${"after".padEnd(22)} ${"median ms".padStart(9)} ${"p90 ms".padStart(7)}`);
for (const row of rows) {
  console.log(`${row.size.padEnd(10)} ${row.after.padEnd(22)} ${row.median.toFixed(1).padStart(9)} ` +
              `${row.p90.toFixed(1).padStart(7)}`);
  met = met && row.median <= 30 && row.p90 <= 50;
}
// What a browser loads of the site: the files that its service worker caches, and the worker
// itself. The scripts' source map is there for a debugger alone, and is told apart.
const loaded = [...cachedFiles(siteDir), "sw.js"];
const bytesOf = (file) => fs.statSync(path.join(siteDir, file)).size;
const siteBytes = loaded.reduce((sum, file) => sum + bytesOf(file), 0);
const mapBytes = fs.readdirSync(siteDir).filter((file) => file.endsWith(".map"))
  .reduce((sum, file) => sum + bytesOf(file), 0);
console.log(`\nthe site: ${(siteBytes / 1000).toFixed(1)} KB loaded (target under 185 KB), and a source map ` +
            `of ${(mapBytes / 1000).toFixed(1)} KB for a debugger`);
met = met && siteBytes < 185000;
console.log(met ? "every target met" : "a target MISSED");
process.exit(met ? 0 : 1);
