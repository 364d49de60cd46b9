// The transcript as the user sees it and as a screen reader hears it: every line of the
// dialogue with each answer echoed where the game took it, the line left unfinished when
// the session ends, long sessions trimmed to the last lines with the rest counted, lines
// longer than a read, pastes, a new session, and what each read announces.
import assert from "node:assert/strict";

import {
  expect, firstMenu, golden, heardLines, newContext, openPage, output, pasteInto, play, restart,
  redrawByResize, shownLines, test, typeLine, typeLines, waitForEnd, waitForRead, waitLimit,
} from "./page.mjs";

// Waits until the transcript's last echo is text: the game has taken that line.
const echoed = (page, text) => page.waitForFunction(
  (text) => [...document.querySelectorAll(".echo")].pop()?.textContent === text, text, waitLimit);

// Plays input line by line, noting at each wait how much output there was: the dialogue as
// a terminal shows it, each answer echoed where it was read.
async function playNoting(page, input) {
  const answers = [];
  await play(page, input, async () => {
    answers.push({ at: (await output(page)).length });
  });
  const lines = input.split("\n");
  const out = await output(page);
  let terminal = "";
  let from = 0;
  answers.forEach(({ at }, i) => {
    terminal += out.slice(from, at) + (i < lines.length - 1 ? lines[i] + "\n" : lines[i] ?? "");
    from = at;
  });
  return terminal + out.slice(from);
}

const heardOf = (line) => line.replace(/\*{2,}/g, "");

for (const name of ["TakeBacksAndBothEndings", "EndOfInputMidGame", "SettingsAndRefusals"]) {
  test(`the ${name} transcript shows every line with its answers, and the screen reader hears the game's text alone`, async ({ site }) => {
    const page = await openPage(site);
    const terminal = await playNoting(page, golden(`${name}.in`));
    const expected = terminal.split("\n");
    if (expected[expected.length - 1] === "") expected.pop();
    const shown = await shownLines(page);
    if (shown[shown.length - 1] === "") shown.pop();
    assert.deepEqual(shown, expected);
    const heard = await heardLines(page);
    const gameLines = (await output(page)).split("\n");
    if (gameLines[gameLines.length - 1] === "") gameLines.pop();
    // Each echoed answer finishes its line: the game's text of the lines heard, in order.
    const heardText = heard.filter((line) => line.trim() !== "").map((line) => line.trim());
    const gameText = gameLines.map(heardOf).filter((line) => line.trim() !== "").map((line) => line.trim());
    assert.deepEqual(heardText, gameText);
    await page.close();
  });
}

// The first menu is heard as the setting it shows and the game it starts: its headed lines
// are for the eye, and nothing else is said before them.
test("the first menu is heard as its setting and the game it starts, and nothing more", async ({ site }) => {
  const page = await openPage(site);
  await expect(page.locator("#announcer")).toHaveText([
    "n=12: Number of conins in the beginning",
    "m=3: Maximum number of coins allowed each time:",
    "WINNER: the player who takes the last coin",
    "USER to make the first move",
    "A game starts with 12 coins: take 1 to 3",
  ].join("\n"));
  await page.close();
});

test("a paste of 1,000 lines plays as those lines, the transcript keeping the last 5,000 and counting the rest", async ({ site }) => {
  // The default game without its q, played 124 times, then 7 keys that are no command
  // (each writes the menu twice) and q.
  const defaultGame = golden("DefaultGame.out");
  const game = golden("DefaultGame.in").replace(/q\n$/, "");
  const gameAndMenu = defaultGame.slice(firstMenu.length);
  const script = game.repeat(124) + "x\n".repeat(7) + "q\n";
  assert.equal(script.split("\n").length - 1, 1000);
  const page = await openPage(site);
  await waitForRead(page);
  await pasteInto(page, script);
  await waitForEnd(page);
  const coins = await page.evaluate(() => window.coins);
  assert.equal(coins.output, firstMenu + gameAndMenu.repeat(124) + firstMenu.repeat(14));
  assert.equal(coins.status, 0);
  const shown = await page.evaluate(() => document.querySelectorAll("#transcript .line").length);
  const total = coins.output.split("\n").length - 1 + 1000;
  assert.equal(shown, 5000);
  assert.equal(await page.textContent("#omitted"), `${(total - shown).toLocaleString("en")} earlier lines are not shown here.`);
  await page.close();
});

