// The flow scenarios give the same game events from the WebAssembly runner under node as from
// the native hoops-sim. Physics is the one place where they may part: Debian's native Bullet is
// built with SSE and links glibc's maths, the WebAssembly one is scalar over musl's, so contact
// times can move by a step; a ball-contact sound may then come up to three frames apart (a missed
// ball of the bonus flows meets rim, board and floor on its long flight). Every
// other event, its order and its fields must be equal. The stand-in host names each fresh
// player with a random account, which is masked on both sides.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const source = path.resolve(process.env.HOOPS_SOURCE_DIR || "../..");
const nativeSim = path.resolve(process.env.HOOPS_NATIVE_SIM || path.join(source, "build/release/app/hoops-sim"));
const webSim = path.resolve(process.env.HOOPS_WEB_SIM || path.join(source, "build/web/app/hoops-sim.js"));
const scenarios = path.join(source, "tests/scenarios");
const kContactSounds = new Set(["bouncedSound", "hitboardSound"]);
const kContactFrames = 3;

function run(command, args, scenario) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "hoops-parity-"));
  try {
    const events = path.join(dir, "events.jsonl");
    execFileSync(command, [...args, "--events", events, "--data-dir", path.join(dir, "data"), scenario], { stdio: "pipe" });
    return fs.readFileSync(events, "utf8").trim().split("\n")
      .map((line) => JSON.parse(line.replace(/vl[0-9a-f]{16}/g, "vl<account>")));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/// The first place where the two logs part beyond what physics may move, or null.
export function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    const x = a[i];
    const y = b[i];
    if (JSON.stringify(x) === JSON.stringify(y)) continue;
    const contact = x && y && x.ev === "sound" && y.ev === "sound" && x.clip === y.clip && kContactSounds.has(x.clip);
    if (contact && Math.abs(x.f - y.f) <= kContactFrames) continue;
    return `event ${i}: ${JSON.stringify(x)} against ${JSON.stringify(y)}`;
  }
  return null;
}

test("the comparison catches what it must", () => {
  const base = [{ ev: "sound", clip: "bouncedSound", f: 10, t: 0.16 }, { ev: "text", obj: "scoreLabel", text: "1", f: 11 }];
  assert.equal(firstDifference(base, [{ ...base[0], f: 13, t: 0.216667 }, base[1]]), null);
  assert.match(firstDifference(base, [{ ...base[0], f: 14 }, base[1]]), /event 0/);
  assert.match(firstDifference(base, [base[0], { ...base[1], text: "2" }]), /event 1/);
  assert.match(firstDifference(base, [base[0]]), /event 1/);
});

for (const name of fs.readdirSync(scenarios).filter((f) => f.endsWith(".txt")).sort()) {
  test(`scenario ${name} gives the same events in WebAssembly`, () => {
    const file = path.join(scenarios, name);
    const native = run(nativeSim, [], file);
    const web = run(process.execPath, ["--no-experimental-fetch", webSim], file);
    assert.equal(firstDifference(native, web), null);
  });
}
