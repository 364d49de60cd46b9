// What the browser test and the page's benchmark share: the site served on 127.0.0.1, as
// any static file server would serve it, and the Chromium to drive.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

// Serves the files of dir on a free port of 127.0.0.1; resolves to the listening server.
// dir may be a function that names the folder to serve at each request. With cacheable, the
// files are served as a plain host serves them: modified long ago, and to be kept a day.
export function serve(dir, { cacheable = false } = {}) {
  const server = http.createServer((request, response) => {
    const root = path.resolve(typeof dir === "function" ? dir() : dir);
    const name = new URL(request.url, "http://127.0.0.1").pathname;
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const caching = cacheable
      ? { "Cache-Control": "max-age=86400", "Last-Modified": "Mon, 01 Jan 2024 00:00:00 GMT" }
      : { "Cache-Control": "no-cache" };
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "text/plain", ...caching });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The files of the site built in dir that its service worker caches, as the build listed
// them (the page's address itself left out), in a worker minified or not.
export function cachedFiles(dir) {
  const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  return JSON.parse(`[${/const files\s*=\s*\[(.*?)\];/.exec(worker)[1]}]`).filter((name) => name !== "./");
}

// The browser: CHROMIUM when set, else the chromium found on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error("no chromium on PATH: install it or set CHROMIUM");
}
