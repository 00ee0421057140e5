#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves that tree elsewhere and wins a puzzle by script
# from there, with the source and build trees out of reach: the run happens in a mount namespace
# where both folders are covered by empty ones, from an unrelated working folder, with no
# TIDEWIT_ASSETS. So the game can only find the assets relative to its own executable.
#   install_run.sh SOURCE_DIR BUILD_DIR WIN_SCRIPT
set -u
src="$1"; build="$2"; win="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; [ -f "$work/err.txt" ] && { echo "--- stderr"; tail -n 40 "$work/err.txt"; }; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install failed"; }
for f in bin/tidewit share/tidewit/pictures.json share/applications/com.bexrun.ferrano.tidewit.desktop \
         share/metainfo/com.bexrun.ferrano.tidewit.metainfo.xml share/icons/hicolor/256x256/apps/tidewit.png \
         share/icons/hicolor/48x48/apps/tidewit.png; do
  [ -e "$work/prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$work/prefix/share/applications/com.bexrun.ferrano.tidewit.desktop" || fail "the installed desktop entry is not valid"
appstreamcli validate --no-net "$work/prefix/share/metainfo/com.bexrun.ferrano.tidewit.metainfo.xml" >"$work/as.txt" 2>&1 \
  || { cat "$work/as.txt"; fail "the installed metainfo is not valid"; }

# A moved tree: nothing the build knew (the prefix included) is where the game could look.
mv "$work/prefix" "$work/moved"
mkdir -p "$work/elsewhere"
cp "$win" "$work/win.txt"
game="$work/moved/bin/tidewit"
run="cd '$work/elsewhere' && exec env -u TIDEWIT_ASSETS '$game' --headless --trace --store store.sqlite --script '$work/win.txt' --screenshot won.png"
# The build tree first: it may lie inside the source tree, which then covers it too.
hide="mount -t tmpfs tmpfs '$build' && mount -t tmpfs tmpfs '$src' && [ ! -e '$src/assets' ] && [ ! -e '$build/CMakeCache.txt' ] || { echo 'cannot hide the trees' >&2; exit 97; }"
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c "$hide; $run" >"$work/out.txt" 2>"$work/err.txt"
else
  echo "note: no mount namespace here; the source tree stays visible (the moved tree still must do)"
  sh -c "$run" >"$work/out.txt" 2>"$work/err.txt"
fi
code=$?
[ "$code" = 0 ] || fail "the installed game exited $code"
grep -Eq '^[0-9]+ missing ' "$work/out.txt" && { grep -E '^[0-9]+ missing ' "$work/out.txt" | head; fail "files missing in the installed tree"; }
grep -Eq '^[0-9]+ store set 1level_ 1$' "$work/out.txt" || fail "the puzzle was not won (no 'store set 1level_ 1' in the trace)"
[ "$(head -c 8 "$work/elsewhere/won.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no screenshot"
exit 0
