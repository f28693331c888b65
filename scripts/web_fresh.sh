#!/usr/bin/env bash
# Runs each browser command the README gives in a fresh clone of this tree (its uncommitted and
# untracked files included, no build directory), as a newcomer would: `web.sh --build` first,
# then side by side `web.sh --test` (whose browser tests are the test command's, their report
# printed whole at the end), `web.sh` (until the page is served) and the two figures scripts. Each installs and builds what it
# needs; only the package registries are reached. The clones share the compiler cache (ccache,
# paths taken relative to each clone, its folder left out of the hash), so the ones after the
# first mostly link.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
jobs=${HOOPS_JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/hoops-fresh.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=1

clone() {
  local dir=$work/$1
  git clone -q --no-hardlinks "$src" "$dir"
  git -C "$src" diff HEAD --binary | git -C "$dir" apply --allow-empty --whitespace=nowarn
  (cd "$src" && git ls-files --others --exclude-standard -z | xargs -0 -r cp --parents -t "$dir")
}

# One command in its own clone, its output kept in NAME.log and shown when it fails.
run() {
  local name=$1
  shift
  clone "$name"
  local began=$SECONDS
  if (cd "$work/$name" && HOOPS_JOBS=$share "$@") >"$work/$name.log" 2>&1; then
    echo "fresh clone: '$*' works ($((SECONDS - began)) s)"
    grep -E "^(download|first frame|warm start|while the ball|game logic)" "$work/$name.log" || true
  else
    echo "fresh clone: '$*' failed; its output:" >&2
    tail -n 60 "$work/$name.log" >&2
    return 1
  fi
}

# `bash scripts/web.sh`: serves until the page answers with its worker (the build first: at most 20 minutes), then
# stops the server.
web_sh_serves() {
  local port page
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  HOOPS_WEB_PORT=$port bash scripts/web.sh &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  page() { python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode())' "$1" 2>/dev/null; }
  local deadline=$((SECONDS + 1200))
  until page "http://127.0.0.1:$port/sw.js" | grep -q "const BUILD"; do
    if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -gt "$deadline" ]; then
      echo "web.sh served no page" >&2
      return 1
    fi
    sleep 2
  done
  page "http://127.0.0.1:$port/" | grep -q "<title>疯狂投篮</title>"
}

echo "== scripts/web.sh --build in a fresh clone"
share=$jobs
run build bash scripts/web.sh --build

echo "== the browser tests (scripts/web.sh --test) and the other browser commands, side by side, each in a fresh clone"
share=$(( jobs / 2 > 0 ? jobs / 2 : 1 ))
pids=()
run serve web_sh_serves & pids+=($!)
run page node bench/web/page_figures.mjs & pids+=($!)
run logic node bench/web/logic_ratio.mjs & pids+=($!)
run test bash scripts/web.sh --test & tests=$!
failed=0
for pid in "${pids[@]}" "$tests"; do wait "$pid" || failed=1; done
# The browser tests' own report, whole, last.
cat "$work/test.log"
exit "$failed"
