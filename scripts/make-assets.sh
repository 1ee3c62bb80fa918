#!/usr/bin/env bash
# Redraws every generated picture under assets/ (tools/assetgen) and its index assets/ART.md.
# The PNGs are committed, so only someone changing a drawing needs this; cairo is a build-time
# dependency of the generator alone and is installed here when missing. The output is
# byte-identical from run to run: a clean `git status` afterwards means nothing changed.
#   scripts/make-assets.sh [BUILD_DIR] [group ...]   (default: $BUILD_DIR, else build/)
# Groups (ui icons extras boards knives items scenes) redraw only those pictures and leave
# ART.md alone; with none, everything is redrawn.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
shift || true

packages=(pkg-config libcairo2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make-assets: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target zestwick-assetgen -j "$(nproc 2>/dev/null || echo 2)"
"$build/bin/zestwick-assetgen" "$root/assets" "$@"
