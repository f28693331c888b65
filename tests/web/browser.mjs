// Serves the built site and drives it in Debian's headless Chromium through the DevTools
// protocol (puppeteer-core, no browser of its own).
import { before, after } from "node:test";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

/// A static server for `root` on a free local port: {url, close(), root, hold, delay, answered}.
/// `root` may be changed to serve another build; while `hold` is true every answer waits until
/// it is set false again; every answer waits `delay` milliseconds; `answered` counts the
/// answers given.
export async function serve(root) {
  const held = [];
  let holding = false;
  const state = {
    root,
    delay: 0,
    answered: 0,
    get hold() { return holding; },
    set hold(on) {
      holding = on;
      if (!on) held.splice(0).forEach((answer) => answer());
    },
  };
  const server = http.createServer((req, res) => {
    const answer = () => {
      const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
      const file = path.join(state.root, name === "/" ? "index.html" : name);
      ++state.answered;
      if (!file.startsWith(state.root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      fs.createReadStream(file).pipe(res);
    };
    const later = () => (state.delay > 0 ? setTimeout(answer, state.delay) : answer());
    if (holding) held.push(later);
    else later();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => {
    state.hold = false;
    server.closeAllConnections();
    server.close();
  };
  return state;
}

/// Headless Chromium with WebGL 2 through SwiftShader; as root it needs --no-sandbox.
export function launch(width = 540, height = 960) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.HOOPS_CHROMIUM || "/usr/bin/chromium",
    headless: "new",
    args,
  });
}

/// A page at `width` x `height` that records console errors and uncaught exceptions. Its
/// browser allows no fullscreen (as many phones' do not) unless `fullscreen`: headless Chromium
/// in fullscreen takes no touch as cancelable again, which only tests/web/install_test.mjs
/// needs to see.
export async function openPage(context, width = 540, height = 960, { fullscreen = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  if (!fullscreen) {
    await page.evaluateOnNewDocument(() => Object.defineProperty(Document.prototype, "fullscreenEnabled", { get: () => false }));
  }
  page.errors = [];
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  page.on("pageerror", (e) => page.errors.push(e.message));
  return page;
}

/// Loads the game and waits until its first frame; `query` like "?manual=1&scene=game".
export async function start(page, url, query = "") {
  await page.goto(url + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null, { timeout: 30000 });
}

export const step = (page, frames) => page.evaluate((n) => hoops.step(n), frames);
export const events = (page) => page.evaluate(() => hoops.events);

/// A finger (or the mouse, `pointer` "mouse") down, moved over `frames` frames and lifted at
/// `release`, as the page's input events, one frame stepped after each (the game samples its
/// pointer once a frame).
export async function swipe(page, press, release, frames, pointer = "touch") {
  const cdp = await page.createCDPSession();
  const send = (type, p) =>
    pointer === "mouse"
      ? cdp.send("Input.dispatchMouseEvent", {
        type: { start: "mousePressed", move: "mouseMoved", end: "mouseReleased" }[type],
        x: p.x, y: p.y, button: "left", buttons: type === "end" ? 0 : 1, clickCount: 1,
      })
      : cdp.send("Input.dispatchTouchEvent", {
        type: { start: "touchStart", move: "touchMove", end: "touchEnd" }[type],
        touchPoints: type === "end" ? [] : [{ x: p.x, y: p.y, id: 1 }],
      });
  await send("start", press);
  await step(page, 1);
  for (let f = 1; f <= frames; ++f) {
    const t = f / (frames + 1);
    await send("move", { x: press.x + (release.x - press.x) * t, y: press.y + (release.y - press.y) * t });
    await step(page, 1);
  }
  // The lift comes with the pointer at the release point, in the same frame.
  await send("move", release);
  await send("end", release);
  await step(page, 1);
  await cdp.detach();
}

/// A tap on the named object, where a player would touch it.
export async function tap(page, name) {
  const p = await page.evaluate((n) => hoops.touchPoint(n), name);
  if (!p) throw new Error(`nothing called '${name}' to tap`);
  await swipe(page, p, p, 0);
}

/// The site at `root` served and a headless browser launched for a whole test file, both closed
/// after it: {server, browser}, filled in before the first test runs.
export function servedWithBrowser(root) {
  const run = {};
  before(async () => {
    run.server = await serve(root);
    run.browser = await launch();
  });
  after(async () => {
    await run.browser.close();
    run.server.close();
  });
  return run;
}
