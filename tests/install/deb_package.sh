#!/usr/bin/env bash
# `cpack -G DEB` packs the installed tree: the package holds the game, its assets, the desktop
# entry, the icon and the metainfo under /usr, and depends on the libraries the game links.
#   deb_package.sh BUILD_DIR
set -u
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "cpack made no .deb"; cat "$work/cpack.txt"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files.txt"
bad=0
for f in ./usr/bin/tidewit ./usr/share/tidewit/pictures.json ./usr/share/tidewit/gameLayerUI/gameLayerUI.json \
         ./usr/share/applications/com.bexrun.ferrano.tidewit.desktop \
         ./usr/share/metainfo/com.bexrun.ferrano.tidewit.metainfo.xml \
         ./usr/share/icons/hicolor/256x256/apps/tidewit.png; do
  grep -qxF "$f" "$work/files.txt" || { echo "not in the package: $f"; bad=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 fonts-dejavu-core; do
  case "$depends" in *"$lib"*) ;; *) echo "the package does not depend on $lib (Depends: $depends)"; bad=1 ;; esac
done
exit $bad
