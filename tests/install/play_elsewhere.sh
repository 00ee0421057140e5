#!/usr/bin/env bash
# ./play called from another folder: relative --script, --store and --screenshot are that
# folder's, standard output carries the trace alone (the build's lines go to standard error), and
# with no display the session writes nothing into the checkout or the player's store.
#   play_elsewhere.sh SOURCE_DIR BUILD_DIR   (the build folder is reused, so the build is cheap)
set -u
src="$1"; build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/here" "$work/tmp"
cd "$work/here"
export TIDEWIT_BUILD="$build" TMPDIR="$work/tmp" XDG_DATA_HOME="$work/xdg" HOME="$work/home"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER TIDEWIT_ASSETS
bad=0
complain() { echo "$*"; bad=1; }
show() { echo "--- stdout"; tail -n 20 out.txt; echo "--- stderr"; tail -n 20 err.txt; }
png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
before=$(ls -A "$src")

printf 'expect scene SelectGameLevel\nscreenshot step.png\n' >steps.txt
"$src/play" --headless --trace --script steps.txt --store progress.sqlite --screenshot last.png >out.txt 2>err.txt
code=$?
[ "$code" = 0 ] || complain "./play with relative paths exited $code"
[ -f progress.sqlite ] || complain "--store progress.sqlite did not land in the calling folder"
png last.png || complain "--screenshot last.png did not land in the calling folder"
png step.png || complain "the script's screenshot did not land in the calling folder"
grep -Eq '^0 scene SelectGameLevel$' out.txt || complain "no trace on standard output"
grep -Evq '^[0-9]+ [a-z-]+( |$)' out.txt && complain "standard output holds more than the trace: $(grep -Ev '^[0-9]+ [a-z-]+( |$)' out.txt | head -n 3)"
[ $bad = 0 ] || show

rm -f out.txt err.txt
env -u DISPLAY "$src/play" >out.txt 2>err.txt
code=$?
[ "$code" = 0 ] || complain "the no-display session exited $code"
shot=$(sed -n 's/^tidewit: no display .*, screenshot in \(.*\)$/\1/p' err.txt)
case "$shot" in "$work/tmp/"*) png "$shot" || complain "no screenshot at '$shot'" ;; *) complain "the session's screenshot is '$shot', not in a folder under TMPDIR" ;; esac
grep -Eq '^0 scene SelectGameLevel$' out.txt || complain "the no-display session printed no trace"
[ ! -e "$work/xdg" ] && [ ! -e "$work/home/.local" ] || complain "the no-display session touched the player's store"
[ "$(ls -A "$src")" = "$before" ] || complain "files appeared in the checkout: $(comm -13 <(echo "$before") <(ls -A "$src"))"
[ $bad = 0 ] || show
exit $bad
