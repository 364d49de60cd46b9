// npm run mutate [-- --mutate web/FILE.js]: Stryker over the page's scripts, each against
// the test files that show it, one file at a time; a report for each in build/mutation/.
// Needs the web build (cmake --workflow --preset web) for the compiled game, or a copy of its
// site named by COINS_BUILT_SITE, so that a later build cannot change the game under a run.
import { execFileSync } from "node:child_process";
import path from "node:path";

// Each script of the page and the test files that show what it does, in the order they run
// on a mutant: the first to fail ends its run, so the quick files that show the most go first.
const shownBy = {
  "kept.js": ["kept", "history", "transcript"],
  "words.js": ["words"],
  "link.js": ["link"],
  "session.js": ["transcript", "transcripts", "history", "links", "board", "taps"],
  "board.js": ["board", "taps", "history", "strip", "present"],
  "draw.js": ["history", "present", "transcript", "links", "strip", "board", "taps", "site", "views", "access"],
  "updates.js": ["site"],
  "page.js": ["transcript", "history", "present", "links", "taps", "board", "views", "access", "site"],
};

const argument = process.argv.indexOf("--mutate");
const chosen = argument > 0 ? [path.basename(process.argv[argument + 1])] : Object.keys(shownBy);
const pure = ["kept.js", "words.js", "link.js"];
for (const file of chosen) {
  const tests = pure.includes(file) ? [file.replace(".js", "")] : shownBy[file];
  console.log(`\n==== web/${file} against ${tests.join(", ")}`);
  execFileSync("npx", ["stryker", "run", "--mutate", `web/${file}`], {
    stdio: "inherit",
    env: { ...process.env, COINS_MUTATION_TESTS: tests.join(","), COINS_MUTATION_NAME: file.replace(".js", ""),
           COINS_BUILT_SITE: path.resolve(process.env.COINS_BUILT_SITE ?? "build/web/site") },
  });
}
