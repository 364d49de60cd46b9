// board: the board's coins and strip as DOM nodes, from what shown.js says of them.
//
// Contract: each function makes nodes from plain data and writes nothing else; render alone
// puts them into the page. A coin carries data-coin (its count from the tap end) and, within
// reach, data-take; each mark is a data attribute (data-best, data-proposed, data-tried,
// data-chosen); a stack carries data-count; the move just made stands as outlines
// (data-taken). With the strategy, coins stand in spans of their group.
import * as words from "./words.js";

const markNames = ["best", "proposed", "tried", "chosen"];

function marked(item, marks) {
  for (const mark of markNames) if (marks[mark]) item.dataset[mark] = "";
  return item;
}

function stack(count, title) {
  const item = document.createElement("span");
  item.className = "stack";
  item.dataset.count = count;
  item.textContent = words.stack(count);
  item.title = title;
  return item;
}

// One item of the row as a node.
function rowNode(item) {
  if (item.coin) {
    const coin = document.createElement("span");
    coin.className = "coin";
    coin.dataset.coin = item.coin;
    if (item.take) coin.dataset.take = item.take;
    return marked(coin, item.marks);
  }
  if (item.stack) return marked(stack(item.stack, item.title), item.marks);
  if (item.taken) {
    const outline = document.createElement("span");
    outline.className = "coin taken";
    outline.dataset.taken = "";
    return outline;
  }
  const taken = stack(item.takenStack, item.title);
  taken.classList.add("taken");
  taken.dataset.taken = "";
  return taken;
}

// The class of a group's span: the best move's, the coin apart, or a numbered group, every
// other one shaded apart.
const groupClass = (group) => (group === "best" || group === "apart" ? `group ${group}`
  : Number(group) % 2 === 0 ? "group even" : "group");

// The row of coins (shown.js's items) as a fragment: the items in order, those of one group
// side by side in a span of its own, the first of each marked group-start, each numbered
// (its order) from the tap end.
export function row(items) {
  const drawn = document.createDocumentFragment();
  let wrapper = null;
  for (const item of items) {
    const node = rowNode(item);
    if (!item.group) {
      wrapper = null;
      drawn.appendChild(node);
      continue;
    }
    if (!wrapper || wrapper.dataset.group !== item.group) {
      wrapper = document.createElement("span");
      wrapper.className = groupClass(item.group);
      wrapper.dataset.group = item.group;
      drawn.appendChild(wrapper);
    }
    if (!wrapper.lastElementChild) node.classList.add("group-start");
    wrapper.appendChild(node);
  }
  fromTheEnd(drawn);
  return drawn;
}

// The rows are filled from the tap end (the stylesheet lays the items out by their order,
// the smallest first), so that the last row is a full one and holds the coins within reach;
// the items still read from the far end in each row. Every item is numbered from the end
// of the whole row, and a group as its last item, so that the order holds whether a group
// wraps as a box or its items flow with the rest.
function fromTheEnd(row) {
  const items = [...row.children].flatMap((item) =>
    (item.classList.contains("group") ? [...item.children] : [item]));
  items.forEach((item, index) => { item.style.order = String(items.length - 1 - index); });
  for (const group of row.querySelectorAll(".group")) {
    group.style.order = group.lastElementChild.style.order;
  }
}

// The strip's cells: each size, the losing ones marked (and numbered where asked), the pile
// shown marked current.
export function stripCells(cells) {
  return cells.map(({ size, losing, current, numbered }) => {
    const cell = document.createElement("span");
    cell.dataset.pile = size;
    if (losing) {
      cell.dataset.losing = "true";
      if (numbered) cell.textContent = String(size);
    }
    if (current) cell.dataset.current = "";
    cell.title = String(size);
    return cell;
  });
}

// Lights up the coins that a tap on the coin aimed at (its count k, 0: none) would take.
export function drawAim(coins, k) {
  for (const coin of coins.querySelectorAll(".aimed")) coin.classList.remove("aimed");
  for (const coin of coins.querySelectorAll("[data-take]")) {
    if (Number(coin.dataset.take) <= k) coin.classList.add("aimed");
  }
}
