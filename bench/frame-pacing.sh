#!/usr/bin/env bash
# Frame pacing in a real window: the game's autoplay and the bare SDL program (zestwick-bare-window:
# one full-window texture a frame) in interleaved rounds (bare, game, bare, game, ...), both at
# the same window size, the game without ads. Every run prints its frame times between presents
# (frames, median, 99th percentile, worst, frames over 20 ms, and of those the ones in the first
# second); the script prints the median of each figure over the rounds of each program, and the
# rasterizer's CPU per minute: the process's CPU time minus its main thread's (Mesa's software
# OpenGL draws on threads of its own), read just before the run ends. The machine's load average
# at the start and the end shows how busy it was. Without a display the script starts its own
# Xvfb (Mesa's software OpenGL then draws both).
# Targets: no more frames over 20 ms than the bare program, none in the first second, median
# within 2 % of the bare program's, rasterizer CPU within 1.3x the bare program's.
#
#   bench/frame-pacing.sh [BIN_DIR] [SECONDS] [ROUNDS]     (defaults: build/bin, 60, 3)
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
seconds=${2:-60}
((seconds >= 3)) || { echo "frame-pacing.sh: at least 3 seconds a round" >&2; exit 2; }
rounds=${3:-3}
size_w=540
size_h=960
for program in zestwick zestwick-bare-window; do
    [[ -x "$bin_dir/$program" ]] || { echo "frame-pacing.sh: no $bin_dir/$program" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display frame-pacing.sh

ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat line (fields 14 and 15, after the command's parentheses).
cpu_ticks() { sed -E 's/^.*\) //' "$1" 2>/dev/null | awk '{print $12 + $13}'; }

# Runs one program for the round (the bare one ends by itself; the game gets SIGTERM, its quit
# step, which prints its figures), reading its CPU a second before the end; appends
# "<frame times line> raster <CPU s per minute>" to $2.
run_round() {  # name, out file, command...
    local name=$1 out=$2
    shift 2
    "$@" >"$work/run.log" 2>&1 &
    local pid=$!
    sleep $((seconds - 1))
    local all main
    all=$(cpu_ticks "/proc/$pid/stat")
    main=$(cpu_ticks "/proc/$pid/task/$pid/stat")
    sleep 1
    [[ $name == game ]] && kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    local line
    line=$(grep 'frame times' "$work/run.log" | tail -1)
    local raster
    raster=$(awk -v a="${all:-0}" -v m="${main:-0}" -v t="$ticks" -v s="$seconds" \
        'BEGIN { printf "%.1f", (a - m) / t * 60 / (s - 1) }')
    echo "$line raster $raster" >>"$out"
    echo "  $name: ${line#*: } | rasterizer CPU $raster s/min"
}

# The median of the numbers after a word ("median", "99th", "worst", "over 20 ms", ...).
median_of() {  # file, awk expression picking the figure from a line
    awk "{ $2 }" "$1" | sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
summary() {  # caption, file
    local f=$2
    printf '%-5s median of %d: frames %s  median %s ms  99th %s ms  worst %s ms  over 20 ms %s (first second %s)  rasterizer CPU %s s/min\n' \
        "$1" "$(wc -l <"$f")" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "frames") { print $(i + 1); break }')" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "median") { print $(i + 1); break }')" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "99th") { print $(i + 1); break }')" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "worst") { print $(i + 1); break }')" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "over") { print $(i + 3); break }')" \
        "$(median_of "$f" 'for (i = 1; i <= NF; ++i) if ($i == "(first") { v = $(i + 2); sub(/\)/, "", v); print v; break }')" \
        "$(median_of "$f" 'print $NF')"
}

echo "frame pacing: $rounds interleaved rounds of $seconds s each, ${size_w}x${size_h}, display $DISPLAY"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 1; r <= rounds; ++r)); do
    echo "round $r"
    run_round bare "$work/bare.txt" "$bin_dir/zestwick-bare-window" "$seconds" "$size_w" "$size_h"
    rm -rf "$work/data"
    run_round game "$work/game.txt" "$bin_dir/zestwick" --autoplay --levels 0 --frame-stats \
        --size "${size_w}x${size_h}" --ads fill=0 --data-dir "$work/data" --seed "$r" \
        --remote-config http://127.0.0.1:1
done
summary bare "$work/bare.txt"
summary game "$work/game.txt"
awk -v g="$(median_of "$work/game.txt" 'print $NF')" -v b="$(median_of "$work/bare.txt" 'print $NF')" \
    'BEGIN { if (b > 0) printf "rasterizer CPU, game / bare: %.2fx (target 1.3x at most)\n", g / b }'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
