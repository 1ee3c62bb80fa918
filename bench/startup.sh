#!/usr/bin/env bash
# Start-up time measured from outside as a whole program: exec, loading of the shared libraries,
# the start-up of the game, then up to a moment of the menu, and the exit. Three figures for the
# game, headless, each the median of N runs:
#   - the first frame (the one that opens the main menu), stepped as a headless run has it;
#   - the same frame also drawn and written to a PNG by `shot` (software drawing and PNG);
#   - the moment the menu first takes a tap: its opening animation run through, then a click on
#     its settings button through the real input path, and the frame that answers it.
# Beside them the floor: zestwick-bare-window drawing one frame on SDL's headless video driver
# (exec, SDL and one present), and the game's ratio to it. The programs run in interleaved rounds
# (game, floor, game, floor ...), so that a change in the machine's load moves both alike; the
# load average is printed at the start and the end. When Xvfb is there, one server is started and
# the first frame is also taken in a window, the game's (`--quit-after-frames 1`) beside the bare
# window's; the moment of the first tap is a headless figure only, as a window's opening runs on
# the real clock.
#
#   bench/startup.sh [BIN_DIR] [RUNS]     (defaults: build/bin, 40)
#
# Every run of the game gets a fresh data folder, as a first start on a new device does. The
# remote switch points at a closed local port so that no run waits on the network.
set -euo pipefail

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
runs=${2:-40}
game="$bin_dir/zestwick"
bare="$bin_dir/zestwick-bare-window"
[[ -x "$game" ]] || { echo "startup.sh: no program at $game (build the zestwick target)" >&2; exit 2; }
[[ -x "$bare" ]] || { echo "startup.sh: no program at $bare (build zestwick-bare-window)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One frame at 60 fps: the frame that opens the menu.
printf 'wait 0.0167\n' >"$work/frame.txt"
printf 'wait 0.0167\nshot %s/menu.png\n' "$work" >"$work/shot.txt"
# The menu's opening (its settings button is shown from about 1.5 s of game time on), then a tap
# on that button; `click` fails the script while the button is hidden or cannot be reached, so a
# run that ends well is a tap the menu took.
printf 'wait 1.6\nclick MainMenuWindow openSettings\nwait 0.0167\n' >"$work/tap.txt"

game_once() {  # script
    rm -rf "$work/data"
    "$game" --headless --data-dir "$work/data" --seed 1 --remote-config http://127.0.0.1:1 \
        --script "$1" >/dev/null 2>&1
}
# The floor removes a folder too, so that both sides pay for the same one extra process.
bare_once() { rm -rf "$work/floor-data"; SDL_VIDEODRIVER=dummy "$bare" 0 >/dev/null 2>&1; }
game_window_once() {
    rm -rf "$work/data"
    "$game" --data-dir "$work/data" --seed 1 --remote-config http://127.0.0.1:1 --ads fill=0 \
        --quit-after-frames 1 >/dev/null 2>&1
}
bare_window_once() { rm -rf "$work/floor-data"; "$bare" 0 >/dev/null 2>&1; }

# Microseconds one command takes, appended to the named file.
timed() {  # file, command...
    local file=$1 start end
    shift
    start=$(date +%s%N)
    "$@" || { echo "startup.sh: $* failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >>"$file"
}

median_ms() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.1f", ((NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1000 }'; }
spread_ms() { sort -n "$1" | awk '{ t[NR] = $1 } END { printf "min %.1f, max %.1f", t[1] / 1000, t[NR] / 1000 }'; }

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
# Warm-up runs fill the page cache, so the figures are starts from a warm disk.
game_once "$work/frame.txt" || { echo "startup.sh: the game failed to start" >&2; exit 1; }
bare_once || { echo "startup.sh: the bare program failed to start" >&2; exit 1; }
for ((i = 0; i < runs; ++i)); do
    timed "$work/frame.ms" game_once "$work/frame.txt"
    timed "$work/floor.ms" bare_once
    timed "$work/shot.ms" game_once "$work/shot.txt"
    timed "$work/tap.ms" game_once "$work/tap.txt"
done
[[ -s "$work/menu.png" ]] || { echo "startup.sh: no menu frame was written" >&2; exit 1; }

floor=$(median_ms "$work/floor.ms")
report() {  # file, caption
    local m
    m=$(median_ms "$1")
    printf '%s, %d runs: median %s ms (%s), %.2fx the floor\n' "$2" "$runs" "$m" "$(spread_ms "$1")" \
        "$(awk -v a="$m" -v b="$floor" 'BEGIN { print a / b }')"
}
report "$work/frame.ms" "start to first menu frame, headless"
report "$work/shot.ms" "start to first menu frame drawn and saved as PNG, headless"
report "$work/tap.ms" "start to the menu taking its first tap, headless"
printf 'floor (bare SDL program, one frame, headless), %d runs: median %s ms (%s)\n' "$runs" "$floor" \
    "$(spread_ms "$work/floor.ms")"

if command -v Xvfb >/dev/null; then
    # One server for every windowed run: its own start is in no figure.
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
    read -r -t 10 display_number <&"$display_fd" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display_number"
    game_window_once || { echo "startup.sh: the game failed to start in a window" >&2; exit 1; }
    bare_window_once
    for ((i = 0; i < runs; ++i)); do
        timed "$work/window.ms" game_window_once
        timed "$work/window-floor.ms" bare_window_once
    done
    floor=$(median_ms "$work/window-floor.ms")
    report "$work/window.ms" "start to first menu frame, in a window (Xvfb)"
    printf 'floor (bare SDL window, one frame, Xvfb), %d runs: median %s ms (%s)\n' "$runs" "$floor" \
        "$(spread_ms "$work/window-floor.ms")"
    kill "$xvfb_pid" 2>/dev/null || true
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
