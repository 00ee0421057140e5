#!/usr/bin/env python3
"""Contact sheet: plays every acceptance script (the start screen, each IQ puzzle, the block menu
and block puzzles, the arcade games) headless and writes two screenshots per script into a
folder: NAME_start.png when its screen first shows, NAME_result.png when the script ends (the
win or loss panel). The scripts' own screenshot lines are left out; screenshots take no frames,
so the scripts play exactly as in the tests.

usage: contact_sheet.py [--runner PATH] [--out DIR] [--language e] [WORD...]
  WORD...     only scripts whose name contains one of the words (e.g. iq_game1 block_)
Standard library only."""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPTS = os.path.join(ROOT, "tests", "fixtures", "scripts")
FAMILIES = ("menu_", "iq_", "block_", "arcade_")


def sheet_script(lines, name, out, language):
    """The script with its screenshots replaced by a start and a result shot."""
    shot = lambda when: "screenshot %s\n" % os.path.join(out, "%s_%s.png" % (name, when))
    body = [l for l in lines if not l.strip().startswith("screenshot ")]
    top = [] if language is None else ["store language %s\n" % language]
    result, started = [], False
    for line in body:
        result.append(line)
        if not started and line.strip().startswith("expect scene "):
            result.append(shot("start"))
            started = True
    if not started:  # a script that never names its screen: the first frame is its start
        first = next((i for i, l in enumerate(result) if l.strip() and not l.strip().startswith(("#", "store "))), 0)
        result.insert(first, shot("start"))
    return top + result + ["\n", shot("result")]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runner", default=os.path.join(ROOT, "build", "game", "tools", "tidewit"))
    ap.add_argument("--out", default="contact-sheet")
    ap.add_argument("--language", help='"e" for English; default: the store\'s (Vietnamese)')
    ap.add_argument("words", nargs="*")
    args = ap.parse_args()
    if not os.access(args.runner, os.X_OK):
        sys.exit("contact_sheet: no runner at %s (build it: cmake --build build/game)" % args.runner)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    scripts = sorted(p for p in glob.glob(os.path.join(SCRIPTS, "*.txt"))
                     if os.path.basename(p).startswith(FAMILIES)
                     and (not args.words or any(w in os.path.basename(p) for w in args.words)))
    failed = []
    with tempfile.TemporaryDirectory() as work:
        for path in scripts:
            name = os.path.splitext(os.path.basename(path))[0]
            with open(path, encoding="utf-8") as f:
                text = sheet_script(f.readlines(), name, out, args.language)
            script = os.path.join(work, name + ".txt")
            with open(script, "w", encoding="utf-8") as f:
                f.writelines(text)
            run = subprocess.run([args.runner, "--headless", "--seed", "1", "--store", os.path.join(work, name + ".sqlite"),
                                  "--script", script], cwd=work, capture_output=True, text=True)
            status = "ok" if run.returncode == 0 else "FAILED (%d)" % run.returncode
            print("%-32s %s" % (name, status))
            if run.returncode:
                failed.append(name)
                sys.stderr.write(run.stderr)
    print("%d scripts, screenshots in %s" % (len(scripts), out))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
