// The web page in real Chromium, driven by Playwright with real key events: every golden
// transcript typed line by line, each line only once the game waits for it, must give
// exactly the transcript's output and status 0. Also: a paste of several lines plays as
// those lines, the page works from file://, and a new session starts from the default
// setting. Saves screenshots of the page after the default game, at a desktop's size and
// at a phone's.
//
// Environment: SITE_DIR (the built site), TRANSCRIPT_DIR, SCREENSHOT_DIR, and CHROMIUM
// (the browser, /usr/bin/chromium by default).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch (error) {
  throw new Error(`playwright-core is missing: run npm ci in the project's root (${error.message})`);
}

const siteDir = process.env.SITE_DIR;
const transcriptDir = process.env.TRANSCRIPT_DIR;
const screenshotDir = process.env.SCREENSHOT_DIR;
const menuEnd = "*".repeat(60) + "\n\n";
const waitLimit = { timeout: 20000 };

const golden = (name) => fs.readFileSync(path.join(transcriptDir, name), "utf8");
const defaultGame = golden("DefaultGame.out");
const firstMenu = defaultGame.slice(0, defaultGame.indexOf(menuEnd) + menuEnd.length);

// Serves the site on 127.0.0.1, as any static file server would.
function serve(dir) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                  ".png": "image/png" };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname;
    const file = path.join(dir, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "text/plain" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let browser;
let server;
let siteUrl;

before(async () => {
  server = await serve(path.resolve(siteDir));
  siteUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(url = siteUrl, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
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

// Plays a whole input: each line once the game waits for one, then Ctrl-D if the game has
// not ended by itself.
async function play(page, input) {
  const lines = input.split("\n");
  const last = lines.pop();
  for (const line of lines) {
    await waitForRead(page);
    await typeLine(page, line);
  }
  if (last !== "") {
    await waitForRead(page);
    await page.keyboard.type(last);
    await page.keyboard.press("Control+D");
  }
  const status = await page.evaluate(() => window.coins.status);
  if (status === null) {
    await waitForRead(page);
    await page.keyboard.press("Control+D");
  }
  await waitForEnd(page);
  return page.evaluate(() => window.coins);
}

const transcripts = fs.readdirSync(transcriptDir).filter((f) => f.endsWith(".in")).sort();

for (const file of transcripts) {
  const name = file.slice(0, -3);
  test(`the ${name} transcript plays exactly`, async () => {
    const page = await openPage();
    const coins = await play(page, golden(file));
    assert.equal(coins.output, golden(`${name}.out`));
    assert.equal(coins.status, 0);
    assert.deepEqual(page.errors, []);
    if (name === "DefaultGame") {
      await page.screenshot({ path: path.join(screenshotDir, "screenshot.png") });
    }
    await page.close();
  });
}

test("the page fits a phone's screen and shows the default game there", async () => {
  const page = await openPage(siteUrl, { width: 390, height: 844 });
  await waitForRead(page);
  const fits = await page.evaluate(() => {
    const console = document.getElementById("console");
    const size = parseFloat(getComputedStyle(console).fontSize);
    return { size, overflow: console.scrollWidth - console.clientWidth };
  });
  assert.ok(fits.size >= 10, `font size ${fits.size}px`);
  assert.ok(fits.overflow <= 0, `the menu overflows by ${fits.overflow}px`);
  const coins = await play(page, golden("DefaultGame.in"));
  assert.equal(coins.output, defaultGame);
  await page.screenshot({ path: path.join(screenshotDir, "screenshot-phone.png") });
  await page.close();
});

test("a paste of several lines plays as those lines", async () => {
  const page = await openPage();
  await waitForRead(page);
  await page.focus("#answer");
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    document.getElementById("answer").dispatchEvent(
      new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, golden("DefaultGame.in"));
  await waitForEnd(page);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, defaultGame);
  assert.equal(coins.status, 0);
  await page.close();
});

test("the page opened from file:// shows the first menu", async () => {
  const page = await openPage("file://" + path.resolve(siteDir, "index.html"));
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
  assert.ok(await page.isVisible("#ended"));
  await page.click("#again");
  await waitForRead(page);
  assert.equal(await page.evaluate(() => window.coins.output), firstMenu);
  assert.equal(await page.textContent("#transcript"), firstMenu);
  assert.ok(await page.isHidden("#ended"));
  await page.close();
});
