#!/usr/bin/env python3
"""Draws the game's desktop icon (a boat on a river under a sky, in a rounded square) at the sizes
the hicolor icon theme installs: data/icons/SIZE/tidewit.png. Needs python3-pil and
fonts-noto-color-emoji; the same files on every run."""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "icons"))
SIZES = (48, 128, 256)
BASE = 1024  # drawn once this large, then scaled to each size


def icon():
    sky = art.vgradient(BASE, BASE, art.rgb("#8fd3ff"), art.rgb("#e4f6ff"))
    img = Image.new("RGBA", (BASE, BASE), (0, 0, 0, 0))
    img.alpha_composite(sky)
    draw = ImageDraw.Draw(img)
    water_top = int(BASE * 0.62)
    draw.rectangle((0, water_top, BASE, BASE), fill=art.rgb("#1f7fb8"))
    for i, y in enumerate(range(water_top + 40, BASE, 90)):
        x0 = 60 + (i % 2) * 120
        for x in range(x0, BASE, 240):
            draw.arc((x, y, x + 140, y + 50), 200, 340, fill=art.rgb("#a9e1ff"), width=14)
    boat = art.emoji("\u26f5", int(BASE * 0.72), int(BASE * 0.72), pad=0)
    img.alpha_composite(boat, ((BASE - boat.width) // 2, int(BASE * 0.72) - boat.height + 60))
    mask = Image.new("L", (BASE, BASE), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, BASE - 1, BASE - 1), radius=int(BASE * 0.2), fill=255)
    out = Image.new("RGBA", (BASE, BASE), (0, 0, 0, 0))
    out.paste(img, (0, 0), mask)
    return out


def main():
    big = icon()
    for size in SIZES:
        path = os.path.join(OUT, f"{size}x{size}", "tidewit.png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        big.resize((size, size), Image.LANCZOS).save(path, optimize=True)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
