#!/usr/bin/env bash
# Installs what playing needs, builds Hoops and plays it: the desktop game in a window when a
# display is available; otherwise the headless runner plays a level by itself and prints what
# happened. The build leaves out the tests, benchmarks and the Java bridge, so none of their
# packages are needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
cmake -S . -B build/game -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOOPS_TESTS=OFF -DHOOPS_BENCH=OFF -DHOOPS_JAVA=OFF >/dev/null
ninja -C build/game hoops-sim hoops

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/game/app/hoops "$@"
fi
echo "No display found: the bot plays a level of the game headless (hoops-sim --autoplay --scene game)."
exec build/game/app/hoops-sim --autoplay --scene game --seconds 50 "$@"
