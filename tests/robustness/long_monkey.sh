#!/usr/bin/env bash
# The long random run: every screen of the monkey test in both modes (plain and hostile stored
# values) with many more events each, under the sanitizers of the test build, then one summary:
# events, frames, screens reached, time and failures.
#   tests/robustness/long_monkey.sh [BUILD_DIR] [EVENTS_PER_RUN]
# The defaults (build/test, 5600) give about a million events over the 180 runs.
set -euo pipefail
build=${1:-build/test}
events=${2:-5600}
jobs=${JOBS:-$(nproc)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
code=0
TIDEWIT_MONKEY_EVENTS=$events ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build" -R '^robustness/' -j "$jobs" -V >"$log" 2>&1 || code=$?
end=$(date +%s)
grep -E '^[0-9]+: monkey ' "$log" | sed 's/^[0-9]*: //' | awk -v secs=$((end - start)) '
  { runs++; events += $4; frames += $6
    for (i = 9; i <= NF; i++) seen[$i] = 1 }
  END {
    n = 0; list = ""
    for (s in seen) { n++; list = list " " s }
    printf "runs %d, events %d, frames %d (%.1f hours of game time), %d s\n", runs, events, frames, frames / 216000, secs
    printf "screens reached: %d:%s\n", n, list
  }'
grep -E '^[0-9]+% tests passed|tests failed|\(Failed\)|\(Subprocess|\(Timeout' "$log" | sed 's/ # GetParam.*//' || true
exit $code
