#!/usr/bin/env bash
# make fuzz: builds the libFuzzer programs with clang (in BUILD, default build-fuzz) and runs
# each for SECONDS (default 60) from its committed seeds (fuzz/corpus/NAME), FUZZ_JOBS targets
# at a time (default 1). What a run learns stays in BUILD/corpus/NAME; an input that crashes a
# target is kept in fuzz/regressions/NAME, where `make test` replays it. Prints executions,
# coverage (edges reached) and crashes per target; exit 1 on a crash.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
jobs=${FUZZ_JOBS:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DZW_FUZZ=ON -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF >/dev/null
targets=(key-value level-record template store-file store-entries cipher code script remote-switch window-ini
  command-line level-records house-ad input-field picture replay-file)
cmake --build "$build" -j "${JOBS:-8}" --target "${targets[@]/#/fuzz-}"

run() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$root/fuzz/regressions/$t"
  # Targets that print (the command line's --help) keep their standard output to themselves.
  local rc=0
  "$build/bin/fuzz-$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
    -close_fd_mask=1 -artifact_prefix="$root/fuzz/regressions/$t/" "$build/corpus/$t" "$root/fuzz/corpus/$t" \
    >"$build/fuzz-$t.log" 2>&1 || rc=$?
  echo "$rc" >"$build/fuzz-$t.rc"
}

running=0
rm -f "$build"/fuzz-*.rc
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
for t in "${targets[@]}"; do
  log="$build/fuzz-$t.log"
  rc=$(cat "$build/fuzz-$t.rc")
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  cov=$(grep -o ' cov: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(grep -c '^==[0-9]*==ERROR\|^SUMMARY: \|deadly signal\|^fuzz: ' "$log" || true)
  [ "$rc" -ne 0 ] && status=1
  printf '%-14s %12s executions  %6s edges  %s crashes  (exit %s, log %s)\n' "$t" "${runs:-?}" "${cov:-?}" \
    "$crashes" "$rc" "$log"
done
exit $status
