// Run without the programs to measure, a figures script hands over to scripts/web.sh, which
// installs and builds what they take and runs the script again with them; its exit is ours.
import { spawnSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

export function buildFirst(figures) {
  if (process.argv.length > 2) return;
  const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const run = spawnSync("bash", [path.join(source, "scripts/web.sh"), "--figures", figures], { stdio: "inherit" });
  process.exit(run.status ?? 1);
}
