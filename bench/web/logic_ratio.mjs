// The game logic's cost per frame in WebAssembly against native, in one run: the same bench
// program (bench/web/logic_bench.cpp: the game scene played by the runner's bot, whole levels,
// frames timed in-process) built natively and for node. Best level of each.
//   node bench/web/logic_ratio.mjs [native web_logic_bench web_logic_bench.js]
// Without them it builds both first (scripts/web.sh).
import { execFileSync } from "node:child_process";
import path from "node:path";
import { buildFirst } from "./build_first.mjs";

buildFirst("logic");
if (process.argv.length !== 4) {
  console.error("usage: node bench/web/logic_ratio.mjs [native web_logic_bench web_logic_bench.js]");
  process.exit(2);
}
const native = path.resolve(process.argv[2]);
const web = path.resolve(process.argv[3]);

const quiet = { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] };
const nativeUs = Number(execFileSync(native, ["8"], quiet));
const webUs = Number(execFileSync(process.execPath, ["--no-experimental-fetch", web, "8"], quiet));
console.log(`game logic per frame: native ${nativeUs.toFixed(1)} µs, WebAssembly ${webUs.toFixed(1)} µs, ` +
  `ratio ${(webUs / nativeUs).toFixed(2)} (limit 2)`);
