#!/usr/bin/env bash
# Start-up time of a headless run, measured from outside as a whole program: exec, loading of
# the shared libraries, the start-up of the game, the first frame (the one that opens the main
# menu) and the exit. Reports the median and the spread of N runs, twice: the frame as a
# headless run has it (stepped, not drawn), and the same frame also drawn and written to a PNG
# by `shot`, which adds the software drawing and the PNG compression.
#
#   bench/startup.sh [BIN_DIR] [RUNS]     (defaults: build/bin, 40)
#
# Every run gets a fresh data folder, as a first start on a new device does. The remote switch
# points at a closed local port so that no run waits on the network.
set -euo pipefail

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
runs=${2:-40}
game="$bin_dir/zestwick"
[[ -x "$game" ]] || { echo "startup.sh: no program at $game (build the zestwick target)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One frame at 60 fps: the frame that opens the menu.
printf 'wait 0.0167\n' >"$work/frame.txt"
printf 'wait 0.0167\nshot %s/menu.png\n' "$work" >"$work/shot.txt"

run_once() {
    rm -rf "$work/data"
    "$game" --headless --data-dir "$work/data" --seed 1 --remote-config http://127.0.0.1:1 \
        --script "$1" >/dev/null 2>&1
}

measure() {  # script, caption
    # A warm-up run fills the page cache, so the figure is a start from a warm disk.
    run_once "$1" || { echo "startup.sh: the game failed to run $1" >&2; exit 1; }
    local times=() start end i
    for ((i = 0; i < runs; ++i)); do
        start=$(date +%s%N)
        run_once "$1"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v what="$2" '
        { t[NR] = $1 }
        END {
            median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%s, %d runs: median %.1f ms (min %.1f, max %.1f)\n", what, runs, median / 1000,
                   t[1] / 1000, t[NR] / 1000
        }'
}

measure "$work/frame.txt" "start to first menu frame"
measure "$work/shot.txt" "start to first menu frame drawn and saved as PNG"
[[ -s "$work/menu.png" ]] || { echo "startup.sh: no menu frame was written" >&2; exit 1; }
