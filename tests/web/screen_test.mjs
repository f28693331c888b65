// The game on a phone's whole screen: it paints every row and column of tall portrait pages,
// asks for a sideways phone to be turned back, says when it is paused and comes back from
// its pause menu, and keeps the display's pace. HOOPS_PAGE_SHOTS names a folder for the pages'
// pictures.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { openPage, start, step, servedWithBrowser } from "./browser.mjs";
import { readPng } from "./png.mjs";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/test-site");
const shots = process.env.HOOPS_PAGE_SHOTS;
const run = servedWithBrowser(site);

// A colour the game never draws, behind everything on the page.
const sentinel = [255, 0, 255];

async function picture(page, name) {
  const png = await page.screenshot({ type: "png" });
  if (shots) fs.writeFileSync(path.join(shots, name + ".png"), png);
  return readPng(Buffer.from(png));
}

/// Rows and columns of `pic` in which every pixel is the sentinel.
function unpainted(pic) {
  const isSentinel = (x, y) => {
    const i = (y * pic.width + x) * 4;
    return Math.abs(pic.data[i] - sentinel[0]) < 8 && Math.abs(pic.data[i + 1] - sentinel[1]) < 8 &&
      Math.abs(pic.data[i + 2] - sentinel[2]) < 8;
  };
  const rows = [];
  for (let y = 0; y < pic.height; ++y) {
    let all = true;
    for (let x = 0; x < pic.width && all; ++x) all = isSentinel(x, y);
    if (all) rows.push(y);
  }
  const columns = [];
  for (let x = 0; x < pic.width; ++x) {
    let all = true;
    for (let y = 0; y < pic.height && all; ++y) all = isSentinel(x, y);
    if (all) columns.push(x);
  }
  return { rows, columns };
}

async function openGame(width, height, query = "?manual=1&scene=game") {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context, width, height);
  await start(page, run.server.url, query);
  await page.evaluate((c) => { document.body.style.background = `rgb(${c.join(",")})`; }, sentinel);
  return { context, page };
}

for (const [width, height] of [[390, 844], [360, 800], [412, 915]]) {
  test(`a ${width}x${height} page is painted by the game to every edge`, async () => {
    const { context, page } = await openGame(width, height);
    await step(page, 90);
    const pic = await picture(page, `page_${width}x${height}`);
    assert.equal(pic.width, width);
    const { rows, columns } = unpainted(pic);
    assert.deepEqual({ rows: rows.length, columns: columns.length }, { rows: 0, columns: 0 },
      `unpainted rows ${rows.slice(0, 5)} columns ${columns.slice(0, 5)}`);
    const frame = await page.evaluate(() => { const f = hoops.readFrame(); return [f.width, f.height]; });
    assert.deepEqual(frame, [width, height], "the game's own picture is the page's size");
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test("a phone turned sideways is asked to turn back, and the game waits", async () => {
  const { context, page } = await openGame(844, 390, "?scene=game");
  await new Promise((r) => setTimeout(r, 500));
  const shown = await page.evaluate(() => {
    const r = document.getElementById("rotate");
    return { display: getComputedStyle(r).display, text: r.innerText };
  });
  assert.equal(shown.display, "flex");
  assert.match(shown.text, /请将手机竖过来/);
  assert.equal(await page.evaluate(() => hoops.paused), true, "the game stands still");
  await picture(page, "page_landscape_844x390");
  // Turned back upright: the request goes; the game waits under its notice for the player.
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display), "none");
  assert.equal(await page.evaluate(() => hoops.paused), true);
  await context.close();
});

/// The centre of the menu's orange resume button as the picture shows it, in CSS pixels.
function resumeButton(frame, cssWidth) {
  const x = Math.floor(frame.width / 2);
  let top = -1;
  let bottom = -1;
  // The game under the menu is dimmed: the first bright orange from the top is the button.
  for (let y = 0; y < frame.height; ++y) {
    const i = (y * frame.width + x) * 4;
    const [r, g, b] = [frame.data[i], frame.data[i + 1], frame.data[i + 2]];
    const orange = r > 150 && g > 40 && g < 110 && b < 50;
    if (orange && top < 0) top = y;
    if (!orange && top >= 0) { bottom = y; break; }
  }
  if (top < 0) return null;
  const scale = cssWidth / frame.width;
  return { x: x * scale, y: ((top + bottom) / 2) * scale };
}

test("a paused game says so and its resume button brings it back", async () => {
  const { context, page } = await openGame(390, 844);
  await step(page, 60);
  await page.evaluate(() => hoops.pause());
  const timeBefore = await page.evaluate(() => hoops.events.filter((e) => e.ev === "text" && e.obj === "timeLabel").length);
  await step(page, 120);
  assert.equal(await page.evaluate(() => hoops.paused), true);
  const timeWhilePaused = await page.evaluate(() => hoops.events.filter((e) => e.ev === "text" && e.obj === "timeLabel").length);
  assert.equal(timeWhilePaused, timeBefore, "the clock stands still");
  await picture(page, "page_paused_390x844");
  const frame = await page.evaluate(() => { const f = hoops.readFrame(); return { width: f.width, height: f.height, data: Array.from(f.data) }; });
  const button = resumeButton(frame, 390);
  assert.ok(button, "the menu shows its resume button");
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...button, id: 1 }] });
  await step(page, 1);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await step(page, 90);
  assert.equal(await page.evaluate(() => hoops.paused), false);
  const timeAfter = await page.evaluate(() => hoops.events.filter((e) => e.ev === "text" && e.obj === "timeLabel").length);
  assert.ok(timeAfter > timeWhilePaused, "the clock runs again");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("on a phone page the game keeps the display's pace", async () => {
  const { context, page } = await openGame(390, 844, "?scene=game");
  const measured = await page.evaluate(() => new Promise((resolve) => {
    const firstFrames = hoops.frameCount;
    let ticks = 0;
    const began = performance.now();
    const tick = () => {
      ticks += 1;
      if (performance.now() - began < 3000) {
        requestAnimationFrame(tick);
        return;
      }
      const frames = hoops.frameCount - firstFrames;
      const costs = hoops.frameCosts.slice(-frames).sort((a, b) => a - b);
      resolve({
        seconds: (performance.now() - began) / 1000,
        ticks,
        frames,
        median: costs[Math.floor(costs.length / 2)],
      });
    };
    requestAnimationFrame(tick);
  }));
  console.log(`display ${(measured.ticks / measured.seconds).toFixed(1)} Hz, game ${(measured.frames / measured.seconds).toFixed(1)} frames/s, median frame work ${measured.median.toFixed(2)} ms`);
  // Every frame the display shows is one the game drew: it never falls behind to every other
  // one. (How fast the display itself runs depends on the machine, so it is only reported.)
  assert.ok(measured.frames >= measured.ticks * 0.95, `the game drew ${measured.frames} of ${measured.ticks} display frames`);
  await context.close();
});
