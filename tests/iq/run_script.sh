#!/bin/sh
# Plays one runner script with the trace on, and passes when the script passes and the trace
# shows exactly one interstitial (the result of the puzzle).
# usage: run_script.sh RUNNER SCRIPT STORE
runner="$1"; script="$2"; store="$3"
rm -f "$store"
out=$("$runner" --headless --seed 1 --store "$store" --script "$script" --trace) || {
    printf '%s\n' "$out"
    exit 1
}
shown=$(printf '%s\n' "$out" | grep -c ' kit admob.show gameover$')
if [ "$shown" -ne 1 ]; then
    printf '%s\n' "$out"
    echo "expected one interstitial, the trace shows $shown"
    exit 1
fi
