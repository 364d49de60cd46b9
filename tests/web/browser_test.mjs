// The web page in real Chromium, driven by Playwright with real key events and taps:
// - every golden transcript typed line by line, each line only once the game waits for it,
//   gives exactly the transcript's output and status 0, and after every answer in a game
//   window.coins.pile is the pile that the dialogue has just stated;
// - a game played by taps and buttons alone gives the same bytes as the same game typed;
// - the strategy view marks the best move's coins, from the game's own rule;
// - on phones (390 and 320 px wide, and at 400% zoom) nothing scrolls sideways and no text
//   is below 14 px, after every answer of a game;
// - axe-core finds no violation at the first menu, mid-game with the strategy shown, and
//   after the end;
// - after one visit over http the page reloads and plays offline; it is installable, and a
//   load logs no console error;
// - pastes of several and of 1,000 lines play as those lines; the page works from file://;
//   a new session starts from the default setting.
// Saves screenshots: the desktop in the default game, phones at 390 and 320 px, the
// strategy view on a desktop, and dark mode.
//
// Environment: SITE_DIR (the built site), TRANSCRIPT_DIR, SCREENSHOT_DIR, and CHROMIUM
// (the browser, /usr/bin/chromium by default).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

import { chromiumPath, serve } from "./site.mjs";

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (error) {
  throw new Error(`playwright-core is missing: run npm ci in the project's root (${error.message})`);
}
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const siteDir = path.resolve(process.env.SITE_DIR);
const transcriptDir = process.env.TRANSCRIPT_DIR;
const screenshotDir = process.env.SCREENSHOT_DIR;
const menuEnd = "*".repeat(60) + "\n\n";
const waitLimit = { timeout: 20000 };
const desktop = { width: 1280, height: 800 };

const golden = (name) => fs.readFileSync(path.join(transcriptDir, name), "utf8");
const defaultGame = golden("DefaultGame.out");
const firstMenu = defaultGame.slice(0, defaultGame.indexOf(menuEnd) + menuEnd.length);

let browser;
let server;
let siteUrl;

before(async () => {
  server = await serve(siteDir);
  siteUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: chromiumPath() });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the page; page.errors collects uncaught exceptions and console errors.
async function openPage(url = siteUrl, options = {}) {
  const page = await browser.newPage({ viewport: desktop, ...options });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(url);
  page.errors = errors;
  return page;
}

const waitForRead = (page) => page.waitForFunction(() => window.coins?.waiting === true,
                                                    null, waitLimit);
const waitForEnd = (page) => page.waitForFunction(() => window.coins?.status !== null,
                                                   null, waitLimit);

// Types one line into the answer and presses Enter. A tab goes in as text, as a
// terminal takes it: a Tab key would move the focus on.
async function typeLine(page, line) {
  const pieces = line.split("\t");
  for (let i = 0; i < pieces.length; ++i) {
    if (i > 0) await page.keyboard.insertText("\t");
    await page.keyboard.type(pieces[i]);
  }
  await page.keyboard.press("Enter");
}

// The pile that the dialogue has stated last: null at a menu; in a game, the coins left
// after the last move reported (the setting's pile before the first), or 0 once the last
// coin is taken; with the game's maximum and rule from the menu that started it.
function statedPile(output) {
  const menuStart = output.lastIndexOf("Coach version:");
  const game = output.slice(menuStart);
  if (!game.includes("\n" + "*".repeat(41) + "\n")) return null;
  const numCoins = Number(/\nn=(\d+):/.exec(game)[1]);
  const maxTake = Number(/\nm=(\d+):/.exec(game)[1]);
  const endGame = game.includes("\nLOSER: ") ? "L" : "W";
  if (/(You|I) just took the last coin/.test(game)) return { coinsLeft: 0, maxTake, endGame };
  const moves = [...game.matchAll(/now (\d+) coins are left/g)];
  const coinsLeft = moves.length > 0 ? Number(moves[moves.length - 1][1]) : numCoins;
  return { coinsLeft, maxTake, endGame };
}

