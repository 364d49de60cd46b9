// Settings shared by a link: typed ahead at load and at each new session, the notice of
// what is left out, the link copied (or shown) at the menu, and its answers in the
// transcript.
import assert from "node:assert/strict";

import {
  expect, newContext, openPage, output, restart, shownLines, test, typeLine, typeLines,
  waitForRead,
} from "./page.mjs";

test("a link's setting is typed ahead at load, in a fixed order, and again at each new session", async ({ site }) => {
  const table = [
    { query: "n=21&m=4&end=lose&first=computer&play", lines: ["n", "21", "m", "4", "l", "c", "p"], notice: null },
    { query: "n=21&m=4&end=win&first=computer&play", lines: ["n", "21", "m", "4", "w", "c", "p"], notice: null,
      replay: true },
    { query: "play&first=computer&end=lose&m=4&n=21", lines: ["n", "21", "m", "4", "l", "c", "p"], notice: null },
    { query: "n=5&n=7&end=win&first=user", lines: ["n", "7", "w", "u"], notice: null },
    { query: "n=7&n=0&m=abc&end=draw&first=me&foo=1", lines: [],
      notice: "Left out of the link: n=0, m=abc, end=draw, first=me" },
    { query: "n=2147483647&m=2147483648", lines: ["n", "2147483647"], notice: "Left out of the link: m=2147483648" },
    { query: `n=0${"9".repeat(60)}&play=yes`, lines: ["p"], notice: `Left out of the link: n=0${"9".repeat(39)}` },
    { query: "n=-3&m=%2B4&n=", lines: [], notice: "Left out of the link: n=, m=+4" },
  ];
  for (const row of table) {
    const page = await openPage(site, { query: row.query });
    await waitForRead(page);
    const typed = await page.evaluate(() => [...document.querySelectorAll(".echo")].map((echo) => echo.textContent));
    assert.deepEqual(typed, row.lines, row.query);
    const notice = await page.isVisible("#link-notice") ? await page.textContent("#link-notice") : null;
    assert.equal(notice, row.notice, row.query);
    if (row.lines.includes("p")) {
      assert.notEqual(await page.evaluate(() => window.coins.pile), null, `${row.query}: no game`);
    }
    if (row.replay) {
      const first = await output(page);
      assert.match(first, /\nn=21: [^]*\nm=4: [^]*\nWINNER: [^]*\nCOMPUTER to make the first move [^]*I am going to make the best move: take 1\n/);
      for (const again of ["new session", "reload"]) {
        if (again === "reload") {
          await restart(page);
        } else {
          await page.focus("#answer");
          await typeLine(page, "n");
          await waitForRead(page);
          await page.keyboard.press("Control+D");
          await page.click("#again");
        }
        await waitForRead(page);
        assert.equal(await output(page), first, `the link after a ${again}`);
      }
    }
    await page.close();
  }
});

test("at the menu and through a game the setting's link, which starts a game, is copied and shown, or shown selected, keeping the focus while the board is tapped, where the clipboard is refused or absent", async ({ site }) => {
  const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(site, { context, query: "play" });
  await typeLines(page, ["1", "n", "2", "n", "3", "n", "c", "n 21", "m 4", "l", "c"]);
  await page.click("#copy-link");
  await expect(page.locator("#link-result")).toBeVisible();
  const expected = `${site.url}?n=21&m=4&end=lose&first=computer&play`;
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
  assert.equal(await page.textContent("#link-said"), "The link to this setting is copied.");
  assert.equal(await page.inputValue("#link-address"), expected, "the link copied is not shown");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer");
  // Through a game the link is offered too, with the game's setting.
  await typeLines(page, ["n 9", "p"]);
  await page.click("#copy-link");
  await expect(page.locator("#link-address")).toHaveValue(/n=9/);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${site.url}?n=9&m=4&end=lose&first=computer&play`);
  // Copied, the link holds no focus: a tap on the board brings it back to the answer field
  // from wherever the keyboard left it.
  await page.focus("#strategy");
  await page.click(".switch");
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "the tap left the focus on the switch");
  await context.close();

  // Where the clipboard refuses, or where the browser has none, the link is shown selected,
  // and it keeps the focus and its selection while the board is tapped.
  const clipboards = [
    { name: "refused", setup: () => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
    } },
    { name: "absent", setup: () => { Object.defineProperty(navigator, "clipboard", { value: undefined }); } },
  ];
  const pages = [];
  for (const clipboard of clipboards) {
    const refused = await openPage(site);
    await refused.evaluate(clipboard.setup);
    await waitForRead(refused);
    await refused.click("#copy-link");
    await expect(refused.locator("#link-address")).toBeVisible();
    const shownSelected = () => refused.evaluate(() => {
      const field = document.getElementById("link-address");
      return { value: field.value, selected: field.value.slice(field.selectionStart, field.selectionEnd),
               focused: document.activeElement === field };
    });
    const address = `${site.url}?n=12&m=3&end=win&first=user&play`;
    assert.deepEqual(await shownSelected(), { value: address, selected: address, focused: true }, clipboard.name);
    await refused.click(".switch");
    assert.deepEqual(await shownSelected(), { value: address, selected: address, focused: true },
                     `${clipboard.name}: a tap on the board took the focus from the link shown`);
    pages.push(refused);
  }
  const [refused] = pages;
  // A new session starts at its menu with no word of the link shown in the one before.
  await refused.focus("#answer");
  await typeLine(refused, "q");
  await refused.waitForFunction(() => window.coins.status !== null);
  assert.ok(await refused.isHidden("#copy-link"), "the link offered after the session");
  await refused.click("#again");
  await waitForRead(refused);
  assert.ok(await refused.isHidden("#link-result"), "a new session shows the link of the one before");
  assert.ok(await refused.isVisible("#copy-link"));
  for (const opened of pages) await opened.close();
});

test("the link's answers stand in the transcript as answers typed", async ({ site }) => {
  const typedPage = await openPage(site);
  await typeLines(typedPage, ["n", "21", "m", "4", "w", "c", "p"]);
  const typed = await shownLines(typedPage);
  await typedPage.close();
  const page = await openPage(site, { query: "n=21&m=4&end=win&first=computer&play" });
  await waitForRead(page);
  assert.deepEqual(await shownLines(page), typed);
  await page.close();
});
