#!/usr/bin/env bash
# web/test.sh [BUILD_DIR]: make web-test. Everything through web/page-env.sh (the browsers from
# Debian's packages, the drivers from the npm registry, the site served on 127.0.0.1):
#   1. Chromium, headless, at two phone viewports with touch under the phone's sound policy, a
#      desktop window with the game in a frame, and the menu in Japanese, Arabic and Hindi, each
#      fetching its own faces only (web/test/web-test.js). Screenshots go to
#      docs/screenshots/web-*.png. WEB_TEST_PLAY_SECONDS (default 30): how long the first
#      viewport plays for its frame figures.
#   2. A rebuild that changes nothing stages the same names and bytes; a new build behind a host
#      that caches every file for ten minutes reaches the player whole, at the menu
#      (web/test/update-test.js).
#   3. The same scripted run in Chromium, Firefox ESR and WebKitGTK (web/test/engine-run.js);
#      a missing engine fails the run by name.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
shots=$root/docs/screenshots
. "$here/page-env.sh"
page_env "$out"
status=0
NODE_PATH=$node_path node "$here/test/web-test.js" "$url" "$chromium" "$shots" \
  "${WEB_TEST_PLAY_SECONDS:-30}" || status=1

work=$(mktemp -d)
trap 'kill $page_env_server 2>/dev/null || true; rm -f "$page_env_log"; rm -rf "$work"' EXIT
faces=(--faces "$out/game/web-faces")
for s in a a2; do "$python" "$here/stage-site.py" "$out/game/bin" "$root/assets/appicon" "$work/$s" "${faces[@]}" >/dev/null; done
"$python" "$here/stage-site.py" "$out/game/bin" "$root/assets/appicon" "$work/b" "${faces[@]}" --label update-test >/dev/null
if diff -r "$work/a" "$work/a2" >/dev/null; then
  echo "ok   a rebuild that changes nothing stages the same names and bytes"
else
  echo "FAIL a rebuild that changes nothing stages the same names and bytes"; status=1
fi
NODE_PATH=$node_path node "$here/test/update-test.js" "$work/a" "$work/b" "$work/site" "$here/serve.py" "$chromium" || status=1
NODE_PATH=$node_path node "$here/test/engine-run.js" "$out/site" "$here/serve.py" "$shots" || status=1
[ $status -eq 0 ] && echo "web-test: all passed" || echo "web-test: failed"
exit $status
