// The offline copy: a start once the page has been loaded comes from the cache of the build that
// installed, whatever the network does (gone, or answering nothing); a new build installs in the
// background and is what the next start runs, its old cache gone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, launch, openPage, start } from "./browser.mjs";

const source = path.resolve(process.env.HOOPS_SOURCE_DIR || "../..");
const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/site");
let server;
let browser;
let scratch;
before(async () => {
  server = await serve(site);
  browser = await launch();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), "hoops-offline-"));
});
after(async () => {
  await browser.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

/// The first visit, left once its offline copy controls the page.
async function firstVisit(query = "?manual=1") {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await start(page, server.url, query);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    }
  });
  return { context, page };
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test("without a network the page starts and plays from its offline copy", async () => {
  server.root = site;
  const { context, page } = await firstVisit("?scene=game");
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null, { timeout: 30000 });
  await page.waitForFunction(() => hoops.events.some((e) => e.ev === "text" && e.obj === "timeLabel" && e.text !== "00:00"));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a start waits for no answer from the network once the page is installed", async () => {
  server.root = site;
  const { context, page } = await firstVisit();
  server.hold = true;
  const answered = server.answered;
  try {
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null, { timeout: 30000 });
    assert.equal(server.answered, answered, "no answer came from the network before the first frame");
    assert.deepEqual(page.errors, []);
  } finally {
    server.hold = false;
    await context.close();
  }
});

test("a new build installs in the background and the next start runs it, its old cache gone", async () => {
  // The second build: the first with one file changed, its worker written by the build's step.
  const second = path.join(scratch, "second");
  fs.cpSync(site, second, { recursive: true });
  fs.appendFileSync(path.join(second, "hoops-page.js"), "\nwindow.hoopsSecondBuild = true;\n");
  execFileSync("cmake", [`-DSITE=${second}`, `-DTEMPLATE=${path.join(source, "web/page/sw.js")}`,
    "-P", path.join(source, "web/tools/stamp_worker.cmake")]);
  const worker = (dir) => fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  assert.notEqual(worker(second), worker(site), "a changed file names a new worker");

  server.root = site;
  const { context, page } = await firstVisit();
  const [first] = await cacheNames(page);
  server.root = second;
  // The game is left for another tab and comes back, as a player switching apps would.
  const other = await context.newPage();
  await other.bringToFront();
  await page.bringToFront();
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.hoopsSecondBuild), undefined, "the running game is left alone");

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.hoopsSecondBuild), true);
  const names = await cacheNames(page);
  assert.equal(names.length, 1);
  assert.notEqual(names[0], first);
  assert.deepEqual(page.errors, []);
  await context.close();
});
