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

# shellcheck source=lib-build-tool.sh
source "$root/scripts/lib-build-tool.sh"
build_tool make-sounds "$root" "$build" zestwick-soundgen pkg-config libsndfile1-dev
"$build/bin/zestwick-soundgen" --out "$root/assets/audio" --manifest "$root/assets/audio/SOUNDS.md"
