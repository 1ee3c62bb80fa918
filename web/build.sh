#!/usr/bin/env bash
# web/build.sh [BUILD_DIR]: make web. The libraries for WebAssembly (web/build-deps.sh, cached
# by version), then the game against them in BUILD_DIR/game, then the site a server hands out
# in BUILD_DIR/site: our page, the game's script, code and data, the manifest, the icons, the
# service worker and the site's own pages. Prints the download sizes (raw and as gzip sends them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
jobs=${WEB_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

"$here/build-deps.sh" "$out"

sysroot=$out/sysroot
# emcc's JavaScript tools need Debian's acorn when the node on PATH is not Debian's, and the
# configure checks run their test programs under node, whose own fetch() cannot read files.
export NODE_PATH=/usr/share/nodejs
emulator="$(command -v node);--no-experimental-fetch"
node --no-experimental-fetch -e 0 2>/dev/null || emulator=$(command -v node)
if [ ! -f "$out/game/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DOPENSSL_ROOT_DIR="$sysroot" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >"$out/game-configure.log" 2>&1 ||
    { tail -n 40 "$out/game-configure.log" >&2; exit 1; }
fi
cmake --build "$out/game" -j "$jobs" --target zestwick

site=$out/site
# The site a server hands out: every file the page loads named by its content's hash, the page,
# the service worker with the build's list, the icons, the site's own pages and, in fonts/, the
# faces a language of its own fetches (web/stage-site.py).
python3 "$here/stage-site.py" "$out/game/bin" "$root/assets/appicon" "$site" --faces "$out/game/web-faces"
"$here/sizes.sh" "$site"
echo "web: $site ready (serve it: make web-serve)"
