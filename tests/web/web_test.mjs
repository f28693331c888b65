// The WebAssembly build in headless Chromium: it loads cleanly, a touch swipe from the ball
// scores, the saved record survives a reload, and refused storage plays on in memory.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { openPage, start, step, events, swipe, tap, servedWithBrowser } from "./browser.mjs";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/test-site");
const run = servedWithBrowser(site);

const texts = (list, obj) => list.filter((e) => e.ev === "text" && e.obj === obj).map((e) => e.text);

for (const pointer of ["touch", "mouse"]) {
  test(`a ${pointer} swipe from the ball scores, with no console error`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context);
    await start(page, run.server.url, "?manual=1&scene=game");
    await step(page, 120);
    const plan = await page.evaluate(() => hoops.planShot());
    assert.ok(plan, "a ball in hand to swipe from");
    await swipe(page, plan.press, plan.release, plan.frames, pointer);
    await step(page, 240);
    const all = await events(page);
    assert.ok(all.some((e) => e.ev === "sound" && e.clip === "hitnetSound"), "the net was heard");
    assert.ok(texts(all, "scoreLabel").includes("当前分数:1"), texts(all, "scoreLabel").join(", "));
    // The gesture started the page's audio, and the game's sounds reached it.
    const audio = await page.evaluate(() => ({ state: Module.hoopsAudio.context.state, sounds: Module.hoopsAudio.buffers.size }));
    assert.equal(audio.state, "running");
    assert.ok(audio.sounds > 0);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test("a second touch does not take over the first one's swipe", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  await start(page, run.server.url, "?manual=1&scene=game");
  await step(page, 120);
  const plan = await page.evaluate(() => hoops.planShot());
  const cdp = await page.createCDPSession();
  const first = { x: plan.press.x, y: plan.press.y, id: 1 };
  const second = { x: 30, y: 30, id: 2 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first] });
  await step(page, 1);
  // The second finger lands and wanders off while the first holds still, then lifts first.
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [first, second] });
  await step(page, 1);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [first, { ...second, y: 400 }] });
  await step(page, 1);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [first] });
  await step(page, 1);
  // The first finger now makes the real swipe and scores.
  for (let f = 1; f <= plan.frames; ++f) {
    const t = f / (plan.frames + 1);
    const p = { x: plan.press.x + (plan.release.x - plan.press.x) * t, y: plan.press.y + (plan.release.y - plan.press.y) * t, id: 1 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
    await step(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ ...plan.release, id: 1 }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await step(page, 240);
  const all = await events(page);
  assert.ok(texts(all, "scoreLabel").includes("当前分数:1"), texts(all, "scoreLabel").join(", "));
  await context.close();
});

/// Steps through the splash to the login scene and agrees there: the consent the record keeps.
async function agree(page) {
  await step(page, 60);
  await tap(page, "yes");  // the splash's agreement
  await step(page, 150);  // the login scene and its consent panel sliding in
  await tap(page, "yes");
}

test("the consent survives a reload; the first visit asks, the second does not", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  await start(page, run.server.url, "?manual=1");
  await agree(page);
  // The consent's flush is durable in the frame that made it, before the next one.
  const flushed = await page.evaluate(() => ({
    flush: hoops.events.some((e) => e.ev === "flush"),
    record: Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]),
  }));
  assert.ok(flushed.flush);
  assert.equal(flushed.record.length, 1);
  const [key, stored] = flushed.record[0];
  assert.equal(key, "hoops:/hoops/data/prefs.sqlite");
  assert.equal(await page.evaluate(() => hoops.touchPoint("storageNoticeLabel")), null, "no storage notice");
  const firstRun = await events(page);
  const written = firstRun.filter((e) => e.ev === "pref");
  assert.ok(written.some((e) => e.key === "Useragree" && e.value === 1));
  // Every key with the type it was written with, as the desktop's store keeps them.
  const rows = JSON.parse(stored).rows;
  for (const e of written) {
    assert.deepEqual(rows[e.key], typeof e.value === "number" ? { int: e.value } : { text: e.value }, e.key);
  }

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null);
  await step(page, 60);
  await tap(page, "yes");
  await step(page, 150);
  const panel = (await events(page)).filter((e) => e.ev === "active" && e.obj === "firstpanel");
  assert.equal(panel.at(-1).on, false, "the consent panel stays closed");
  assert.equal(await page.evaluate(() => hoops.touchPoint("yes")), null);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Storage that cannot be reached at all (blocked site data) and storage that takes no writes
// (a private window, a full quota).
const refusals = {
  "blocked": () => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
    });
  },
  "over quota": () => {
    Storage.prototype.setItem = () => { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  },
};

