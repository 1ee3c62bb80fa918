#!/usr/bin/env bash
# Redraws every generated picture under assets/ (tools/assetgen) and its index assets/ART.md.
# The PNGs are committed, so only someone changing a drawing needs this; cairo is a build-time
# dependency of the generator alone and is installed here when missing. The output is
# byte-identical from run to run (the palette step too): a clean `git status` afterwards means
# nothing changed.
#   scripts/make-assets.sh [BUILD_DIR] [group ...]   (default: $BUILD_DIR, else build/)
# Groups (ui icons extras boards knives items scenes) redraw only those pictures and leave
# ART.md alone; with none, everything is redrawn.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
shift || true

# shellcheck source=lib-build-tool.sh
source "$root/scripts/lib-build-tool.sh"
build_tool make-assets "$root" "$build" zestwick-assetgen pkg-config libcairo2-dev
"$build/bin/zestwick-assetgen" "$root/assets" "$@"
# The drawings go into the tree as palette PNGs: a quarter of the bytes, the same look.
"$root/scripts/squeeze-pictures.sh" "$root/assets"
