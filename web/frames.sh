#!/usr/bin/env bash
# web/frames.sh [BUILD_DIR] [SECONDS] [VIEWPORT@RATIO ...]: the page's frame figures, the game's
# beside a bare WebGL page of the same size, at phone viewports and pixel ratios (default: 390x844
# and 412x915 at ratios 1, 2 and the phone's own; 30 s each). Prints them; passes or fails nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
seconds=${2:-30}
shift $(( $# < 2 ? $# : 2 ))
. "$here/page-env.sh"
page_env "$out"
NODE_PATH=$node_path node "$here/test/frames.js" "$url" "$chromium" "$seconds" "$@"
