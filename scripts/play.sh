#!/usr/bin/env bash
# Installs what is missing, builds Hoops and plays it: the desktop game in a window when a
# display is available; otherwise the headless runner plays a level by itself and prints what
# happened.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release hoops-sim $( [ -f app/hoops/main.cpp ] && echo hoops )

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/app/hoops ]; then
  exec build/release/app/hoops "$@"
fi
echo "No display found: the bot plays a level of the game headless (hoops-sim --autoplay --scene game)."
exec build/release/app/hoops-sim --autoplay --scene game --seconds 50 "$@"