test("the lines kept after a long paste are the dialogue's last lines, each chunk whole", async ({ site }) => {
  // Each x writes the menu twice: 1,700 of them make more than 80,000 lines.
  const keys = 1700;
  const page = await openPage(site);
  await waitForRead(page);
  await pasteInto(page, "x\n".repeat(keys));
  await waitForRead(page);
  await page.waitForFunction((count) => window.coins.output.split("Coach version:").length - 1 === count, 1 + 2 * keys);
  await waitForRead(page);
  // What the terminal shows after count keys: its lines, the line in progress last.
  const seen = async (count) => {
    const expected = (firstMenu + ("x\n" + firstMenu + firstMenu).repeat(count)).split("\n");
    const current = expected.pop();
    const shown = await shownLines(page);
    assert.equal(shown.pop(), current);
    assert.equal(shown.length, 5000);
    assert.deepEqual(shown, expected.slice(-5000));
    assert.equal(await page.textContent("#transcript"), shown.join(""), "the lines and nothing between them");
    assert.ok(await page.isVisible("#omitted"));
    assert.equal(await page.textContent("#omitted"),
                 `${(expected.length - 5000).toLocaleString("en")} earlier lines are not shown here.`);
  };
  await seen(keys);
  // Answers typed one at a time then leave out the oldest lines shown, not all of them.
  for (const count of [keys + 1, keys + 2]) {
    await typeLine(page, "x");
    await waitForRead(page);
    await seen(count);
  }
  await page.close();
});

test("a paste of several lines plays as those lines, and what follows its last line break stays in the field", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await pasteInto(page, "n\n5\nm\n2");
  await waitForRead(page);
  await page.waitForFunction(() => window.coins.output.includes("\nn=5:"));
  assert.equal(await page.inputValue("#answer"), "2");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.coins.output.endsWith("\n\n") && window.coins.output.includes("\nm=2:"));
  await pasteInto(page, golden("DefaultGame.in").replace("p\n", "n 12\nm 3\np\n"));
  await waitForEnd(page);
  assert.ok((await output(page)).endsWith(golden("DefaultGame.out").slice(firstMenu.length)));
  await page.close();
});

test("a paste with no line break goes into the field at the caret; a line break pasted splits the field's text there and hands the first part over", async ({ site }) => {
  const context = await newContext(site, { permissions: ["clipboard-read", "clipboard-write"] });
  const page = await openPage(site, { context });
  await waitForRead(page);
  await page.evaluate(() => navigator.clipboard.writeText("2"));
  await page.focus("#answer");
  await page.keyboard.type("n 15");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Control+V");
  await page.keyboard.type("0");
  assert.equal(await page.inputValue("#answer"), "n 1205");
  await page.keyboard.press("End");
  await pasteInto(page, "\n");
  await echoed(page, "n 1205");
  assert.equal(await page.inputValue("#answer"), "");
  // Pasted at the caret, a line break splits the field's text there.
  await waitForRead(page);
  await page.keyboard.type("n 15");
  await page.keyboard.press("ArrowLeft");
  await pasteInto(page, "2\n");
  await echoed(page, "n 12");
  assert.equal(await page.inputValue("#answer"), "5");
  await context.close();
});

test("a line longer than the game's read is taken whole", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const line = "n" + " ".repeat(70000) + "7";
  await page.fill("#answer", line);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.coins.output.includes("\nn=7:"), null, { timeout: 20000 });
  await waitForRead(page);
  const shown = await shownLines(page);
  const at = shown.indexOf(line);
  assert.ok(at >= 0, "the long line is not echoed whole");
  // Echoed once: the game's next lines follow it at once.
  assert.deepEqual(shown.slice(at + 1, at + 3), ["How many coins in the beginning do you want?",
                                                 "Coach version:   Key commands : n,m, w,l, c,u, p, q:"],
                   "the long line is echoed more than once");
  await page.close();
});

test("a new session after q starts from the default setting and an empty transcript", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n 20", "l", "c", "q"], { awaitLast: false });
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => window.coins.status), 0);
  assert.equal(await page.evaluate(() => window.coins.pile), null);
  assert.ok(await page.isVisible("#ended"));
  assert.equal(await page.evaluate(() => document.activeElement.id), "again", "the focus is not on Start a new session");
  await page.click("#again");
  await waitForRead(page);
  assert.equal(await output(page), firstMenu);
  assert.deepEqual(await shownLines(page), firstMenu.split("\n"));
  assert.ok(await page.isHidden("#ended"));
  assert.equal(await page.evaluate(() => document.activeElement.id), "answer", "the new session's answer field has no focus");
  await page.close();
});

