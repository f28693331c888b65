#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds Hoops twice (optimised, then with
# address and undefined behaviour sanitizers) and runs every test in both builds, with the
# Debian package's checks after the optimised one, then the SDK message fuzzer, then the browser
# build's tests and the README's browser commands, each in a fresh clone of the tree
# (scripts/web_fresh.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

echo "== format"
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; then
  echo "These files differ from .clang-format; run: git ls-files '*.cpp' '*.h' | xargs clang-format -i" >&2
  exit 1
fi

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=offscreen

echo "== release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== Debian package, metainfo and desktop entry checks"
bash scripts/package_check.sh build/release

echo "== sanitizer build (address + undefined)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOOPS_SANITIZE=ON -DHOOPS_BENCH=OFF >/dev/null
ninja -C build/sanitize -j "$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzzing the SDK callbacks"
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOOPS_FUZZ=ON -DHOOPS_BENCH=OFF \
    -DHOOPS_FRONTEND=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  ninja -C build/fuzz -j "$jobs" hoops_fuzz_targets
  ctest --test-dir build/fuzz --output-on-failure -L fuzz
fi

echo "== browser build (WebAssembly), its tests in headless Chromium and the README's browser commands, each in a fresh clone"
HOOPS_JOBS="$jobs" bash scripts/web_fresh.sh
