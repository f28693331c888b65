#!/usr/bin/env bash
# Builds Hoops for the browser (WebAssembly, WebGL 2) and serves it on a local port.
#   bash scripts/web.sh                   install what is missing, build, serve (Ctrl-C stops)
#   bash scripts/web.sh --build           install and build only (the site in build/web/site)
#   bash scripts/web.sh --test            also install Chromium and run the browser tests
#   bash scripts/web.sh --figures [page|logic]
#                                         also print the figures of bench/web (both by default)
# Needs Debian's emscripten, Bullet's Debian source package (fetched into build/web-deps with
# its own apt lists, so the machine's are untouched), fontTools to cut the interface font, and
# the desktop build of the same source, which draws the page's icons and screenshot and is what
# the tests and figures compare against: the test command's build/release when there is one,
# otherwise the build/game of scripts/play.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:-serve}
figures=${2:-all}
case "$mode" in
  serve | --build | --test) ;;
  --figures)
    case "$figures" in all | page | logic) ;; *) mode=bad ;; esac
    ;;
  *) mode=bad ;;
esac
if [ "$mode" = bad ]; then
  echo "usage: $0 [--build | --test | --figures [page|logic]]" >&2
  exit 2
fi
case "$mode" in
  --test | --figures) bash scripts/setup.sh web-test ;;
  *) bash scripts/setup.sh web ;;
esac
jobs=${HOOPS_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

native=build/release
if [ ! -f "$native/CMakeCache.txt" ]; then
  native=build/game
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHOOPS_TESTS=OFF -DHOOPS_BENCH=OFF -DHOOPS_JAVA=OFF "${launcher[@]}" >/dev/null
fi
native_targets=(hoops hoops_make_icons)
case "$mode" in
  --test) native_targets+=(hoops-sim) ;;
  --figures) native_targets+=(web_logic_bench) ;;
esac
ninja -C "$native" -j "$jobs" "${native_targets[@]}"

# Bullet 3.24 from Debian's source package: checked by apt against the archive's signed lists.
deps=$root/build/web-deps
bullet=$(ls -d "$deps"/bullet3-* 2>/dev/null | head -n 1 || true)
if [ -z "$bullet" ] || [ ! -f "$bullet/src/btBulletDynamicsAll.cpp" ]; then
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/parts"
  # The same archive the machine installs its packages from, for sources.
  archive=$(apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
    awk '$1 == "deb" && $3 == "bookworm" && $4 == "main" { print $2; exit }')
  if [ -z "$archive" ]; then
    echo "web.sh: no Debian bookworm main archive in the apt configuration to fetch Bullet from" >&2
    exit 1
  fi
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive bookworm main" \
    >"$deps/apt/sources.list"
  apt_own=(-o Dir::Etc::SourceList="$deps/apt/sources.list" -o Dir::Etc::SourceParts="$deps/apt/parts"
    -o Dir::State::Lists="$deps/apt/lists" -o APT::Sandbox::User=root)
  apt-get "${apt_own[@]}" update -qq
  (cd "$deps" && apt-get "${apt_own[@]}" source --download-only -qq bullet)
  tar -xf "$(ls "$deps"/bullet_*.orig.tar.* | head -n 1)" -C "$deps"
  bullet=$(ls -d "$deps"/bullet3-* | head -n 1)
fi

# Emscripten's optimiser needs Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOOPS_FRONTEND=OFF \
  -DHOOPS_BENCH=OFF -DHOOPS_TESTS=OFF -DHOOPS_JAVA=OFF -DHOOPS_BULLET_SOURCE="$bullet" \
  -DHOOPS_NATIVE_BUILD="$root/$native" "${launcher[@]}" >/dev/null
ninja -C build/web -j "$jobs" hoops-web hoops_page hoops-sim web_logic_bench

site=$root/build/web/site
# puppeteer-core drives the installed Chromium; it downloads no browser of its own.
browser_driver() {
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
}
case "$mode" in
  --build)
    exit 0
    ;;
  --test)
    # The tests load the page with the probes that tell them where to touch (build/web/test-site).
    ninja -C build/web -j "$jobs" hoops_test_page
    browser_driver
    export HOOPS_DESKTOP=$root/$native/app/hoops HOOPS_NATIVE_SIM=$root/$native/app/hoops-sim
    # Every file runs, whatever an earlier one found.
    failed=0
    for t in tests/web/*_test.mjs; do
      (cd tests/web && node --test "$(basename "$t")") || failed=1
    done
    exit "$failed"
    ;;
  --figures)
    if [ "$figures" != logic ]; then
      ninja -C build/web -j "$jobs" hoops_test_page
      browser_driver
      node bench/web/page_figures.mjs "$site" "$root/build/web/test-site"
    fi
    if [ "$figures" != page ]; then
      node bench/web/logic_ratio.mjs "$native/bench/web/web_logic_bench" build/web/bench/web/web_logic_bench.js
    fi
    exit 0
    ;;
esac
port=${HOOPS_WEB_PORT:-8080}
echo "Hoops for the browser: http://127.0.0.1:$port/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
