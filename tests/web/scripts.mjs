// The page's pure scripts in node, with no browser: the classic scripts of web/ named, run in
// one context of their own in the page's order, and what their top-level consts offer.
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const webDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../web");

// Runs the scripts named (without .js) in order in a fresh context and returns their consts
// by name, as the page's later scripts see them.
export function loadScripts(...names) {
  const context = vm.createContext({ URLSearchParams, TextEncoder, TextDecoder });
  // Under mutation testing the scripts are told the active mutant, as in a browser.
  const activeMutant = process.env.__STRYKER_ACTIVE_MUTANT__;
  if (activeMutant !== undefined) context.__stryker__ = { activeMutant };
  for (const name of names) {
    const file = path.join(webDir, `${name}.js`);
    vm.runInContext(fs.readFileSync(file, "utf8"), context, { filename: file });
  }
  return vm.runInContext(`({ ${names.join(", ")} })`, context);
}

// A value made in a script's context as the test's own data: arrays and objects of this
// realm, so that deepStrictEqual compares their content alone.
export const plain = (value) => JSON.parse(JSON.stringify(value));
