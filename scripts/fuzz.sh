#!/usr/bin/env bash
# make fuzz: builds the libFuzzer programs with clang (in BUILD, default build-fuzz) and runs
# each for SECONDS (default 60) from its committed seeds (fuzz/corpus/NAME). What a run learns
# stays in BUILD/corpus/NAME; an input that crashes a target is kept in fuzz/regressions/NAME,
# where `make test` replays it. Prints executions and crashes per target; exit 1 on a crash.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DZW_FUZZ=ON -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF >/dev/null
targets=(key-value level-record template store-file store-entries cipher code script)
cmake --build "$build" -j "${JOBS:-8}" --target "${targets[@]/#/fuzz-}"
status=0
summary=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$root/fuzz/regressions/$t"
  log="$build/fuzz-$t.log"
  set +e
  "$build/bin/fuzz-$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$root/fuzz/regressions/$t/" "$build/corpus/$t" "$root/fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(grep -c '^==[0-9]*==ERROR\|^SUMMARY: \|deadly signal\|^fuzz: ' "$log" || true)
  [ "$rc" -ne 0 ] && status=1
  summary+=("$(printf '%-14s %12s executions  %s crashes  (exit %s, log %s)' "$t" "${runs:-?}" "$crashes" "$rc" "$log")")
done
printf '%s\n' "${summary[@]}"
exit $status
