#!/usr/bin/env bash
# make soak: SECONDS (default 7200) of simulated autoplay with ads on, for each ad behaviour
# below, under AddressSanitizer and UBSan (gcc, in BUILD, default build-soak). Reports the
# sanitizer findings (none allowed: exit 1) and the resident memory once caches are warm (a
# quarter of the levels in) and at the end, with the growth per level between them.
set -euo pipefail
build=${1:-build-soak}
seconds=${2:-7200}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_SANITIZE=ON -DZW_BUILD_TESTS=OFF \
  -DZW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-8}" --target zestwick
exec python3 "$root/scripts/soak.py" "$build/bin/zestwick" "$seconds" "$build/soak" "$root/tests/lsan.supp"
