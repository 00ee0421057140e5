#!/usr/bin/env bash
# Runs a command and checks its exit code and output.
#   check.sh CODE [--out REGEX]... [--err REGEX]... [--no-out REGEX]... [--png FILE]...
#            [--no-file PATH]... [--err-lines N] -- COMMAND...
# Each REGEX (grep -E) must match a line of standard output (--out) or standard error (--err);
# --no-out must match none; each --png FILE (relative to the scratch folder the command runs in)
# must be a PNG file afterwards; each --no-file PATH must not exist afterwards; --err-lines N:
# standard error holds exactly N lines. On a mismatch both outputs are shown.
set -u
want="$1"; shift
outs=(); errs=(); nouts=(); pngs=(); nofiles=(); errlines=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --out) outs+=("$2"); shift 2 ;;
    --err) errs+=("$2"); shift 2 ;;
    --no-out) nouts+=("$2"); shift 2 ;;
    --png) pngs+=("$2"); shift 2 ;;
    --no-file) nofiles+=("$2"); shift 2 ;;
    --err-lines) errlines="$2"; shift 2 ;;
    *) echo "check.sh: unknown flag $1" >&2; exit 2 ;;
  esac
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$@" >out.txt 2>err.txt
code=$?
bad=0
if [ "$code" != "$want" ]; then echo "exit code $code, wanted $want"; bad=1; fi
for r in "${outs[@]+"${outs[@]}"}"; do grep -Eq -- "$r" out.txt || { echo "no stdout line matches: $r"; bad=1; }; done
for r in "${errs[@]+"${errs[@]}"}"; do grep -Eq -- "$r" err.txt || { echo "no stderr line matches: $r"; bad=1; }; done
for r in "${nouts[@]+"${nouts[@]}"}"; do ! grep -Eq -- "$r" out.txt || { echo "stdout has a line matching: $r"; bad=1; }; done
for f in "${pngs[@]+"${pngs[@]}"}"; do
  [ "$(head -c 8 "$f" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG file $f"; bad=1; }
done
for f in "${nofiles[@]+"${nofiles[@]}"}"; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "$f exists"; bad=1; fi
done
if [ -n "$errlines" ] && [ "$(wc -l <err.txt)" != "$errlines" ]; then
  echo "standard error holds $(wc -l <err.txt) lines, wanted $errlines"; bad=1
fi
if [ $bad != 0 ]; then
  echo "--- command: $*"; echo "--- stdout"; tail -n 60 out.txt; echo "--- stderr"; tail -n 60 err.txt
fi
exit $bad
