// The browser tests' runner: the files tests/web/*.browser.mjs in Debian's Chromium, one
// worker (CTest runs the files side by side), a trace kept of each failed test's second
// run. The tests about views (views, access) run once in each of the seven views, as a
// project each; the rest run on the desktop alone. Under mutation testing a test stops sooner, and the run at its
// first failure.
import path from "node:path";
import { defineConfig } from "@playwright/test";

import { chromiumPath } from "./tests/web/site.mjs";
import { views } from "./tests/web/views.mjs";

const underMutation = process.env.COINS_MUTATION_TESTS !== undefined;
const viewFiles = /\/(views|access)\.browser\.mjs$/;
// The longest test takes 30 s on a loaded machine; a mutant that hangs the page is killed
// by the limit.
const testLimit = underMutation ? 60000 : 180000;

export default defineConfig({
  testDir: "tests/web",
  testMatch: "*.browser.mjs",
  outputDir: process.env.COINS_TEST_RESULTS ?? path.join("build", "web", "test-results"),
  workers: 1,
  // The tests of a file may be split in shards (--shard), each run by CTest beside the others.
  fullyParallel: true,
  forbidOnly: true,
  // A failed test runs once more, traced; it fails the run even if it then passes.
  retries: underMutation ? 0 : 1,
  failOnFlakyTests: true,
  timeout: testLimit,
  expect: { timeout: underMutation ? 8000 : 20000 },
  maxFailures: underMutation ? 1 : 0,
  reporter: underMutation ? "dot" : "list",
  use: {
    launchOptions: { executablePath: chromiumPath() },
    trace: "on-first-retry",
  },
  projects: [
    { name: "desktop", testIgnore: viewFiles },
    ...views.map((view) => ({ name: view.name, testMatch: viewFiles, use: { view } })),
  ],
});
