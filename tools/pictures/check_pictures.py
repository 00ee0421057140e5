#!/usr/bin/env python3
"""Checks that the game's pictures are real: every picture the game names (in its code, its UI
layouts and its atlases) is a file under assets/ or a manifest entry; a manifest entry carries a
label or symbol only when its "kind" marks it as a button, panel, frame or text picture; an entry
beside a picture file exists only for the file's caption and has the file's size; no UI layout
shows a picture with words drawn into it mirrored.

usage: check_pictures.py [ASSETS [SRC]]   (default: the source tree's assets/ and src/)
Exit 0 when all holds; else one line per fault and exit 1. Standard library only."""
import glob
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
KINDS = {"button", "panel", "frame", "text"}
WORDS = ("label", "symbol")
# Folders the game adds to the file search paths at launch (AppDelegate).
SEARCH_PATHS = ["", "iconads/", "gameBG1/", "thinking/", "thinking2/"]
PICTURE = re.compile(r'(\+\s*)?"([^"\s]*\.(?:png|jpg))"')
# Names in the code that are no picture to show: achievement pictures are stored and never
# drawn; the share screenshot and the downloaded profile pictures are files the game writes.
NOT_SHOWN = re.compile(r"(^|/)achi[^/]*$|^screen\.png$|^fb_picture_")
FORMAT = re.compile(r"%[-0-9]*[ds]")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return list(struct.unpack(">II", head[16:24]))


def load_manifest(assets, faults):
    entries = {}
    files = [os.path.join(assets, "pictures.json")] + sorted(glob.glob(os.path.join(assets, "pictures", "*.json")))
    for path in files:
        rel = os.path.relpath(path, assets)
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            faults.append("%s: cannot read the manifest: %s" % (rel, e))
            continue
        for name, entry in doc.get("pictures", {}).items():
            entries.setdefault(name, (rel, entry))
    return entries


def atlas_frames(assets):
    """Frame names of every atlas, bare and with the atlas folder in front."""
    frames = set()
    for path in glob.glob(os.path.join(assets, "**", "*.plist"), recursive=True):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            continue
        top = root.find("dict")
        if top is None:
            continue
        items = list(top)
        for i, node in enumerate(items[:-1]):
            if node.tag == "key" and node.text == "frames" and items[i + 1].tag == "dict":
                folder = os.path.relpath(os.path.dirname(path), assets)
                for key in items[i + 1].findall("key"):
                    frames.add(key.text)
                    frames.add(os.path.join(folder, key.text))
    return frames


def named_in_code(src):
    """(picture name or printf pattern, where) for every picture string in the game's code."""
    found = []
    for path in sorted(glob.glob(os.path.join(src, "**", "*.*"), recursive=True)):
        if not path.endswith((".cpp", ".h")):
            continue
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, start=1):
                code = line.split("//")[0] if "://" not in line else line
                if code.lstrip().startswith(("*", "/*")):
                    continue
                for joined, name in PICTURE.findall(code):
                    # `prefix + "2.png"` is the end of a name made at run time, not a name
                    if not joined and "://" not in name and not NOT_SHOWN.search(name):
                        found.append((name, "%s:%d" % (os.path.relpath(path, ROOT), number)))
    return found


def layout_values(assets):
    """(layout, value) for every value inside every UI layout, the manifest's files aside."""
    for path in sorted(glob.glob(os.path.join(assets, "**", "*.json"), recursive=True)):
        rel = os.path.relpath(path, assets)
        if rel == "pictures.json" or rel.startswith("pictures" + os.sep):
            continue
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError):
            continue  # a broken layout is the ui tests' business
        stack = [doc]
        while stack:
            v = stack.pop()
            if isinstance(v, dict):
                stack.extend(v.values())
            elif isinstance(v, list):
                stack.extend(v)
            yield rel, v


def named_in_layouts(assets):
    return [(v, rel) for rel, v in layout_values(assets) if isinstance(v, str) and v.endswith((".png", ".jpg"))]


