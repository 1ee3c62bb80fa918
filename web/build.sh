#!/usr/bin/env bash
# web/build.sh [BUILD_DIR]: make web. The libraries for WebAssembly (web/build-deps.sh, cached
# by version), then the game against them in BUILD_DIR/game, then the site a server hands out
# in BUILD_DIR/site: our page, the game's script, code and data, the manifest, the icons and the
# service worker. Prints the download sizes (raw and as gzip sends them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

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
mkdir -p "$site"
bin=$out/game/bin
# The page's icons are the program's own (tools/assetgen draws assets/appicon/): the favicon is
# its 48 px drawing, the manifest's 192 and 512 px and the home-screen icon of iPhones (180 px,
# the tile filling the square: the phone rounds the corners itself) come from the 512 px one.
icons=$root/assets/appicon
icon() {  # SIZE OUT [convert options before the resize]
  local size=$1 out=$2
  shift 2
  convert "$icons/512.png" "$@" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out"
  pngquant --skip-if-larger --strip --force --quality 80-100 --output "$out" "$out" 2>/dev/null || true
}
cp "$icons/512.png" "$site/icon-512.png"
cp "$icons/48.png" "$site/favicon.png"
icon 192 "$site/icon-192.png"
# The tile spans 24..488 of the drawing's 512 units; what its rounded corners leave clear takes
# the tile's rim colour, so no dark speck shows inside the phone's own corner.
icon 180 "$site/apple-touch-icon.png" -crop 464x464+24+24 +repage -background '#15407c' -flatten
# The service worker's cache is named after the build's files, so a new build replaces the
# old cache on the next visit.
version=$(cat "$bin/zestwick.js" "$bin/zestwick.wasm" "$bin/zestwick.data" "$here"/site/* "$icons/512.png" \
  "$icons/48.png" | sha256sum | cut -c1-16)
rm -f "$site/icon.svg"  # the page's icon before it was the program's
cp "$bin/zestwick.js" "$bin/zestwick.wasm" "$bin/zestwick.data" "$site/"
for f in "$here"/site/*; do
  sed "s/@VERSION@/$version/g" "$f" >"$site/$(basename "$f")"
done
"$here/sizes.sh" "$site"
echo "web: $site ready (serve it: make web-serve)"
