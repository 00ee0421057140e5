#!/usr/bin/env python3
"""Contact sheet: plays every acceptance script (the start screen, each IQ puzzle, the block menu
and block puzzles, the arcade games) headless and writes two screenshots per script into a
folder: NAME_start.png when its own screen first shows, NAME_result.png with its win or loss
panel once it has faded in (see sheet_script). The scripts' own screenshot lines are left out; screenshots take no
frames, so the scripts play exactly as in the tests, each with the seed its test gives it.

usage: contact_sheet.py [--runner PATH] [--out DIR] [--language e] [WORD...]
  WORD...     only scripts whose name contains one of the words (e.g. iq_game1 block_)
A script that switches the language with its flag plays its own languages.
Standard library only."""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPTS = os.path.join(ROOT, "tests", "fixtures", "scripts")
FAMILIES = ("menu_", "iq_", "block_", "arcade_")


def test_seeds():
    """The seed each block and arcade script is played with in the tests (some maps and the
    runner's walls depend on it), read from their tests.cmake; the others use 1."""
    seeds = {}
    for family in ("block", "arcade"):
        path = os.path.join(ROOT, "tests", family, "tests.cmake")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for name, seed in re.findall(r'["\s]([a-z0-9_]+)[: ](\d+)(?=["\s)])', f.read()):
                    seeds["%s_%s" % (family, name)] = seed
    return seeds


def own_scene(name):
    """The screen class a script is about, when its name says (iq_game18_win -> Game18)."""
    m = re.search(r"game(\d+)", name)
    return "Game" + m.group(1) if m else None


def shot_named(line, words):
    """Whether `line` is one of the script's own screenshots with one of the words in its name."""
    part = line.split()
    return part[:1] == ["screenshot"] and len(part) > 1 and any(w in os.path.basename(part[1]) for w in words)


# The start screen every script may pass through on its way to the screen it is about.
HUB = "SelectGameLevel"
# The win and loss pictures fade in over half a second (kEffectFade in src/iq/GameScr.cpp and
# src/block/GMScene.cpp); the result is shot once they have, with room to spare.
RESULT_FADE_SECONDS = 1
# Commands that leave a finished screen: the result is shot before the first of them.
LEAVING = (["tap", "name=BT_Next"], ["tap", "name=BT_Back"], ["tap", "name=replay"], ["tap", "name=menu"],
           ["tap", "name=back"], ["key", "back"])


def sheet_script(lines, name, out, language):
    """The script with its screenshots replaced by a start and a result shot. The start shot goes
    where the script takes its own start screenshot, else where its own screen first shows: the
    one its name says (iq_game18_win plays puzzle 17 to reach 18), else the screen past the start
    screen it reaches last. The result shot goes where the script shoots its won, lost or end
    screen, else just before it first leaves its own screen (Next, Replay, Menu, Back), else at
    its end. The result shot waits for the result to fade in; only the leaving lines after it are
    played that much later."""
    shot = lambda when: "screenshot %s\n" % os.path.join(out, "%s_%s.png" % (name, when))
    body = [l for l in lines if not l.strip().startswith("screenshot ")]
    kept = [i for i, l in enumerate(lines) if not l.strip().startswith("screenshot ")]
    place = lambda i: sum(1 for k in kept if k < i)  # where line i of the script falls in body
    # A script that switches the language with the flag plays its own languages.
    flags = any(w in l for l in lines for w in ("picture=l_en.png", "picture=l_vn.png"))
    top = [] if language is None or flags else ["store language %s\n" % language]
    marked_start = [i for i, l in enumerate(lines) if shot_named(l, ("start",))]
    marked_end = [i for i, l in enumerate(lines) if shot_named(l, ("won", "lost", "end"))]
    if marked_start:
        start = place(marked_start[0])
    else:
        first_shown = {}
        for i, l in enumerate(body):
            if l.split()[:2] == ["expect", "scene"] and len(l.split()) > 2:
                first_shown.setdefault(l.split()[2], i)
        own = first_shown.get(own_scene(name))
        if own is None:
            away = [i for scene, i in first_shown.items() if scene != HUB]
            own = max(away) if away else first_shown.get(HUB)
        if own is None:  # a script that never names its screen: the first frame is its start
            own = next((i for i, l in enumerate(body) if l.strip() and not l.strip().startswith(("#", "store "))), 0) - 1
        start = own + 1
    if marked_end and place(marked_end[-1]) >= start:
        end = place(marked_end[-1])
    else:
        end = next((i for i in range(start, len(body)) if body[i].split()[:2] in LEAVING), len(body))
    result = body[:start] + [shot("start")] + body[start:end]
    if end == len(body):
        result.append("\n")
    return top + result + ["wait %s\n" % RESULT_FADE_SECONDS, shot("result")] + body[end:]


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
    seeds = test_seeds()
    with tempfile.TemporaryDirectory() as work:
        for path in scripts:
            name = os.path.splitext(os.path.basename(path))[0]
            with open(path, encoding="utf-8") as f:
                text = sheet_script(f.readlines(), name, out, args.language)
            script = os.path.join(work, name + ".txt")
            with open(script, "w", encoding="utf-8") as f:
                f.writelines(text)
            run = subprocess.run([args.runner, "--headless", "--seed", seeds.get(name, "1"), "--store", os.path.join(work, name + ".sqlite"),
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
