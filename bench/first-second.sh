#!/usr/bin/env bash
# The first second of a window: the game started ROUNDS times, a few seconds each, in a window
# (its own Xvfb when there is no display), with --frame-stats; each run prints how many of its
# frames were over 20 ms and how many of those fell in its first second. Each run of the game is
# followed by one of the floor, zestwick-bare-window drawing one full-window texture a frame at
# the same size for three seconds (rounds interleaved, so that a change of load moves both
# alike): a late frame both have is the machine's (the display server and the software
# rasterizer starved of CPU), not the game's. With LOAD (a number of busy loops started beside it
# for the whole run) the machine is made as busy as asked; the load average is printed at the
# start and the end either way. Target: no late frame in the first second, at a load average of
# 24 and more.
#
#   bench/first-second.sh [BIN_DIR] [ROUNDS] [LOAD]     (defaults: build/bin, 10, 0)
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
rounds=${2:-10}
load=${3:-0}
game="$bin_dir/zestwick"
bare="$bin_dir/zestwick-bare-window"
[[ -x "$game" ]] || { echo "first-second.sh: no $game" >&2; exit 2; }
[[ -x "$bare" ]] || { echo "first-second.sh: no $bare (build zestwick-bare-window)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
busy=()
cleanup() {
    for pid in "${busy[@]}" "$xvfb_pid"; do [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display first-second.sh
for ((i = 0; i < load; ++i)); do
    (while :; do :; done) &
    busy+=($!)
done
((load > 0)) && sleep 5  # the load average follows slowly

echo "first second in a window: $rounds runs, $load busy loops beside them, display $DISPLAY"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
late=0
floor_late=0
# The count of late frames in the first second of a --frame-stats line.
first_second() { sed -nE 's/.*\(first second ([0-9]+)\).*/\1/p' <<<"$1"; }
for ((r = 1; r <= rounds; ++r)); do
    rm -rf "$work/data"
    timeout -s TERM 4 "$game" --autoplay --levels 0 --frame-stats --size 540x960 --ads fill=0 \
        --data-dir "$work/data" --seed "$r" --remote-config http://127.0.0.1:1 >"$work/run.log" 2>&1 || true
    line=$(grep 'frame times' "$work/run.log" | tail -1)
    first=$(first_second "$line")
    late=$((late + ${first:-0}))
    echo "  run $r: ${line#*: }"
    "$bare" 3 540 960 >"$work/floor.log" 2>&1 || true
    line=$(grep 'frame times' "$work/floor.log" | tail -1)
    first=$(first_second "$line")
    floor_late=$((floor_late + ${first:-0}))
    echo "  floor $r: ${line#*: }"
done
echo "late frames in the first second, all runs: $late (floor: $floor_late)"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
