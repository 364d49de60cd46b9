// lessonwords: the sentences of the lessons' puzzles: each level's name and what a pupil who
// passed it can do, each kind of puzzle's question and its answers' names, the worked
// examples, the hints, the verdicts with their reasons, and the three sentences of a
// "reason". The words around a puzzle are pathwords.js's.
//
// Contract: pure, no DOM, no state. A position is {coinsLeft, maxTake, endGame: "wins" |
// "loses"}, best its best move (0 where none wins), as the path gives them; the groups of the
// words are of the maximum + 1, which is what the game's best moves imply.
export const figure = (n) => n.toLocaleString("en");
export const plural = (n, one, many) => `${figure(n)} ${n === 1 ? one : many}`;
const groupOf = (position) => position.maxTake + 1;
const smallNumbers = [
  "one",
  "two",
  "three",
  "four",
  "five",
  "six",
  "seven",
  "eight",
  "nine",
  "ten",
];
// A count of groups (at least one), in words up to ten.
const groupsOf = (count) =>
  `${smallNumbers[count - 1] ?? figure(count)} whole group${count === 1 ? "" : "s"}`;
export const loses = (position) => position.endGame === "loses";

// Each level's name, from level 1, as the headings show it.
export const levelNames = [
  "Take the last coins",
  "A pile that loses",
  "Leave the first losing pile",
  "Leave the next one",
  "Any pile",
  "Another maximum",
  "First or second",
  "When the last coin loses",
  "The rule in words",
];

// What a pupil who passed a level can now do, at the maximum the first levels use.
export function canDo(level, maxTake) {
  const most = `at most ${figure(maxTake)} may be taken`;
  switch (level) {
    case 1:
      return `You can take the last coins when one move reaches them (${most}).`;
    case 2:
      return `You can tell a pile from which no move wins, when ${most}.`;
    case 3:
      return `You can win by leaving the first losing pile, when ${most}.`;
    case 4:
      return `You can win by leaving the next losing pile, and tell what the computer will take.`;
    case 5:
      return `You can win from any pile when ${most} and the last coin wins.`;
    case 6:
      return "You can win from any pile, whatever the most a move may take.";
    case 7:
      return "You can choose to go first or second, and win.";
    case 8:
      return "You can win when taking the last coin loses, too.";
    default:
      return "You can say why the winning move wins.";
  }
}

// The position in words, as the board's line above the coins says it.
export function pile(position) {
  return (
    `${plural(position.coinsLeft, "coin", "coins")}, at most ${figure(position.maxTake)} a move` +
    (loses(position) ? "; taking the last coin loses" : "")
  );
}

// Why a pile left by a move wins for the one who left it: the coins it leaves in groups. The
// pupil left it, or (byComputer) the computer left it to the pupil.
function leaves(position, left, byComputer = false) {
  const group = figure(groupOf(position));
  const [them, us, leavesThem] = byComputer
    ? ["you", "it", "That leaves you"]
    : ["they", "you", "That leaves"];
  if (!loses(position)) {
    if (left === 0)
      return byComputer
        ? "That takes the last coin, and wins."
        : "That takes the last coin, and you win.";
    return (
      `${leavesThem} ${figure(left)}, ${groupsOf(left / groupOf(position))} of ${group}: ` +
      `whatever ${them} take, ${us} ${byComputer ? "takes" : "take"} the rest of the group.`
    );
  }
  if (left === 1)
    return byComputer
      ? "That leaves you the last coin."
      : "That leaves them the last coin, which they must take.";
  return (
    `${leavesThem} ${figure(left)}: ${groupsOf((left - 1) / groupOf(position))} of ${group} ` +
    `above the last coin. Whatever ${them} take, ${us} ${byComputer ? "takes" : "take"} the ` +
    `rest of the group, and the last coin is ${byComputer ? "yours" : "theirs"}.`
  );
}