test("an answer is shown as typed, markup and entities too", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["n"]);
  const typed = '<i>7</i> &lt;b&gt; "quoted" & more';
  await typeLine(page, typed);
  await waitForRead(page);
  const shown = await shownLines(page);
  assert.ok(shown.includes(`How many coins in the beginning do you want?${typed}`), shown.slice(-8).join("\n"));
  assert.equal(await page.locator("#transcript i, #transcript b").count(), 0, "an answer was drawn as markup");
  await page.close();
});

test("a paste's lines may end in LF, CR LF or a lone CR: each is a line of its own", async ({ site }) => {
  for (const lineEnd of ["\n", "\r\n", "\r"]) {
    const page = await openPage(site);
    await waitForRead(page);
    await pasteInto(page, ["n", "5", "m", "2", ""].join(lineEnd));
    await page.waitForFunction(() => window.coins.output.includes("\nm=2:"), null, waitLimit);
    await waitForRead(page);
    const echoes = await page.evaluate(() => [...document.querySelectorAll(".echo")].map((echo) => echo.textContent));
    assert.deepEqual(echoes, ["n", "5", "m", "2"], JSON.stringify(lineEnd));
    await page.close();
  }
});

test("Ctrl-D ends the input, and AltGr+D (Ctrl and Alt together), which types a letter on some keyboards, does not", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await page.keyboard.press("Control+Alt+KeyD");
  await typeLine(page, "w");
  await page.waitForFunction(() => window.coins.output.includes("WINNING"), null, waitLimit);
  assert.equal(await page.evaluate(() => window.coins.status), null, "AltGr+D ended the input");
  await waitForRead(page);
  await page.keyboard.press("Control+KeyD");
  await waitForEnd(page);
  assert.equal(await page.evaluate(() => window.coins.status), 0);
  await page.close();
});

const heard = (page) => page.textContent("#announcer");

test("a menu announces its lines and pile, a game's first read the pile, the lines and the prompt, its other reads the lines and the prompt alone", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const settingLines = ["n=12: Number of conins in the beginning", "m=3: Maximum number of coins allowed each time:",
                        "WINNER: the player who takes the last coin", "USER to make the first move"];
  assert.equal(await heard(page), [...settingLines, "A game starts with 12 coins: take 1 to 3"].join("\n"));
  // A key that is no command writes the menu twice: its setting is heard all the same.
  await typeLine(page, "x");
  await waitForRead(page);
  const afterX = (await heard(page)).split("\n");
  for (const line of settingLines) assert.ok(afterX.includes(line), `"${line}" is not heard after x`);
  assert.ok(!afterX.some((line) => /About coins|\*\*|Coach version/.test(line)), afterX.join("\n"));
  await typeLine(page, "p");
  await waitForRead(page);
  assert.equal(await heard(page), "12 coins left: take 1 to 3\n1: User's turn: How many coins do you want to take?");
  // The lines say the move and the pile: the board's words of them are not heard again.
  await typeLine(page, "1");
  await waitForRead(page);
  assert.equal(await heard(page), [
    "Computer's comments: There is no good move for the User.",
    "You took 1 coins from 12 coins; now 11 coins are left",
    "I am going to make the best move: take 3",
    "Do you want me to make a random move instead?",
    "Enter y for YES, anything else to skip:",
  ].join("\n"));
  await typeLine(page, "n");
  await waitForRead(page);
  assert.equal(await heard(page), "2: Computer's turn: Take 3 coins from 11 coins; now 8 coins are left\n" +
                                  "3: User's turn: How many coins do you want to take?");
  // Continue, at the end of a game.
  await typeLines(page, ["q", "", ""]);
  await restart(page);
  await typeLines(page, ["n 1", "p", "1"]);
  assert.equal(await heard(page), [
    "Computer's comments: Good job! That is the best move.",
    "Computer's comments: You just took the last coin",
    "What a great player you are! You won.",
    "Note that I made 0 random moves for you and",
    "you regreted 0 times to win the game.",
    "Press c to continue.",
  ].join("\n"));
  // The computer first: the first read of the game is the user's, after the computer's move.
  await restart(page);
  await typeLines(page, ["c", "p"]);
  assert.match(await heard(page), new RegExp("^(\\d+) coins left: take 1 to 3\\n" +
    "There is no good move for the Computer\\n1: Computer's turn: Take \\d coins from 12 coins; now \\1 coins are left\\n" +
    "2: User's turn: How many coins do you want to take\\?$"));
  await page.close();
});

