#!/usr/bin/env python3
"""Writes the pictures that puzzles cut into pieces, where a drawn placeholder would not do:
the sliding-tile pictures (each tile shows its own number on a colour gradient, so the player
can see where it belongs), the colour strip the polyomino pieces take their cells from, and the
jigsaw picture (a ring and a stripe across a gradient, with a small number in each piece's
corner) with its empty board grid, and the road map of the route puzzle (the roads between its
places, which a drawn placeholder cannot show), and the atlas of the bridge puzzles (numbered
land, the three bridge planks, the square of the sliding walk and the walker). Standard library
only; the same files every run."""
import colorsys
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Tranh_ghep")

# Seven-segment digits: segments a b c d e f g.
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg", " ": "",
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


def road_map(path, places, roads, lengths=None):
    """Roads between places (design coordinates, y up); `lengths` maps a road to the text shown
    at its middle."""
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
    for (a, b), text in (lengths or {}).items():
        (x0, y0), (x1, y1) = places[a], places[b]
        mx, my = int((x0 + x1) / 2), int(h - (y0 + y1) / 2)
        width = 16 * len(text) + 8
        c.rect(mx - width // 2, my - 14, mx + width // 2, my + 14, (255, 250, 235))
        c.number(text, mx, my, 20, (40, 40, 90), (255, 250, 235))
    write_png(path, w, h, c.px)


# The bridge atlas: name -> (x, y, w, h) in pixels, origin at the top left. Land of the small map
# is sized so each of its bridges reaches over the water to it.
BRIDGE_FRAMES = {
    "pi1.png": (0, 0, 516, 120), "pi2.png": (516, 0, 480, 120),
    "pi8.png": (0, 120, 516, 120), "pi9.png": (516, 120, 480, 120),
    "pi3.png": (0, 240, 240, 150), "pi4.png": (240, 240, 240, 150),
    "pi6.png": (480, 240, 300, 150), "pi7.png": (780, 240, 300, 150),
    "pi5.png": (0, 390, 480, 340), "Island.png": (480, 390, 76, 60),
    "square.png": (560, 390, 92, 92), "cau1.png": (660, 390, 22, 84),
    "cau2.png": (690, 390, 84, 50), "cau3.png": (780, 390, 84, 50),
    "poeple.png": (870, 390, 60, 100),
}


def land(c, x0, y0, w, h, number, drop=0):
    edge, sand, grass = (90, 70, 40), (228, 204, 150), (110, 170, 80)
    c.rect(x0, y0, x0 + w, y0 + h, edge)
    c.rect(x0 + 3, y0 + 3, x0 + w - 3, y0 + h - 3, sand)
    c.rect(x0 + 10, y0 + 10, x0 + w - 10, y0 + h - 10, grass)
    if number:
        cy = y0 + h // 2 + drop
        c.rect(x0 + w // 2 - 30, cy - 32, x0 + w // 2 + 30, cy + 32, (255, 250, 235))
        c.number(number, x0 + w // 2, cy, 44, (40, 40, 90), (255, 250, 235))


def plank(c, x0, y0, w, h, direction):
    """A plank across the frame: 'v' upright, 'up' rising to the right, 'down' falling to it."""
    dark, wood = (100, 60, 25), (196, 140, 70)
    steps = max(w, h) * 2
    for k in range(steps + 1):
        t = k / steps
        if direction == "v":
            cx, cy = x0 + w / 2, y0 + t * h
        elif direction == "up":
            cx, cy = x0 + t * w, y0 + h - t * h
        else:
            cx, cy = x0 + t * w, y0 + t * h
        for dy in range(-9, 10):
            for dx in range(-9, 10):
                d = dx * dx + dy * dy
                if d <= 81:
                    px, py = int(cx) + dx, int(cy) + dy
                    if x0 <= px < x0 + w and y0 <= py < y0 + h:
                        slat = (k // 6) % 2 == 0
                        c.put(px, py, dark if d > 49 else (wood if slat else (170, 115, 55)))


def walker(c, x0, y0, w, h):
    red, skin, dark = (210, 40, 40), (250, 210, 170), (40, 30, 30)
    for y in range(h):
        for x in range(w):
            hx, hy = x - w / 2, y - 20
            if hx * hx + hy * hy <= 18 * 18:
                c.put(x0 + x, y0 + y, dark if hx * hx + hy * hy > 15 * 15 else skin)
    c.rect(x0 + 14, y0 + 38, x0 + w - 14, y0 + 75, dark)
    c.rect(x0 + 17, y0 + 41, x0 + w - 17, y0 + 72, red)
    c.rect(x0 + 17, y0 + 75, x0 + 27, y0 + h, dark)
    c.rect(x0 + w - 27, y0 + 75, x0 + w - 17, y0 + h, dark)


def bridge_atlas(path):
    c = Canvas(1080, 730)  # transparent between the frames
    for name, (x, y, w, h) in BRIDGE_FRAMES.items():
        if name.startswith("pi"):
            # The top two lie under the button bar: their numbers sit low, where a tap lands.
            land(c, x, y, w, h, name[2], 26 if name in ("pi1.png", "pi2.png") else 0)
        elif name == "Island.png":
            land(c, x, y, w, h, "")
        elif name == "square.png":
            c.rect(x, y, x + w, y + h, (60, 60, 90))
            c.rect(x + 4, y + 4, x + w - 4, y + h - 4, (235, 225, 200))
            c.rect(x + 12, y + 12, x + w - 12, y + h - 12, (250, 244, 225))
        elif name.startswith("cau"):
            plank(c, x, y, w, h, {"cau1.png": "v", "cau2.png": "up", "cau3.png": "down"}[name])
        else:
            walker(c, x, y, w, h)
    write_png(path, c.w, c.h, c.px)


def span_bridge(path, w=500):
    """The straight-bridge picture: one plank in rows 0-21 (what a one-span bridge shows) and a
    second plank below a gap, so a two-span bridge, cut 50 rows tall, shows two planks."""
    c = Canvas(w, 50)
    dark, wood = (90, 55, 25), (170, 112, 58)
    for top in (0, 28):
        c.rect(0, top, w, top + 22, dark)
        c.rect(0, top + 3, w, top + 19, wood)
        for x in range(12, w, 24):  # the boards across the plank
            c.rect(x, top + 3, x + 2, top + 19, dark)
    write_png(path, c.w, c.h, c.px)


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
    # The shortest-tour maps, each road labelled with its length (both ways where they differ).
    easy_places = [(492, 725), (324, 553), (198, 288), (392, 82), (823, 82), (1071, 458), (969, 673),
                   (785, 585), (478, 457), (640, 260), (843, 413)]
    easy = {(0, 1): "128", (0, 6): "246", (0, 7): "168", (0, 8): "153", (1, 2): "160", (1, 8): "101 98",
            (2, 3): "154", (2, 8): "170", (3, 4): "219", (3, 8): "213", (3, 9): "160", (4, 5): "246",
            (4, 9): "134", (4, 10): "184", (5, 6): "131", (5, 7): "168", (5, 10): "124", (6, 7): "105",
            (7, 8): "172", (7, 9): "198", (7, 10): "98 101", (8, 9): "135", (9, 10): "135"}
    road_map(os.path.join(ROOT, "..", "9_Timduong", "map1.png"), easy_places, list(easy), easy)
    hard_places = [(243, 632), (197, 434), (189, 340), (372, 83), (754, 130), (1067, 228), (1097, 526),
                   (930, 698), (468, 721), (319, 580), (504, 228), (576, 378), (682, 558), (854, 502),
                   (946, 490), (1007, 500)]
    hard = {(0, 1): 95, (0, 8): 111, (0, 9): 44, (1, 2): 38, (1, 9): 91, (1, 11): 175, (2, 3): 150, (2, 10): 159,
            (2, 11): 182, (3, 4): 174, (3, 9): 233, (3, 10): 94, (4, 5): 151, (4, 11): 144, (4, 12): 202,
            (4, 13): 179, (5, 6): 137, (5, 14): 135, (5, 15): 131, (6, 7): 113, (6, 15): 45, (7, 8): 209,
            (7, 13): 97, (7, 14): 96, (8, 12): 126, (9, 12): 165, (10, 11): 79, (11, 12): 91, (12, 13): 81,
            (13, 14): 38, (14, 15): 29}
    road_map(os.path.join(ROOT, "..", "9_Timduong", "map2.png"), hard_places, list(hard),
             {k: str(v) for k, v in hard.items()})
    os.makedirs(os.path.join(ROOT, "..", "Quacau"), exist_ok=True)
    bridge_atlas(os.path.join(ROOT, "..", "Quacau", "qua_cau.png"))
    os.makedirs(os.path.join(ROOT, "..", "Xaycau"), exist_ok=True)
    span_bridge(os.path.join(ROOT, "..", "Xaycau", "bridgeLONG2.png"))
