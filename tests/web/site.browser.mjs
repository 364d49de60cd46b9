// The site as it is served and installed: opened from disk, played offline after one visit
// for any query of its address (the lessons too), installable, free of console errors, and
// a new build put on the server: the page says that a new version is ready, shows it only
// when asked, and the new build's worker has a cache of its own.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {
  byTheRule, chromium, chromiumPath, defaultGame, desktop, expect, firstMenu, golden, lessonOf, newContext,
  openPage, output, play, serve, siteDir, startLessons, tapAnswer, test, typeLines, underMutation, waitForRead,
  waitLimit,
  withMutant,
} from "./page.mjs";
import { cachedFiles } from "./site.mjs";

// The names of the page's caches, oldest first.
const cacheNames = (page) => page.evaluate(() => caches.keys());

// The page plays opened from disk, and over http in a browser without service workers (as
// some private modes are): without them, and with no error.
test("the page opened from file://, or in a browser without service workers, plays and logs no error", async ({ site }) => {
  const table = [
    { how: "from file://", url: "file://" + path.join(siteDir, "index.html") + "?record", before: () => {} },
    { how: "without service workers", url: undefined,
      before: () => { delete Navigator.prototype.serviceWorker; } },
  ];
  for (const row of table) {
    const context = await newContext(site);
    await context.addInitScript(row.before);
    const page = await openPage(site, { context, url: row.url });
    await waitForRead(page);
    assert.equal(await output(page), firstMenu, row.how);
    // With no new build, nothing says there is one.
    await expect(page.locator("#update"), row.how).toBeHidden();
    const coins = await play(page, golden("DefaultGame.in"));
    assert.equal(coins.output, defaultGame, row.how);
    await context.close();
  }
});

test("after one visit over http the page reloads and plays offline, for any query", async ({ site }) => {
  const ownServer = await serve(siteDir);
  const url = `http://127.0.0.1:${ownServer.address().port}/`;
  const context = await newContext(site, { viewport: desktop });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await expect.poll(() => cacheNames(page), { message: "the site is not cached once" }).toHaveLength(1);
  ownServer.close();
  ownServer.closeAllConnections();
  await context.setOffline(true);
  for (const query of ["?record", "index.html?record", "?record&n=5&play"]) {
    await page.goto(url + query);
    await waitForRead(page);
    const out = await output(page);
    assert.ok(out.startsWith(firstMenu), `${query}: no menu offline`);
    if (query.includes("play")) assert.match(out, /\n1: User's turn: How many coins do you want to take\?$/);
  }
  await page.goto(url + "?record");
  const coins = await play(page, golden("DefaultGame.in"));
  assert.equal(coins.output, defaultGame);
  // The lessons too: opened, started and answered offline.
  await page.goto(url + "?lessons");
  await startLessons(page);
  await tapAnswer(page, byTheRule(await lessonOf(page)));
  assert.equal((await lessonOf(page)).stage, "guided");
  await context.close();
});

// A copy of the site whose index.html differs, and whose script names another build where the
// first build's name (buildName) is given, with its worker written anew by the build's own
// script: a second build of the site.
function secondBuild(buildName) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "coins-site-"));
  for (const file of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, file), path.join(dir, file));
  const index = path.join(dir, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", '<meta name="build" content="second">\n<title>'));
  const script = path.join(dir, "page.js");
  if (buildName) fs.writeFileSync(script, fs.readFileSync(script, "utf8").replaceAll(`"${buildName}"`, '"second"'));
  const files = cachedFiles(siteDir);
  const sourceDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..", "..");
  execFileSync("cmake", [`-DSITE_DIR=${dir}`, `-DTEMPLATE=${path.join(sourceDir, "web", "sw.js.in")}`,
                         `-DFILES=${files.join(",")}`, "-P", path.join(sourceDir, "cmake", "ServiceWorker.cmake")]);
  return dir;
}

const cacheNameOf = (dir) => /const cacheName\s*=\s*"([^"]+)";/.exec(fs.readFileSync(path.join(dir, "sw.js"), "utf8"))[1];

