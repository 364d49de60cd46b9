// Builds the site that a mutant's tests play, from the web/ of the folder it runs in (a
// sandbox of Stryker's, whose scripts carry the mutants) into mutant-site/ there: the page's
// files as they stand, the compiled game from the built site (COINS_BUILT_SITE), and the
// service worker written by the build's own script for these files.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

const built = process.env.COINS_BUILT_SITE;
if (!built) throw new Error("COINS_BUILT_SITE names no built site");
const site = path.resolve("mutant-site");
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site);
const worker = fs.readFileSync(path.join(built, "sw.js"), "utf8");
const files = /const files = \[(.*)\];/.exec(worker)[1].split(", ").map((name) => JSON.parse(name))
  .filter((name) => name !== "./");
for (const file of files) {
  fs.copyFileSync(file === "coins.js" ? path.join(built, file) : path.join("web", file), path.join(site, file));
}
execFileSync("cmake", [`-DSITE_DIR=${site}`, `-DTEMPLATE=${path.resolve("web/sw.js.in")}`,
                       `-DFILES=${files.join(",")}`, "-P", path.resolve("cmake/ServiceWorker.cmake")]);
