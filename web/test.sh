#!/usr/bin/env bash
# web/test.sh [BUILD_DIR]: make web-test. Serves BUILD_DIR/site on 127.0.0.1 and plays it in
# Debian's Chromium, headless, through playwright-core (from the npm registry, installed into
# BUILD_DIR/node on first use; nothing is committed), at two phone viewports with touch.
# Screenshots go to docs/screenshots/web-*.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(realpath -m "${1:-$root/build-web}")
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in chromium npm; do
  command -v "$p" >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-test: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
node_dir=$out/node
if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  echo "web-test: installing playwright-core into $node_dir"
  mkdir -p "$node_dir"
  npm install --silent --no-audit --no-fund --prefix "$node_dir" playwright-core@1 >/dev/null
fi

log=$(mktemp)
python3 "$here/serve.py" "$out/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q serving "$log" && break; sleep 0.1; done
url=$(sed -n 's/^serving //p' "$log")
[ -n "$url" ] || { cat "$log" >&2; exit 1; }

NODE_PATH=$node_dir/node_modules node "$here/test/web-test.js" "$url" "$(command -v chromium)" \
  "$root/docs/screenshots" "${WEB_TEST_PLAY_SECONDS:-30}"
