#!/usr/bin/env bash
# web/memory.sh [BUILD_DIR] [MINUTES...]: the page's memory over a long autoplayed run in headless
# Chromium (web/test/memory.js), at the given minutes (default 1 10 30). Prints, asserts nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
shift || true
[ $# -gt 0 ] || set -- 1 10 30
. "$here/page-env.sh"
page_env "$out"
NODE_PATH=$node_path node "$here/test/memory.js" "$url" "$chromium" "$@"
