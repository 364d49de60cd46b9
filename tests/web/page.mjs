// What the browser tests share: the site served on 127.0.0.1, Chromium under Playwright,
// the page opened and played as a user plays it (typing, pasting, tapping), its seven views,
// axe-core, what the user sees of the coins and the transcript, and a reading of the game's
// dialogue that is independent of the page's code: the tests compare the page with it.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { test as base, expect } from "@playwright/test";
import { chromium } from "playwright-core";

import { chromiumPath, serve } from "./site.mjs";
import { solve } from "./solver.mjs";
import { desktop, views } from "./views.mjs";

export { chromium, chromiumPath, desktop, expect, serve, views };

export const siteDir = path.resolve(process.env.SITE_DIR ?? "build/web/site");
export const transcriptDir = process.env.TRANSCRIPT_DIR ?? "tests/transcripts";
export const screenshotDir = process.env.SCREENSHOT_DIR ?? "build/web";
export const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// Under mutation testing (npm run mutate names the tests to run in COINS_MUTATION_TESTS),
// Stryker names the mutant that a run is for in __STRYKER_ACTIVE_MUTANT__: every page that
// the tests open is told it before any script of its own runs, as the mutated code reads it
// there.
const activeMutant = process.env.__STRYKER_ACTIVE_MUTANT__;
export const underMutation = activeMutant !== undefined || process.env.COINS_MUTATION_TESTS !== undefined;

// How long a test waits for a state of the page: under mutation testing a mutant that
// breaks the page fails sooner, as the runs beside it would only wait.
export const waitLimit = { timeout: underMutation ? 8000 : 20000 };
export const menuEnd = "*".repeat(60) + "\n\n";
export const separator = "\n" + "*".repeat(41) + "\n";

// Below 56rem the board stands above the console, and the history starts folded.
export const narrow = (view) => view.viewport.width < 56 * 16;
// Below 40rem, or short (under 30rem) and narrow, the board comes first.
export const boardFirst = (view) => view.viewport.width < 40 * 16 ||
  (narrow(view) && view.viewport.height < 30 * 16);

export const golden = (name) => fs.readFileSync(path.join(transcriptDir, name), "utf8");
export const transcripts = fs.readdirSync(transcriptDir).filter((f) => f.endsWith(".in"))
  .map((f) => f.slice(0, -3)).sort();
export const defaultGame = golden("DefaultGame.out");
export const firstMenu = defaultGame.slice(0, defaultGame.indexOf(menuEnd) + menuEnd.length);

// The pages that the test running has opened.
const pagesOfTest = [];

// The tests' fixtures: site, the site served for a worker's tests with the worker's browser
// (browser, server, url); view, the view of the test's project (the desktop where the
// project sets none). A test fails when a page that it opened (openPage) threw an uncaught
// exception or logged an error, whatever else it checks: a broken script is a fault the
// user meets.
export const test = base.extend({
  site: [async ({ browser }, use) => {
    const server = await serve(siteDir);
    await use({ browser, server, url: `http://127.0.0.1:${server.address().port}/` });
    server.close();
  }, { scope: "worker" }],
  view: [views[0], { option: true }],
  pageErrors: [async ({}, use) => {
    pagesOfTest.length = 0;
    await use();
    expect(pagesOfTest.flatMap((page) => page.errors), "the page's errors").toEqual([]);
  }, { auto: true }],
});

// A test process whose runner is gone (killed at a timeout, as mutation testing does) ends
// at once: its exit handler then ends its Chromium, which would otherwise live on as an
// orphan and load the machine.
const runner = process.ppid;
setInterval(() => { if (process.ppid !== runner) process.exit(1); }, 1000).unref();

// Makes target (a browser context or a page) tell its pages the active mutant, if any.
// Every context and page of the tests goes through here, or through newContext or openPage.
export async function withMutant(target) {
  if (underMutation) {
    await target.addInitScript((mutant) => { globalThis.__stryker__ = { activeMutant: mutant }; }, activeMutant);
  }
  return target;
}

// A new browser context of site's browser with options, its pages told the active mutant.
export async function newContext(site, options = {}) {
  return withMutant(await site.browser.newContext(options));
}

