// updates: installing, offline play and new versions, through the service worker.
//
// Contract: served over http(s), the page registers sw.js, which caches the site once it
// has been visited; a page opened from disk goes without it. When a new version's worker
// has installed and waits, watch(onReady) calls onReady once; reload() then hands control to
// it and reloads the page when it has taken over (or at once when none waits).
const usable = "serviceWorker" in navigator && /^https?:$/.test(location.protocol);
let registration = null;
let reloading = false;

export function watch(onReady) {
  if (!usable) return;
  // Tells of worker (none when null), installed and waiting, where a version already runs
  // the page: a first install waits for no one.
  const waitsForUser = (worker) => {
    if (worker && navigator.serviceWorker.controller) onReady();
  };
  navigator.serviceWorker.register("sw.js").then((registered) => {
    registration = registered;
    waitsForUser(registered.waiting);
    registered.addEventListener("updatefound", () => {
      const worker = registered.installing;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed") waitsForUser(worker);
      });
    });
  }).catch(() => {});
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (reloading) location.reload();
  });
}

export function reload() {
  reloading = true;
  if (registration?.waiting) registration.waiting.postMessage("skipWaiting");
  else location.reload();
}

