#!/usr/bin/env bash
# Frame pacing in a real window: SECONDS of autoplay in the game's window beside the bare SDL
# program (zestwick-bare-window: one full-window texture a frame) run the same way in the same
# run, each printing its frame times between presents (frames, median, 99th percentile, worst,
# frames over 20 ms, and of those the ones in the first second), and the game the pictures it
# decoded in a frame that drew them. Without a display the script starts its own Xvfb (Mesa's
# software OpenGL then draws both). Targets: no more frames over 20 ms than the bare program, none in the first
# second, no picture decoded in a drawn frame, median within 2 % of the screen's own pace, which the bare
# program's median shows (16.7 ms on a 60 Hz screen; Mesa's software GL under Xvfb waits 16.0 ms a present).
#
#   bench/frame-pacing.sh [BIN_DIR] [SECONDS]     (defaults: build/bin, 60)
set -euo pipefail

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
seconds=${2:-60}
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
if [[ -z "${DISPLAY:-}" ]]; then
    command -v Xvfb >/dev/null || { echo "frame-pacing.sh: no display and no Xvfb" >&2; exit 2; }
    for n in $(seq 90 120); do
        [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X${DISPLAY#:}" ]] && break; sleep 0.1; done
fi

echo "frame pacing, $seconds s each, display $DISPLAY"
"$bin_dir/zestwick-bare-window" "$seconds" 2>&1 | grep 'frame times' || true
# SIGTERM is the game's quit step: it prints its figures on the way out.
timeout -s TERM "$seconds" "$bin_dir/zestwick" --autoplay --levels 0 --frame-stats \
    --data-dir "$work/data" --seed 1 --remote-config http://127.0.0.1:1 2>&1 | grep -E 'frame times|pictures decoded' || true