// Why no move wins from a pile.
function noMoveWins(position) {
  const group = figure(groupOf(position));
  if (loses(position) && position.coinsLeft === 1)
    return "Only the last coin is left, and taking it loses.";
  return (
    `No move wins from ${figure(position.coinsLeft)}: the coins ` +
    (loses(position) ? "above the last one " : "") +
    `form whole groups of ${group}, so whatever is taken, the other side takes the rest of ` +
    "the group."
  );
}

// The question of a puzzle; for a guided "take", what the coach and the computer did first.
export function question(puzzle) {
  const { position } = puzzle;
  const n = figure(position.coinsLeft);
  const coins = plural(position.coinsLeft, "coin", "coins");
  const rule = loses(position) ? " Taking the last coin loses." : "";
  const most = figure(position.maxTake);
  switch (puzzle.kind) {
    case "take": {
      const ask = `${coins}, at most ${most} a move: take so that you win.${rule}`;
      if (!puzzle.lead) return ask;
      const [coach, computer] = puzzle.lead;
      return (
        `From ${figure(coach.from)} coins the coach took ${figure(coach.took)} for you, and the ` +
        `computer took ${figure(computer.took)}. ${ask}`
      );
    }
    case "handed":
      return `Would you want to be the one to move from ${coins}, at most ${most} a move?${rule}`;
    case "first":
      return `A game of ${coins}, at most ${most} a move: go first or second?${rule}`;
    case "predict":
      return (
        `You took ${figure(puzzle.took)} and left ${coins} (at most ${most} a move). ` +
        `What will the computer take?${rule}`
      );
    case "mistake":
      return (
        `A game from ${coins}, at most ${figure(position.maxTake)} a move.${rule} ` +
        "Which move threw the game away?"
      );
    case "reason":
      return `Why is ${figure(puzzle.best)} the best move from ${n}?${rule}`;
    default:
      return example(puzzle);
  }
}

// A move of a "mistake" line in words.
export const lineMove = (move, i) =>
  `${figure(i + 1)}. ${move.by === "user" ? "You" : "The computer"} took ${figure(move.took)} ` +
  `from ${figure(move.from)}.`;

// The three sentences of a "reason", by role: the rule for the position, a misconception
// that is wrong for it, and a half-truth.
export function reasons(puzzle) {
  const { position, best } = puzzle;
  const { coinsLeft, maxTake } = position;
  const group = groupOf(position);
  const left = coinsLeft - best;
  const rule = loses(position)
    ? `Because it leaves ${figure(left)}: whole groups of ${figure(group)} above the last coin, ` +
      "so whatever the other side takes, you take the rest of the group, and they must take " +
      "the last coin."
    : `Because it leaves ${figure(left)}, whole groups of ${figure(group)}: whatever the other ` +
      "side takes, you take the rest of the group, and so you take the last coin.";
  const wrong = [];
  if (best !== Math.min(coinsLeft, maxTake))
    wrong.push("Because you should take as many as you can.");
  if (left !== 4) wrong.push("Because you should always leave 4.");
  wrong.push(
    loses(position)
      ? `Because it leaves whole groups of ${figure(group)}, and so you take the last coin.`
      : `Because it leaves one more than whole groups of ${figure(group)}, and they must take ` +
        "the last coin.",
  );
  const partial = `Because you should leave ${figure(loses(position) ? group + 1 : group)} coins.`;
  return { rule, misconception: wrong[coinsLeft % wrong.length], partial };
}

// The name of each answer offered, as its button says it.
export function answerName(puzzle, value) {
  if (value === "next") return "Next";
  switch (puzzle.kind) {
    case "take":
    case "predict":
      return value === "none" ? "No move wins" : `Take ${figure(Number(value))}`;
    case "handed":
      return value === "yes" ? "Yes" : "No";
    case "first":
      return value === "first" ? "First" : "Second";
    case "mistake":
      return `Move ${figure(Number(value))}`;
    default:
      return reasons(puzzle)[puzzle.reasons[value]];
  }
}

