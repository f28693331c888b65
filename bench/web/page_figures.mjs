// Figures of the browser build, measured, never asserted: what the page downloads compressed,
// how soon after navigation the first frame shows, and how long frames take while a ball flies
// (540x960 in headless Chromium, the page running at its own pace).
// The download and the first frame are the shipped page's; the flight is played on the tests'
// page, whose probes plan the swipe.
//   node bench/web/page_figures.mjs [site folder, tests' site folder]
// Without the folders it builds both and what drives the browser first (scripts/web.sh).
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { buildFirst } from "./build_first.mjs";

buildFirst("page");
const site = path.resolve(process.argv[2]);
const testSite = path.resolve(process.argv[3] || process.argv[2]);
const { serve, launch, openPage } = await import("../../tests/web/browser.mjs");
const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let compressed = 0;
for (const name of fs.readdirSync(site)) {
  const bytes = fs.readFileSync(path.join(site, name));
  const size = zlib.gzipSync(bytes, { level: 9 }).length;
  compressed += size;
  console.log(`  ${name}: ${bytes.length} bytes, ${size} gzip`);
}
console.log(`download: ${(compressed / 1048576).toFixed(2)} MB gzip (limit 4 MB)`);

const server = await serve(site);
const testServer = await serve(testSite);
const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    await page.goto(server.url + "?scene=game", { waitUntil: "load" });
    await page.waitForFunction(() => window.hoops && hoops.firstFrameMs !== null, { timeout: 30000 });
    firsts.push(await page.evaluate(() => hoops.firstFrameMs));
    await context.close();
  }
  console.log(`first frame after navigation: ${firsts.map((f) => f.toFixed(0)).join(", ")} ms (limit 3000)`);

  // A warm start (the offline copy installed) while the server takes 8 s over every answer.
  {
    const context = await browser.createBrowserContext();
    const page = await openPage(context);
    await page.goto(server.url + "?scene=game", { waitUntil: "load" });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    server.delay = 8000;
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => hoops.firstFrameMs !== null, { timeout: 60000 });
    console.log(`warm start, the server answering after 8 s: first frame ${(await page.evaluate(() => hoops.firstFrameMs)).toFixed(0)} ms (limit 2000)`);
    server.delay = 0;
    await context.close();
  }

  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await page.goto(testServer.url + "?scene=game", { waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && hoops.firstFrameMs !== null);
  await page.waitForFunction(() => hoops.planShot() !== null, { timeout: 30000 });
  const plan = await page.evaluate(() => hoops.planShot());
  const cdp = await page.createCDPSession();
  const at = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(plan.press) });
  for (let f = 1; f <= plan.frames; ++f) {
    await sleep(16);
    const t = f / (plan.frames + 1);
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: at({ x: plan.press.x + (plan.release.x - plan.press.x) * t, y: plan.press.y + (plan.release.y - plan.press.y) * t }),
    });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(plan.release) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  // The frames of the flight: intervals between animation frames, and each frame's own work.
  const flight = await page.evaluate(async () => {
    hoops.frameCosts.length = 0;
    const intervals = [];
    let last = performance.now();
    const end = last + 1500;
    await new Promise((resolve) => {
      const tick = (now) => {
        intervals.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    return { intervals: intervals.slice(1), costs: [...hoops.frameCosts] };
  });
  console.log(`while the ball flies: frame interval median ${median(flight.intervals).toFixed(2)} ms over ${flight.intervals.length} frames (limit 16.7), ` +
    `frame work median ${median(flight.costs).toFixed(2)} ms, slowest ${Math.max(...flight.costs).toFixed(2)} ms`);
  const shot = await page.evaluate(() => hoops.events.some((e) => e.ev === "spawn" || e.ev === "sound"));
  console.log(`  (the swipe threw: ${shot})`);
  await context.close();
} finally {
  await browser.close();
  server.close();
  testServer.close();
}
