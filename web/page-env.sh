# Sourced by web/test.sh, web/frames.sh and web/memory.sh: the three browser engines from
# Debian's packages (chromium, firefox-esr, WebKitGTK's webkit2gtk-driver with Xvfb), Debian's
# Python with Brotli for the server, and the drivers playwright-core and puppeteer-core (from
# the npm registry, into BUILD_DIR/node on first use; nothing is committed, and neither fetches
# a browser of its own), and the site of BUILD_DIR served on 127.0.0.1. Sets chromium,
# node_path, python and url; the server stops when the script exits.
page_env() {
  local out=$1 sudo="" missing=() p log
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for p in chromium npm firefox-esr WebKitWebDriver Xvfb; do
    command -v "$p" >/dev/null || missing+=("$p")
  done
  missing=("${missing[@]/WebKitWebDriver/webkit2gtk-driver}")
  missing=("${missing[@]/Xvfb/xvfb}")
  /usr/bin/python3 -c 'import brotli' 2>/dev/null || missing+=(python3-brotli)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  if [ ! -d "$out/node/node_modules/playwright-core" ] || [ ! -d "$out/node/node_modules/puppeteer-core" ]; then
    echo "web: installing playwright-core and puppeteer-core into $out/node"
    mkdir -p "$out/node"
    npm install --silent --no-audit --no-fund --prefix "$out/node" playwright-core@1 puppeteer-core@24 >/dev/null
  fi
  python=/usr/bin/python3
  export ZW_PYTHON=$python
  chromium=$(command -v chromium)
  node_path=$out/node/node_modules

  page_env_log=$(mktemp)
  "$python" "$(dirname "${BASH_SOURCE[0]}")/serve.py" "$out/site" 0 >"$page_env_log" 2>&1 &
  page_env_server=$!
  trap 'kill $page_env_server 2>/dev/null || true; rm -f "$page_env_log"' EXIT
  for _ in $(seq 50); do grep -q serving "$page_env_log" && break; sleep 0.1; done
  url=$(sed -n 's/^serving //p' "$page_env_log")
  [ -n "$url" ] || { cat "$page_env_log" >&2; return 1; }
}
