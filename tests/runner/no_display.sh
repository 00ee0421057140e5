#!/usr/bin/env bash
# With no usable display the runner says so in one line and runs headless: the trace on standard
# output, a store of its own (the player's is never touched) and a screenshot in a new folder
# under $TMPDIR (nothing lands in the working folder), and it ends.
#   no_display.sh EXE MODE   (MODE: unset, dead, fallback, offscreen, dummy, named)
set -u
exe="$1"; mode="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd" "$work/tmp"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
dead=:97
[ -e /tmp/.X11-unix/X97 ] && { echo "display $dead is in use here"; exit 77; }
args=(--frames 5)
reason='no DISPLAY or WAYLAND_DISPLAY is set'
case "$mode" in
  unset) unset DISPLAY ;;
  dead) export DISPLAY=$dead; reason="cannot reach the display DISPLAY=$dead" ;;
  # SDL itself would fall through the dead display to its offscreen driver.
  fallback) export DISPLAY=$dead SDL_VIDEODRIVER=x11,offscreen; reason="SDL's only video driver here is offscreen" ;;
  offscreen) export DISPLAY=$dead SDL_VIDEODRIVER=offscreen; reason='SDL_VIDEODRIVER is offscreen' ;;
  dummy) unset DISPLAY; export SDL_VIDEODRIVER=dummy; reason='SDL_VIDEODRIVER is dummy' ;;
  named) unset DISPLAY; args+=(--store mine.sqlite --screenshot mine.png) ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
# Starting SDL's video on a display that does not answer leaves an allocation of the D-Bus client
# library (as the window test notes for the X libraries); leaks of our own code are checked by the
# other modes and the headless tests.
case "$mode" in dead | fallback) export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ;; esac
cd "$work/cwd"
TMPDIR="$work/tmp" XDG_DATA_HOME="$work/xdg" HOME="$work/home" timeout 60 "$exe" "${args[@]}" >"$work/out.txt" 2>"$work/err.txt"
code=$?
bad=0
complain() { echo "$*"; bad=1; }
[ "$code" = 0 ] || complain "exit code $code$([ "$code" = 124 ] && echo ': the run never ended')"
lines=$(grep -c '^tidewit: no display (' "$work/err.txt")
[ "$lines" = 1 ] || complain "$lines 'no display' lines on standard error, wanted 1"
grep -qF "no display ($reason" "$work/err.txt" || complain "the line does not give the reason '$reason'"
grep -Eq '^0 scene FixtureHome$' "$work/out.txt" || complain "no trace on standard output"
shot=$(sed -n 's/^tidewit: no display .*, screenshot in \(.*\)$/\1/p' "$work/err.txt")
png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
if [ "$mode" = named ]; then
  [ "$shot" = mine.png ] || complain "the line names '$shot', not the screenshot asked for"
  png mine.png || complain "no screenshot mine.png"
  [ -f mine.sqlite ] || complain "the store asked for was not used"
  [ -z "$(ls -A "$work/tmp")" ] || complain "a folder was made though both files were named: $(ls -A "$work/tmp")"
else
  case "$shot" in "$work/tmp/tidewit-"*/screenshot.png) ;; *) complain "the screenshot '$shot' is not in a new folder under TMPDIR" ;; esac
  png "$shot" || complain "no PNG at '$shot'"
  left=$(ls -A "$(dirname "$shot")" 2>/dev/null | grep -v '^screenshot.png$')
  [ -z "$left" ] || complain "the session left its store behind: $left"
  [ -z "$(ls -A .)" ] || complain "files in the working folder: $(ls -A .)"
fi
[ ! -e "$work/xdg" ] && [ ! -e "$work/home/.local" ] || complain "the player's store folder was touched"
if [ $bad != 0 ]; then echo "--- stdout"; tail -n 20 "$work/out.txt"; echo "--- stderr"; tail -n 20 "$work/err.txt"; fi
exit $bad