// Plays a whole input: each line once the game waits for one, then Ctrl-D if the game has
// not ended by itself. At every wait, check(page) runs first when given.
async function play(page, input, check) {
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
  const status = await page.evaluate(() => window.coins.status);
  if (status === null) {
    await awaitRead();
    await page.keyboard.press("Control+D");
  }
  await waitForEnd(page);
  return page.evaluate(() => window.coins);
}

async function checkPileAsStated(page) {
  const { output, pile } = await page.evaluate(() => window.coins);
  assert.deepEqual(pile, statedPile(output), `after:\n${output.slice(-400)}`);
}

const transcripts = fs.readdirSync(transcriptDir).filter((f) => f.endsWith(".in")).sort();

for (const file of transcripts) {
  const name = file.slice(0, -3);
  test(`the ${name} transcript plays exactly, the pile as the dialogue states it`, async () => {
    const page = await openPage();
    const coins = await play(page, golden(file), async () => {
      await checkPileAsStated(page);
      // The desktop's picture: the default game at its fifth move, 4 coins left.
      const pile = await page.evaluate(() => window.coins.pile);
      if (name === "DefaultGame" && pile?.coinsLeft === 4) {
        await page.screenshot({ path: path.join(screenshotDir, "screenshot.png") });
      }
    });
    assert.equal(coins.output, golden(`${name}.out`));
    assert.equal(coins.status, 0);
    assert.equal(coins.pile, null);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("a game played by taps and buttons gives the bytes of the same game typed", async () => {
  // The default game with every offer declined: the user always faces a multiple of 4, so
  // the computer never has to move at random, and taking 1 each time is as good as any.
  const typed = await openPage();
  const expected = await play(typed, "p\n1\nn\n1\nn\n1\nn\nc\nq\n");
  await typed.close();

  const page = await openPage(siteUrl, { hasTouch: true });
  const taps = [
    "#commands [data-key=p]", "[data-take='1']", "#offer [data-key=n]", "[data-take='1']",
    "#offer [data-key=n]", "[data-take='1']", "#offer [data-key=n]", "#continue [data-key=c]",
    "#commands [data-key=q]",
  ];
  for (const target of taps) {
    await waitForRead(page);
    const takeable = await page.evaluate(() => document.querySelectorAll("[data-take]").length);
    if (target.startsWith("[data-take")) {
      const pile = await page.evaluate(() => window.coins.pile);
      assert.equal(takeable, Math.min(pile.maxTake, pile.coinsLeft));
      await page.focus("#answer");
      await page.tap(target);
      assert.equal(await page.evaluate(() => document.activeElement.id), "answer",
                   "a tap on a coin took the focus from the answer field");
    } else {
      assert.equal(takeable, 0, "coins are takeable while no count is read");
      await page.tap(target);
    }
  }
  await waitForEnd(page);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, expected.output);
  assert.equal(coins.status, 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the strategy view marks the best move's coins, and only in a game", async () => {
  const table = [
    [12, 3, "W", 0], [13, 3, "W", 1], [7, 10, "W", 7], [1, 5, "L", 0], [2, 5, "L", 1],
    [9, 3, "L", 0], [10, 4, "L", 4],
  ];
  const page = await openPage();
  const marked = () => page.evaluate(() => document.querySelectorAll("[data-best]").length);
  for (const [numCoins, maxTake, endGame, best] of table) {
    await page.reload();
    for (const line of [`n ${numCoins}`, `m ${maxTake}`, endGame === "L" ? "l" : "w"]) {
      await waitForRead(page);
      await typeLine(page, line);
    }
    await waitForRead(page);
    assert.equal(await page.getByRole("switch", { name: "Show the strategy" }).count(), 1);
    assert.equal(await page.isChecked("#strategy"), false, "the switch is off at a load");
    await page.click("#strategy");
    assert.equal(await marked(), 0, "coins are marked at the menu");
    await page.focus("#answer");
    await typeLine(page, "p");
    await waitForRead(page);
    assert.equal(await marked(), best, `${numCoins} coins, at most ${maxTake}, ${endGame}`);
    const words = await page.textContent("#strategy-here");
    if (best === 0) assert.match(words, /no good move/);
    await page.click("#strategy");
    assert.equal(await marked(), 0, "coins are marked with the switch off");
    if (numCoins === 13) {
      await page.click("#strategy");
      await page.screenshot({ path: path.join(screenshotDir, "screenshot-strategy.png") });
    }
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

// What breaks "nothing scrolls sideways", and text below 14 px.
function layoutFaults() {
  const faults = [];
  const doc = document.documentElement;
  if (doc.scrollWidth > window.innerWidth) faults.push(`the document is ${doc.scrollWidth} px wide`);
  if (window.scrollX !== 0) faults.push(`scrollX is ${window.scrollX}`);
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
  const answer = document.getElementById("answer");
  if (!answer.hidden) {
    const box = answer.getBoundingClientRect();
    const view = document.querySelector(".scroller").getBoundingClientRect();
    if (box.height < 24) faults.push(`the answer field is ${box.height} px high`);
    if (box.bottom + 3 > Math.min(view.bottom, window.innerHeight)) faults.push("the answer field touches the bottom edge");
  }
  return faults;
}

const phones = [
  { name: "390x844", viewport: { width: 390, height: 844 }, shot: "screenshot-phone.png" },
  { name: "320x568", viewport: { width: 320, height: 568 }, shot: "screenshot-phone-320.png" },
  // A desktop window of 1280 x 800 at 400% zoom lays the page out in 320 x 200 CSS px.
  { name: "400% zoom", viewport: { width: 320, height: 200 }, scale: 4 },
];

for (const phone of phones) {
  test(`at ${phone.name} nothing scrolls sideways and no text is below 14 px`, async () => {
    const page = await openPage(siteUrl, { viewport: phone.viewport,
                                           deviceScaleFactor: phone.scale ?? 2 });
    const script = "n 30\np\n1\ny\n2\nn\n3\nn\nx\n" + golden("TakeBacksAndBothEndings.in");
    await play(page, script, async () => {
      assert.deepEqual(await page.evaluate(layoutFaults), []);
    });
    if (phone.viewport.height === 568) {
      await page.click("#again");
      await waitForRead(page);
      await typeLine(page, "p");
      await waitForRead(page);
      const pileHeight = await page.evaluate(() => document.getElementById("pile").getBoundingClientRect().height);
      assert.ok(pileHeight <= 568 / 3, `the pile is ${pileHeight} px high`);
    }
    if (phone.shot) {
      if (phone.viewport.height !== 568) {
        await page.click("#again");
        await waitForRead(page);
        await typeLine(page, "p");
      }
      await waitForRead(page);
      await page.screenshot({ path: path.join(screenshotDir, phone.shot) });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("dark mode keeps the coins and their marks visible", async () => {
  const page = await openPage(siteUrl, { colorScheme: "dark" });
  await waitForRead(page);
  await page.click("#strategy");
  await page.focus("#answer");
  for (const line of ["n 13", "p"]) {
    await typeLine(page, line);
    await waitForRead(page);
  }
  assert.equal(await page.evaluate(() => document.querySelectorAll("[data-best]").length), 1);
  await page.screenshot({ path: path.join(screenshotDir, "screenshot-dark.png") });
  await page.close();
});

async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  const results = await page.evaluate(() => window.axe.run());
  return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`);
}

test("axe-core finds no violation at the menu, mid-game with the strategy, and at the end", async () => {
  const page = await openPage();
  await waitForRead(page);
  assert.deepEqual(await axeViolations(page), [], "at the first menu");
  await page.click("#strategy");
  await page.focus("#answer");
  for (const line of ["n 13", "p", "2", "n"]) {
    await typeLine(page, line);
    await waitForRead(page);
  }
  assert.deepEqual(await axeViolations(page), [], "mid-game with the strategy shown");
  await typeLine(page, "q");
  await typeLine(page, "");
  await page.keyboard.press("Control+D");
  await waitForEnd(page);
  assert.deepEqual(await axeViolations(page), [], "after the end");
  assert.match(await page.textContent("#announcer"), /The session has ended\./);
  await page.close();
});

test("the screen reader is told the prompt, a menu's first and setting lines, and the end", async () => {
  const page = await openPage();
  await waitForRead(page);
  const heard = () => page.textContent("#announcer");
  const menuHeard = await heard();
  assert.match(menuHeard, /^Coach version:/);
  assert.match(menuHeard, /n=12: Number of conins in the beginning/);
  assert.doesNotMatch(menuHeard, /About coins|\*\*/);
  const described = () => page.evaluate(() => {
    const answer = document.getElementById("answer");
    return answer.getAttribute("aria-describedby").split(" ")
      .map((id) => document.getElementById(id).textContent).join(" ");
  });
  assert.equal(await described(), "Command: n, m, w, l, c, u, p or q");
  await typeLine(page, "p");
  await waitForRead(page);
  assert.equal(await described(), "1: User's turn: How many coins do you want to take?");
  assert.equal(await page.getAttribute("#answer", "inputmode"), "numeric");
  assert.match(await heard(), /1: User's turn: How many coins do you want to take\?$/);
  assert.equal(await page.evaluate(() => document.querySelectorAll(".echo:not([aria-hidden=true]), .rule:not([aria-hidden=true])").length), 0);
  await page.close();
});

// Pastes text into the answer field, as the clipboard would.
async function pasteInto(page, text) {
  await page.focus("#answer");
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    document.getElementById("answer").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

test("a paste of 1,000 lines plays as those lines", async () => {
  // The default game without its q, played 124 times, then 7 keys that are no command
  // (each writes the menu twice) and q.
  const game = golden("DefaultGame.in").replace(/q\n$/, "");
  const gameAndMenu = defaultGame.slice(firstMenu.length);
  const script = game.repeat(124) + "x\n".repeat(7) + "q\n";
  assert.equal(script.split("\n").length - 1, 1000);
  const page = await openPage();
  await waitForRead(page);
  await pasteInto(page, script);
  await waitForEnd(page);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, firstMenu + gameAndMenu.repeat(124) + firstMenu.repeat(14));
  assert.equal(coins.status, 0);
  const shown = await page.evaluate(() => document.querySelectorAll("#transcript .line").length);
  assert.ok(shown <= 5000, `${shown} lines in view`);
  assert.match(await page.textContent("#omitted"), /^[\d,]+ earlier lines are not shown here\.$/);
  await page.close();
});

test("a paste of several lines plays as those lines", async () => {
  const page = await openPage();
  await waitForRead(page);
  await pasteInto(page, golden("DefaultGame.in"));
  await waitForEnd(page);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, defaultGame);
  assert.equal(coins.status, 0);
  await page.close();
});

test("the page opened from file:// shows the first menu", async () => {
  const page = await openPage("file://" + path.join(siteDir, "index.html"));
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.output), firstMenu);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a new session after q starts from the default setting", async () => {
  const page = await openPage();
  for (const line of ["n 20", "l", "c", "q"]) {
    await waitForRead(page);
    await typeLine(page, line);
  }
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => window.coins.status), 0);
  assert.equal(await page.evaluate(() => window.coins.pile), null);
  assert.ok(await page.isVisible("#ended"));
  await page.click("#again");
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.output), firstMenu);
  assert.ok(await page.isHidden("#ended"));
  await page.close();
});

test("after one visit over http the page reloads and plays offline", async () => {
  const ownServer = await serve(siteDir);
  const url = `http://127.0.0.1:${ownServer.address().port}/`;
  const context = await browser.newContext({ viewport: desktop });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length === 1, null, waitLimit);
  ownServer.close();
  ownServer.closeAllConnections();
  await context.setOffline(true);
  await page.reload();
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.output), firstMenu);
  const coins = await play(page, golden("DefaultGame.in"));
  assert.equal(coins.output, defaultGame);
  await context.close();
});

test("the page is installable and a load logs no console error", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "coins-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), viewport: desktop });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const errors = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    await page.goto(siteUrl);
    await waitForRead(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
