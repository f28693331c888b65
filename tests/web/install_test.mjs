// What installing the page to a home screen takes and shows: the browser finds nothing
// missing, the icons and screenshot are the pictures the manifest says they are (the maskable
// one filled to its edges with the ball inside the part every mask keeps), and the page in a
// browser tab goes fullscreen at the first touch, keeping the screen on while a level runs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, start, step, swipe, servedWithBrowser } from "./browser.mjs";
import { readPng } from "./png.mjs";
import path from "node:path";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/site");
const run = servedWithBrowser(site);

async function fetchPicture(url) {
  const response = await fetch(url);
  assert.equal(response.status, 200, url);
  assert.equal(response.headers.get("content-type"), "image/png", url);
  return readPng(Buffer.from(await response.arrayBuffer()));
}

test("the browser finds the page installable, under the game's title, with a maskable icon", async () => {
  // A private window installs nothing: the browser's own profile.
  const context = run.browser.defaultBrowserContext();
  const page = await openPage(context);
  await start(page, run.server.url, "?manual=1");
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  // The browser checks the manifest, its icons and the worker's fetch handler.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { primaryIcon } = await cdp.send("Page.getManifestIcons");
  assert.ok(primaryIcon, "the browser took an icon from the manifest");
  const { url, errors, data } = await cdp.send("Page.getAppManifest");
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, "疯狂投篮");
  assert.equal(await page.title(), "疯狂投篮");
  assert.ok(manifest.id && manifest.description);

  // Every picture is of the size it is declared with.
  const pictures = [...manifest.icons, ...manifest.screenshots];
  const appleIcon = await page.$eval("link[rel=apple-touch-icon]", (l) => l.href);
  for (const { src, sizes } of pictures) {
    const picture = await fetchPicture(new URL(src, url));
    assert.equal(`${picture.width}x${picture.height}`, sizes, src);
  }
  const apple = await fetchPicture(appleIcon);
  assert.equal(apple.width, 180);
  const sizes = manifest.icons.filter((i) => i.purpose.split(" ").includes("any")).map((i) => i.sizes);
  assert.ok(sizes.includes("192x192") && sizes.includes("512x512"), sizes.join(", "));

  // A mask keeps at least the middle circle of 40 % of the side around the centre; the picture
  // must be opaque everywhere (a mask may keep any of it) and the ball inside that circle.
  const maskable = manifest.icons.find((i) => i.purpose.split(" ").includes("maskable"));
  assert.ok(maskable, "a maskable icon");
  for (const picture of [await fetchPicture(new URL(maskable.src, url)), apple]) {
    const { width, data } = picture;
    const ground = data.slice(0, 4);
    let ball = 0;
    for (let y = 0; y < width; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        assert.equal(data[i + 3], 255, `opaque at ${x},${y}`);
        const isGround = [0, 1, 2].every((k) => Math.abs(data[i + k] - ground[k]) <= 2);
        if (isGround) continue;
        ++ball;
        const r = Math.hypot(x + 0.5 - width / 2, y + 0.5 - width / 2);
        assert.ok(r <= width * 0.4, `the ball reaches ${(r / width).toFixed(3)} of the side at ${x},${y}`);
      }
    }
    assert.ok(ball > width * width * 0.3, "the ball is drawn");
  }
  await cdp.detach();
  await page.close();
});

// The first touch in a browser tab asks for fullscreen; an installed game is fullscreen already
// (the browser's answer to the display-mode query stood in for).
const kUncancelable = /^Ignored attempt to cancel a touchstart event with cancelable=false/;
for (const installed of [false, true]) {
  test(`the first touch ${installed ? "in the installed game asks for no" : "in a browser tab asks for"} fullscreen`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context, 540, 960, { fullscreen: true });
    await page.evaluateOnNewDocument((installed) => {
      window.fullscreenAsks = 0;
      const request = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...args) {
        ++window.fullscreenAsks;
        return request.apply(this, args);
      };
      const query = window.matchMedia;
      window.matchMedia = (text) =>
        /display-mode/.test(text) ? { matches: installed && /fullscreen/.test(text), media: text } : query.call(window, text);
    }, installed);
    await start(page, run.server.url, "?manual=1&scene=start");
    await step(page, 60);
    assert.equal(await page.evaluate(() => window.fullscreenAsks), 0, "not before a touch");
    await swipe(page, { x: 270, y: 900 }, { x: 270, y: 900 }, 0);
    await swipe(page, { x: 270, y: 900 }, { x: 270, y: 900 }, 0);
    assert.equal(await page.evaluate(() => window.fullscreenAsks), installed ? 0 : 1);
    if (!installed) assert.ok(await page.evaluate(() => document.fullscreenElement !== null));
    assert.deepEqual(page.errors.filter((e) => !kUncancelable.test(e)), []);
    await context.close();
  });
}

test("the screen stays on while the level's clock runs and is let go when it stops", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  // The browser's wake lock, watched: what was asked for and what is held.
  await page.evaluateOnNewDocument(() => {
    window.wakeLocks = { asked: 0, held: 0 };
    Object.defineProperty(navigator, "wakeLock", {
      value: {
        request: async (type) => {
          if (type !== "screen") throw new TypeError(type);
          ++wakeLocks.asked;
          ++wakeLocks.held;
          const lock = { released: false, release: async () => { if (!lock.released) --wakeLocks.held; lock.released = true; } };
          return lock;
        },
      },
    });
  });
  await start(page, run.server.url, "?manual=1&scene=start");
  await step(page, 120);
  assert.deepEqual(await page.evaluate(() => wakeLocks), { asked: 0, held: 0 }, "not on the start screen");
  await page.goto(run.server.url + "?manual=1&scene=game", { waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null);
  // Ten seconds of the level: after each second the lock is held, read in the same turn of the
  // page's event loop (the browser's answer comes first, a timer cannot), so however slowly the
  // frames are drawn here.
  for (let i = 0; i < 10; ++i) {
    const held = await page.evaluate(async () => {
      hoops.step(60);
      await Promise.resolve();
      return wakeLocks.held;
    });
    assert.equal(held, 1, `second ${i + 1}`);
  }
  // No more frames: the clock stands (as under a pause or the level's end), the lock goes.
  // Polled on a timer: a page that draws nothing gives no animation frames to poll on.
  await page.waitForFunction(() => wakeLocks.held === 0, { timeout: 10000, polling: 100 });
  assert.deepEqual(page.errors, []);
  await context.close();
});
