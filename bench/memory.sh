#!/usr/bin/env bash
# Resident memory of a long windowed autoplay beside the bare SDL window's: both run at the same
# window size at once (so the machine's load moves both alike), and /proc/PID/status is read every
# STEP seconds. Prints a line per sample (seconds, each program's VmRSS and, of it, RssAnon: the
# heap and stacks, which the page cache's evictions of shared code do not move) and then the
# figures that matter: the game's RSS at 30 s, 150 s, 5 min and the end, its growth from 30 s to
# the end, the lowest and highest sample from 30 s on (textures made and dropped move single
# samples by a few MiB either way) and its ratio to the bare window's. Without a display it
# starts its own Xvfb.
# Targets: flat within 2 MiB from 30 s to the end of a 10-minute run; at most 1.5x the bare window.
#
#   bench/memory.sh [BIN_DIR] [SECONDS] [STEP]     (defaults: build/bin, 600, 10)
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
seconds=${2:-600}
step=${3:-10}
size_w=540
size_h=960
for program in zestwick zestwick-bare-window; do
    [[ -x "$bin_dir/$program" ]] || { echo "memory.sh: no $bin_dir/$program" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid= game_pid= bare_pid=
cleanup() {
    for pid in "$game_pid" "$bare_pid" "$xvfb_pid"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display memory.sh

# "VmRSS RssAnon" in KiB.
rss_kib() { awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { print r + 0, a + 0 }' "/proc/$1/status" 2>/dev/null; }

"$bin_dir/zestwick-bare-window" $((seconds + 5)) "$size_w" "$size_h" >/dev/null 2>&1 &
bare_pid=$!
"$bin_dir/zestwick" --autoplay --levels 0 --size "${size_w}x${size_h}" --ads fill=0 \
    --data-dir "$work/data" --seed 1 --remote-config http://127.0.0.1:1 >"$work/game.log" 2>&1 &
game_pid=$!

echo "memory: ${seconds} s of windowed autoplay beside the bare window, ${size_w}x${size_h}, display $DISPLAY"
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
for ((t = step; t <= seconds; t += step)); do
    sleep $((start + t - $(date +%s)))
    kill -0 "$game_pid" 2>/dev/null || { echo "memory.sh: the game ended early" >&2; cat "$work/game.log" >&2; exit 1; }
    g=$(rss_kib "$game_pid") b=$(rss_kib "$bare_pid")
    echo "$t $g $b" >>"$work/samples"
    awk -v t="$t" -v line="$g $b" 'BEGIN { split(line, v, " ");
        printf "%5d s  game %7.1f MiB (anon %6.1f)  bare window %7.1f MiB (anon %6.1f)\n", t,
            v[1] / 1024, v[2] / 1024, v[3] / 1024, v[4] / 1024 }'
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

# The sample at (or just after) a moment, in MiB.
at() { awk -v t="$1" -v col="$2" '$1 >= t { printf "%.1f", $col / 1024; exit }' "$work/samples"; }
end=$(awk 'END { print $1 }' "$work/samples")
for figure in "RSS 2 4" "anon 3 5"; do
    read -r name game_col bare_col <<<"$figure"
    printf 'game %s: 30 s %s MiB, 150 s %s MiB, 5 min %s MiB, end (%d s) %s MiB; 30 s to the end %s MiB\n' "$name" \
        "$(at 30 "$game_col")" "$(at 150 "$game_col")" "$(at 300 "$game_col")" "$end" "$(at "$end" "$game_col")" \
        "$(awk -v a="$(at 30 "$game_col")" -v b="$(at "$end" "$game_col")" 'BEGIN { printf "%+.1f", b - a }')"
    awk -v col="$game_col" -v name="$name" '$1 >= 30 { v = $col / 1024; if (n++ == 0 || v < lo) lo = v; if (v > hi) hi = v }
        END { if (n) printf "game %s from 30 s on: lowest %.1f MiB, highest %.1f MiB (%.1f apart)\n", name, lo, hi, hi - lo }' \
        "$work/samples"
    printf 'bare window %s at the end %s MiB; the game %.2fx of it\n' "$name" "$(at "$end" "$bare_col")" \
        "$(awk -v a="$(at "$end" "$game_col")" -v b="$(at "$end" "$bare_col")" 'BEGIN { print a / b }')"
done
