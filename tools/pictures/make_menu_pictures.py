#!/usr/bin/env python3
"""Writes the pictures of the menus under assets/: the start screen's puzzle cards (each with a
picture of its puzzle), the block menu's blocks, the block screen's puzzle cards, the padlocks,
the star and the backdrops and splash. A card's words are its manifest caption in both
languages: the tool keeps the words the manifest holds and only places them. Buttons, panels,
banners and help cards stay drawn from the manifest, each marked with its kind. A chapter-2
card shows the puzzle its tap opens: the classes come from the launcher's table
(src/menu/LaunchTablesBlock.cpp) and the pieces are the puzzles' own pictures under assets/
(drawn by the block tool), so rerun this tool after those. Run with /usr/bin/python3; the same
files every run."""
import json
import math
import os
import plistlib
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import make_block_pictures as block  # noqa: E402
from art import SS, big, small, rgb, mix  # noqa: E402
from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

W, H = 1280, 800

# The start screen's block cards take their colour by fours, the blocks of the block menu their own.
BLOCK_COLOURS = ["#8fd3b6", "#7cc6d9", "#9fb8e8", "#a6dc8c"]
BLOCKS = {1: "#8fd3b6", 2: "#f2a65a", 3: "#9fb8e8", 4: "#6cc3e0", 5: "#d9a0c8",
          6: "#8fd3b6", 7: "#f2a65a", 8: "#9fb8e8", 9: "#6cc3e0", 10: "#d9a0c8"}
# What each chapter-1 puzzle shows on its card (colour emoji, Debian's font): puzzle number ->
# emoji in one row, or a list of the puzzle's cast (emoji, or the puzzle's own pictures where no
# emoji is the thing: the thief, the hyena), laid out in rows.
SNAKE, CABBAGE, SHEEP, WOLF, TIGER, BUFFALO, CHEESE = (
    "\U0001F40D", "\U0001F96C", "\U0001F411", "\U0001F43A", "\U0001F405", "\U0001F403", "\U0001F9C0")
HYENA = "gameLayer/g17_linhcau.png"
IQ_ICONS = {
    1: "\U0001F43A\U0001F411\U0001F96C", 2: "\U0001F9D8\U0001F6F6\U0001F9D1", 3: "\U0001F526\U0001F6B6\u23F1\ufe0f",
    4: "\U0001F491\U0001F6F6", 5: "\U0001F438\u2194\ufe0f\U0001F438", 6: "\U0001FAD7\U0001F4A7",
    7: ["gameLayer/police.png", "gameLayer/thief.png", "\U0001F6F6"], 8: "\U0001F369\U0001F369\U0001F369", 9: "\U0001F510\U0001F524",
    10: "\U0001F514\U0001F522", 11: "\U0001F4B0\U0001F9D1\U0001F6F6", 12: "\U0001F469\U0001F467\U0001F466",
    13: "\u2696\ufe0f", 14: "\U0001F40E\u265F\ufe0f", 15: "\U0001F967\U0001F967", 16: "\U0001F491\U0001F491",
    # the food-chain crossings: every kind of animal each level sets out
    17: [SNAKE, CABBAGE, SHEEP, WOLF], 18: [SNAKE, HYENA, SHEEP, WOLF], 19: [CABBAGE, BUFFALO, SHEEP, TIGER],
    20: [SHEEP, CABBAGE, TIGER], 21: [SNAKE, SHEEP, WOLF, TIGER], 22: [CABBAGE, SHEEP, TIGER, SNAKE],
    23: [SNAKE, SHEEP, WOLF, TIGER, CABBAGE, CHEESE], 24: [SHEEP, WOLF, SNAKE, CHEESE],
    25: "\u23F3", 26: "\u23F3\u23F3", 27: "\U0001FAD7\U0001F9EA", 28: "\U0001F36C\u2696\ufe0f",
    29: [CABBAGE, TIGER, BUFFALO, CHEESE, "\u2620\ufe0f"], 30: "\U0001F95A\U0001F50D", 31: "\U0001F534\u26AB", 32: "\u26AB\U0001F534",
    33: "\U0001F9CA\U0001F449", 34: "\U0001F4A1\U0001F4A1", 35: "\u270F\ufe0f\U0001F4CF",
}
# A card shows the puzzle its tap opens: these slots of the chapter-1 list open another puzzle
# than their number (the start screen's launch table).
SLOT_OPENS = {9: 26, 10: 32, 18: 28, 19: 29}
IQ_COLOURS = ["#f4a96a", "#f39c8f", "#e9a3c9", "#b9a8e8", "#f6c56b"]


