#!/usr/bin/env bash
# Redraws every generated picture under assets/ and its index assets/ART.md.
# Needs cairo (libcairo2-dev) at build time only; the PNGs are committed, so players never do.
# Usage: scripts/make-assets.sh [group ...]   (see zestwick-assetgen --help)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ASSETGEN_BUILD_DIR:-$root/build-assetgen}"

if ! pkg-config --exists cairo; then
  echo "make-assets: cairo not found; install libcairo2-dev to redraw the artwork" >&2
  exit 1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target zestwick-assetgen
"$build/bin/zestwick-assetgen" "$root/assets" "$@"
