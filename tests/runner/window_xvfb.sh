#!/usr/bin/env bash
# Opens the real window on a virtual display, clicks through SDL's event queue (the script's
# taps become mouse events there), and takes a screenshot read back from the window.
#   window_xvfb.sh EXE SCRIPT [REGEX]   (REGEX: a trace line the click must cause; default the
#                                        fixture's first tap)
set -u
exe="$1"; script="$2"; reached="${3:-^[0-9]+ store set taps 1\$}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (scripts/deps.txt: xvfb)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset WAYLAND_DISPLAY
# The X and GL client libraries keep allocations until exit (some in drivers unloaded by then, so
# no suppression can name them); leaks of our own code are checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1400x900x24" \
  "$exe" --trace --store "$work/store.sqlite" --script "$script" --screenshot "$work/window.png" >out.txt 2>err.txt
code=$?
bad=0
[ "$code" = 0 ] || { echo "exit code $code"; bad=1; }
grep -q 'running headless' err.txt && { echo "the window did not open"; bad=1; }
[ "$(head -c 8 window.png 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG screenshot"; bad=1; }
grep -Eq "$reached" out.txt || { echo "the click did not reach the game (no trace line matches $reached)"; bad=1; }
if [ $bad != 0 ]; then echo "--- stdout"; tail -n 40 out.txt; echo "--- stderr"; tail -n 40 err.txt; fi
exit $bad
