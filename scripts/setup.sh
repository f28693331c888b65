#!/usr/bin/env bash
# Installs the Debian 12 packages Hoops needs: `setup.sh play` what building and playing the
# game takes, `setup.sh` (or `setup.sh test`) that and everything the tests, benchmarks and
# checks take as well. As root it installs what is missing; otherwise it prints the apt-get
# line and stops.
set -euo pipefail

# Building and playing: compiler, the libraries the game links, its font, GL drivers and the
# desktop's link opener.
play_packages=(
  build-essential cmake ninja-build pkg-config
  libcli11-dev
  libbullet-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-wqy-microhei fontconfig
  libgl1-mesa-dri libegl-mesa0 libgl-dev libegl-dev libopengl-dev
  xdg-utils
)

# Testing on top: test and benchmark libraries, the sanitizer and fuzzer compiler, the format
# check, a virtual display, the JDK of the Java bridge, the tween benchmark's peer, the package
# checkers, the compiler cache the fresh-clone check of the browser commands builds with.
test_packages=(
  git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  openjdk-17-jdk-headless openjdk-17-jre-headless
  libtweeny-dev
  lintian appstream appstream-util desktop-file-utils
  ccache
)

# The browser build: what playing takes (the desktop build draws the page's icons and
# screenshot), Debian's emscripten, node to run its tools, fontTools to cut the interface font,
# xz to unpack Bullet's source package; for its tests Chromium and npm (puppeteer-core from npm).
web_packages=(
  "${play_packages[@]}"
  emscripten nodejs python3-fonttools xz-utils
)
web_test_packages=(chromium npm)

case "${1:-test}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  web-test) packages=("${web_packages[@]}" "${web_test_packages[@]}") ;;
  *)
    echo "usage: $0 [play|test|web|web-test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# A node and npm from elsewhere (not Debian's packages) serve the web build as well.
kept=()
for p in "${missing[@]}"; do
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  kept+=("$p")
done
missing=("${kept[@]}")

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Hoops needs these Debian packages; install them and run again:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