// Opens the page of site with record in its query (so that window.coins.output keeps every
// byte), and query after it when given, or at url; view sets the size, scale and colours;
// page.errors collects uncaught exceptions and console errors. A page opened in a context
// of newContext's is told the mutant by its context.
export async function openPage(site, { query = "", url, context, view, ...options } = {}) {
  const viewOptions = view ? { viewport: view.viewport, deviceScaleFactor: view.scale,
                               colorScheme: view.colorScheme ?? "light",
                               hasTouch: Boolean(view.phone) } : {};
  const pageOptions = { viewport: desktop, ...viewOptions, ...options };
  const page = context ? await context.newPage(pageOptions)
    : await withMutant(await site.browser.newPage(pageOptions));
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(url ?? `${site.url}?record${query ? "&" + query : ""}`);
  page.errors = errors;
  pagesOfTest.push(page);
  return page;
}

// Opens the page's address afresh, as a new visit does: a reload would play again the
// session that the tab keeps.
export const restart = (page) => page.goto(page.url());

export const waitForRead = (page) => page.waitForFunction(() => window.coins?.waiting === true,
                                                           null, waitLimit);
export const waitForEnd = (page) => page.waitForFunction(() => window.coins?.status !== null,
                                                          null, waitLimit);
export const output = (page) => page.evaluate(() => window.coins.output);

// Types one line into the answer and presses Enter. A tab goes in as text, as a terminal
// takes it: a Tab key would move the focus on.
export async function typeLine(page, line) {
  const pieces = line.split("\t");
  for (let i = 0; i < pieces.length; ++i) {
    if (i > 0) await page.keyboard.insertText("\t");
    await page.keyboard.type(pieces[i]);
  }
  await page.keyboard.press("Enter");
}

// Types each line once the game waits for one, and waits for the read after the last
// unless awaitLast is false (as after a line that ends the session).
export async function typeLines(page, lines, { awaitLast = true } = {}) {
  for (const line of lines) {
    await waitForRead(page);
    await typeLine(page, line);
  }
  if (awaitLast) await waitForRead(page);
}

// Plays a whole input: each line once the game waits for one, then Ctrl-D if the game has
// not ended by itself. At every wait, check(page) runs first when given.
export async function play(page, input, check) {
  const lines = input.split("\n");
  const last = lines.pop();
  const awaitRead = async () => {
    await waitForRead(page);
    if (check) await check(page);
  };
  for (const line of lines) {
    await awaitRead();
    await typeLine(page, line);
  }
  if (last !== "") {
    await awaitRead();
    await page.keyboard.type(last);
    await page.keyboard.press("Control+D");
  }
  if (await page.evaluate(() => window.coins.status) === null) {
    await awaitRead();
    await page.keyboard.press("Control+D");
  }
  await waitForEnd(page);
  return page.evaluate(() => window.coins);
}