test("with the strategy on, a read of the count adds its sentence; turning it on, or changing the setting, announces the sentence, its rule and the strip, each once until it changes; turning it off, nothing", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await page.click("#strategy");
  const rule = "Take so that the coins left form whole groups of 4 (the maximum + 1): whatever the other " +
    "side takes from a group, you take the rest of it, and so you take the last coin.";
  const sentence = (n) => `Whoever moves first should take ${n} coin${n === 1 ? "" : "s"} (marked), leaving whole groups of 4.`;
  assert.equal(await heard(page), [
    "Whoever moves first has no good move: the coins already form whole groups of 4, so whatever is taken, the other side can take the rest of that group.",
    rule, "Losing piles for the player to move: 4, 8, 12 (the multiples of 4, the maximum + 1)",
  ].join("\n"));
  await page.focus("#answer");
  // A changed setting brings the rule, and what changed of the board: the strip, the same
  // as when the switch was turned on, is not heard again. The same setting again tells
  // nothing of the board: it was all heard at the read before.
  await typeLines(page, ["n 13"]);
  assert.deepEqual((await heard(page)).split("\n").slice(-3), [
    "A game starts with 13 coins: take 1 to 3", sentence(1), rule,
  ]);
  await typeLines(page, ["w"]);
  const again = await heard(page);
  for (const said of ["A game starts with", sentence(1), rule, "Losing piles"]) {
    assert.ok(!again.includes(said), `heard again: ${said}`);
  }
  await typeLines(page, ["p"]);
  assert.equal(await heard(page), ["13 coins left: take 1 to 3", "1: User's turn: How many coins do you want to take?",
    "The player to move should take 1 coin (marked), leaving whole groups of 4."].join("\n"));
  // 2 of 13 is not the best move: the offers are no reads of the count.
  await typeLines(page, ["2"]);
  assert.equal(await heard(page), "Computer's comments: Well! That is NOT the best move.\nDo you want to try again?\n" +
                                  "Enter y for YES, anything else to skip:");
  await typeLines(page, ["n"]);
  assert.deepEqual((await heard(page)).split("\n").slice(-1), ["Enter y for YES, anything else to skip:"]);
  await typeLines(page, ["n"]);
  assert.deepEqual((await heard(page)).split("\n").slice(-2), ["3: User's turn: How many coins do you want to take?",
    "The player to move has no good move: the coins already form whole groups of 4, so whatever is taken, the other side can take the rest of that group."]);
  // Turned off, the strategy says nothing.
  const before = await heard(page);
  await page.click("#strategy");
  assert.equal(await page.isChecked("#strategy"), false);
  assert.equal(await heard(page), before, "the strategy turned off was heard");
  await page.close();
});

test("a click on the transcript puts the focus in the answer field, and text dragged over there stays selected", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  const focusedId = () => page.evaluate(() => document.activeElement.id);
  await page.focus("#strategy");
  await page.click("#transcript .line >> nth=1");
  assert.equal(await focusedId(), "answer", "the click left the focus where it was");
  const line = page.locator("#transcript .line", { hasText: "set the NUMBER of coins" });
  const box = await line.boundingBox();
  await page.mouse.move(box.x + 1, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 1, box.y + box.height / 2, { steps: 5 });
  await page.mouse.up();
  const selected = (await page.evaluate(() => window.getSelection().toString())).trim();
  assert.equal(selected, (await line.textContent()).trim(), "the line dragged over is not selected");
  await page.close();
});

// Words selected to be copied by hand stay selected while the page is drawn again (here by a
// window resized): in the transcript, on the board, and in the presentation's lines.
test("text selected in the transcript, on the board or in the presentation's lines stays selected while the page is drawn again", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["p"]);
  const selectAndRedraw = async (lineSelector) => {
    const text = await page.evaluate((selector) => {
      const line = [...document.querySelectorAll(selector)].find((each) => each.textContent.trim());
      window.getSelection().selectAllChildren(line);
      return window.getSelection().toString();
    }, lineSelector);
    assert.ok(text.length > 0, lineSelector);
    await redrawByResize(page);
    assert.equal(await page.evaluate(() => window.getSelection().toString()), text, lineSelector);
  };
  await selectAndRedraw("#transcript .line");
  await selectAndRedraw("#pile-words");
  await selectAndRedraw("#turn-words");
  await page.click("#present");
  await expect(page.locator("#recent")).toBeVisible();
  await selectAndRedraw("#recent .line");
  await page.close();
});

