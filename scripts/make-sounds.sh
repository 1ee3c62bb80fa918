#!/usr/bin/env bash
# Regenerates every game sound from its recipe (tools/soundgen) into assets/audio/, with the
# table assets/audio/SOUNDS.md. The output is committed, so only someone changing a sound needs
# this; libsndfile is a build-time dependency of the generator alone and is installed here when
# missing. The output is byte-identical from run to run: a clean `git status` afterwards means
# nothing changed.
#   scripts/make-sounds.sh [BUILD_DIR]      (default: $BUILD_DIR, else build/)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"

packages=(pkg-config libsndfile1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make-sounds: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target zestwick-soundgen -j "$(nproc 2>/dev/null || echo 2)"
"$build/bin/zestwick-soundgen" --out "$root/assets/audio" --manifest "$root/assets/audio/SOUNDS.md"
