#!/usr/bin/env python3
"""Reruns every picture tool in this folder (each make_*_pictures.py, in name order), so every
picture under assets/ is redrawn from its source. Needs the packages of scripts/tools-deps.txt.

usage: make_pictures.py [WORD...]   (only the tools whose name holds one of the words)"""
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    words = sys.argv[1:]
    tools = sorted(t for t in glob.glob(os.path.join(HERE, "make_*_pictures.py"))
                   if not words or any(w in os.path.basename(t) for w in words))
    failed = []
    for tool in tools:
        print("==", os.path.basename(tool), flush=True)
        if subprocess.run([sys.executable, tool]).returncode:
            failed.append(os.path.basename(tool))
    if failed:
        print("failed:", ", ".join(failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
