#!/usr/bin/env bash
# Instructions per frame, free of timing noise: the difference of a long and a short run under
# callgrind, divided by the frames between them.
#
#   bench/frame_instructions.sh headless BUILD [hoops-sim options]
#       hoops-sim in the game scene, 20 s against 10 s (600 frames); add --autoplay for the bot
#   bench/frame_instructions.sh desktop BUILD FILTER
#       the frame benchmark matching FILTER (one benchmark), 60 frames against 30, drawn by
#       llvmpipe on the calling thread with Mesa's shader cache off so both runs compile alike
#   bench/frame_instructions.sh physics BUILD
#       the physics layer against Bullet alone on the same court and shots (bench/physics),
#       3000 steps against 1500, at a game's pace and with forty balls in play
set -euo pipefail

usage() {
  sed -n '5,12p' "$0" >&2
  exit 2
}
[ $# -ge 2 ] || usage
mode=$1
build=$2
shift 2
command -v valgrind >/dev/null || {
  echo "frame_instructions: valgrind is not installed" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions callgrind counted for the command after the run's name.
instructions() {
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$@" >/dev/null 2>"$work/$name.log"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$name.log"
}

case $mode in
  headless)
    runs=()
    for seconds in 10 20; do
      mkdir -p "$work/data$seconds"
      runs+=("$(instructions "sim$seconds" "$build/app/hoops-sim" --scene game --seconds "$seconds" \
        --data-dir "$work/data$seconds" --events /dev/null "$@")")
    done
    echo "$(((runs[1] - runs[0]) / 600)) instructions per frame (hoops-sim --scene game $*)"
    ;;
  desktop)
    [ $# -eq 1 ] || usage
    runs=()
    for frames in 30 60; do
      runs+=("$(HOOPS_FRAME_ITERATIONS=$frames LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
        SDL_VIDEODRIVER=offscreen instructions "frames$frames" \
        "$build/bench/frontend/frontend_frame_bench" --benchmark_filter="$1")")
    done
    echo "$(((runs[1] - runs[0]) / 30)) instructions per frame ($1)"
    ;;
  physics)
    [ $# -eq 0 ] || usage
    for play in game forty; do
      per_step=()
      for side in peer layer; do
        runs=()
        for steps in 1500 3000; do
          runs+=("$(instructions "$side$play$steps" "$build/bench/physics/physics_$side" "$play" "$steps")")
        done
        per_step+=($(((runs[1] - runs[0]) / 1500)))
      done
      echo "$play: ${per_step[1]} instructions per step in the layer, ${per_step[0]} in the peer," \
        "$(awk "BEGIN { printf \"%.2f\", ${per_step[1]} / ${per_step[0]} }")x"
    done
    ;;
  *)
    usage
    ;;
esac
