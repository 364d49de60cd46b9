// npm run mutate [-- --mutate web/FILE.js] [-- --incremental | --force]
// [-- --node | --lead | --against NAME,NAME]: Stryker
// over the page's scripts, each against the test files that show it, one script at a time; a
// report for each in build/mutation/. Needs the web build (cmake --workflow --preset web) for the
// compiled game, or a copy of its site named by COINS_BUILT_SITE, so that a later build
// cannot change the game under a run. With --incremental, Stryker keeps what it found in
// build/mutation/ and mutates again only what changed since; it cannot see a change of the
// tests, so after one, run with --force. With --lead, a script of the lessons runs against
// the lessons' browser tests alone, not the game's too: a mutant that only the game's tests
// would kill is then counted as one that lived, and a run takes hours less. With --against,
// a script runs against the browser files named (taps,board), in that order, and so counts.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

// Every script runs against the node tests that import it (tests/web/*.test.mjs), then, if
// the page imports it, against every browser test file (tests/web/*.browser.mjs), the quick
// ones that show the most first: the first file to fail ends a mutant's run.
const quickFirst = ["reload", "transcript", "history", "present", "links", "strip", "transcripts", "board", "taps"];
const sources = (ending) => fs.readdirSync("tests/web").filter((file) => file.endsWith(ending))
  .map((file) => ({ name: file.slice(0, -ending.length), source: fs.readFileSync(`tests/web/${file}`, "utf8") }));
const rank = (name) => (quickFirst.includes(name) ? quickFirst.indexOf(name) : quickFirst.length);
const browserFiles = sources(".browser.mjs").map((file) => file.name)
  .sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
// A script of the lessons, or of a teacher's lesson, runs against their browser tests first,
// the file that shows it most at their head (the path's long walk last, where it can be).
const lessonFiles = ["teach", "builder", "course", "lessons"];
const leadOf = { lesson: "lessons", course: "course", teach: "teach", classroom: "teach", worksheet: "teach",
                 draft: "builder", builder: "builder" };
function browserFilesFor(script, leadOnly) {
  const lead = Object.entries(leadOf).find(([prefix]) => script.startsWith(prefix))?.[1];
  if (!lead) return browserFiles;
  const lessons = [lead, ...lessonFiles.filter((name) => name !== lead)];
  return leadOnly ? lessons : [...lessons, ...browserFiles.filter((name) => !lessonFiles.includes(name))];
}
const scripts = fs.readdirSync("web").filter((file) => file.endsWith(".js")).sort();
// The scripts that import script, and those that import them, and so on, with script.
function importers(script) {
  const found = new Set([script]);
  for (let grown = true; grown;) {
    grown = false;
    for (const other of scripts) {
      const source = fs.readFileSync(`web/${other}`, "utf8");
      if (!found.has(other) && [...found].some((name) => source.includes(`"./${name}"`))) {
        found.add(other);
        grown = true;
      }
    }
  }
  return found;
}
// The node tests that import script, or a script that imports it (shown.js's tests show
// words.js too).
const importing = (script) => sources(".test.mjs")
  .filter((file) => [...importers(script)].some((name) => file.source.includes(`/web/${name}"`)))
  .map((file) => file.name);
// A script that the page does not import (yet) is shown by its node tests alone.
const inPage = (script) => script === "page.js" ||
  scripts.some((other) => fs.readFileSync(`web/${other}`, "utf8").includes(`"./${script}"`));

const option = (name) => process.argv.includes(name);
const valueOf = (name) => (option(name) ? process.argv[process.argv.indexOf(name) + 1] : null);
const chosen = valueOf("--mutate") ? [path.basename(valueOf("--mutate"))] : scripts;
const against = valueOf("--against")?.split(",") ?? null;
const unknown = against?.filter((name) => !browserFiles.includes(name)) ?? [];
if (unknown.length > 0) throw new Error(`no browser test file tests/web/${unknown[0]}.browser.mjs`);
// With --node, a script is shown by its node tests alone, as a pure script is.
for (const file of chosen) {
  const browser = against ?? browserFilesFor(file, option("--lead"));
  const tests = [...importing(file), ...(inPage(file) && !option("--node") ? browser : [])];
  const name = file.replace(".js", "");
  console.log(`\n==== web/${file} against ${tests.join(", ")}`);
  execFileSync("npx", ["stryker", "run", "--mutate", `web/${file}`,
                       ...(option("--incremental") ? ["--incremental", "--incrementalFile",
                                                       `build/mutation/${name}.incremental.json`] : []),
                       ...(option("--force") ? ["--force"] : [])], {
    stdio: "inherit",
    env: { ...process.env, COINS_MUTATION_TESTS: tests.join(","), COINS_MUTATION_NODE: importing(file).join(","),
           ...(option("--node") ? { COINS_MUTATION_TIMEOUT_MS: "10000" } : {}),
           COINS_MUTATION_NAME: name,
           COINS_BUILT_SITE: path.resolve(process.env.COINS_BUILT_SITE ?? "build/web/site"),
           COINS_BESTMOVE: path.resolve(process.env.COINS_BESTMOVE ?? "build/web/node/bestmove_node.cjs") },
  });
}
