// The page's pause menu: Escape opens it, ?lang=en draws it (and the game) in English, and the
// player's choices in it are kept in browser storage across a reload (an address's ?lang= only
// for its visit). HOOPS_PAGE_SHOTS names a
// folder for the menu's pictures.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { openPage, start, step, swipe, servedWithBrowser } from "./browser.mjs";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/test-site");
const shots = process.env.HOOPS_PAGE_SHOTS;
const run = servedWithBrowser(site);

const frameOf = (page) =>
  page.evaluate(() => { const f = hoops.readFrame(); return { width: f.width, height: f.height, data: Array.from(f.data) }; });

/// How wide the white caption of the menu's resume button is drawn, in picture pixels: the
/// orange button found from the top (the game under the menu is dimmed), its white ink across
/// its middle row.
function resumeCaptionWidth(frame) {
  const at = (x, y) => { const i = (y * frame.width + x) * 4; return [frame.data[i], frame.data[i + 1], frame.data[i + 2]]; };
  const orange = ([r, g, b]) => r > 150 && g > 40 && g < 110 && b < 50;
  const x0 = Math.floor(frame.width / 2);
  let top = -1;
  let bottom = -1;
  for (let y = 0; y < frame.height; ++y) {
    if (orange(at(x0, y)) && top < 0) top = y;
    if (top >= 0 && !orange(at(x0, y)) && !(at(x0, y)[0] > 200 && at(x0, y)[2] > 200)) { bottom = y; break; }
  }
  if (top < 0) return 0;
  let inkLeft = frame.width;
  let inkRight = -1;
  for (let y = top; y < bottom; ++y) {
    for (let x = 0; x < frame.width; ++x) {
      const [r, g, b] = at(x, y);
      if (r > 220 && g > 220 && b > 220) { inkLeft = Math.min(inkLeft, x); inkRight = Math.max(inkRight, x); }
    }
  }
  return inkRight < 0 ? 0 : inkRight - inkLeft;
}

async function keepPicture(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, name + ".png"), await page.screenshot({ type: "png" }));
}

async function tapMenu(page, name) {
  const p = await page.evaluate((n) => hoops.menuPoint(n), name);
  assert.ok(p, `the menu shows its ${name} button`);
  await swipe(page, p, p, 0);
}

test("Escape opens the menu; ?lang=en draws it in English, Chinese otherwise", async () => {
  const widths = {};
  for (const lang of ["", "en", "zh"]) {
    const context = await run.browser.createBrowserContext();
    const page = await openPage(context, 390, 844);
    await start(page, run.server.url, `?manual=1&scene=game${lang ? "&lang=" + lang : ""}`);
    await step(page, 60);
    await page.keyboard.press("Escape");
    await step(page, 2);
    assert.equal(await page.evaluate(() => hoops.paused), true);
    const frame = await frameOf(page);
    await keepPicture(page, `pause_menu_${lang || "default"}`);
    widths[lang] = resumeCaptionWidth(frame);
    await page.keyboard.press("Escape");
    await step(page, 2);
    assert.equal(await page.evaluate(() => hoops.paused), false, "Escape closes it again");
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  // "Resume" runs half as wide again as "继续" at the same size.
  assert.ok(widths[""] > 0 && widths.zh > 0, JSON.stringify(widths));
  assert.ok(widths.en > widths[""] * 1.4, JSON.stringify(widths));
  assert.ok(Math.abs(widths.zh - widths[""]) <= 2, "Chinese is the default: " + JSON.stringify(widths));
});

test("the menu's choices are kept in browser storage and come back after a reload", async () => {
  const context = await run.browser.createBrowserContext();
  const page = await openPage(context, 390, 844);
  await start(page, run.server.url, "?manual=1&scene=game");
  await step(page, 60);
  const key = await page.evaluate(() => hoops.optionsKey);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), null, "nothing kept yet");
  await page.evaluate(() => hoops.pause());
  await step(page, 1);
  for (const button of ["language", "music", "quieter", "quieter"]) {
    await tapMenu(page, button);
    assert.equal(await page.evaluate(() => hoops.paused), true, `${button}: the menu stays up`);
  }
  const kept = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), key));
  assert.equal(kept.language, "en");
  assert.equal(kept.music, false);
  assert.ok(Math.abs(kept.volume - 0.6) < 1e-6, JSON.stringify(kept));
  assert.ok(Math.abs((await page.evaluate(() => hoops.soundLevel())) - 0.6) < 1e-6);
  // The saved record's keys are left as they were.
  const keys = await page.evaluate(() => Object.keys(localStorage));
  assert.ok(keys.every((k) => k === key || k.startsWith("hoops:")), keys.join(", "));
  const englishWidth = resumeCaptionWidth(await frameOf(page));

  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.hoops && window.hoops.firstFrameMs !== null);
  await step(page, 60);
  assert.ok(Math.abs((await page.evaluate(() => hoops.soundLevel())) - 0.6) < 1e-6, "the volume came back");
  await page.evaluate(() => hoops.pause());
  await step(page, 1);
  const frame = await frameOf(page);
  await keepPicture(page, "pause_menu_after_reload");
  assert.ok(Math.abs(resumeCaptionWidth(frame) - englishWidth) <= 2, "still in English");
  // The resume button is the first gesture: the sound starts, the music stays off as chosen.
  await tapMenu(page, "resume");
  assert.equal(await page.evaluate(() => hoops.paused), false);
  assert.equal(await page.evaluate(() => hoops.musicOn()), false);

  // A visit in Chinese by its address: a later choice keeps the player's language as it was.
  await start(page, run.server.url, "?manual=1&scene=game&lang=zh");
  await step(page, 60);
  await page.evaluate(() => hoops.pause());
  await step(page, 1);
  assert.ok(resumeCaptionWidth(await frameOf(page)) < englishWidth / 1.4, "this visit is in Chinese");
  await tapMenu(page, "louder");
  const after = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), key));
  assert.equal(after.language, "en");
  assert.ok(Math.abs(after.volume - 0.8) < 1e-6, JSON.stringify(after));
  assert.deepEqual(page.errors, []);
  await context.close();
});