for (const [name, refuse] of Object.entries(refusals)) {
  test(`storage that is ${name} plays on in memory with a notice`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context);
    await page.evaluateOnNewDocument(refuse);
    await start(page, run.server.url, "?manual=1");
    await agree(page);
    await step(page, 60);
    // The game's own storage notice is on screen.
    assert.ok(await page.evaluate(() => hoops.touchPoint("storageNoticeLabel")), "the notice shows");
    // The game went on past the consent, which it holds in memory.
    const all = await events(page);
    assert.ok(all.some((e) => e.ev === "pref" && e.key === "Useragree"));
    assert.equal(await page.evaluate(() => hoops.touchPoint("yes")), null);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test("a link opens in a new tab, without a way back to the game's page", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  await page.evaluateOnNewDocument(() => {
    window.opened = [];
    window.open = (...args) => { window.opened.push(args); return null; };
  });
  await start(page, run.server.url, "?manual=1");
  await step(page, 60);
  await tap(page, "protocollink");
  const opened = await page.evaluate(() => window.opened);
  assert.equal(opened.length, 1);
  const [url, target, features] = opened[0];
  assert.match(url, /^https?:\/\//);
  assert.equal(target, "_blank");
  assert.match(features, /noopener/);
  await context.close();
});

test("M switches the sound off and on, the game's sounds going on meanwhile", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  // What reaches the speakers: every sound the page starts.
  await page.evaluateOnNewDocument(() => {
    window.soundsStarted = 0;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      ++window.soundsStarted;
      return start.apply(this, args);
    };
  });
  await start(page, run.server.url, "?manual=1&scene=game");
  const shoot = async () => {
    await page.waitForFunction(() => { hoops.step(10); return hoops.planShot() !== null; }, { timeout: 30000 });
    const plan = await page.evaluate(() => hoops.planShot());
    const before = (await events(page)).filter((e) => e.ev === "sound").length;
    await swipe(page, plan.press, plan.release, plan.frames);
    await step(page, 240);
    return (await events(page)).filter((e) => e.ev === "sound").length - before;
  };
  await page.keyboard.press("m");
  assert.ok((await shoot()) > 0, "the game made its sounds");
  assert.equal(await page.evaluate(() => window.soundsStarted), 0, "none was heard");
  await page.keyboard.press("M");
  assert.ok((await shoot()) > 0);
  assert.ok(await page.evaluate(() => window.soundsStarted) > 0, "the sounds are heard again");
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Backspace is the phone's back key and must not take the browser back; Escape opens the pause
// menu, whose quit asks the same question.
const ways = {
  Backspace: async (page) => page.keyboard.press("Backspace"),
  "the menu's quit": async (page) => {
    await page.keyboard.press("Escape");
    await step(page, 1);
    assert.equal(await page.evaluate(() => hoops.paused), true, "Escape opened the menu");
    const quit = await page.evaluate(() => hoops.menuPoint("quit"));
    await swipe(page, quit, quit, 0);
  },
};
for (const [way, press] of Object.entries(ways)) {
  test(`${way} asks the game to quit`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context);
    await start(page, run.server.url, "?manual=1&scene=start");
    await step(page, 60);
    await press(page);
    await step(page, 60);
    const all = await events(page);
    assert.ok(all.some((e) => e.ev === "host" && e.method === "SDK_Exit"), "the exit was asked for");
    assert.ok(await page.evaluate(() => hoops.quit), "the page was told the game ended");
    assert.match(page.url(), /scene=start/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// The picture fills a portrait page from 9:16 to 9:21, else the largest area of the nearer of
// those, in the screen's own pixels.
const layouts = [
  { width: 540, height: 960, ratio: 1, frame: [540, 960] },
  { width: 360, height: 800, ratio: 3, frame: [1080, 2400] },  // a tall phone: all of it
  { width: 300, height: 800, ratio: 2, frame: [600, 1400] },  // taller than 9:21: bars above and below
  { width: 800, height: 600, ratio: 2, frame: [675, 1200] },  // landscape: bars left and right
];
for (const { width, height, ratio, frame } of layouts) {
  test(`a ${width}x${height} page at ${ratio}x draws a ${frame.join("x")} picture`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
    await start(page, run.server.url, "?manual=1&scene=game");
    await step(page, 1);
    const size = await page.evaluate(() => {
      const f = hoops.readFrame();
      return [f.width, f.height];
    });
    assert.deepEqual(size, frame);
    await context.close();
  });
}

// A stored record that cannot be read is kept aside under its own key, never overwritten; one
// row of an unknown shape costs only that row.
const kRecord = "hoops:/hoops/data/prefs.sqlite";
const damaged = [
  { name: "not JSON", stored: "{\"version\":1,\"rows\":{\"Useragree\"", asked: true, aside: true },
  { name: "another program's JSON", stored: "[1,2,3]", asked: true, aside: true },
  { name: "one row of an unknown shape", stored: JSON.stringify({ version: 1, rows: { Useragree: { int: 1 }, Best: { float: 2.5 } } }), asked: false, aside: false },
  // No room to keep it aside: it stays where it is, unread and not written over.
  { name: "no room beside it", stored: "garbage", asked: true, aside: false, full: true },
];
for (const { name, stored, asked, aside, full } of damaged) {
  test(`a stored record with ${name} loses nothing`, async () => {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context);
    // Put in place before the first document only: the reload-free test needs one load.
    await page.goto(run.server.url + "manifest.webmanifest");
    await page.evaluate((key, text) => localStorage.setItem(key, text), kRecord, stored);
    if (full) {
      await page.evaluateOnNewDocument(() => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key.includes(".damaged")) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          setItem.call(this, key, value);
        };
      });
    }
    await start(page, run.server.url, "?manual=1");
    await step(page, 60);
    await tap(page, "yes");
    await step(page, 150);
    const consent = (await events(page)).filter((e) => e.ev === "active" && e.obj === "firstpanel").at(-1);
    assert.equal(consent.on, asked);
    const kept = await page.evaluate((key) => localStorage.getItem(key + ".damaged"), kRecord);
    assert.equal(kept, aside ? stored : null);
    if (aside || full) assert.ok(await page.evaluate(() => hoops.touchPoint("storageNoticeLabel")), "the notice shows");
    if (full) assert.equal(await page.evaluate((key) => localStorage.getItem(key), kRecord), stored);
    await context.close();
  });
}
