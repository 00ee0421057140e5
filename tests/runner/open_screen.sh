#!/usr/bin/env bash
# --open SCREEN starts the game on that screen: the first scene of the trace is CLASS (the start
# screen is never shown first) and a script's `expect scene CLASS` holds, as do the other
# expectations given (one script line each).
#   open_screen.sh EXE SCREEN CLASS [LINE...]
set -u
exe="$1"; screen="$2"; class="$3"; shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{ echo "expect scene $class"; for line in "$@"; do echo "$line"; done; } >open.txt
"$exe" --headless --trace --store store.sqlite --open "$screen" --script open.txt >out.txt 2>err.txt
code=$?
bad=0
[ "$code" = 0 ] || { echo "exit code $code"; bad=1; }
first=$(grep -E '^[0-9]+ scene ' out.txt | head -n 1)
[ "$first" = "0 scene $class" ] || { echo "the first scene is '$first', not '0 scene $class'"; bad=1; }
if [ $bad != 0 ]; then echo "--- stdout"; tail -n 20 out.txt; echo "--- stderr"; tail -n 20 err.txt; fi
exit $bad
