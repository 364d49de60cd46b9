// Builds the site that a mutant's tests play, from the web/ of the folder it runs in (a
// sandbox of Stryker's, whose scripts carry the mutants) into mutant-site/ there: the page's
// files as they stand, its scripts bundled by esbuild as the build bundles them, the compiled
// game from the built site (COINS_BUILT_SITE), and the service worker written by the build's
// own script for these files.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { cachedFiles } from "./site.mjs";

const built = process.env.COINS_BUILT_SITE;
if (!built) throw new Error("COINS_BUILT_SITE names no built site");
// Every mutant of a run stands in the same instrumented scripts, the page choosing the
// active one, so one site serves them all, and it is built once. The runs go side by side
// in one sandbox: the site is built apart and moved into place in one step, so that no run
// meets it half built, or rebuilt under its tests.
const site = path.resolve("mutant-site");
if (fs.existsSync(site)) process.exit(0);
const building = `${site}-${process.pid}`;
fs.rmSync(building, { recursive: true, force: true });
fs.mkdirSync(building);
const files = cachedFiles(built);
const bundle = "page.js";
for (const file of files.filter((name) => name !== bundle)) {
  fs.copyFileSync(file === "coins.js" ? path.join(built, file) : path.join("web", file), path.join(building, file));
}
execFileSync(path.resolve("node_modules/.bin/esbuild"), [path.join("web", bundle), "--bundle", "--format=iife",
  "--log-level=warning", '--define:COINS_BUILD="mutant"', `--outfile=${path.join(building, bundle)}`]);
execFileSync("cmake", [`-DSITE_DIR=${building}`, `-DTEMPLATE=${path.resolve("web/sw.js.in")}`,
                       `-DFILES=${files.join(",")}`, "-P", path.resolve("cmake/ServiceWorker.cmake")]);
try {
  fs.renameSync(building, site);
} catch (error) {
  // Another run moved its site into place first: that one serves.
  fs.rmSync(building, { recursive: true, force: true });
  if (!fs.existsSync(site)) throw error;
}
