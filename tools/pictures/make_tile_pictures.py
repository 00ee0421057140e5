#!/usr/bin/env python3
"""Writes the pictures that puzzles cut into pieces, where a drawn placeholder would not do:
the sliding-tile pictures (each tile shows its own number on a colour gradient, so the player
can see where it belongs), the colour strip the polyomino pieces take their cells from, and the
jigsaw picture (a ring and a stripe across a gradient, with a small number in each piece's
corner) with its empty board grid, and the road map of the route puzzle (the roads between its
places, which a drawn placeholder cannot show). Standard library only; the same files every run."""
import colorsys
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Tranh_ghep")

# Seven-segment digits: segments a b c d e f g.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, rgb, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes((rgb[0], rgb[1], rgb[2], a))

    def rect(self, x0, y0, x1, y1, rgb):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, rgb)

    def digit(self, ch, x, y, size, rgb):
        t = max(3, size // 6)  # stroke
        w, h = size // 2 + t, size
        seg = {
            "a": (x, y, x + w, y + t), "d": (x, y + h - t, x + w, y + h), "g": (x, y + h // 2 - t // 2, x + w, y + h // 2 + t - t // 2),
            "f": (x, y, x + t, y + h // 2), "e": (x, y + h // 2, x + t, y + h),
            "b": (x + w - t, y, x + w, y + h // 2), "c": (x + w - t, y + h // 2, x + w, y + h),
        }
        for s in SEGMENTS[ch]:
            self.rect(*seg[s], rgb)
        return w

    def number(self, text, cx, cy, size, rgb, shadow):
        gap = size // 5
        widths = [size // 2 + max(3, size // 6) for _ in text]
        total = sum(widths) + gap * (len(text) - 1)
        x = cx - total // 2
        for ch, w in zip(text, widths):
            self.digit(ch, x + 4, cy - size // 2 + 4, size, shadow)
            self.digit(ch, x, cy - size // 2, size, rgb)
            x += w + gap


def tile_picture(name, cols, rows, tile):
    w, h = cols * tile, rows * tile
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            hue = (x / w) * 0.75
            light = 0.72 - 0.35 * (y / h)
            r, g, b = colorsys.hls_to_rgb(hue, light, 0.65)
            c.put(x, y, (int(r * 255), int(g * 255), int(b * 255)))
    n = 1
    for k in range(rows):
        for col in range(cols):
            x0, y0 = col * tile, k * tile
            # A thin frame and the tile's number in its middle.
            c.rect(x0 + 6, y0 + 6, x0 + tile - 6, y0 + 10, (255, 255, 255))
            c.rect(x0 + 6, y0 + tile - 10, x0 + tile - 6, y0 + tile - 6, (255, 255, 255))
            c.rect(x0 + 6, y0 + 6, x0 + 10, y0 + tile - 6, (255, 255, 255))
            c.rect(x0 + tile - 10, y0 + 6, x0 + tile - 6, y0 + tile - 6, (255, 255, 255))
            c.number(str(n), x0 + tile // 2, y0 + tile // 2, tile // 2, (255, 255, 255), (40, 40, 60))
            n += 1
    write_png(os.path.join(ROOT, name), w, h, c.px)


def colour_strip(name, count, cell):
    c = Canvas(count * cell, cell)
    for i in range(count):
        r, g, b = colorsys.hls_to_rgb(i / count, 0.55, 0.7)
        base = (int(r * 255), int(g * 255), int(b * 255))
        dark = tuple(v * 6 // 10 for v in base)
        light = tuple(min(255, v + 60) for v in base)
        x0 = i * cell
        c.rect(x0, 0, x0 + cell, cell, dark)
        c.rect(x0 + 4, 4, x0 + cell - 4, cell - 4, base)
        c.rect(x0 + 4, 4, x0 + cell - 4, 10, light)
    write_png(os.path.join(ROOT, name), count * cell, cell, c.px)


def jigsaw_picture(name, size):
    c = Canvas(size, size)
    third = size // 3
    mid = size / 2
    for y in range(size):
        for x in range(size):
            hue = 0.55 + 0.35 * (x + y) / (2 * size)
            r, g, b = colorsys.hls_to_rgb(hue % 1.0, 0.45 + 0.25 * (y / size), 0.7)
            d = ((x - mid) ** 2 + (y - mid) ** 2) ** 0.5
            if abs(d - size * 0.36) < size * 0.05:  # a ring through every piece but the middle one
                r, g, b = 1.0, 0.93, 0.55
            if abs((x - y) - size * 0.1) < size * 0.035:  # a stripe from the top left to the bottom right
                r, g, b = 0.95, 0.35, 0.3
            c.put(x, y, (int(r * 255), int(g * 255), int(b * 255)))
    for k in range(9):
        x0, y0 = (k % 3) * third, (k // 3) * third
        c.rect(x0 + 8, y0 + 8, x0 + 56, y0 + 64, (30, 30, 50))
        c.number(str(k + 1), x0 + 32, y0 + 36, 40, (255, 255, 255), (30, 30, 50))
    write_png(os.path.join(ROOT, name), size, size, c.px)


def board_grid(name, size, cells):
    c = Canvas(size, size)  # transparent, with the slot lines
    step = size // cells
    for k in range(cells + 1):
        p = min(size - 3, k * step)
        c.rect(p, 0, p + 3, size, (255, 255, 255))
        c.rect(0, p, size, p + 3, (255, 255, 255))
    write_png(os.path.join(ROOT, name), size, size, c.px)


def road_map(path, places, roads):
    w, h = 1280, 800
    c = Canvas(w, h)  # transparent, with the roads
    for a, b in roads:
        (x0, y0), (x1, y1) = places[a], places[b]
        steps = int(max(abs(x1 - x0), abs(y1 - y0)))
        for k in range(steps + 1):
            x = x0 + (x1 - x0) * k / steps
            y = h - (y0 + (y1 - y0) * k / steps)  # design y is up, picture rows go down
            for dy in range(-9, 10):
                for dx in range(-9, 10):
                    if dx * dx + dy * dy <= 81:
                        edge = dx * dx + dy * dy > 49
                        c.put(int(x) + dx, int(y) + dy, (120, 84, 44) if edge else (214, 178, 120))
    write_png(path, w, h, c.px)


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    tile_picture("image3x3.png", 3, 3, 192)
    tile_picture("image5x3.png", 5, 3, 192)
    colour_strip("square64x64.png", 11, 64)
    jigsaw_picture("3x3a.png", 576)
    board_grid("3x3.png", 576, 3)
    route_places = [(133, 458), (412, 128), (460, 662), (594, 249), (664, 485), (937, 555), (1069, 673), (1153, 249)]
    route_roads = [(0, 1), (0, 2), (1, 2), (1, 3), (1, 7), (2, 3), (2, 4), (2, 5), (2, 6), (3, 4), (3, 5), (4, 5), (5, 7), (6, 7)]
    os.makedirs(os.path.join(ROOT, "..", "9_Timduong"), exist_ok=True)
    road_map(os.path.join(ROOT, "..", "9_Timduong", "map3.png"), route_places, route_roads)
