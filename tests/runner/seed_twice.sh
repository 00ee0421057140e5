#!/usr/bin/env bash
# The same seed and script give the same trace; another seed changes the random draw.
set -eu
exe="$1"; script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$exe" --headless --trace --seed "$1" --store "$work/store-$2.sqlite" --script "$script" > "$work/$2.txt"; }
run 7 a; run 7 b; run 8 c
if ! diff -u "$work/a.txt" "$work/b.txt"; then echo "the same seed gave two traces"; exit 1; fi
grep -q 'random' "$work/a.txt" || { echo "no random draw in the trace"; cat "$work/a.txt"; exit 1; }
if diff -q <(grep random "$work/a.txt") <(grep random "$work/c.txt") >/dev/null; then
  echo "seeds 7 and 8 drew the same number"; exit 1
fi
