// Each scene pictured in the browser matches the desktop's offscreen picture of it: the same
// scene after the same frames, 540x960. The renderers share every shader and call; what may
// differ is rasterisation (SwiftShader against Mesa's llvmpipe: edges, derivatives) and glyph
// shapes (stb_truetype against FreeType's hinting), so a picture passes when its mean channel
// difference is at most 2 (of 255) and at most 3 % of its pixels differ by more than 48.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, launch, openPage, start, step } from "./browser.mjs";
import { readPng } from "./png.mjs";

const site = path.resolve(process.env.HOOPS_WEB_SITE || "../../build/web/test-site");
const desktop = path.resolve(process.env.HOOPS_DESKTOP || "../../build/release/app/hoops");
const kMeanLimit = 2;
const kFarShareLimit = 0.03;
const kFar = 48;

let server;
let browser;
let scratch;
before(async () => {
  server = await serve(site);
  browser = await launch();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), "hoops-pictures-"));
});
after(async () => {
  await browser.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

/// Mean absolute channel difference and the share of pixels with a channel off by more than kFar.
export function compare(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let sum = 0;
  let far = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(a.data[i + k] - b.data[i + k]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > kFar) ++far;
  }
  const pixels = a.data.length / 4;
  return { mean: sum / (pixels * 3), farShare: far / pixels };
}

const scenes = [
  ["splash", 2],
  ["login", 2],
  ["start", 2],
  ["game", 3],
  ["loading", 1],
];

for (const [scene, seconds] of scenes) {
  test(`the ${scene} scene looks as on the desktop`, async (t) => {
    const file = path.join(scratch, `${scene}.png`);
    execFileSync(desktop, ["--screenshot", file, "--scene", scene, "--after", String(seconds),
      "--data-dir", path.join(scratch, scene)], {
      env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
      stdio: "pipe",
    });
    const expected = readPng(fs.readFileSync(file));

    const context = await browser.createBrowserContext();
    const page = await openPage(context, expected.width, expected.height);
    await start(page, server.url, `?manual=1&scene=${scene}`);
    await step(page, Math.round(seconds * 60));
    const frame = await page.evaluate(() => {
      const f = hoops.readFrame();
      return { width: f.width, height: f.height, data: Array.from(f.data) };
    });
    const picture = { ...frame, data: Uint8Array.from(frame.data) };
    const { mean, farShare } = compare(picture, expected);
    const figures = `mean ${mean.toFixed(2)}, ${(farShare * 100).toFixed(2)} % far off`;
    t.diagnostic(figures);
    assert.ok(mean <= kMeanLimit && farShare <= kFarShareLimit, figures);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}