// A screen reader hears what the live region is given, each time it is given: the page drawn
// again (here by a window resized) gives it nothing.
test("an announcement is made once: the page drawn again does not make it again", async ({ site }) => {
  const page = await openPage(site);
  await typeLines(page, ["p"]);
  await expect(page.locator("#announcer")).toContainText("User's turn");
  await page.evaluate(() => {
    window.announced = 0;
    new MutationObserver((changes) => { window.announced += changes.length; })
      .observe(document.getElementById("announcer"), { childList: true, subtree: true, characterData: true });
  });
  await redrawByResize(page);
  assert.equal(await page.evaluate(() => window.announced), 0);
  await page.close();
});

test("the end of the session is heard and moves the focus to Start a new session", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  await typeLine(page, "p");
  await waitForRead(page);
  await page.keyboard.press("Control+D");
  await waitForEnd(page);
  assert.equal(await heard(page), "The session has ended.");
  assert.equal(await page.evaluate(() => document.activeElement.id), "again");
  const lines = await shownLines(page);
  assert.equal(lines[lines.length - 2], "1: User's turn: How many coins do you want to take?",
               "the unfinished last line is lost");
  await page.close();
});

test("the answer field is described by the prompt, or by the commands at a menu, and asks for digits where a number is read", async ({ site }) => {
  const page = await openPage(site);
  const described = () => page.evaluate(() => {
    const answer = document.getElementById("answer");
    return answer.getAttribute("aria-describedby").split(" ")
      .map((id) => document.getElementById(id).textContent).join(" ");
  });
  const table = [
    { line: null, describedBy: "Command: n, m, w, l, c, u, p or q", inputMode: "text" },
    { line: "n", describedBy: "How many coins in the beginning do you want?", inputMode: "numeric" },
    { line: "5", describedBy: "Command: n, m, w, l, c, u, p or q", inputMode: "text" },
    { line: "p", describedBy: "1: User's turn: How many coins do you want to take?", inputMode: "numeric" },
    { line: "2", describedBy: "Do you want to try again? Enter y for YES, anything else to skip: ", inputMode: "text" },
    { line: "n", describedBy: "Do you want me to make a random move instead? Enter y for YES, anything else to skip: ",
      inputMode: "text" },
    { line: "n", describedBy: "Enter c to continue. ", inputMode: "text" },
  ];
  for (const row of table) {
    if (row.line !== null) await typeLine(page, row.line);
    await waitForRead(page);
    assert.equal(await described(), row.describedBy, `after ${row.line}`);
    assert.equal(await page.getAttribute("#answer", "inputmode"), row.inputMode, `after ${row.line}`);
  }
  await page.close();
});

// A line of asterisks alone is cut at the width, as a rule is, never wrapped onto a second
// row, however narrow the screen.
test("on a phone of 320 px each rule of asterisks stands on one row", async ({ site }) => {
  const page = await openPage(site, { viewport: { width: 320, height: 568 } });
  await typeLines(page, ["p"]);
  const rules = await page.evaluate(() => [...document.querySelectorAll("#transcript .line")]
    .filter((line) => /^\*+$/.test(line.textContent))
    .map((line) => line.getBoundingClientRect().height / parseFloat(getComputedStyle(line).lineHeight)));
  assert.ok(rules.length >= 2, `${rules.length} rules found`);
  for (const rows of rules) assert.ok(rows < 1.5, `a rule stands on ${rows.toFixed(1)} rows`);
  await page.close();
});

// A line typed while a paste still plays joins the lines waiting, after the pasted ones, as
// a terminal takes keys typed ahead; the session may end before it is read.
test("a line typed while a long paste plays is taken after the pasted lines, or not at all once they end the session", async ({ site }) => {
  const menus = (out) => out.split("Coach version:").length - 1;
  for (const [pasted, ending] of [["w\n".repeat(3000), "waits"], ["w\n".repeat(3000) + "q\n", "ends"]]) {
    const page = await openPage(site);
    await waitForRead(page);
    await pasteInto(page, pasted);
    assert.equal(await page.evaluate(() => window.coins.waiting), false, "the paste ended before the line was typed");
    await typeLine(page, "l");
    if (ending === "waits") {
      await page.waitForFunction(() => window.coins.waiting && /LOSING the game[^]*Coach version:[^]*$/.test(
        window.coins.output.slice(-2000)), null, { timeout: 30000 });
      const out = await output(page);
      assert.equal(menus(out), 1 + 3001, "the menus before the typed line's");
      assert.ok(out.lastIndexOf("WINNING") < out.lastIndexOf("LOSING"), "the typed line was taken before the paste's last");
    } else {
      await waitForEnd(page);
      assert.equal(menus(await output(page)), 1 + 3000);
      assert.equal(await page.evaluate(() => window.coins.status), 0);
    }
    await page.close();
  }
});