# --- pictures of the block puzzles, for their cards ----------------------------------------------

def paste(img, piece, cx, cy):
    img.alpha_composite(piece, (int(cx - piece.width / 2), int(cy - piece.height / 2)))


def piece(name, w, h=None, trim=False):
    """The game's own picture `name` (under assets/), fitted inside w x h (aspect kept); `trim`
    first cuts away its clear margins (a figure drawn in one part of a taller hit box)."""
    img = Image.open(os.path.join(art.ASSETS, name)).convert("RGBA")
    if trim:
        img = img.crop(img.getchannel("A").getbbox())
    return fit(img, w, h or w)


def fit(img, w, h):
    k = min(w / img.width, h / img.height)
    return img.resize((max(1, round(img.width * k)), max(1, round(img.height * k))), Image.LANCZOS)


def atlas_piece(plist, frame):
    """One frame of a game atlas (its plist beside the picture, frames as "{{x,y},{w,h}}")."""
    with open(os.path.join(art.ASSETS, plist), "rb") as f:
        frames = plistlib.load(f)["frames"]
    x, y, w, h = (int(v) for v in re.findall(r"-?\d+", frames[frame]["frame"]))
    sheet = Image.open(os.path.join(art.ASSETS, plist[:-len(".plist")] + ".png")).convert("RGBA")
    return sheet.crop((x, y, x + w, y + h))


def backing(size, picture, radius=0.22):
    """A rounded square cut from a game background (sea, grass, felt), the ground of an icon."""
    img = Image.new("RGBA", (size, size))
    src = Image.open(os.path.join(art.ASSETS, picture)).convert("RGBA")
    img.alpha_composite(src.crop((0, 0, size, size)) if src.width >= size and src.height >= size else src.resize((size, size)))
    mask, d = big(size, size)
    d.rounded_rectangle([0, 0, size * SS - 1, size * SS - 1], size * SS * radius, fill=(255, 255, 255, 255))
    img.putalpha(small(mask, size, size).getchannel("A"))
    return img


def tiles_icon(size, picture, cols, rows):
    """The sliding tiles: the puzzle's own picture cut into cols x rows tiles, the last one taken
    away to leave the gap."""
    img = Image.new("RGBA", (size, size))
    pic = piece(picture, size, size)
    step = pic.width / cols
    d = ImageDraw.Draw(pic)
    d.rectangle([pic.width - step, pic.height - step, pic.width, pic.height], fill=(40, 30, 20, 230))
    for k in range(1, cols):
        d.line([(k * step, 0), (k * step, pic.height)], fill=(255, 255, 255, 230), width=2)
    for k in range(1, rows):
        d.line([(0, k * step), (pic.width, k * step)], fill=(255, 255, 255, 230), width=2)
    d.rectangle([0, 0, pic.width - 1, pic.height - 1], outline=(90, 60, 30, 255), width=2)
    paste(img, pic, size / 2, size / 2)
    return img


def blocks_icon(size):
    img, d = art.canvas(size, size)
    c = size // 4
    cells = [(0, 0, "#e53935"), (1, 0, "#e53935"), (1, 1, "#e53935"), (2, 1, "#1e88e5"), (3, 1, "#1e88e5"),
             (3, 2, "#1e88e5"), (0, 2, "#43a047"), (0, 3, "#43a047"), (1, 3, "#43a047"), (2, 3, "#fdd835"), (2, 2, "#fdd835")]
    for x, y, colour in cells:
        d.rectangle([x * c + 1, y * c + 1, x * c + c - 2, y * c + c - 2], fill=rgb(colour), outline=mix(rgb(colour), (0, 0, 0), 0.4), width=2)
    return img


