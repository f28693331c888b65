// The saved record in the browser when more than this game touches it: a second tab of the game,
// storage that refuses the first read, a row another version wrote. Nothing one tab saved is
// lost to another, a record that could not be read is never replaced, and a row this version
// does not understand is kept.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { openPage, start, step, tap, servedWithBrowser } from "./browser.mjs";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/test-site");
const kRecord = "hoops:/hoops/data/prefs.sqlite";
const run = servedWithBrowser(site);

const stored = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key)).rows, kRecord);

/// Through the splash to the login scene's consent panel, and agreed there.
async function agree(page) {
  await step(page, 60);
  await tap(page, "yes");
  await step(page, 150);
  await tap(page, "yes");
  await step(page, 2);
}

test("a tab that loaded the record earlier keeps what another tab saved since", async () => {
  const context = await run.browser.createBrowserContext();
  // The store tab loads the record first and writes its start-up keys.
  const store = await openPage(context);
  await start(store, run.server.url, "?manual=1&scene=start");
  await step(store, 60);
  // The second tab agrees; the consent is flushed at once.
  const login = await openPage(context);
  await start(login, run.server.url, "?manual=1");
  await agree(login);
  assert.deepEqual((await stored(login)).Useragree, { int: 1 });
  // Then the first tab picks a ball, from its copy loaded before the consent.
  await store.bringToFront();
  await tap(store, "selectitem");
  await step(store, 10);
  const rows = await stored(store);
  assert.deepEqual(rows.Useragree, { int: 1 }, "the other tab's consent is still saved");
  assert.ok(rows.player, "and the ball choice is saved beside it");
  // A new visit is not asked for the consent again.
  await login.bringToFront();
  await login.reload({ waitUntil: "load" });
  await login.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null);
  await step(login, 60);
  await tap(login, "yes");
  await step(login, 150);
  assert.equal(await login.evaluate(() => hoops.touchPoint("yes")), null, "no consent panel");
  assert.deepEqual([...store.errors, ...login.errors], []);
  await context.close();
});

test("a read refused once at start leaves the saved record whole", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  const record = {
    version: 1,
    rows: { Best: { int: 981 }, player: { int: 2 }, lasttime: { text: "2026-12-28 09:30:00" }, Buy2: { int: 1 } },
  };
  await page.goto(run.server.url + "manifest.webmanifest");
  await page.evaluate((key, text) => localStorage.setItem(key, text), kRecord, JSON.stringify(record));
  await page.evaluateOnNewDocument((key) => {
    const getItem = Storage.prototype.getItem;
    let refused = false;
    Storage.prototype.getItem = function (name) {
      if (name === key && !refused) {
        refused = true;
        throw new DOMException("The operation is insecure.", "SecurityError");
      }
      return getItem.call(this, name);
    };
  }, kRecord);
  await start(page, run.server.url, "?manual=1");
  // Playing on writes the consent; the record it lands in is the saved one.
  await agree(page);
  const rows = await stored(page);
  for (const [key, value] of Object.entries(record.rows)) assert.deepEqual(rows[key], value, key);
  assert.deepEqual(rows.Useragree, { int: 1 });
  await step(page, 5);
  assert.equal(await page.evaluate(() => hoops.touchPoint("storageNoticeLabel")), null, "the notice has gone");
  await context.close();
});

test("a row of an unknown shape stays in the record when it is written", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context);
  const record = { version: 1, rows: { Best: { int: 12 }, later: { float: 2.5 } } };
  await page.goto(run.server.url + "manifest.webmanifest");
  await page.evaluate((key, text) => localStorage.setItem(key, text), kRecord, JSON.stringify(record));
  await start(page, run.server.url, "?manual=1");
  await agree(page);
  const rows = await stored(page);
  assert.deepEqual(rows.Useragree, { int: 1 }, "the record was written");
  assert.deepEqual(rows.later, { float: 2.5 });
  assert.deepEqual(rows.Best, { int: 12 });
  await context.close();
});
