#!/usr/bin/env bash
# Starts the game: a window where a display exists, otherwise a short headless demo that plays
# in a temporary data folder (the player's progress stays as it is) and leaves its pictures in
# the build folder's demo/ (ZW_HEADLESS=1 asks for the demo even with a display). The demo
# prints a line per level and where its pictures went; the rest is in the log file.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${ZW_HEADLESS:-0}" != 1 ]; then
  exec "$bin/zestwick"
fi
exec "$bin/zestwick" --demo --demo-out "$build/demo"