// A long paste lets the page draw on its way: frames come while its lines are still being
// played, not only once the game waits again, and they show the transcript's new lines.
test("a long paste lets the page draw on its way, not only at its end, its transcript growing", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  // Frames while the paste plays, and those of them that show new lines of the transcript.
  await page.evaluate(() => {
    window.framesWhilePlaying = 0;
    window.linesWhilePlaying = 0;
    let lastLine = document.querySelector("#transcript > :last-child > :last-child");
    const frame = () => {
      const line = document.querySelector("#transcript > :last-child > :last-child");
      if (!window.coins.waiting) {
        window.framesWhilePlaying += 1;
        if (line !== lastLine) window.linesWhilePlaying += 1;
      }
      lastLine = line;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await pasteInto(page, "w\n".repeat(12000));
  await page.waitForFunction(() => window.coins.waiting && (window.coins.output.match(/WINNING/g) ?? []).length === 12000,
                             null, waitLimit);
  assert.ok(await page.evaluate(() => window.framesWhilePlaying) > 0, "no frame came while the paste played");
  assert.ok(await page.evaluate(() => window.linesWhilePlaying) > 0, "the transcript stood still while the paste played");
  await page.close();
});

// Past 5,000 lines the oldest are left out a chunk at a time: a chunk whose lines all go
// must go with them, or it stands as a blank a chunk high above the first line. Blank
// answers add one line each, so that exactly the lines of the first chunk go at once.
test("past 5,000 lines, lines left out a whole chunk at a time leave no blank above the first line", async ({ site }) => {
  const page = await openPage(site);
  await waitForRead(page);
  // Each x writes the menu twice: 110 of them make more than 5,000 lines.
  await pasteInto(page, "x\n".repeat(110));
  await page.waitForFunction(() => window.coins.waiting && window.coins.output.split("Coach version:").length === 222,
                             null, waitLimit);
  const chunks = () => page.evaluate(() => [...document.querySelectorAll("#transcript > .chunk")]
    .map((chunk) => chunk.childElementCount));
  const firstLineGap = () => page.evaluate(() => {
    const transcript = document.getElementById("transcript");
    return transcript.querySelector(".line").getBoundingClientRect().top - transcript.getBoundingClientRect().top;
  });
  for (let round = 0; round < 2; ++round) {
    const [first] = await chunks();
    const before = (await output(page)).length;
    await pasteInto(page, "\n".repeat(first));
    await page.waitForFunction((length) => window.coins.waiting && window.coins.output.length === length, before,
                               waitLimit);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    const counts = await chunks();
    assert.ok(counts.every((count) => count > 0), `an empty chunk stands among ${counts.join(", ")}`);
    assert.equal(counts.reduce((sum, count) => sum + count, 0), 5000);
    assert.ok(await firstLineGap() < 1, `the first line stands ${await firstLineGap()} px below the transcript's top`);
  }
  // Lines appended to the last chunk in two pastes, then left out past it in a third, go
  // with their chunk: the transcript holds its last 5,000 lines still.
  for (const blanks of [30, 30, 4980]) {
    const omitted = Number((await page.textContent("#omitted")).match(/^[\d,]+/)[0].replaceAll(",", ""));
    await pasteInto(page, "\n".repeat(blanks));
    await expect(page.locator("#omitted"), `${blanks} blank answers`)
      .toHaveText(`${(omitted + blanks).toLocaleString("en")} earlier lines are not shown here.`, waitLimit);
    await waitForRead(page);
    const counts = await chunks();
    assert.ok(counts.every((count) => count > 0), `an empty chunk stands among ${counts.join(", ")}`);
    assert.equal(counts.reduce((sum, count) => sum + count, 0), 5000, `${blanks} blank answers`);
  }
  await page.close();
});
