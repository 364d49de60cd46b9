// Stryker's mutation testing of the page's scripts: `npm run mutate` (tests/web/mutate.mjs)
// runs it once for each script of web/, with COINS_MUTATION_TESTS naming the test files that
// show that script. Each mutant is tested in a sandbox, a copy of the project: the command
// builds a site from the sandbox's web/ (tests/web/mutant-site.mjs) and runs those tests on
// it, the browser tests telling each page the active mutant. Stryker kills a timed-out
// mutant's shell: the test runner dies with it (--pdeathsig), and its test processes, and
// their browsers, with the runner (tests/web/page.mjs). The browser test files run one after
// another in the order given, on Playwright's runner, in every project that takes them; the
// first test that fails ends the mutant's run (the runner's maxFailures under mutation, and
// tests/web/first-failure.mjs for the node tests): most mutants fail early, and need not
// wait for the rest.
// The node tests of the pure scripts import them from the sandbox's web/ directly.
const tests = (process.env.COINS_MUTATION_TESTS ?? "").split(",").filter(Boolean);
const nodeTests = (process.env.COINS_MUTATION_NODE ?? "").split(",").filter(Boolean);
const browserTests = tests.filter((name) => !nodeTests.includes(name));
// A node test file runs in the runner's own process (no --test, which would run it in a
// child that outlives the reporter's exit and a timeout's kill).
const runNode = (name) => ["setpriv --pdeathsig KILL node",
  "--test-reporter=./tests/web/first-failure.mjs", `tests/web/${name}.test.mjs`].join(" ");
const runBrowser = (name) => ["SITE_DIR=mutant-site COINS_TEST_RESULTS=test-results-$$ setpriv --pdeathsig KILL",
  "node node_modules/@playwright/test/cli.js test", `tests/web/${name}.browser.mjs`].join(" ");
const eachUntilOneFails = [...nodeTests.map(runNode),
                           ...(browserTests.length > 0 ? ["node tests/web/mutant-site.mjs"] : []),
                           ...browserTests.map(runBrowser)].join(" && ");

export default {
  testRunner: "command",
  commandRunner: {
    command: eachUntilOneFails,
  },
  mutate: ["web/*.js"],
  ignorePatterns: ["/*", "!/web", "!/tests", "/tests/*", "!/tests/web", "!/tests/transcripts",
                   "!/cmake", "!/package.json", "!/playwright.config.mjs"],
  coverageAnalysis: "off",
  concurrency: Number(process.env.COINS_MUTATION_CONCURRENCY ?? 8),
  // A mutant that hangs the page's tests is given two minutes; one that hangs a pure
  // script's node tests alone (mutate.mjs --node), ten seconds past their own time.
  timeoutMS: Number(process.env.COINS_MUTATION_TIMEOUT_MS ?? 120000),
  // The first run, of every test without a mutant, takes some minutes: the browser tests of
  // the views alone run for minutes, one file after another.
  dryRunTimeoutMinutes: 20,
  reporters: ["clear-text", "progress", "json"],
  jsonReporter: { fileName: `build/mutation/${process.env.COINS_MUTATION_NAME ?? "report"}.json` },
  // A sandbox folder a script, so that two scripts' runs may go side by side.
  tempDirName: `build/stryker-tmp-${process.env.COINS_MUTATION_NAME ?? "report"}`,
  cleanTempDir: "always",
};