// Pastes text into the answer field, as the clipboard would.
export async function pasteInto(page, text) {
  await page.focus("#answer");
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    document.getElementById("answer").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// A point [x, y] in the box of selector that no control of its (matching control) covers,
// as a tap or a click between its controls lands.
export async function pointBetween(page, selector, control) {
  const point = await page.evaluate(([box, within]) => {
    const element = document.querySelector(box);
    const area = element.getBoundingClientRect();
    for (let y = area.top + 1; y < area.bottom; y += 2) {
      for (let x = area.left + 1; x < area.right; x += 2) {
        const at = document.elementFromPoint(x, y);
        if (at && element.contains(at) && !at.closest(within)) return [x, y];
      }
    }
    return null;
  }, [selector, control]);
  assert.ok(point, `${selector} has no room between its controls`);
  return point;
}

// The page drawn again, as a window resized draws it, its frames awaited.
export async function redrawByResize(page) {
  for (const width of [1200, 1280]) {
    await page.setViewportSize({ width, height: 800 });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }
}

// Waits until a read waits and taps count at it again, as a person's next tap would come.
export async function settle(page) {
  await waitForRead(page);
  await page.waitForFunction(() => window.coins.tapsFrom !== null && performance.now() >= window.coins.tapsFrom,
                             null, waitLimit);
}

// The exhaustive solver, which node tests use too.
export { solve } from "./solver.mjs";

export async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  const results = await page.evaluate(() => window.axe.run());
  return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`);
}

// ---- What the user sees ----

// The coins drawn, from the far end to the tap end: for each, its data-coin, its marks, the
// group it is drawn in, and whether it can be tapped.
export function drawnCoins(page) {
  return page.evaluate(() => [...document.querySelectorAll("#coins [data-coin]")].map((coin) => ({
    k: Number(coin.dataset.coin),
    take: coin.dataset.take === undefined ? null : Number(coin.dataset.take),
    best: coin.dataset.best !== undefined,
    proposed: coin.dataset.proposed !== undefined,
    group: coin.closest("[data-group]")?.dataset.group ?? null,
  })));
}

// The stacks drawn: their counts and marks.
export function drawnStacks(page) {
  return page.evaluate(() => [...document.querySelectorAll("#coins .stack")].map((stack) => ({
    count: Number(stack.dataset.count),
    text: stack.textContent,
    best: stack.dataset.best !== undefined,
    proposed: stack.dataset.proposed !== undefined,
    tried: stack.dataset.tried !== undefined,
    taken: stack.dataset.taken !== undefined,
    group: stack.closest("[data-group]")?.dataset.group ?? null,
    title: stack.title,
  })));
}

// The transcript as the eye sees it: each line's text, the echo included, the line in
// progress last (without the answer field).
export function shownLines(page) {
  return page.evaluate(() => [...document.querySelectorAll("#transcript .line")]
    .map((line) => line.textContent).concat([document.getElementById("current").textContent]));
}

// The transcript as a screen reader finds it: the text of each line outside aria-hidden.
export function heardLines(page) {
  return page.evaluate(() => {
    const heard = (node) => node.nodeType === Node.TEXT_NODE ? node.textContent
      : node.getAttribute?.("aria-hidden") === "true" ? "" : [...node.childNodes].map(heard).join("");
    return [...document.querySelectorAll("#transcript .line")].map(heard);
  });
}

// What breaks the views: the page or a box scrolling sideways, text below 14 px, a line
// wider than its box, the answer field or the prompt's line out of view, and a coin cut by
// an ancestor that clips it. Given [selector, block], it scrolls that element into view
// instead, its start (block "start") or its end ("end"), and tells what keeps that edge from
// being seen: the window's edges, the edges of every box that clips it, or something drawn
// over it.
export function viewFaults(scrollTo = null) {
  const faults = [];
  // The boxes that clip element, from the nearest out: each with the top and bottom of what
  // it shows.
  const clippers = (element) => {
    const found = [];
    for (let up = element.parentElement; up; up = up.parentElement) {
      const style = getComputedStyle(up);
      if (style.overflowY === "visible" && style.overflowX === "visible") continue;
      const top = up.getBoundingClientRect().top + up.clientTop;
      found.push({ name: up.className || up.tagName, top, bottom: top + up.clientHeight });
    }
    return found;
  };
  if (scrollTo) {
    const [selector, block] = scrollTo;
    const element = document.querySelector(selector);
    element.scrollIntoView({ block });
    const box = element.getBoundingClientRect();
    const y = block === "start" ? box.top + 2 : box.bottom - 2;
    if (y < 0 || y > window.innerHeight) faults.push("outside the window");
    for (const clip of clippers(element)) if (y < clip.top || y > clip.bottom) faults.push(`cut by ${clip.name}`);
    const x = Math.min(box.left + box.width / 2, window.innerWidth - 1);
    const hit = document.elementFromPoint(x, y);
    if (hit && hit !== element && !element.contains(hit)) {
      faults.push(`covered at ${x}, ${y} by ${hit.className || hit.tagName} (${JSON.stringify(hit.getBoundingClientRect())})`);
    }
    return faults;
  }
  const doc = document.documentElement;
  if (doc.scrollWidth > window.innerWidth) faults.push(`the document is ${doc.scrollWidth} px wide`);
  if (window.scrollX !== 0 || window.scrollY !== 0) faults.push(`the page has scrolled`);
  for (const element of document.querySelectorAll("body *")) {
    if (element.scrollLeft > 0) faults.push(`${element.id || element.className} has scrollLeft`);
    const ownText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE &&
                                                       node.textContent.trim() !== "");
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (ownText && element.getClientRects().length > 0 && size < 14) {
      faults.push(`text at ${size} px: ${element.textContent.slice(0, 40)}`);
    }
  }
  for (const line of document.querySelectorAll(".line:not(.rule), .current")) {
    if (line.scrollWidth > line.clientWidth + 1) faults.push(`a line is wider than its box: ${line.textContent}`);
  }
  const inView = (box) => box.top >= 0 && box.bottom <= window.innerHeight && box.left >= 0 &&
                          box.right <= window.innerWidth;
  const answer = document.getElementById("answer");
  if (!answer.hidden) {
    const box = answer.getBoundingClientRect();
    const scroller = document.querySelector(".scroller").getBoundingClientRect();
    if (box.height < 24) faults.push(`the answer field is ${box.height} px high`);
    if (!inView(box) || box.bottom > scroller.bottom) faults.push("the answer field is out of view");
    const prompt = document.getElementById("current").getBoundingClientRect();
    if (prompt.width > 0 && (!inView(prompt) || prompt.top < scroller.top)) faults.push("the prompt's line is out of view");
  }
  for (const coin of document.querySelectorAll("#coins .coin")) {
    const box = coin.getBoundingClientRect();
    for (const clip of clippers(coin)) {
      const whollyIn = box.top >= clip.top - 0.5 && box.bottom <= clip.bottom + 0.5;
      const whollyOut = box.bottom <= clip.top + 0.5 || box.top >= clip.bottom - 0.5;
      if (!whollyIn && !whollyOut) faults.push(`coin ${coin.dataset.coin ?? "taken"} is cut by ${clip.name}`);
      if (!whollyIn) break;
    }
  }
  return faults;
}

// ---- The dialogue, read independently of the page ----

// The reads of a session, in order, as the dialogue's prompts ask for them.
const prompts = [
  [menuEnd, "char"],
  ["How many coins in the beginning do you want?", "number"],
  ["What is the maximum number of coins allowed to take on each turn?", "number"],
  ["User's turn: How many coins do you want to take?", "number"],
  ["How many coins do you want to take instead?", "number"],
  ["Enter y for YES, anything else to skip: ", "char"],
  ["Enter c to continue. ", "char"],
  ["Press c to continue. ", "char"],
];

// What each read of the dialogue took from input, as the program's console reads: a
// character is the next one that is not white space; a number is an optionally signed run
// of digits after white space, and other text is dropped up to its line end and reads as 0.
// Each entry: the output position of the read and what it took.
function reads(out, input) {
  const found = [];
  for (const [text, kind] of prompts) {
    for (let at = out.indexOf(text); at >= 0; at = out.indexOf(text, at + 1)) {
      found.push({ at: at + text.length, kind });
    }
  }
  found.sort((a, b) => a.at - b.at);
  let next = 0;
  const space = /[ \t\n\v\f\r]/;
  for (const read of found) {
    while (next < input.length && space.test(input[next])) ++next;
    if (read.kind === "char") {
      read.took = input[next++];
      continue;
    }
    const start = next;
    if (input[next] === "+" || input[next] === "-") ++next;
    const digits = next;
    while (next < input.length && /[0-9]/.test(input[next])) ++next;
    if (next === digits) {
      while (next < input.length && !/[\n\r]/.test(input[next])) ++next;
      ++next;
      read.took = 0;
    } else {
      read.took = Number(input.slice(start, next));
    }
  }
  return found;
}

// The moves of the last game that the dialogue has begun, as it tells them: each with its
// side, its coins, the pile before it, the coach's judgement and, after a take-back, the
// first entry; with the game's result once it has ended ("won" or "lost"). Null when the
// dialogue is at a menu.
// The last menu of the dialogue: where it starts, and the setting that it states.
function lastMenu(out) {
  const at = out.lastIndexOf("Coach version:");
  const menu = out.slice(at);
  return { at, text: menu, numCoins: Number(/\nn=(\d+):/.exec(menu)[1]), maxTake: Number(/\nm=(\d+):/.exec(menu)[1]),
           endGame: menu.includes("\nLOSER: ") ? "L" : "W" };
}

export function dialogueGame(out, input) {
  const menu = lastMenu(out);
  const gameStart = menu.at;
  const game = menu.text;
  const first = game.indexOf(separator);
  if (first < 0) return null;
  const allReads = reads(out, input);
  const readAt = (position, kind) => allReads.filter((r) => r.at <= position && (!kind || r.kind === kind)).pop();
  const moves = [];
  let result = null;
  const segments = game.slice(first + separator.length).split(separator);
  let offset = gameStart + first + separator.length;
  for (const segment of segments) {
    const number = moves.length + 1;
    const user = /^\d+: User's turn:/.test(segment);
    const status = user
      ? /You took (\d+) coins from (\d+) coins; now/.exec(segment)
      : /\d+: Computer's turn: Take (\d+) coins from (\d+) coins; now/.exec(segment);
    const lastCoin = /(You|I) just took the last coin/.exec(segment);
    if (!status && !lastCoin) break;
    const from = status ? Number(status[2]) : number === 1 ? menu.numCoins
      : moves[moves.length - 1].from - moves[moves.length - 1].took;
    let took = status ? Number(status[1]) : from;
    const move = { by: user ? "user" : "computer", took, from };
    if (user) {
      const takeBack = segment.indexOf("How many coins do you want to take instead?");
      if (segment.includes("There is no good move for the User.")) move.verdict = "noGoodMove";
      else if (segment.includes("Good job! That is the best move.")) move.verdict = "best";
      else if (segment.includes("Good job. The best move is indeed")) move.verdict = "best";
      else move.verdict = "notBest";
      if (takeBack >= 0) {
        const comment = segment.indexOf("Computer's comments: Well!");
        move.firstTry = readAt(offset + comment, "number").took;
      }
    } else if (segment.includes("There is no good move for the Computer")) {
      move.verdict = "noGoodMove";
    } else {
      const offer = segment.indexOf("Enter y for YES, anything else to skip: ");
      move.verdict = readAt(offset + offer + 40, "char").took === "y" ? "random" : "best";
    }
    if (lastCoin) {
      move.took = took = from;
      const wins = menu.endGame === "W";
      result = (lastCoin[1] === "You") === wins ? "won" : "lost";
    }
    moves.push(move);
    offset += segment.length + separator.length;
  }
  return { moves, result };
}

// The pile that the dialogue has stated last: null at a menu; in a game, the coins left
// after the last move reported (the setting's pile before the first), or 0 once the last
// coin is taken; with the game's maximum and rule from the menu that started it.
export function statedPile(out) {
  const menu = lastMenu(out);
  const game = menu.text;
  if (!game.includes(separator)) return null;
  const { numCoins, maxTake, endGame } = menu;
  if (/(You|I) just took the last coin/.test(game)) return { coinsLeft: 0, maxTake, endGame };
  const moves = [...game.matchAll(/now (\d+) coins are left/g)];
  const coinsLeft = moves.length > 0 ? Number(moves[moves.length - 1][1]) : numCoins;
  return { coinsLeft, maxTake, endGame };
}

// ---- A pupil in the lessons ----

export const lessonOf = (page) => page.evaluate(() => window.coins.lesson);

// Waits until taps count at the lesson's step shown (or the start), as a person's next tap
// would come.
export const settledLesson = (page) => page.waitForFunction(
  () => window.coins.tapsFrom !== null && performance.now() >= window.coins.tapsFrom, null, waitLimit);

// Presses the lessons' tool (its data-action) once taps count.
export async function tool(page, action) {
  await settledLesson(page);
  await page.click(`[data-action=${action}]`);
}

// The answer the rule gives to a step, found by the tests' solver from what the step shows.
export function byTheRule(lesson) {
  if (lesson.answers[0] === "next") return "next";
  const { coinsLeft, maxTake, endGame } = lesson.position;
  const best = (coins) => solve(coins, maxTake, endGame)[coins];
  switch (lesson.kind) {
    case "take": return best(coinsLeft) > 0 ? String(best(coinsLeft)) : "none";
    case "predict": return String(best(coinsLeft));
    case "handed": return best(coinsLeft) > 0 ? "yes" : "no";
    case "first": return best(coinsLeft) > 0 ? "first" : "second";
    case "mistake":
      return String(lesson.line.findIndex(({ from, took }) => from - took > 0 && best(from) > 0 && best(from - took) > 0) + 1);
    default: return Object.keys(lesson.reasons).find((key) => lesson.reasons[key] === "rule");
  }
}

// Answers the step with value as a pupil's finger (or on a desktop, the mouse) does: a coin
// for a number, else its button.
export async function tapAnswer(page, value) {
  await settledLesson(page);
  const number = await lessonOf(page);
  const target = /^\d+$/.test(value) && ["take", "predict"].includes(number.kind)
    ? `#coins [data-take="${value}"]` : `#lesson-answers [data-answer="${value}"]`;
  if (await page.evaluate(() => navigator.maxTouchPoints > 0)) await page.tap(target);
  else await page.click(target);
  await page.waitForFunction((before) => {
    const now = window.coins.lesson;
    return now.number !== before.number || now.tries !== before.tries;
  }, number, waitLimit);
}

// Starts the lessons from their start, with a name and a maximum where given.
export async function startLessons(page, { name = "", maxTake = null } = {}) {
  await page.waitForFunction(() => document.querySelector("[data-action=start-lessons]")?.checkVisibility(), null, waitLimit);
  if (name) await page.fill("#pupil-name", name);
  if (maxTake) await page.click(`#lesson-maxima [data-max="${maxTake}"]`);
  await tool(page, "start-lessons");
  await page.waitForFunction(() => window.coins.lesson !== null, null, waitLimit);
}
