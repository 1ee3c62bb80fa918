# Sourced by web/test.sh and web/frames.sh: Debian's Chromium and playwright-core (from the
# npm registry, into BUILD_DIR/node on first use; nothing is committed) ready, and the site of
# BUILD_DIR served on 127.0.0.1 with gzip. Sets chromium, node_path and url; the server stops
# when the script exits.
page_env() {
  local out=$1 sudo="" missing=() p log
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for p in chromium npm; do
    command -v "$p" >/dev/null || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  if [ ! -d "$out/node/node_modules/playwright-core" ]; then
    echo "web: installing playwright-core into $out/node"
    mkdir -p "$out/node"
    npm install --silent --no-audit --no-fund --prefix "$out/node" playwright-core@1 >/dev/null
  fi
  chromium=$(command -v chromium)
  node_path=$out/node/node_modules

  page_env_log=$(mktemp)
  python3 "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$out/site" 0 >"$page_env_log" 2>&1 &
  page_env_server=$!
  trap 'kill $page_env_server 2>/dev/null || true; rm -f "$page_env_log"' EXIT
  for _ in $(seq 50); do grep -q serving "$page_env_log" && break; sleep 0.1; done
  url=$(sed -n 's/^serving //p' "$page_env_log")
  [ -n "$url" ] || { cat "$page_env_log" >&2; return 1; }
}
