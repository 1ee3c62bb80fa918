#!/usr/bin/env bash
# web/test.sh [BUILD_DIR]: make web-test. Serves BUILD_DIR/site on 127.0.0.1 and plays it in
# Debian's Chromium, headless, through playwright-core (web/page-env.sh), at two phone
# viewports with touch. Screenshots go to docs/screenshots/web-*.png. WEB_TEST_PLAY_SECONDS
# (default 30): how long the first viewport plays for its frame figures.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
. "$here/page-env.sh"
page_env "$out"
NODE_PATH=$node_path node "$here/test/web-test.js" "$url" "$chromium" "$root/docs/screenshots" \
  "${WEB_TEST_PLAY_SECONDS:-30}"
