#!/usr/bin/env python3
"""Writes the chess boards, where a drawn placeholder would not do: each board is a wooden
frame with light and dark squares placed exactly where the puzzles put their pieces (map1: 3 x 3
squares of 200, map2: 5 x 5 of 140, map3: 8 x 8 of 90). Standard library only; the same files
every run."""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "6_BanCo")

FRAME = (92, 58, 30)
FRAME_EDGE = (48, 28, 12)
LIGHT = (240, 217, 181)
DARK = (181, 136, 99)
LINE = (70, 44, 20)


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def board(name, size, left, bottom, cell, count):
    """A size x size board whose count x count squares start `left` points from its left edge
    and `bottom` points from its bottom edge; square (0, 0) (bottom left) is dark."""
    rows = []
    top = size - bottom - cell * count  # squares' top edge, counted from the picture's top
    for y in range(size):
        row = bytearray()
        for x in range(size):
            colour = FRAME
            if x < 4 or y < 4 or x >= size - 4 or y >= size - 4:
                colour = FRAME_EDGE
            gx, gy = x - left, y - top
            if 0 <= gx < cell * count and 0 <= gy < cell * count:
                col, row_from_top = gx // cell, gy // cell
                r = count - 1 - row_from_top
                colour = DARK if (r + col) % 2 == 0 else LIGHT
                if gx % cell in (0, cell - 1) or gy % cell in (0, cell - 1):
                    colour = LINE
            row += bytes(colour)
        rows.append(row)
    write_png(os.path.join(ROOT, name), size, size, rows)


def main():
    os.makedirs(ROOT, exist_ok=True)
    board("map1.png", 650, 23, 27, 200, 3)
    board("map2.png", 754, 30, 34, 140, 5)
    board("map3.png", 740, 12, 8, 90, 8)


if __name__ == "__main__":
    main()