PICTURE_KEYS = ("picture", "normal", "pressed", "disabled", "background")


def mirrored_in_layouts(assets):
    """(picture, layout, widget) for every picture a UI layout shows mirrored: a negative scale
    on one axis, or a flip."""
    found = []
    for rel, v in layout_values(assets):
        if isinstance(v, dict):
            scale = v.get("scale")
            axes = scale if isinstance(scale, list) else [scale, scale] if isinstance(scale, (int, float)) else []
            flips = (sum(1 for a in axes if isinstance(a, (int, float)) and a < 0)
                     + bool(v.get("flipX")) + bool(v.get("flipY")))
            if flips % 2:
                found.extend((v[k], rel, v.get("name", "?")) for k in PICTURE_KEYS if isinstance(v.get(k), str))
    return found


def pattern_of(name):
    """A printf pattern as a regular expression: %d a number, %s any text (a language suffix,
    a folder)."""
    out, pos = "", 0
    for m in FORMAT.finditer(name):
        out += re.escape(name[pos:m.start()]) + (".*" if m.group().endswith("s") else "[0-9]+")
        pos = m.end()
    out += re.escape(name[pos:])
    return re.compile("^(?:%s)%s$" % ("|".join(re.escape(p) for p in SEARCH_PATHS), out))


def main():
    assets = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    src = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(ROOT, "src")
    faults = []
    manifest = load_manifest(assets, faults)
    files = set()
    for path in glob.glob(os.path.join(assets, "**", "*.*"), recursive=True):
        if path.endswith((".png", ".jpg")):
            files.add(os.path.relpath(path, assets).replace(os.sep, "/"))
    frames = atlas_frames(assets)
    known = files | set(manifest) | frames

    # 1. Every named picture exists, as a file or an entry (through the search paths).
    def resolves(name):
        return any(p + name in known for p in SEARCH_PATHS)

    for name, where in named_in_code(src) + named_in_layouts(assets):
        if FORMAT.search(name):
            pattern = pattern_of(name)
            if not any(pattern.match(k) for k in known):
                faults.append("%s: no picture matches \"%s\"" % (where, name))
        elif not resolves(name):
            faults.append("%s: picture \"%s\" is neither a file under assets/ nor a manifest entry" % (where, name))

    # 2. Words only on pictures marked as words; 3. an entry beside a file is only its caption.
    for name, (rel, entry) in sorted(manifest.items()):
        kind = entry.get("kind")
        if kind is not None and kind not in KINDS:
            faults.append("%s: \"%s\": kind \"%s\" is not one of %s" % (rel, name, kind, ", ".join(sorted(KINDS))))
        if kind is None and any(w in entry for w in WORDS):
            faults.append("%s: \"%s\" carries words (%s) but no kind: draw it as a picture, or mark it a button, "
                          "panel, frame or text" % (rel, name, "/".join(w for w in WORDS if w in entry)))
        if name in files:
            if "caption" not in entry:
                faults.append("%s: \"%s\" is a file; its entry serves nothing (only a caption keeps one)" % (rel, name))
            size = png_size(os.path.join(assets, name)) if name.endswith(".png") else None
            if size and size != [int(v) for v in entry.get("size", [0, 0])]:
                faults.append("%s: \"%s\" is %d x %d pixels but its entry says %s" % (rel, name, size[0], size[1], entry.get("size")))

    # 4. Words drawn into a picture never show mirrored: a layout may mirror a picture whose
    # words are a caption (drawn upright), never one whose manifest entry draws them in.
    for name, rel, widget in mirrored_in_layouts(assets):
        entry = next((manifest[p + name][1] for p in SEARCH_PATHS if p + name in manifest), {})
        if any(w in entry for w in WORDS):
            faults.append("%s: widget \"%s\" shows \"%s\" mirrored, and its words would read backwards: "
                          "give the words as a caption, or do not mirror it" % (rel, widget, name))

    for f in faults:
        print(f)
    print("pictures: %d files, %d manifest entries, %d fault(s)" % (len(files), len(manifest), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