// The worked example that opens a level, in the coach's words.
export function example(step) {
  const { position, best, shows } = step;
  const n = figure(position.coinsLeft);
  const at = pile(position);
  if (best === 0)
    return `Watch: ${at}. ${noMoveWins(position)} It is a losing pile for whoever moves.`;
  const why = leaves(position, position.coinsLeft - best);
  if (shows === "first") return `Watch: a game of ${at}. Go first: take ${figure(best)}. ${why}`;
  return shows === "reason"
    ? `Watch: ${at}. Why is ${figure(best)} the best move from ${n}? ` +
      reasons({ position, best }).rule
    : `Watch: ${at}. The coach takes ${figure(best)} (ringed). ${why}`;
}

// The verdict on an answer: "Right." or "Not this time.", and the reason in one sentence;
// after a wrong move, what the other side does next (reply, as the path gives it). A wrong
// answer after a wrong one (again) says "Not this time either.", so that the same wrong tap
// twice does not look like a tap that did nothing.
export function verdict(puzzle, value, right, reply, again = false) {
  const { position } = puzzle;
  const said = right ? "Right." : again ? "Not this time either." : "Not this time.";
  const best = puzzle.expected;
  let why;
  switch (puzzle.kind) {
    case "take":
      if (right)
        why =
          best === "none"
            ? noMoveWins(position)
            : leaves(position, position.coinsLeft - Number(best));
      else if (value === "none")
        why = `A move wins from ${figure(position.coinsLeft)}: look for one that leaves a losing ` +
          "pile.";
      else why = takenWrong(position, Number(value), reply);
      break;
    case "predict": {
      const took = Number(best);
      why =
        `The computer takes ${figure(took)}. ` + leaves(position, position.coinsLeft - took, true);
      break;
    }
    case "handed":
    case "first": {
      const winning = best === "yes" || best === "first";
      why = winning
        ? `From ${figure(position.coinsLeft)} a move wins: take ${figure(puzzle.best)}. ` +
          leaves(position, position.coinsLeft - puzzle.best)
        : noMoveWins(position);
      if (puzzle.kind === "first") why = (winning ? "Go first. " : "Go second. ") + why;
      break;
    }
    case "mistake": {
      const move = puzzle.line[Number(best) - 1];
      why =
        `Move ${best} threw it away: from ${figure(move.from)} a move won, but taking ` +
        `${figure(move.took)} left ${figure(move.from - move.took)}, from which the other side ` +
        "wins.";
      break;
    }
    default: {
      const { rule } = reasons(puzzle);
      why = right ? rule : `The reason: ${rule[0].toLowerCase()}${rule.slice(1)}`;
    }
  }
  return `${said} ${why}`;
}

// The coins that a move taking the last of them takes, as "the last coin" or "the last 3".
const lastTaken = (took) => (took === 1 ? "the last coin" : `the last ${figure(took)}`);

// Why a move that does not win loses, and what the other side does next.
function takenWrong(position, took, reply) {
  // The other side takes nothing only where no coin is left (reply, as the path gives it;
  // none in a state kept without one).
  if (reply?.took === 0) return "That takes the last coin, and taking the last coin loses.";
  const left = position.coinsLeft - took;
  const then =
    !reply
      ? ""
      : reply.left === 0
        ? ` Then the computer takes ${lastTaken(reply.took)}, and wins.`
        : ` Then the computer takes ${figure(reply.took)} and leaves you ${figure(reply.left)}.`;
  return `That leaves ${figure(left)}, a pile from which the other side wins.${then}`;
}

// The hint of each rung: a question that nudges, then what each drawing shows.
export function nudge(puzzle) {
  const n = figure(puzzle.position.coinsLeft);
  switch (puzzle.kind) {
    case "take":
      return `How many would be left after each move you could make from ${n}?`;
    case "handed":
      return `Try each move from ${n}: does one leave the other side a pile from which no move ` +
        "wins?";
    case "first":
      return `If you went first from ${n}, could you leave a pile from which no move wins?`;
    case "predict":
      return "The computer leaves you a pile from which no move wins, where it can. Which move " +
        "does that?";
    case "mistake":
      return "Follow the line: after which move could the other side leave a losing pile?";
    default:
      return "Which sentence would hold from any pile, not only from this one?";
  }
}
