#!/usr/bin/env bash
# Opens the real window on a virtual display, where GL rasterises on the CPU and the runner draws
# with SDL's software renderer instead: the GL probe must leave none of its threads behind.
set -u
exe="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (scripts/deps.txt: xvfb)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset WAYLAND_DISPLAY SDL_RENDER_DRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat >probe.sh <<'PROBE'
#!/usr/bin/env bash
"$@" 2>err.txt &
pid=$!
# Count once the renderer is chosen (its line is logged), while the window draws.
for _ in $(seq 100); do
  grep -q 'drawing with' err.txt && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
ls "/proc/$pid/task" 2>/dev/null | wc -l >threads.txt
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
PROBE
chmod +x probe.sh
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1400x900x24" ./probe.sh "$exe" --store "$work/store.sqlite" --frames 100000
if ! grep -q 'drawing with the software renderer' err.txt; then
  echo "the software renderer was not chosen (GL here is not a CPU rasteriser?): nothing to check"
  cat err.txt
  exit 77
fi
threads=$(cat threads.txt)
# The main thread, and at most one of SDL's own (its audio or timer thread).
if [ "$threads" -gt 2 ]; then
  echo "the window process runs $threads threads after the GL probe"
  exit 1
fi
exit 0