for (const cacheable of [false, true]) {
  test(`a new build on ${cacheable ? "a host that lets files be cached" : "the server"}: the page says a new version is ready, and shows it after Reload, in every tab, and at every load after`, async ({ site }) => {
    let second = null;
    let served = siteDir;
    const ownServer = await serve(() => served, { cacheable });
    const context = await newContext(site, { viewport: desktop });
    try {
      const url = `http://127.0.0.1:${ownServer.address().port}/`;
      const page = await context.newPage();
      const buildOf = (tab) => tab.evaluate(() => document.querySelector("meta[name=build]")?.content ?? "first");
      const build = () => buildOf(page);
      await page.goto(url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, waitLimit);
      assert.ok(await page.isHidden("#update"));
      // The second build, named apart from the first by the name the first gives its kept game.
      second = secondBuild(await page.evaluate(() => JSON.parse(sessionStorage.getItem("coins-session")).build));
      assert.notEqual(cacheNameOf(second), cacheNameOf(siteDir), "a changed file keeps the cache's name");
      // Another application's cache on the same origin, which no build of this one may delete.
      await page.evaluate(() => caches.open("another-application"));

      served = second;
      await page.reload();
      await waitForRead(page);
      assert.equal(await build(), "first", "the first reload already shows the new build");
      // A mark that a load of the page would wipe out: it must stand until Reload is pressed,
      // while the new build's worker waits for it.
      await page.evaluate(() => Object.defineProperty(document, "loadedOnce", { value: true }));
      await expect(page.locator("#update")).toBeVisible();
      await expect(page.locator("#update")).toHaveText(/^A new version is ready\.\s*Reload$/);
      const waits = await page.evaluate(async () => ({
        worker: (await navigator.serviceWorker.getRegistration()).waiting?.state ?? null,
        sameLoad: document.loadedOnce === true,
      }));
      assert.deepEqual(waits, { worker: "installed", sameLoad: true }, "the new build took over by itself");
      assert.equal(await build(), "first", "the page reloaded by itself");
      // Loaded again while the new build waits, the page says so at once.
      await page.reload();
      await waitForRead(page);
      await expect(page.locator("#update")).toBeVisible();
      assert.equal(await build(), "first", "a plain reload took the new build before Reload was pressed");
      // A second tab says so too.
      const other = await context.newPage();
      await other.goto(url);
      await waitForRead(other);
      await expect(other.locator("#update")).toBeVisible();
      // Mid-game the notice says what Reload costs.
      await typeLines(page, ["p"]);
      assert.match(await page.textContent("#update"),
                   /^A new version is ready\. Reloading ends the game in progress\.\s*Reload$/);
      await Promise.all([page.waitForEvent("load", waitLimit), page.click("#reload")]);
      await waitForRead(page);
      assert.equal(await build(), "second");
      assert.ok(await page.isHidden("#update"));
      // The game in progress has ended, as the notice said: the new version's game may differ.
      assert.equal(await page.evaluate(() => window.coins.pile), null, "the game was played again");
      await expect(page.locator("#kept-notice"))
        .toHaveText("The game kept in this tab is of another version of the page: a new session has started.");
      // Reload in the second tab, whose new version has taken over from the first, shows it.
      await Promise.all([other.waitForEvent("load", waitLimit), other.click("#reload")]);
      await waitForRead(other);
      assert.equal(await buildOf(other), "second", "Reload in a second tab");
      await page.reload();
      await waitForRead(page);
      assert.equal(await build(), "second", "the next load went back to the old build");
      await expect.poll(() => cacheNames(page), { message: "the older build's cache is left, or another's gone" })
        .toEqual(["another-application", cacheNameOf(second)]);
    } finally {
      await context.close();
      ownServer.close();
      ownServer.closeAllConnections();
      if (second) fs.rmSync(second, { recursive: true, force: true });
    }
  });
}

test("the page is installable and a load logs no console error", async ({ site }) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "coins-profile-"));
  const context = await withMutant(await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), viewport: desktop }));
  try {
    const page = context.pages()[0] ?? await context.newPage();
    const errors = [];
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    await page.goto(site.url);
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

test("the page's scripts add nothing to window but coins, and the game's createCoins", async ({ site }) => {
  test.skip(underMutation, "the mutated scripts name their own globals");
  const page = await openPage(site, { url: site.url });
  await page.addInitScript(() => {
    Object.defineProperty(document, "namesBefore", { value: Object.getOwnPropertyNames(window) });
  });
  await page.reload();
  await waitForRead(page);
  const added = await page.evaluate(() => Object.getOwnPropertyNames(window)
    .filter((name) => !document.namesBefore.includes(name)).sort());
  assert.deepEqual(added, ["coins", "createCoins"]);
  await page.close();
});