def matches_icon(size):
    img = Image.new("RGBA", (size, size))
    s = size // 5
    v, h = block.match(12, size - s), block.match(size - s, 12)
    for x in (s // 2, size - s // 2 - 12):
        img.alpha_composite(v, (x, s // 2))
    for y in (s // 2 - 6, size - s // 2 - 6):
        img.alpha_composite(h, (s // 2, y))
    return img


def push_icon(size):
    img = Image.new("RGBA", (size, size))
    paste(img, block.crate(size * 5 // 8), size * 0.62, size * 0.6)
    paste(img, art.emoji("\U0001F477", size // 2, size // 2), size * 0.26, size * 0.42)
    return img


def slide_icon(size):
    img = Image.new("RGBA", (size, size))
    paste(img, block.slide_goal(block.SLIDE["blue"], "square", size // 2), size * 0.3, size * 0.3)
    paste(img, block.slide_box(block.SLIDE["red"], "circle", size // 2), size * 0.7, size * 0.7)
    paste(img, block.slide_box(block.SLIDE["blue"], "square", size // 2), size * 0.3, size * 0.7)
    return img


def leaves_icon(size):
    """The jumping frog: a frog on a leaf beside the lit leaf it can jump to."""
    img = Image.new("RGBA", (size, size))
    paste(img, piece("3_Conech/Ech_nhay/la1.png", size * 0.5), size * 0.72, size * 0.28)
    paste(img, piece("3_Conech/Ech_nhay/la.png", size * 0.5), size * 0.28, size * 0.72)
    paste(img, piece("3_Conech/Ech_nhay/la.png", size * 0.5), size * 0.72, size * 0.72)
    paste(img, piece("3_Conech/Ech_nhay/ech3.png", size * 0.42), size * 0.28, size * 0.7)
    return img


def frog_swap_icon(size):
    """Frogs of the two troops facing each other over the free stone between them."""
    img = Image.new("RGBA", (size, size))
    cell = size / 3
    for k in range(3):
        paste(img, piece("3_Conech/Qua_cot/la.png", cell * 1.02), cell * (k + 0.5), size * 0.62)
    paste(img, piece("3_Conech/Qua_cot/ech1.png", cell * 0.95), cell * 0.5, size * 0.5)
    paste(img, piece("3_Conech/Qua_cot/ech3.png", cell * 0.95), cell * 2.5, size * 0.5)
    return img


def catch_icon(size):
    """The frog to catch on its pads, two of them already sunk round it."""
    img = Image.new("RGBA", (size, size))
    pad = size * 0.34
    sunk = {1, 4}
    for k in range(6):
        a = math.pi / 3 * k
        name = "3_Conech/Bat_ech/la1.png" if k in sunk else "3_Conech/Bat_ech/la.png"
        paste(img, piece(name, pad), size / 2 + math.cos(a) * pad, size / 2 + math.sin(a) * pad)
    paste(img, piece("3_Conech/Bat_ech/la.png", pad), size / 2, size / 2)
    paste(img, piece("3_Conech/Bat_ech/ech1.png", pad * 0.9), size / 2, size / 2)
    return img


def filled_jug(name, h, level):
    """A jug of the water puzzles at height h with water up to `level` of it, as the game shows
    one: the water picture behind the glass, from 15 points above the jug's foot."""
    jug = piece(name, h * 4, h)
    k = jug.height / Image.open(os.path.join(art.ASSETS, name)).height
    img = Image.new("RGBA", jug.size)
    water = Image.open(os.path.join(art.ASSETS, "H2O_nor/sp_h2o.png")).convert("RGBA")
    ww, wh = round(water.width * k), max(1, round((jug.height - 30 * k) * level))
    img.alpha_composite(water.resize((ww, wh), Image.LANCZOS), ((jug.width - ww) // 2, jug.height - round(15 * k) - wh))
    img.alpha_composite(jug)
    return img


def jugs_icon(size):
    img = Image.new("RGBA", (size, size))
    paste(img, filled_jug("H2O_nor/pot2.png", size * 0.56, 0.45), size * 0.28, size * 0.7)
    paste(img, filled_jug("H2O_nor/pot4.png", size * 0.92, 0.75), size * 0.7, size * 0.5)
    return img


def cut_icon(size):
    """The cutter over a jug: it cuts the jug down to a smaller one."""
    img = Image.new("RGBA", (size, size))
    paste(img, filled_jug("H2O_nor/pot4.png", size * 0.9, 0.6), size * 0.58, size * 0.53)
    cutter = piece("H2O_nor/pot7.png", size * 0.8).rotate(-24, expand=True, resample=Image.BICUBIC)
    paste(img, cutter, size * 0.42, size * 0.32)
    return img


def tap_icon(size):
    img = Image.new("RGBA", (size, size))
    paste(img, piece("H2O_nor/pot5.png", size * 0.5, size * 0.84), size * 0.3, size * 0.45)
    paste(img, filled_jug("H2O_nor/pot2.png", size * 0.5, 0.3), size * 0.72, size * 0.74)
    return img


def mini_board(size, cells):
    """A chess board of cells x cells filling the icon, dark square at the bottom left."""
    img, d = art.canvas(size, size)
    c = size / cells
    d.rectangle([0, 0, size - 1, size - 1], fill=(60, 36, 16, 255))
    for r in range(cells):
        for k in range(cells):
            fill = block.DARK_SQ if (r + k) % 2 == 0 else block.LIGHT_SQ
            d.rectangle([k * c + 2, (cells - 1 - r) * c + 2, (k + 1) * c - 2, (cells - r) * c - 2], fill=fill + (255,))
    return img, c


def knights_icon(size):
    """The swap: the two troops' knights on the corners of the 3 x 3 board."""
    img, c = mini_board(size, 3)
    for name, row in (("6_BanCo/brownhorse.png", 0), ("6_BanCo/blackhorse.png", 2)):
        for col in (0, 2):
            paste(img, piece(name, c * 1.1), c * (col + 0.5), c * (row + 0.5))
    return img


def queens_icon(size):
    img, c = mini_board(size, 4)
    for col, row in ((1, 0), (3, 1), (0, 2), (2, 3)):  # four queens that do not attack each other
        paste(img, piece("6_BanCo/Queen.png", c * 0.92), c * (col + 0.5), c * (row + 0.5))
    return img


def tour_icon(size):
    """The knight's tour: the squares already visited ticked, the knight on its next one."""
    img, c = mini_board(size, 4)
    for col, row in ((0, 3), (1, 1), (3, 0)):
        paste(img, piece("6_BanCo/set23.png", c * 0.9), c * (col + 0.5), c * (row + 0.5))
    paste(img, piece("6_BanCo/blackhorse.png", c * 1.15), c * 2.5, c * 1.5)
    return img


def build_bridges_icon(size):
    """Two numbered islands and the plank bridge between them."""
    img = backing(size, "Xaycau/background.png")  # the three share the board's water
    plank = block.thin_plank(12, int(size * 0.6)).rotate(90, expand=True)
    paste(img, plank, size / 2, size / 2)
    for x, frame in ((0.22, "dao2.png"), (0.78, "dao1.png")):
        paste(img, fit(atlas_piece("Xaycau/xay_cau.plist", frame), size * 0.42, size * 0.42), x * size, size / 2)
    return img


def build_roads_icon(size):
    """Islands joined by roads that run straight and on the slant."""
    img = backing(size, "Xaycau/background.png")  # the three share the board's water
    spots = [(0.22, 0.24, "dao2.png"), (0.78, 0.24, "dao1.png"), (0.5, 0.76, "dao3.png")]
    for a, b in ((0, 1), (0, 2), (1, 2)):
        (x0, y0, _), (x1, y1, _) = spots[a], spots[b]
        length = math.hypot(x1 - x0, y1 - y0) * size
        road = block.road_plank(10, int(length))
        road = road.rotate(-math.degrees(math.atan2(x1 - x0, y1 - y0)), expand=True, resample=Image.BICUBIC)
        paste(img, road, (x0 + x1) / 2 * size, (y0 + y1) / 2 * size)
    for x, y, frame in spots:
        paste(img, fit(atlas_piece("Xaycau/xay_cau.plist", frame), size * 0.42, size * 0.42), x * size, y * size)
    return img


def slant_icon(size):
    """The turning bridges: a grid of cells, each with a plank on one of its diagonals, and
    numbered corners."""
    img = backing(size, "Xaycau/background.png")  # the three share the board's water
    n, m = 2, size * 0.14
    c = (size - 2 * m) / n
    d = ImageDraw.Draw(img)
    for k in range(n + 1):
        d.line([(m + k * c, m), (m + k * c, size - m)], fill=(255, 255, 255, 150), width=1)
        d.line([(m, m + k * c), (size - m, m + k * c)], fill=(255, 255, 255, 150), width=1)
    # no closed loop, as the puzzle wants: \ / over \ \ (rotating the upright plank left gives \)
    for col, row, back in ((0, 0, True), (1, 0, False), (0, 1, True), (1, 1, True)):
        plank = block.thin_plank(8, int(c * 1.41))
        plank = plank.rotate(45 if back else -45, expand=True, resample=Image.BICUBIC)
        paste(img, plank, m + (col + 0.5) * c, m + (row + 0.5) * c)
    # the numbers of diagonals touching a corner, as counted on those planks
    for col, row, number in ((0, 0, 1), (1, 0, 0), (2, 0, 1), (1, 1, 3), (0, 2, 0), (2, 2, 1)):
        paste(img, fit(atlas_piece("Xaycau/xay_cau.plist", "dao%d72.png" % number), size * 0.24, size * 0.24),
              m + col * c, m + row * c)
    return img


def bridge_walk_icon(size):
    """The walker and islands joined by plank bridges, in the sea."""
    img = backing(size, "Quacau/sea.png")
    land = atlas_piece("Quacau/qua_cau.plist", "Island.png")
    v = fit(atlas_piece("Quacau/qua_cau.plist", "cau1.png"), size, size * 0.34)
    up = fit(atlas_piece("Quacau/qua_cau.plist", "cau2.png"), size * 0.44, size)
    paste(img, v, size * 0.27, size * 0.5)
    paste(img, up, size * 0.5, size * 0.5)
    for x, y in ((0.27, 0.24), (0.27, 0.76), (0.73, 0.28)):
        paste(img, fit(land, size * 0.42, size * 0.42), x * size, y * size)
    paste(img, fit(atlas_piece("Quacau/qua_cau.plist", "poeple.png"), size * 0.36, size * 0.36), size * 0.27, size * 0.2)
    return img


def sliding_walk_icon(size):
    """Squares in the sea; the walker slides along a row, the squares behind him visited (dim)."""
    img = backing(size, "Quacau/sea.png")
    square = fit(atlas_piece("Quacau/qua_cau.plist", "square.png"), size * 0.28, size * 0.28)
    dim = square.copy()
    dim.putalpha(dim.getchannel("A").point(lambda a: a * 80 // 255))
    step = size * 0.3
    for col, row in ((0, 0), (1, 0), (2, 0), (0, 1), (2, 1), (0, 2), (1, 2), (2, 2)):
        visited = row == 2 and col < 2
        paste(img, dim if visited else square, size * 0.2 + col * step, size * 0.2 + row * step)
    paste(img, fit(atlas_piece("Quacau/qua_cau.plist", "poeple.png"), size * 0.36, size * 0.36), size * 0.2 + 2 * step, size * 0.14 + 2 * step)
    d = ImageDraw.Draw(img)
    y = size * 0.2 + 2 * step
    d.line([(size * 0.16, y), (size * 0.62, y)], fill=(255, 240, 120, 255), width=max(2, size // 28))
    d.polygon([(size * 0.66, y), (size * 0.58, y - size * 0.06), (size * 0.58, y + size * 0.06)], fill=(255, 240, 120, 255))
    return img


def tour_map_icon(size):
    """The shortest tour: points joined by roads on the meadow, the walker at point 1 and the
    loop he walks drawn in green."""
    img = backing(size, "9_Timduong/landscape.png")
    d = ImageDraw.Draw(img)
    pts = [(0.22, 0.28), (0.74, 0.2), (0.8, 0.7), (0.3, 0.78), (0.52, 0.48)]
    P = [(x * size, y * size) for x, y in pts]
    for a, b in ((0, 4), (1, 4), (3, 4)):
        d.line([P[a], P[b]], fill=(214, 190, 140, 255), width=max(2, size // 24))
    for a, b in ((0, 1), (1, 2), (2, 3), (3, 0)):
        d.line([P[a], P[b]], fill=(40, 200, 40, 255), width=max(3, size // 18))
    for k, p in enumerate(P):
        paste(img, piece("9_Timduong/point%d.png" % (k + 1), size * 0.26), *p)
    paste(img, piece("9_Timduong/person.png", size * 0.3, trim=True), P[0][0], P[0][1] - size * 0.12)
    return img


def routes_icon(size):
    """Four routes: the men's coloured roads between the houses."""
    img = backing(size, "9_Timduong/landscape.png")
    d = ImageDraw.Draw(img)
    a, b, c = (size * 0.2, size * 0.28), (size * 0.8, size * 0.3), (size * 0.5, size * 0.56)
    for (p, q), colour in (((a, b), "#ff9000"), ((a, c), "#00cc33"), ((c, b), "#3399ff")):
        d.line([p, q], fill=rgb(colour), width=max(3, size // 18))
    for p in (a, b):
        paste(img, piece("9_Timduong/house.png", size * 0.34), *p)
    for k in range(4):
        paste(img, piece("9_Timduong/person%d.png" % (k + 1), size * 0.22, size * 0.3), size * (0.16 + 0.225 * k), size * 0.84)
    return img


def rotate_icon(size, cells):
    """The rotation sort: coloured boxes of a cells x cells board, nearly sorted row by row, and
    the turning window over a 2 x 2 (4 x 4 board) or 3 x 3 (5 x 5 board) corner."""
    img = Image.new("RGBA", (size, size))
    c = size / cells
    rows = [[r] * cells for r in range(cells)]
    rows[1][0], rows[0][1] = rows[0][1], rows[1][0]  # one pair still out of place
    prefix = "%dx%d" % (cells, cells)
    for r in range(cells):
        for k in range(cells):
            paste(img, piece("Rubik3_3/%s%d.png" % (prefix, rows[r][k] + 1), c), c * (k + 0.5), size - c * (r + 0.5))
    window = (cells - 2) * c  # the window turns the bottom left corner
    g, d = big(size, size)
    d.rounded_rectangle([SS, (size - window) * SS, window * SS, size * SS - SS], 6 * SS, fill=(255, 255, 255, 60),
                        outline=(255, 226, 50, 255), width=4 * SS)
    img.alpha_composite(small(g, size, size))
    paste(img, art.emoji("\U0001F504", int(c * 1.2), int(c * 1.2)), window, size - window)
    return img


# Each class a chapter-2 table entry opens -> the picture of its puzzle.
ICONS = {
    "XepDiem_Easy": matches_icon, "XepDiem_Medium": matches_icon, "XepDiem_Hard": matches_icon,
    "Box_normalMedium": push_icon, "Box_normalHard": push_icon,
    "Box_wallEasy": slide_icon, "Box_wallMedium": slide_icon,
    "Tranh_ghep3x3": lambda s: tiles_icon(s, "Tranh_ghep/image3x3.png", 3, 3),
    "Tranh_ghep3x5": lambda s: tiles_icon(s, "Tranh_ghep/image5x3.png", 5, 3),
    "Tranh_puzzle3_3": lambda s: art.emoji("\U0001F9E9", s, s), "Tranh_block": blocks_icon,
    "Ech_echnhay_easy": leaves_icon, "Ech_echnhay_hard": leaves_icon, "Ech_quacot": frog_swap_icon, "Ech_batech": catch_icon,
    "H2O_ext2_Scene": cut_icon, "H2O_nor_Sence": jugs_icon, "H2O_ext1_Scene": tap_icon,
    "Co_4ma": knights_icon, "Co_8hau": queens_icon, "Co_knighttour": tour_icon,
    "Xaycau_thangGameLayer": build_bridges_icon, "Xaycau_xoayGameLayer": slant_icon, "Xaycau_cheoGameLayer": build_roads_icon,
    "Bridges_nor_2GameLayer": bridge_walk_icon, "Bridges_norGameLayer": bridge_walk_icon, "Bridges_extGameLayer": sliding_walk_icon,
    "Timduong_best_easy": tour_map_icon, "Timduong_best_hard": tour_map_icon, "Timduong_XungDot": routes_icon,
    "Rubik2_2_Scene": lambda s: rotate_icon(s, 4), "Rubik3_3_Scene": lambda s: rotate_icon(s, 5),
}
LAUNCH_TABLE = os.path.join(os.path.dirname(art.ASSETS), "src", "menu", "LaunchTablesBlock.cpp")


def block_table():
    """The chapter-2 table, (name, class) in index order, read from the launcher itself, so each
    card shows the puzzle its tap opens."""
    with open(LAUNCH_TABLE, encoding="utf-8") as f:
        entries = re.findall(r'\{"(\w+)", Level\w+, BLOCK\((\w+)\)\}', f.read())
    if len(entries) != 40:
        raise SystemExit("%s: expected the 40 entries of the block table, read %d" % (LAUNCH_TABLE, len(entries)))
    missing = sorted({c for _, c in entries} - set(ICONS))
    if missing:
        raise SystemExit("no card picture for the puzzle class(es) %s" % ", ".join(missing))
    return entries


# --- cards ---------------------------------------------------------------------------------------

def card(w, h, fill, outline):
    """A card with a thick rim, a soft light top and a shadow."""
    img, d = big(w, h)
    s = SS
    f = rgb(fill)
    d.rounded_rectangle([3 * s, 5 * s, (w - 3) * s, (h - 2) * s], 26 * s, fill=(0, 0, 0, 70))
    d.rounded_rectangle([2 * s, 2 * s, (w - 4) * s, (h - 6) * s], 26 * s, fill=rgb(outline))
    d.rounded_rectangle([8 * s, 8 * s, (w - 10) * s, (h - 12) * s], 20 * s, fill=f)
    d.rounded_rectangle([14 * s, 12 * s, (w - 16) * s, h * 0.42 * s], 16 * s, fill=mix(f, (255, 255, 255), 0.22))
    return small(img, w, h)


def icon_disc(img, icon, cx, cy, r):
    """The puzzle's picture on a pale disc, centred at (cx, cy) (picture rows from the top)."""
    g, d = big(img.width, img.height)
    d.ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], fill=(255, 255, 255, 150))
    img.alpha_composite(small(g, img.width, img.height))
    paste(img, icon, cx, cy)


def caption(text, at, size, colour, outline=None):
    entry = {"caption": text, "captionAt": at, "captionSize": size, "captionColor": colour}
    if outline:
        entry["captionOutline"] = outline
    return entry


def iq_icon(icon, w, h):
    """A card's picture inside w x h: a row of emoji, or a cast of up to three a row (emoji, or
    pictures of the puzzle under assets/)."""
    if isinstance(icon, str):
        return art.emoji(icon, w, h, pad=0.02)
    img, _ = art.canvas(w, h)
    rows = [icon[:(len(icon) + 1) // 2], icon[(len(icon) + 1) // 2:]] if len(icon) > 3 else [icon]
    cell = min(h // len(rows), w // max(len(r) for r in rows))
    for k, row in enumerate(rows):
        y = (h - cell * len(rows)) // 2 + k * cell
        x = (w - cell * len(row)) // 2
        for j, one in enumerate(row):
            if one.endswith(".png"):  # one of the puzzle's own pictures
                paste(img, piece(one, cell * 0.96), x + j * cell + cell / 2, y + cell / 2)
            else:
                img.alpha_composite(art.emoji(one, cell, cell, pad=0.04), (x + j * cell, y))
    return img


def words(file, name):
    """The words of a card's caption as the manifest file holds them: the names are kept there
    (both languages), the tool only draws the card and places the caption."""
    with open(os.path.join(art.ASSETS, "pictures", file), encoding="utf-8") as f:
        entry = json.load(f)["pictures"].get(name, {})
    if "caption" not in entry:
        raise SystemExit("assets/pictures/%s: %s has no caption; a card's words are its manifest caption" % (file, name))
    return entry["caption"]


def start_screen_cards(put, table):
    for n, (_, cls) in enumerate(table, 1):
        img = card(307, 240, BLOCK_COLOURS[(n - 1) // 4 % 4], "#1f4d3d")
        d = ImageDraw.Draw(img)
        art.text_centered(d, (100, 14, 207, 54), str(n), 34, rgb("#10281f"))  # a number reads the same in both languages
        icon_disc(img, ICONS[cls](112), 153, 116, 60)
        name = "UIBlock/lo%d.png" % n
        put("menu.json", name, img, [307, 240], caption(words("menu.json", name), [153, 44], 30, "#10281f"))
    for n in range(1, 36):
        img = card(307, 240, IQ_COLOURS[(n - 1) % 5], "#7a4e1d")
        icon_disc(img, iq_icon(IQ_ICONS[SLOT_OPENS.get(n, n)], 190, 90), 153, 142, 62)
        name = "qs%d.png" % n
        put("menu.json", name, img, [307, 240], caption(words("menu.json", name), [153, 196], 32, "#3b2410"))


def block_menu_cards(put, table):
    """The block menu's ten blocks (each with its first puzzle's picture) and the block screen's
    cards of the puzzles of a block: the table's entries not named "nogame"."""
    f = "menus_unopened.json"
    puzzles = [(i // 4 + 1, i % 4 + 1, cls) for i, (entry, cls) in enumerate(table) if entry != "nogame"]
    for b, fill in BLOCKS.items():
        img = card(210, 170, fill, "#1f4d3d")
        icon_disc(img, ICONS[next(c for bb, _, c in puzzles if bb == b)](70), 105, 58, 40)
        name = "mainMenu/block%d.png" % b
        put(f, name, img, [210, 170], caption(words(f, name), [105, 40], 22, "#10281f"))
    for b, p, cls in puzzles:
        img = card(420, 220, "#8fd3b6", "#1f4d3d")
        icon_disc(img, ICONS[cls](120), 110, 106, 70)
        name = "UIBlock/logic%d%d.png" % (b, p)
        put(f, name, img, [420, 220], caption(words(f, name), [290, 114], 32, "#10281f"))


def padlock(w, h, round_badge):
    img, d = big(w, h)
    if round_badge:
        d.ellipse([SS, SS, (w - 1) * SS, (h - 1) * SS], fill=(58, 58, 58, 235), outline=(20, 20, 20, 255), width=2 * SS)
    else:
        d.rounded_rectangle([SS, SS, (w - 1) * SS, (h - 1) * SS], 16 * SS, fill=(40, 40, 44, 225), outline=(17, 17, 17, 255), width=2 * SS)
    img = small(img, w, h)
    paste(img, art.emoji("\U0001F512", int(min(w, h) * 0.8), int(min(w, h) * 0.8)), w / 2, h / 2)
    return img


def backdrop(top, bottom, seed, shapes=True):
    img = art.vgradient(W, H, rgb(top), rgb(bottom))
    if shapes:  # soft puzzle pieces far in the back
        d = ImageDraw.Draw(img)
        rnd = random.Random(seed)
        for _ in range(18):
            x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(30, 70)
            d.rounded_rectangle([x - r, y - r, x + r, y + r], r * 0.3, fill=(255, 255, 255, 12))
        img = img.filter(ImageFilter.GaussianBlur(3))
    return img.convert("RGB")


def category(fill, e):
    img = card(468, 300, fill, "#1f4d3d")
    icon_disc(img, art.emoji(e, 150, 150), 234, 150, 100)
    return img


def splash():
    """The opening picture: a river at dawn with a boat and puzzle pieces; the name is a caption."""
    img = art.vgradient(W, H, (14, 42, 58, 255), (40, 96, 120, 255))
    d = ImageDraw.Draw(img)
    d.ellipse([W / 2 - 150, 420, W / 2 + 150, 720], fill=(240, 180, 41, 255))
    d.rectangle([0, 560, W, H], fill=(30, 80, 110, 255))
    for k in range(14):
        y = 580 + k * 16
        d.line([(W / 2 - 140 + k * 6, y), (W / 2 + 140 - k * 6, y)], fill=(250, 200, 90, 120), width=3)
    paste(img, art.emoji("\u26F5", 160, 160), 330, 540)
    for e, x, y in (("\U0001F9E9", 980, 520), ("\U0001F438", 1110, 610), ("\U0001F43A", 200, 660)):
        paste(img, art.emoji(e, 110, 110), x, y)
    return img.convert("RGB")


KINDS = {  # what stays drawn from the manifest, by name
    "button": ("chapter_", "minigame_", "l_en", "l_vn", "bt_", "btn_", "icon_", "Close", "mainmenuLayer/"),
    "panel": ("bgstar", "star_box", "bg_top", "spRank"),
    "text": ("NameBlock", "title", "tutorial", "infor_dotmost", "HelloWorld"),
}


def kind_of(name):
    for kind, starts in KINDS.items():
        if any(name.startswith(k) or name.rsplit("/", 1)[-1].startswith(k) for k in starts):
            return kind
    return None


def make():
    drawn, captions = {}, {}

    def put(file, name, img, size=None, cap=None):
        art.save(name, img)
        drawn.setdefault(file, []).append(name)
        if cap:
            captions.setdefault(file, {})[name] = dict(size=size, **cap)

    table = block_table()
    start_screen_cards(put, table)
    block_menu_cards(put, table)
    put("menu.json", "lock.png", padlock(150, 80, False))
    put("menus_unopened.json", "mainMenu/lock.png", padlock(70, 70, True))
    put("menu.json", "nen_game.png", backdrop("#cfeef0", "#a9dadf", 1))
    put("menus_unopened.json", "bgmainmenu.png", backdrop("#2a6a8c", "#163c54", 2))
    put("menus_unopened.json", "UIBlock/bgUIBlock.png", backdrop("#2f6584", "#1a3c52", 3))
    put("menus_unopened.json", "UIBlock/STARA.png", art.emoji("\u2B50", 48, 48, pad=0.02))
    for name, fill, e in (("bg_logic.png", "#8fd3b6", "\U0001F9E0"), ("bg_memory.png", "#f2a65a", "\U0001F0CF"),
                          ("bg_reaction.png", "#d9a0c8", "\u26A1"), ("bg_speed.png", "#9fb8e8", "\U0001F3C3")):
        put("menus_unopened.json", name, category(fill, e))
    put("menus_unopened.json", "splashQvd.jpg", splash(), [1280, 800],
        caption("Tidewit", [640, 250], 150, "#f0b429", "#0e2a3a"))
    for file in ("menu.json", "menus_unopened.json", "menus_template.json"):
        pictures = art.manifest_update(file, drop=drawn.get(file, ()), put=captions.get(file))
        kinds = {}
        for name, entry in pictures.items():
            if "caption" in entry:
                continue
            kind = kind_of(name)
            if kind:
                kinds[name] = dict(entry, kind=kind)
            elif "label" in entry or "symbol" in entry:
                raise SystemExit("%s: %s carries words but is no button, panel, frame or text" % (file, name))
        art.manifest_update(file, put=kinds)


def main():
    make()


if __name__ == "__main__":
    main()
