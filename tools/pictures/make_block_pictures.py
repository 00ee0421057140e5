#!/usr/bin/env python3
"""Writes the pictures of the chapter-2 block puzzles under assets/: frogs and lily pads, chess
boards and pieces, jugs, rotation tiles, boxes, matchsticks, sliding-tile pictures, the bridge and
road maps, islands and planks, and each puzzle's backdrop. Pieces are drawn with Pillow (props)
and Debian's colour emoji font (people, houses); see art.py. A piece that carries a number keeps a
manifest entry with a caption, which the engine draws upright however the piece turns; every other
drawn piece loses its manifest entry. Run with /usr/bin/python3; the same files every run."""
import colorsys
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from art import SS, big, small, rgb, mix  # noqa: E402
from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

W, H = 1280, 800
drawn = {}  # manifest part file -> names written as PNG this run
captions = {}  # manifest part file -> {name: entry} for pieces whose number the engine draws


def put(file, name, img):
    art.save(name, img)
    drawn.setdefault(file, []).append(name)


def caption(file, name, size, text, **look):
    entry = {"size": list(size), "caption": text}
    entry.update(look)
    captions.setdefault(file, {})[name] = entry


def ellipse(d, cx, cy, rx, ry, **kw):
    d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], **kw)


# --- backdrops ---------------------------------------------------------------------------------

def pond(seed, deep=(28, 92, 122), light=(58, 140, 160)):
    """Still pond water seen from above, with faint ripples."""
    img = art.vgradient(W, H, light + (255,), deep + (255,))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for _ in range(40):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(20, 70)
        ellipse(d, x, y, r, r * 0.35, outline=mix(light + (255,), (255, 255, 255, 255), 0.25), width=2)
    return img.filter(ImageFilter.GaussianBlur(1.2))


def table(base=(196, 150, 100), seed=3):
    """A wooden table top in wide planks."""
    img = Image.new("RGBA", (W, H))
    for k, y in enumerate(range(0, H, 160)):
        plank = art.wood(W, 160, mix(base, (0, 0, 0), 0.06 * (k % 2)), seed + k)
        img.paste(plank, (0, y))
        ImageDraw.Draw(img).line([(0, y), (W, y)], fill=mix(base, (0, 0, 0), 0.45), width=3)
    return img


def felt(colour, seed):
    img = Image.new("RGBA", (W, H), colour + (255,))
    art.speckle(img, seed, 8, 2)
    vignette = Image.new("L", (W, H), 0)
    ImageDraw.Draw(vignette).ellipse([-200, -200, W + 200, H + 200], fill=255)
    vignette = vignette.filter(ImageFilter.GaussianBlur(120))
    dark = Image.new("RGBA", (W, H), mix(colour + (255,), (0, 0, 0), 0.45))
    return Image.composite(img, dark, vignette)


def sea(seed=5):
    """Open water around the bridge islands: waves drawn as soft light arcs, nothing in the
    middle that reads as a sign."""
    img = art.vgradient(W, H, (40, 126, 186, 255), (22, 88, 148, 255))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for _ in range(160):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(10, 26)
        d.arc([x - r, y - r / 2, x + r, y + r / 2], 200, 340, fill=(120, 190, 230, 255), width=2)
    return img.filter(ImageFilter.GaussianBlur(0.8))


def grass(seed, base=(150, 200, 120)):
    img = art.vgradient(W, H, mix(base + (255,), (255, 255, 255), 0.12), mix(base + (255,), (0, 0, 0), 0.08))
    art.speckle(img, seed, 12, 3)
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for _ in range(260):  # tufts of grass
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        c = mix(base + (255,), (40, 90, 30, 255), rnd.uniform(0.3, 0.5))
        for dx in (-3, 0, 3):
            d.line([(x, y), (x + dx * 1.5, y - 8)], fill=c, width=2)
    return img


def kitchen():
    """A plain painted wall above a counter, calm behind the small glass jugs."""
    img = art.vgradient(W, H, (246, 236, 214, 255), (234, 220, 192, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 540, W, 556], fill=(222, 204, 172, 255))  # the skirting above the counter
    counter = art.wood(W, 240, (172, 128, 86), 11)
    img.paste(counter, (0, 560))
    d.rectangle([0, 556, W, 572], fill=(120, 84, 52, 255))
    return img


# --- frogs -------------------------------------------------------------------------------------

def frog(w, h, body, spots, facing="up", happy=False, bold=False):
    """A frog seen from above, its head towards `facing` (up, right or left). `bold` draws the
    legs thick, each with a dark rim, so they still read where the frog is small."""
    if facing != "up":
        w, h = h, w
    img, d = big(w, h)
    s = SS
    cx = w * s / 2
    dark = mix(body, (0, 0, 0), 0.45)
    leg = mix(body, (0, 0, 0), 0.15)
    # Back legs bent at the sides (thigh out, shin back in, webbed foot), front legs forward.
    lw = int(w * s * (0.14 if bold else 0.09))
    legs = []
    for side in (-1, 1):
        knee = (cx + side * w * s * 0.44, h * s * 0.66)
        heel = (cx + side * w * s * 0.26, h * s * 0.9)
        legs.append(([(cx + side * w * s * 0.14, h * s * 0.74), knee, heel], lw))
        for toe in (-0.12, 0, 0.12):
            legs.append(([heel, (heel[0] + side * w * s * (0.1 + toe * 0.3), heel[1] + h * s * (0.06 + toe * 0.25))], lw // 2))
        legs.append(([(cx + side * w * s * 0.16, h * s * 0.42), (cx + side * w * s * 0.40, h * s * 0.30)], lw))
        for toe in (-0.05, 0.05):
            legs.append(([(cx + side * w * s * 0.40, h * s * 0.30), (cx + side * w * s * (0.46 + toe), h * s * (0.22 - abs(toe)))], lw // 2))
    if bold:  # the rim first, a little wider, then the legs over it
        for pts, width in legs:
            d.line(pts, fill=dark, width=width + 3 * s, joint="curve")
            for x, y in pts:
                ellipse(d, x, y, (width + 3 * s) / 2, (width + 3 * s) / 2, fill=dark)
    for pts, width in legs:
        d.line(pts, fill=leg, width=width, joint="curve")
        if bold:
            for x, y in pts:
                ellipse(d, x, y, width / 2, width / 2, fill=leg)
    ellipse(d, cx, h * s * 0.58, w * s * 0.27, h * s * 0.30, fill=body, outline=dark, width=s * 2)
    ellipse(d, cx, h * s * 0.30, w * s * 0.24, h * s * 0.18, fill=body, outline=dark, width=s * 2)
    rnd = random.Random(int(sum(body)))
    for _ in range(5):
        ellipse(d, cx + rnd.uniform(-0.14, 0.14) * w * s, h * s * rnd.uniform(0.5, 0.75), w * s * 0.04, w * s * 0.04, fill=spots)
    for side in (-1, 1):
        ex, ey = cx + side * w * s * 0.15, h * s * 0.2
        ellipse(d, ex, ey, w * s * 0.1, w * s * 0.1, fill=(250, 250, 240, 255), outline=dark, width=s * 2)
        if happy:
            d.arc([ex - w * s * 0.06, ey - w * s * 0.03, ex + w * s * 0.06, ey + w * s * 0.07], 200, 340, fill=(20, 20, 20, 255), width=s * 3)
        else:
            ellipse(d, ex, ey - w * s * 0.02, w * s * 0.05, w * s * 0.05, fill=(20, 20, 20, 255))
    img = small(img, w, h)
    if facing == "right":
        img = img.transpose(Image.ROTATE_270)
    elif facing == "left":
        img = img.transpose(Image.ROTATE_90)
    return img


def lily_pad(size, colour, lit=False, seed=1):
    img, d = big(size, size)
    r = size * SS * 0.46
    c = size * SS / 2
    if lit:  # a glow around a pad the frog can jump to
        ellipse(d, c, c, r * 1.08, r * 1.08, fill=(255, 245, 150, 200))
    ellipse(d, c, c, r, r, fill=colour, outline=mix(colour, (0, 0, 0), 0.35), width=SS * 2)
    d.pieslice([c - r - 2, c - r - 2, c + r + 2, c + r + 2], -100, -70, fill=(0, 0, 0, 0))
    vein = mix(colour, (255, 255, 255), 0.25)
    for a in range(-60, 280, 40):
        t = math.radians(a)
        d.line([(c, c), (c + math.cos(t) * r * 0.85, c + math.sin(t) * r * 0.85)], fill=vein, width=SS * 2)
    return art.shadow(small(img, size, size), 2, 2, 2, 70)


def sunk_pad(size):
    """Where a pad sank: dark water and rings."""
    img, d = big(size, size)
    c, r = size * SS / 2, size * SS * 0.44
    ellipse(d, c, c, r, r, fill=(20, 50, 70, 170))
    for k in (0.85, 0.55, 0.28):
        ellipse(d, c, c, r * k, r * k * 0.9, outline=(140, 190, 210, 200), width=SS * 2)
    return small(img, size, size)


def stone(w, h, seed):
    img, d = big(w, h)
    d.ellipse([SS * 2, SS * 4, w * SS - SS * 2, h * SS - SS], fill=(120, 120, 118, 255))
    d.ellipse([SS * 4, SS * 2, w * SS - SS * 4, h * SS - SS * 5], fill=(170, 168, 160, 255))
    d.ellipse([w * SS * 0.2, SS * 6, w * SS * 0.55, h * SS * 0.4], fill=(196, 194, 186, 255))
    img = small(img, w, h)
    return art.shadow(art.speckle(img, seed, 10), 2, 3, 2, 80)


def frogs():
    f = "block_boards.json"
    put(f, "3_Conech/Bat_ech/bg.jpg", pond(31).convert("RGB"))
    put(f, "3_Conech/Ech_nhay/bg.jpg", pond(32, (24, 100, 140), (70, 150, 175)).convert("RGB"))
    put(f, "3_Conech/Qua_cot/bg.jpg", pond(33, (30, 96, 130), (66, 136, 170)).convert("RGB"))
    green, olive = (96, 170, 60, 255), (70, 120, 40, 255)
    # The frog to catch sits among green pads: a golden one, so the eye finds it at once.
    put(f, "3_Conech/Bat_ech/ech1.png", frog(48, 52, (250, 206, 40, 255), (150, 90, 10, 255)))
    put(f, "3_Conech/Bat_ech/ech3.png", frog(48, 52, (230, 120, 70, 255), (150, 60, 30, 255), happy=True))
    put(f, "3_Conech/Bat_ech/la.png", lily_pad(54, (70, 160, 70, 255), seed=1))
    put(f, "3_Conech/Bat_ech/la1.png", sunk_pad(54))
    # The jumping frog: a bright yellow frog with thick, dark-rimmed legs on deep green pads, so
    # it stands out from its pad; the pads it can reach glow light green.
    yellow, brown = (252, 214, 40, 255), (150, 96, 16, 255)
    put(f, "3_Conech/Ech_nhay/ech3.png", frog(60, 66, yellow, brown, bold=True))
    put(f, "3_Conech/Ech_nhay/ech1.png", frog(60, 66, (255, 170, 40, 255), brown, happy=True, bold=True))
    put(f, "3_Conech/Ech_nhay/la.png", lily_pad(90, (40, 120, 56, 255), seed=2))
    put(f, "3_Conech/Ech_nhay/la1.png", lily_pad(90, (150, 200, 70, 255), lit=True, seed=3))
    put(f, "3_Conech/Qua_cot/ech1.png", frog(76, 76, green, olive, "right"))
    put(f, "3_Conech/Qua_cot/ech3.png", frog(76, 76, (226, 140, 40, 255), (140, 70, 20, 255), "left"))
    put(f, "3_Conech/Qua_cot/la.png", stone(92, 60, 4))


# --- chess -------------------------------------------------------------------------------------

LIGHT_SQ, DARK_SQ = (240, 217, 181), (181, 136, 99)


def chess_board(name, size, left, bottom, cell, count):
    """A wooden frame with count x count squares starting `left` points from its left edge and
    `bottom` from its bottom edge, where the puzzles put their pieces; square (0, 0) (bottom left)
    is dark."""
    img = art.wood(size, size, (110, 70, 36), size)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, size - 1, size - 1], outline=(48, 28, 12, 255), width=5)
    top = size - bottom - cell * count
    d.rectangle([left - 4, top - 4, left + cell * count + 3, top + cell * count + 3], fill=(60, 36, 16, 255))
    for r in range(count):
        for c in range(count):
            x0, y0 = left + c * cell, top + (count - 1 - r) * cell
            sq = art.wood(cell, cell, DARK_SQ if (r + c) % 2 == 0 else LIGHT_SQ, r * count + c, grain=0.35)
            img.paste(sq, (x0, y0))
    art.save(name, img.convert("RGB"))


def knight(size, colour, edge, ring=None):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    if ring:
        g, d = big(size, size)
        ellipse(d, size * SS / 2, size * SS / 2, size * SS * 0.47, size * SS * 0.47, fill=ring[:3] + (110,), outline=ring, width=SS * 5)
        img.alpha_composite(small(g, size, size))
    piece = art.glyph("\u265e", size, size, colour, art.SANS, pad=0.12, outline=edge, stroke=6)
    img.alpha_composite(art.shadow(piece, 3, 4, 3, 100))
    return img


def mark(size, fill, outline=None, shape="circle", tick=False, pad=0.1):
    img, d = big(size, size)
    p, e = size * SS * pad, size * SS * (1 - pad)
    if shape == "circle":
        d.ellipse([p, p, e, e], fill=fill, outline=outline, width=SS * 4)
    else:
        d.rounded_rectangle([p, p, e, e], size * SS * 0.12, fill=fill, outline=outline, width=SS * 4)
    if tick:  # a hoof print of where the knight has been
        c = size * SS / 2
        d.line([(c - size * SS * 0.2, c), (c - size * SS * 0.05, c + size * SS * 0.16), (c + size * SS * 0.22, c - size * SS * 0.18)],
               fill=(255, 255, 255, 235), width=SS * 7, joint="curve")
    return small(img, size, size)


def chess():
    f = "block_boards.json"
    chess_board("6_BanCo/map1.png", 650, 23, 27, 200, 3)
    chess_board("6_BanCo/map2.png", 754, 30, 34, 140, 5)
    chess_board("6_BanCo/map3.png", 740, 12, 8, 90, 8)
    put(f, "6_BanCo/background.png", felt((40, 80, 60), 61).convert("RGB"))
    put(f, "6_BanCo/blackhorse.png", knight(130, (34, 34, 38, 255), (210, 210, 210, 255)))
    put(f, "6_BanCo/brownhorse.png", knight(130, (250, 244, 228, 255), (60, 40, 20, 255)))
    put(f, "6_BanCo/blackhorse1.png", knight(130, (34, 34, 38, 255), (210, 210, 210, 255), (255, 210, 40, 255)))
    put(f, "6_BanCo/brownhorse1.png", knight(130, (250, 244, 228, 255), (60, 40, 20, 255), (255, 210, 40, 255)))
    queen = art.glyph("\u265b", 76, 80, (252, 252, 248, 255), art.SANS, pad=0.06, outline=(40, 40, 40, 255), stroke=5)
    put(f, "6_BanCo/Queen.png", art.shadow(queen, 2, 3, 2, 100))
    put(f, "6_BanCo/set12.png", mark(120, (120, 220, 110, 120), (60, 170, 60, 230)))
    put(f, "6_BanCo/set22.png", mark(120, (120, 220, 110, 120), (60, 170, 60, 230)))
    put(f, "6_BanCo/set23.png", mark(110, (70, 50, 40, 110), (70, 50, 40, 160), "square", tick=True))
    put(f, "6_BanCo/set32.png", mark(70, (230, 50, 50, 150), (170, 20, 20, 230)))
    put(f, "6_BanCo/set33.png", mark(86, (255, 235, 60, 110), (230, 180, 0, 230), "square", pad=0.04))


# --- water jugs --------------------------------------------------------------------------------

def jug(w, h):
    """A glass jug open at the top; the water picture shows through it from 15 points above its
    bottom, so the glass walls stay thin and the inside clear. A dark, thick outline and a
    frosted inside make the small jugs stand out from the wall behind them."""
    img, d = big(w, h)
    s = SS
    wall = (200, 226, 240, 255)
    edge = (36, 66, 88, 255)
    x0, x1 = (w - 72) / 2 * s, (w + 72) / 2 * s  # inside is at least the water's 64 points wide
    x0, x1 = min(x0, 4 * s), max(x1, (w - 4) * s)
    d.rounded_rectangle([x0, 2 * s, x1, h * s - s], 10 * s, fill=(236, 248, 255, 45), outline=edge, width=4 * s)
    d.rectangle([x0 - 2 * s, 2 * s, x1 + 2 * s, 8 * s], fill=wall, outline=edge, width=s * 2)  # the rim
    d.rounded_rectangle([x0, (h - 15) * s, x1, h * s - s], 8 * s, fill=(190, 218, 232, 230), outline=edge, width=4 * s)
    d.line([(x0 + 8 * s, 14 * s), (x0 + 8 * s, (h - 22) * s)], fill=(255, 255, 255, 200), width=3 * s)
    for k in range(1, 4):  # measuring marks
        y = (h - 15 - (h - 30) * k / 4) * s
        d.line([(x1 - 16 * s, y), (x1 - 5 * s, y)], fill=edge, width=2 * s)
    return small(img, w, h)


def water(w, h):
    """Water, scaled from its foot by the game: a bright surface line on top marks its level."""
    img = art.vgradient(w, h, (50, 150, 230, 235), (24, 96, 190, 240))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w, 4], fill=(190, 232, 255, 255))
    d.line([(0, 5), (w, 5)], fill=(20, 80, 160, 255), width=1)
    return img


def tap(w, h):
    img, d = big(w, h)
    s = SS
    metal, dark = (176, 188, 196, 255), (90, 100, 110, 255)
    d.rectangle([w * s * 0.38, 0, w * s * 0.62, h * s * 0.45], fill=metal, outline=dark, width=2 * s)  # pipe
    d.rounded_rectangle([w * s * 0.12, h * s * 0.38, w * s * 0.88, h * s * 0.55], 8 * s, fill=metal, outline=dark, width=2 * s)
    d.rectangle([w * s * 0.66, h * s * 0.5, w * s * 0.84, h * s * 0.68], fill=metal, outline=dark, width=2 * s)  # spout
    ellipse(d, w * s * 0.5, h * s * 0.34, w * s * 0.22, h * s * 0.04, fill=(210, 50, 50, 255), outline=(120, 20, 20, 255), width=2 * s)
    for k, y in enumerate((0.76, 0.88)):  # drops
        ellipse(d, w * s * 0.75, h * s * y, w * s * 0.05, h * s * 0.035, fill=(60, 160, 230, 255))
    return art.shadow(small(img, w, h), 3, 3, 2, 70)


def drain(w, h):
    img, d = big(w, h)
    s = SS
    d.rounded_rectangle([2 * s, 8 * s, (w - 2) * s, (h - 2) * s], 16 * s, fill=(200, 206, 212, 255), outline=(110, 118, 126, 255), width=3 * s)
    d.rounded_rectangle([14 * s, 18 * s, (w - 14) * s, (h - 12) * s], 12 * s, fill=(160, 168, 176, 255))
    cx, cy = w * s / 2, h * s * 0.58
    ellipse(d, cx, cy, 26 * s, 14 * s, fill=(60, 66, 72, 255))
    for k in range(-2, 3):
        d.line([(cx + k * 9 * s, cy - 12 * s), (cx + k * 9 * s, cy + 12 * s)], fill=(150, 156, 162, 255), width=3 * s)
    return small(img, w, h)


def knife(w, h):
    img, d = big(w, h)
    s = SS
    d.polygon([(w * s * 0.36, h * s * 0.3), (w * s * 0.97, h * s * 0.3), (w * s * 0.78, h * s * 0.78), (w * s * 0.36, h * s * 0.78)],
              fill=(214, 222, 230, 255), outline=(110, 120, 130, 255))
    d.line([(w * s * 0.38, h * s * 0.4), (w * s * 0.9, h * s * 0.4)], fill=(250, 252, 255, 255), width=2 * s)
    d.rounded_rectangle([w * s * 0.02, h * s * 0.22, w * s * 0.38, h * s * 0.86], 8 * s, fill=(120, 70, 40, 255), outline=(60, 34, 16, 255), width=2 * s)
    for x in (0.12, 0.26):
        ellipse(d, w * s * x, h * s * 0.54, 3 * s, 3 * s, fill=(230, 220, 200, 255))
    return art.shadow(small(img, w, h), 2, 3, 2, 90)


def jugs():
    f = "block_boards.json"
    put(f, "H2O_nor/bg_h2o.jpg", kitchen().convert("RGB"))
    for k, (w, h) in enumerate([(80, 70), (84, 104), (90, 145), (110, 190)], 1):
        put(f, "H2O_nor/pot%d.png" % k, jug(w, h))
    put(f, "H2O_nor/sp_h2o.png", water(64, 116))
    put(f, "H2O_nor/pot5.png", tap(120, 200))
    put(f, "H2O_nor/pot6.png", drain(200, 90))
    put(f, "H2O_nor/pot7.png", knife(150, 60))
    shelf = art.wood(230, 44, (150, 100, 60), 7)
    ImageDraw.Draw(shelf).rectangle([0, 0, 229, 43], outline=(80, 50, 24, 255), width=2)
    put(f, "H2O_nor/potDesk.png", shelf)


# --- rotation tiles ----------------------------------------------------------------------------

TILE_COLOURS = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5"]


def colour_tile(size, colour):
    """A glossy square tile; its number is the manifest caption, so it reads upright as it turns."""
    img, d = big(size, size)
    s = SS
    c = rgb(colour)
    d.rounded_rectangle([3 * s, 3 * s, (size - 3) * s, (size - 3) * s], 14 * s, fill=mix(c, (0, 0, 0), 0.3))
    d.rounded_rectangle([6 * s, 5 * s, (size - 6) * s, (size - 8) * s], 12 * s, fill=c)
    d.rounded_rectangle([12 * s, 10 * s, (size - 12) * s, size * 0.4 * s], 10 * s, fill=mix(c, (255, 255, 255), 0.35))
    return small(img, size, size)


def selection_frame(size, colour=(255, 230, 60, 255)):
    img, d = big(size, size)
    d.rounded_rectangle([2 * SS, 2 * SS, (size - 2) * SS, (size - 2) * SS], 10 * SS, fill=(255, 255, 255, 40), outline=colour, width=7 * SS)
    return small(img, size, size)


def rubik():
    f = "block_boards.json"
    for grid, size in (("4x4", 125), ("5x5", 100)):
        for k in range(1, 6 if grid == "5x5" else 5):
            name = "Rubik3_3/%s%d.png" % (grid, k)
            put(f, name, colour_tile(size, TILE_COLOURS[k - 1]))
            caption(f, name, (size, size), str(k), captionColor="#ffffff", captionOutline="#3a2a10")
    put(f, "Rubik3_3/4x4tap.png", selection_frame(250))
    put(f, "Rubik3_3/5x5tap.png", selection_frame(300))
    put(f, "Rubik3_3/background.png", felt((38, 50, 56), 71).convert("RGB"))
    board, d = big(540, 540)
    d.rounded_rectangle([0, 0, 540 * SS - 1, 540 * SS - 1], 26 * SS, fill=(52, 70, 80, 255), outline=(20, 30, 36, 255), width=5 * SS)
    d.rounded_rectangle([14 * SS, 14 * SS, 526 * SS, 526 * SS], 18 * SS, fill=(34, 46, 54, 255))
    put(f, "Rubik3_3/rubikboard.png", small(board, 540, 540))


# --- boxes -------------------------------------------------------------------------------------

def crate(size, wood_colour=(196, 140, 70)):
    img = art.wood(size, size, wood_colour, size)
    d = ImageDraw.Draw(img)
    dark = mix(wood_colour + (255,), (0, 0, 0), 0.5)
    b = max(4, size // 9)
    d.rectangle([0, 0, size - 1, size - 1], outline=dark, width=2)
    d.rectangle([b, b, size - 1 - b, size - 1 - b], outline=dark, width=2)
    d.line([(b, b), (size - 1 - b, size - 1 - b)], fill=dark, width=3)
    for x, y in ((b // 2, b // 2), (size - b // 2 - 1, b // 2), (b // 2, size - b // 2 - 1), (size - b // 2 - 1, size - b // 2 - 1)):
        ellipse(d, x, y, 1.5, 1.5, fill=(60, 60, 60, 255))
    return img


def bricks(size, colour=(150, 72, 50), mortar=(90, 80, 70), seed=1):
    img = Image.new("RGBA", (size, size), mortar + (255,))
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    row = size // 4
    for k in range(4):
        off = (k % 2) * size // 4
        for x in range(-size // 2 + off, size, size // 2):
            c = mix(colour + (255,), (0, 0, 0), rnd.uniform(0, 0.2))
            d.rectangle([x + 2, k * row + 2, x + size // 2 - 2, k * row + row - 2], fill=c)
    return art.speckle(img, seed, 10)


def floor_tile(size, colour, edge):
    img = Image.new("RGBA", (size, size), colour + (255,))
    art.speckle(img, size, 6)
    ImageDraw.Draw(img).rectangle([0, 0, size - 1, size - 1], outline=edge + (255,), width=1)
    return img


SHAPES = {"red": "circle", "blue": "square", "green": "triangle", "yellow": "diamond"}
SLIDE = {"red": "#d93b3b", "blue": "#3b6fd9", "green": "#3ba55a", "yellow": "#e8c22b"}


def sign(d, shape, cx, cy, r, fill, outline=None, width=0):
    """The colour's own shape, so boxes and goals still match for a player who can't tell colours."""
    if shape == "circle":
        ellipse(d, cx, cy, r, r, fill=fill, outline=outline, width=width)
    elif shape == "square":
        d.rectangle([cx - r * 0.85, cy - r * 0.85, cx + r * 0.85, cy + r * 0.85], fill=fill, outline=outline, width=width)
    elif shape == "triangle":
        d.polygon([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], fill=fill, outline=outline, width=width)
    else:
        d.polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], fill=fill, outline=outline, width=width)


def slide_box(colour, shape, size=48):
    img, d = big(size, size)
    s = SS
    c = rgb(colour)
    d.rounded_rectangle([2 * s, 2 * s, (size - 2) * s, (size - 2) * s], 8 * s, fill=mix(c, (0, 0, 0), 0.35))
    d.rounded_rectangle([3 * s, 3 * s, (size - 3) * s, (size - 6) * s], 7 * s, fill=c)
    d.rounded_rectangle([7 * s, 6 * s, (size - 7) * s, size * 0.35 * s], 5 * s, fill=mix(c, (255, 255, 255), 0.3))
    sign(d, shape, size * s / 2, size * s * 0.52, size * s * 0.2, (255, 255, 255, 235))
    return small(img, size, size)


def slide_goal(colour, shape, size=48):
    img = floor_tile(size, (233, 228, 216), (214, 207, 191))
    g, d = big(size, size)
    c = rgb(colour)
    s = SS
    d.rounded_rectangle([4 * s, 4 * s, (size - 4) * s, (size - 4) * s], 7 * s, fill=mix(c, (255, 255, 255), 0.6), outline=c, width=3 * s)
    sign(d, shape, size * s / 2, size * s / 2, size * s * 0.2, None, c, 3 * s)
    img.alpha_composite(small(g, size, size))
    return img


def goal_ring(size):
    img, d = big(size, size)
    c = size * SS / 2
    ellipse(d, c, c, size * SS * 0.36, size * SS * 0.36, fill=(255, 215, 0, 70), outline=(200, 150, 10, 255), width=4 * SS)
    ellipse(d, c, c, size * SS * 0.14, size * SS * 0.14, fill=(200, 150, 10, 255))
    return small(img, size, size)


def boxes():
    f = "block.json"
    put(f, "Box_normal/push_box.png", crate(64))
    put(f, "Box_normal/push_floor.png", floor_tile(64, (226, 216, 192), (204, 192, 166)))
    put(f, "Box_normal/push_goal.png", goal_ring(64))
    put(f, "Box_normal/push_player.png", art.emoji("\U0001F477", 64, 64, pad=0.04))
    put(f, "Box_normal/push_wall.png", bricks(64))
    put(f, "Box_normal/slide_floor.png", floor_tile(48, (233, 228, 216), (214, 207, 191)))
    put(f, "Box_normal/slide_wall.png", bricks(48, (92, 98, 110), (60, 62, 70), 2))
    for colour, hexcode in SLIDE.items():
        put(f, "Box_normal/slide_box_%s.png" % colour, slide_box(hexcode, SHAPES[colour]))
        put(f, "Box_normal/slide_goal_%s.png" % colour, slide_goal(hexcode, SHAPES[colour]))
    bg = felt((43, 58, 74), 51)
    art.save("Box_normal/bgblock5.png", bg.convert("RGB"))


# --- matchsticks, tiles, jigsaw ----------------------------------------------------------------

def match(w, h):
    """A matchstick with its red head at the top (upright) or the right (lying)."""
    upright = h > w
    img, d = big(w, h)
    s = SS
    if upright:
        d.rounded_rectangle([w * s * 0.25, h * s * 0.06, w * s * 0.75, h * s - s], 3 * s, fill=(226, 186, 120, 255), outline=(140, 96, 40, 255), width=s)
        ellipse(d, w * s / 2, h * s * 0.07, w * s * 0.45, h * s * 0.065, fill=(200, 40, 30, 255), outline=(110, 20, 10, 255), width=s)
    else:
        d.rounded_rectangle([s, h * s * 0.25, w * s * 0.94, h * s * 0.75], 3 * s, fill=(226, 186, 120, 255), outline=(140, 96, 40, 255), width=s)
        ellipse(d, w * s * 0.93, h * s / 2, w * s * 0.065, h * s * 0.45, fill=(200, 40, 30, 255), outline=(110, 20, 10, 255), width=s)
    return art.shadow(small(img, w, h), 1, 2, 1, 90)


def matchsticks():
    f = "block_matchsticks.json"
    put(f, "xepdiem/bgblock1.png", table((200, 160, 110), 13).convert("RGB"))
    board, d = big(600, 620)
    d.rounded_rectangle([0, 0, 600 * SS - 1, 620 * SS - 1], 30 * SS, fill=(120, 78, 40, 255))
    d.rounded_rectangle([16 * SS, 16 * SS, 584 * SS, 604 * SS], 20 * SS, fill=(44, 80, 62, 255))
    board = small(board, 600, 620)
    art.speckle(board, 9, 6, 2)
    put(f, "xepdiem/board.png", board)
    put(f, "xepdiem/diem1.png", match(20, 170))
    put(f, "xepdiem/diem2.png", match(163, 20))


def scene_picture(w, h, seed):
    """A countryside picture to cut into sliding tiles: sky, sun, hills, a house, trees, a river."""
    img = art.vgradient(w, h, (120, 190, 240, 255), (200, 232, 250, 255))
    d = ImageDraw.Draw(img)
    ellipse(d, w * 0.82, h * 0.16, h * 0.09, h * 0.09, fill=(255, 214, 60, 255))
    for k, (cx, r, c) in enumerate([(0.2, 0.55, (110, 180, 80)), (0.7, 0.65, (90, 160, 70)), (1.05, 0.5, (120, 190, 90))]):
        ellipse(d, w * cx, h * 0.95, w * r * 0.6, h * 0.5, fill=c + (255,))
    d.polygon([(w * 0.0, h), (w * 0.35, h * 0.7), (w * 0.55, h * 0.72), (w * 0.45, h)], fill=(70, 150, 210, 255))
    for e, x, y, sz in [("\U0001F3E1", 0.58, 0.46, 0.28), ("\U0001F333", 0.12, 0.42, 0.26), ("\U0001F332", 0.88, 0.5, 0.24),
                        ("\u2601\ufe0f", 0.32, 0.1, 0.16), ("\U0001F404", 0.8, 0.8, 0.16), ("\U0001F33B", 0.28, 0.85, 0.12),
                        ("\U0001F986", 0.2, 0.84, 0.1), ("\U0001F6F6", 0.38, 0.82, 0.14)]:
        g = art.emoji(e, int(h * sz), int(h * sz))
        img.alpha_composite(g, (int(w * x - g.width / 2), int(h * y - g.height / 2)))
    return img


def tile_picture(name, cols, rows, tile):
    """The picture of a sliding-tile board; each tile carries its number in a corner badge, as the
    tiles are cut from it as they are (never turned)."""
    img = scene_picture(cols * tile, rows * tile, cols)
    d = ImageDraw.Draw(img)
    n = 1
    for k in range(rows):
        for c in range(cols):
            x0, y0 = c * tile, k * tile
            d.rectangle([x0, y0, x0 + tile - 1, y0 + tile - 1], outline=(255, 255, 255, 200), width=3)
            d.rounded_rectangle([x0 + 8, y0 + 8, x0 + 62, y0 + 56], 10, fill=(30, 30, 50, 200))
            art.text_centered(d, (x0 + 8, y0 + 10, x0 + 62, y0 + 54), str(n), 34, (255, 255, 255, 255))
            n += 1
    art.save(name, img)


def colour_strip(name, count, cell):
    img = Image.new("RGBA", (count * cell, cell))
    d = ImageDraw.Draw(img)
    for i in range(count):
        r, g, b = colorsys.hls_to_rgb(i / count, 0.55, 0.7)
        base = (int(r * 255), int(g * 255), int(b * 255), 255)
        x0 = i * cell
        d.rectangle([x0, 0, x0 + cell - 1, cell - 1], fill=mix(base, (0, 0, 0), 0.4))
        d.rectangle([x0 + 4, 4, x0 + cell - 5, cell - 5], fill=base)
        d.rectangle([x0 + 4, 4, x0 + cell - 5, 10], fill=mix(base, (255, 255, 255), 0.3))
    art.save(name, img)


def jigsaw_picture(name, size):
    """The jigsaw picture: the countryside with a small number in each piece's corner."""
    img = scene_picture(size, size, 9)
    d = ImageDraw.Draw(img)
    third = size // 3
    for k in range(9):
        x0, y0 = (k % 3) * third, (k // 3) * third
        d.rounded_rectangle([x0 + 8, y0 + 8, x0 + 56, y0 + 56], 10, fill=(30, 30, 50, 200))
        art.text_centered(d, (x0 + 8, y0 + 10, x0 + 56, y0 + 54), str(k + 1), 32, (255, 255, 255, 255))
    art.save(name, img)


def board_grid(name, size, cells):
    img = Image.new("RGBA", (size, size))
    d = ImageDraw.Draw(img)
    step = size // cells
    for k in range(cells + 1):
        p = min(size - 3, k * step)
        d.rectangle([p, 0, p + 2, size], fill=(255, 255, 255, 255))
        d.rectangle([0, p, size, p + 2], fill=(255, 255, 255, 255))
    art.save(name, img)


def wooden_board(w, h):
    img, d = big(w, h)
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], 24 * SS, fill=(91, 58, 30, 255))
    d.rounded_rectangle([10 * SS, 10 * SS, (w - 10) * SS, (h - 10) * SS], 16 * SS, fill=(60, 38, 18, 255))
    img = small(img, w, h)
    grain = art.wood(w, h, (110, 70, 36), w)
    return art.mask_of(Image.blend(img, grain, 0.35), img)


def fill_frame(w, h, cell):
    """The frame of the block fill: a pale board ruled into the cells the pieces snap to (the
    game places pieces on 64-point cells that line up with its edges), with a dark rim."""
    img = Image.new("RGBA", (w, h), (255, 247, 228, 150))
    d = ImageDraw.Draw(img)
    for x in range(cell, w, cell):
        d.line([(x - 1, 0), (x - 1, h)], fill=(107, 74, 31, 150), width=2)
    for y in range(cell, h, cell):
        d.line([(0, y - 1), (w, y - 1)], fill=(107, 74, 31, 150), width=2)
    d.rectangle([0, 0, w - 1, h - 1], outline=(107, 74, 31, 255), width=4)
    return img


def tiles():
    f = "block_tiles.json"
    tile_picture("Tranh_ghep/image3x3.png", 3, 3, 192)
    tile_picture("Tranh_ghep/image5x3.png", 5, 3, 192)
    colour_strip("Tranh_ghep/square64x64.png", 11, 64)
    jigsaw_picture("Tranh_ghep/3x3a.png", 576)
    board_grid("Tranh_ghep/3x3.png", 576, 3)
    put(f, "Tranh_ghep/bgblock2.png", table((214, 186, 146), 21).convert("RGB"))
    put(f, "Tranh_ghep/board3x3.png", wooden_board(600, 600))
    put(f, "Tranh_ghep/board5x3.png", wooden_board(984, 600))
    put(f, "Tranh_ghep/frame512x384.png", fill_frame(512, 384, 64))


# --- roads and places --------------------------------------------------------------------------

def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rect_hits_segment(r, a, b, margin):
    """Whether the rectangle (x0, y0, x1, y1) comes within `margin` of segment a-b."""
    x0, y0, x1, y1 = r
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 + margin, (y1 - y0) / 2 + margin
    # Sample the segment finely; the roads are long and labels small.
    n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) / 3) + 2
    for k in range(n + 1):
        x = a[0] + (b[0] - a[0]) * k / n
        y = a[1] + (b[1] - a[1]) * k / n
        if abs(x - cx) <= hw and abs(y - cy) <= hh:
            return True
    return False


def foot(p, a, b):
    """The point of segment a-b nearest to p."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / float(dx * dx + dy * dy or 1)))
    return a[0] + dx * t, a[1] + dy * t


def segments_cross(p, q, a, b):
    """Whether segment p-q crosses segment a-b (touching at an end counts)."""
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
    d1, d2, d3, d4 = side(a, b, p), side(a, b, q), side(p, q, a), side(p, q, b)
    return d1 * d2 <= 0 and d3 * d4 <= 0


def overlaps(r, s, margin=0):
    return not (r[2] + margin <= s[0] or s[2] + margin <= r[0] or r[3] + margin <= s[1] or s[3] + margin <= r[1])


# Parts of the screen a road label must stay off: the button bar and the walked-length counter.
KEEP_CLEAR = [(0, 0, 470, 92), (850, 0, W, 60), (990, 82, 1250, 140)]
POINT_RADIUS = 27  # the point pictures are 54 points wide


def place_labels(places, roads, lengths, size_of):
    """Picks for each road's label the spot nearest its middle that overlaps no other label, no
    road, no point and no kept-clear part of the screen; a label off its road gets a leader line.
    `places` are picture coordinates (y down). `size_of(text, small)` is a label's size at the
    normal or the small font; a road with no room at the normal size gets the small one.
    Returns {road: ((x0, y0, x1, y1), small)}."""
    segments = [(places[a], places[b]) for a, b in roads]
    ends = lambda road: (places[road[0]], places[road[1]])
    placed = {}
    # The roads with the fewest free spots first, so a neighbour never takes a road's only room.
    order = sorted(lengths, key=lambda r: (len(label_spots(places, segments, {}, *ends(r), size_of(lengths[r], False))),
                                           math.dist(*ends(r))))
    for road in order:
        for small_font in (False, True):
            spots = label_spots(places, segments, placed, *ends(road), size_of(lengths[road], small_font))
            if spots:
                placed[road] = (min(spots)[1], small_font)
                break
        else:
            raise SystemExit("no room for the label of road %s" % (road,))
    return placed


def label_spots(places, segments, placed, a, b, size):
    """The free spots (cost, rectangle) for a w x h label of road a-b: for each place along it
    and each side, the nearest to the road (see place_labels)."""
    w, h = size
    ux, uy = (b[0] - a[0]), (b[1] - a[1])
    ln = math.hypot(ux, uy)
    ux, uy = ux / ln, uy / ln
    nx, ny = -uy, ux
    spots = []
    for along in (0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.2, 0.8, 0.14, 0.86):
        for side in (1, -1):
            for off in range(0, 120, 4):
                if off < 14 and off != 0:
                    continue
                cx = a[0] + (b[0] - a[0]) * along + side * nx * (off + (abs(nx) * w + abs(ny) * h) / 2 * (off > 0))
                cy = a[1] + (b[1] - a[1]) * along + side * ny * (off + (abs(nx) * w + abs(ny) * h) / 2 * (off > 0))
                r = (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
                if r[0] < 4 or r[1] < 4 or r[2] > W - 4 or r[3] > H - 4:
                    continue
                if any(overlaps(r, k) for k in KEEP_CLEAR):
                    continue
                if any(overlaps(r, q[0], 4) for q in placed.values()):
                    continue
                if any(math.hypot(min(max(p[0], r[0]), r[2]) - p[0], min(max(p[1], r[1]), r[3]) - p[1]) < POINT_RADIUS + 4
                       for p in places):
                    continue
                # Off its road entirely (so the walked trail never covers it), and off others.
                if any(rect_hits_segment(r, s[0], s[1], 8) for s in segments):
                    continue
                # A leader crossing another road would point the player at the wrong one.
                to = foot((cx, cy), a, b)
                if any(segments_cross((cx, cy), to, s[0], s[1]) for s in segments if s != (a, b)):
                    continue
                spots.append((off + abs(along - 0.5) * ln * 0.6, r))
                break
    return spots


def road_map(name, places, roads, lengths=None):
    """Roads between places (design coordinates, y up), over a transparent picture; `lengths` maps
    a road to the text of its label, placed beside the road so the walked trail never hides it."""
    pts = [(x, H - y) for x, y in places]
    img, d = big(W, H)
    s = SS
    for a, b in roads:
        d.line([(pts[a][0] * s, pts[a][1] * s), (pts[b][0] * s, pts[b][1] * s)], fill=(120, 84, 44, 255), width=18 * s)
    for p in pts:
        ellipse(d, p[0] * s, p[1] * s, 9 * s, 9 * s, fill=(120, 84, 44, 255))
    for a, b in roads:
        d.line([(pts[a][0] * s, pts[a][1] * s), (pts[b][0] * s, pts[b][1] * s)], fill=(222, 190, 132, 255), width=11 * s)
    for p in pts:
        ellipse(d, p[0] * s, p[1] * s, 5.5 * s, 5.5 * s, fill=(222, 190, 132, 255))
    img = small(img, W, H)
    if lengths:
        d = ImageDraw.Draw(img)
        f = art.font(22, True)

        fonts = {False: (22, 14, 10), True: (20, 6, 4)}  # size, padding across, padding up: never below 18 points

        def size_of(text, small_font):
            size, px, py = fonts[small_font]
            l, t, r, b = d.textbbox((0, 0), text, font=art.font(size, True))
            return r - l + px, b - t + py

        spots = place_labels(pts, roads, lengths, size_of)
        for road, ((x0, y0, x1, y1), small_font) in spots.items():
            a, b = pts[road[0]], pts[road[1]]
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            if seg_dist((cx, cy), a, b) > (y1 - y0):  # a leader from the label to its road
                t = max(0.0, min(1.0, ((cx - a[0]) * (b[0] - a[0]) + (cy - a[1]) * (b[1] - a[1])) / math.dist(a, b) ** 2))
                d.line([(cx, cy), (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)], fill=(70, 50, 30, 255), width=2)
            d.rounded_rectangle([x0, y0, x1, y1], 6, fill=(255, 250, 235, 255), outline=(120, 84, 44, 255), width=2)
            art.text_centered(d, (x0 + 2, y0 + 1, x1 - 2, y1 - 1), lengths[road], fonts[small_font][0], (40, 40, 90, 255))
    art.save(name, img)


def point(size, fill, edge, walked=False):
    """A map point: a disc smaller than its 54-point hit box, so the road between two close points
    stays visible; its number is the manifest caption."""
    img, d = big(size, size)
    c, r = size * SS / 2, size * SS * 0.37
    ellipse(d, c, c, r, r, fill=fill, outline=edge, width=3 * SS)
    if walked:
        ellipse(d, c, c, r * 1.2, r * 1.2, outline=(40, 200, 40, 255), width=3 * SS)
    return small(img, size, size)


def sign_mark(size, ok):
    img, d = big(size, size)
    c, r = size * SS / 2, size * SS * 0.46
    ellipse(d, c, c, r, r, fill=(46, 158, 68, 255) if ok else (217, 35, 29, 255), outline=(255, 255, 255, 255), width=3 * SS)
    k = size * SS * 0.2
    if ok:
        d.line([(c - k, c), (c - k * 0.2, c + k * 0.8), (c + k, c - k * 0.8)], fill=(255, 255, 255, 255), width=5 * SS, joint="curve")
    else:
        d.line([(c - k, c - k), (c + k, c + k)], fill=(255, 255, 255, 255), width=5 * SS)
        d.line([(c - k, c + k), (c + k, c - k)], fill=(255, 255, 255, 255), width=5 * SS)
    return small(img, size, size)


MAN_SIZE = (56, 92)


def man(w, h, e, shirt):
    """One of the four men of the route puzzle: his own face on top, then a shirt of his own
    colour. The game writes his steps left at the picture's centre, so a white plate on his chest
    holds that centre, wholly below his face; his own number is the caption low on his shirt."""
    img, d = big(w, h)
    s = SS
    face = 28
    d.rounded_rectangle([2 * s, (face - 4) * s, (w - 2) * s, (h - 2) * s], 12 * s, fill=rgb(shirt), outline=(40, 40, 40, 255), width=2 * s)
    cy = h / 2  # the steps' label is centred here: its digits fill about 26 points of height
    d.rounded_rectangle([(w / 2 - 16) * s, (cy - 18) * s, (w / 2 + 16) * s, (cy + 16) * s], 7 * s,
                        fill=(255, 255, 255, 245), outline=(40, 40, 40, 255), width=2 * s)
    img = small(img, w, h)
    head = art.emoji(e, face, face, pad=0.0)
    img.alpha_composite(head, ((w - face) // 2, 0))
    return img


def tour_walker(w, h):
    """The walker of the shortest tours, placed on the point he stands on: he stands above it,
    his feet on its rim, so the point and its number stay in sight below him (the lower part of
    the picture is clear). A white rim keeps him apart from roads and trail."""
    figure = art.emoji("\U0001F6B6", w, 58, pad=0.02)
    rim = figure.getchannel("A").point(lambda a: 255 if a > 40 else 0).filter(ImageFilter.MaxFilter(5))
    img = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    halo = Image.new("RGBA", figure.size, (255, 255, 255, 0))
    halo.putalpha(rim.filter(ImageFilter.GaussianBlur(1)))
    top = h // 2 - 13 - figure.height  # his feet 13 points above the point's centre
    img.alpha_composite(halo, (0, top))
    img.alpha_composite(figure, (0, top))
    return img


def routes():
    f = "block_routes.json"
    put(f, "9_Timduong/landscape.png", grass(91).convert("RGB"))
    house = art.emoji("\U0001F3E0", 90, 84, pad=0.02)
    put(f, "9_Timduong/house.png", house)
    put(f, "9_Timduong/person.png", tour_walker(50, 150))
    for k, (e, shirt) in enumerate([("\U0001F468", "#ff9000"), ("\U0001F9D4", "#00cc33"), ("\U0001F474", "#3399ff"), ("\U0001F466", "#ff33c8")], 1):
        name = "9_Timduong/person%d.png" % k
        put(f, name, man(*MAN_SIZE, e, shirt))
        # Read on the map too, where the men stand at 0.8 of their size.
        caption(f, name, MAN_SIZE, str(k), captionAt=[28, 15], captionSize=23, captionColor="#ffffff", captionOutline="#202020")
    put(f, "9_Timduong/point.png", point(44, (245, 230, 200, 255), (120, 84, 44, 255)))
    put(f, "9_Timduong/no_move.png", sign_mark(40, False))
    put(f, "9_Timduong/right.png", sign_mark(36, True))
    for k in range(1, 17):
        first = k == 1
        for walked in (False, True):
            name = "9_Timduong/point%d%s.png" % (k, "a" if walked else "")
            fill = (143, 209, 143, 255) if walked else ((255, 211, 77, 255) if first else (255, 243, 196, 255))
            put(f, name, point(54, fill, (120, 84, 44, 255), walked))
            caption(f, name, (54, 54), str(k), captionSize=22, captionColor="#2a1a08")
    route_places = [(133, 458), (412, 128), (460, 662), (594, 249), (664, 485), (937, 555), (1069, 673), (1153, 249)]
    route_roads = [(0, 1), (0, 2), (1, 2), (1, 3), (1, 7), (2, 3), (2, 4), (2, 5), (2, 6), (3, 4), (3, 5), (4, 5), (5, 7), (6, 7)]
    road_map("9_Timduong/map3.png", route_places, route_roads)
    # The shortest-tour maps, each road labelled with its length (both ways where they differ).
    easy_places = [(492, 725), (324, 553), (198, 288), (392, 82), (823, 82), (1071, 458), (969, 673),
                   (785, 585), (478, 457), (640, 260), (843, 413)]
    easy = {(0, 1): "128", (0, 6): "246", (0, 7): "168", (0, 8): "153", (1, 2): "160", (1, 8): "101/98",
            (2, 3): "154", (2, 8): "170", (3, 4): "219", (3, 8): "213", (3, 9): "160", (4, 5): "246",
            (4, 9): "134", (4, 10): "184", (5, 6): "131", (5, 7): "168", (5, 10): "124", (6, 7): "105",
            (7, 8): "172", (7, 9): "198", (7, 10): "98/101", (8, 9): "135", (9, 10): "135"}
    road_map("9_Timduong/map1.png", easy_places, list(easy), easy)
    hard_places = [(243, 632), (197, 434), (189, 340), (372, 83), (754, 130), (1067, 228), (1097, 526),
                   (930, 698), (468, 721), (319, 580), (504, 228), (576, 378), (682, 558), (854, 502),
                   (946, 490), (1007, 500)]
    hard = {(0, 1): 95, (0, 8): 111, (0, 9): 44, (1, 2): 38, (1, 9): 91, (1, 11): 175, (2, 3): 150, (2, 10): 159,
            (2, 11): 182, (3, 4): 174, (3, 9): 233, (3, 10): 94, (4, 5): 151, (4, 11): 144, (4, 12): 202,
            (4, 13): 179, (5, 6): 137, (5, 14): 135, (5, 15): 131, (6, 7): 113, (6, 15): 45, (7, 8): 209,
            (7, 13): 97, (7, 14): 96, (8, 12): 126, (9, 12): 165, (10, 11): 79, (11, 12): 91, (12, 13): 81,
            (13, 14): 38, (14, 15): 29}
    road_map("9_Timduong/map2.png", hard_places, list(hard), {k: str(v) for k, v in hard.items()})


# --- islands and bridges -----------------------------------------------------------------------

def island(w, h, seed, number=None, glow=None, sand=(232, 208, 150), green=(110, 170, 80)):
    """Land seen from above: a sandy shore round a grassy middle (an ellipse for round pieces,
    a rounded block for long ones)."""
    img, d = big(w, h)
    s = SS
    round_piece = abs(w - h) < 12
    shape = d.ellipse if round_piece else (lambda box, **kw: d.rounded_rectangle(box, min(w, h) * s * 0.3, **kw))
    if glow:
        shape([0, 0, w * s - 1, h * s - 1], fill=glow)
    inset = 4 if glow else 1
    shape([inset * s, inset * s, (w - inset) * s, (h - inset) * s], fill=sand + (255,), outline=(150, 120, 70, 255), width=2 * s)
    g = max(6, min(w, h) // 7) + inset
    shape([g * s, g * s, (w - g) * s, (h - g) * s], fill=green + (255,))
    img = art.speckle(small(img, w, h), seed, 10)
    if number:
        d = ImageDraw.Draw(img)
        r = min(w, h) * 0.3
        cx, cy = w / 2, h / 2
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 250, 235, 255), outline=(90, 70, 40, 255), width=2)
        art.text_centered(d, (cx - r, cy - r, cx + r, cy + r), number, int(r * 1.3), (40, 40, 90, 255))
    return img


# How much of its frame's length (height or diagonal) a plank of the bridge walks takes: on the big
# map, whose islands stand closer than a frame is long, a plank then rests just on the shore at
# both ends; the small map's land is drawn large enough to meet them.
PLANK_SHORT = {"v": 0.81, "up": 0.8, "down": 0.8}


def round_island(size, seed, number, glow=None):
    """An island of the bridge building: a sandy beach, bushes on its grass and the number of
    bridges it needs on a disc in the middle."""
    img = island(size, size, seed, glow=glow)
    g, d = big(size, size)
    s = SS
    rnd = random.Random(seed)
    c = size * s / 2
    for k in range(7):  # bushes round the disc
        a = math.radians(k * 360 / 7 + rnd.uniform(-12, 12))
        rr = size * s * 0.33
        ellipse(d, c + math.cos(a) * rr, c + math.sin(a) * rr, 4.5 * s, 4.5 * s, fill=(60, 120, 50, 255))
    img.alpha_composite(small(g, size, size))
    d = ImageDraw.Draw(img)
    r = size * 0.27
    cx = cy = size / 2
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 250, 235, 255), outline=(90, 70, 40, 255), width=2)
    art.text_centered(d, (cx - r, cy - r, cx + r, cy + r), number, int(r * 1.45), (40, 40, 90, 255))
    return img


def plank_bridge(w, h, direction, seed=1):
    """Planks across the frame: 'v' upright, 'up' rising to the right, 'down' falling to it; the
    plank takes its PLANK_SHORT of the frame's length, centred."""
    full = int(math.hypot(w, h)) if direction != "v" else h
    length = int(round(full * PLANK_SHORT[direction]))
    strip = Image.new("RGBA", (22, length), (0, 0, 0, 0))
    d = ImageDraw.Draw(strip)
    d.rectangle([0, 0, 21, length - 1], fill=(100, 60, 25, 255))
    for y in range(2, length - 4, 8):
        d.rectangle([3, y + 1, 18, y + 6], fill=(196, 140, 70, 255) if (y // 8) % 2 else (176, 122, 58, 255))
    if direction == "v":
        out = Image.new("RGBA", (w, h))
        out.alpha_composite(strip, ((w - 22) // 2, (h - length) // 2))
        return out
    angle = math.degrees(math.atan2(h, w))
    # Turned clockwise, the upright strip rises to the right (as the picture is seen on screen).
    rot = strip.rotate(angle - 90 if direction == "up" else 90 - angle, expand=True, resample=Image.BICUBIC)
    cw, ch = max(w, rot.width), max(h, rot.height)
    out = Image.new("RGBA", (cw, ch))
    out.alpha_composite(rot, ((cw - rot.width) // 2, (ch - rot.height) // 2))
    return out.crop(((cw - w) // 2, (ch - h) // 2, (cw - w) // 2 + w, (ch - h) // 2 + h))


def walker(size):
    """The walker as a round token: a red ring round a white face with the walking figure filling
    it. The game shows the frame at half its size, so on the sliding walk the token fills the
    face of its square, and it reads on land, sand and sea alike."""
    img, d = big(size, size)
    c, r = size * SS / 2, size * SS * 0.48
    ellipse(d, c, c, r, r, fill=(255, 255, 255, 255), outline=(200, 40, 36, 255), width=int(size * SS * 0.06))
    ellipse(d, c, c, r, r, outline=(60, 20, 20, 255), width=2 * SS)
    img = art.shadow(small(img, size, size), 3, 4, 3, 90)
    figure = art.emoji("\U0001F6B6", size, int(size * 0.84), pad=0.0)
    img.alpha_composite(figure, (0, (size - figure.height) // 2))
    return img


# Frames as the game's plist lists them (name: x, y, w, h). The small map's land is larger than
# the planks' frames ask for, so each plank, shorter than its frame, still reaches it: pi3, pi4,
# pi6, pi7 and pi5 are taller, pi2, pi9 and pi5 wider. The top row (pi1, pi2) keeps its height,
# which sets how much the game shrinks the map to clear the button bar.
BRIDGE_FRAMES = {
    "pi1.png": (0, 0, 516, 120), "pi2.png": (516, 0, 510, 120),
    "pi8.png": (0, 120, 516, 120), "pi9.png": (516, 120, 528, 120),
    "pi3.png": (0, 240, 240, 170), "pi4.png": (240, 240, 240, 170),
    "pi6.png": (480, 240, 300, 170), "pi7.png": (780, 240, 300, 170),
    "pi5.png": (0, 410, 510, 390), "Island.png": (512, 410, 76, 60),
    "square.png": (592, 410, 92, 92), "cau1.png": (690, 410, 22, 84),
    "cau2.png": (720, 410, 84, 50), "cau3.png": (810, 410, 84, 50),
    "poeple.png": (900, 410, 150, 150),
}
ATLAS_SIZE = (1080, 800)


def write_plist(name, frames, texture):
    """The frame list of an atlas, in the plist form the engine reads."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0"><dict>', '  <key>frames</key>', '  <dict>']
    for frame in sorted(frames):
        x, y, w, h = frames[frame]
        lines += ['    <key>%s</key>' % frame, '    <dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string></dict>' % (x, y, w, h)]
    lines += ['  </dict>', '  <key>metadata</key>',
              '  <dict><key>textureFileName</key><string>%s</string></dict>' % texture, '</dict></plist>', '']
    with open(os.path.join(art.ASSETS, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def numbered_land(w, h, seed, number, low=False):
    """A piece of the small map with its number on a disc, wholly inside the frame; `low` puts the
    disc in the lower half (the land at the top of the screen, under the button bar)."""
    piece = island(w, h, seed)
    d = ImageDraw.Draw(piece)
    r = min(w, h) * 0.3
    cx, cy = w / 2, (h - r - 6 if low else h / 2)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 250, 235, 255), outline=(90, 70, 40, 255), width=2)
    art.text_centered(d, (cx - r, cy - r, cx + r, cy + r), number, int(r * 1.3), (40, 40, 90, 255))
    return piece


def bridge_atlas(name):
    """The atlas of the bridge walks (frames as in its plist, which this writes too): the
    numbered land of the small map, the island and square of the big map and the sliding walk,
    three planks and the walker. The land is never turned, so its number is drawn in."""
    atlas = Image.new("RGBA", ATLAS_SIZE)
    for frame, (x, y, w, h) in BRIDGE_FRAMES.items():
        if frame.startswith("pi"):
            piece = numbered_land(w, h, x + y, frame[2], low=frame in ("pi1.png", "pi2.png"))
        elif frame == "Island.png":
            piece = island(w, h, 7)
        elif frame == "square.png":
            piece, d = big(w, h)
            d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], 10 * SS, fill=(190, 160, 110, 255), outline=(90, 70, 40, 255), width=3 * SS)
            d.rounded_rectangle([8 * SS, 8 * SS, (w - 8) * SS, (h - 8) * SS], 6 * SS, fill=(236, 222, 190, 255))
            piece = art.speckle(small(piece, w, h), 5, 8)
        elif frame.startswith("cau"):
            piece = plank_bridge(w, h, {"cau1.png": "v", "cau2.png": "up", "cau3.png": "down"}[frame])
        else:
            piece = walker(w)
        atlas.alpha_composite(piece, (x, y))
    art.save(name, atlas)
    write_plist(name[:-4] + ".plist", BRIDGE_FRAMES, os.path.basename(name))


def span_bridge(name, w=500):
    """The straight-bridge picture: one plank in rows 0-21 (what a one-span bridge shows) and a
    second plank below a gap, so a two-span bridge, cut 50 rows tall, shows two planks."""
    img = Image.new("RGBA", (w, 50))
    d = ImageDraw.Draw(img)
    for top in (0, 28):
        d.rectangle([0, top, w, top + 21], fill=(90, 55, 25, 255))
        d.rectangle([0, top + 3, w, top + 18], fill=(170, 112, 58, 255))
        for x in range(12, w, 24):  # the boards across the plank
            d.rectangle([x, top + 3, x + 1, top + 18], fill=(90, 55, 25, 255))
    art.save(name, img)


def xaycau_atlas(name):
    """The atlas of the bridge-building puzzles, frames where its plist puts them: round islands
    with the number of bridges they need (plain, picked, and the small ones of the turning puzzle,
    white while short of bridges and red when over), the planks and the one- and two-lane marks."""
    atlas = Image.new("RGBA", (740, 280))
    for n in range(1, 8):
        atlas.alpha_composite(round_island(90, n, str(n)), ((n - 1) * 90, 0))
        atlas.alpha_composite(round_island(90, n, str(n), glow=(255, 239, 90, 255)), ((n - 1) * 90, 90))
    for n in range(0, 5):
        for row, fill, text in ((180, (255, 255, 255, 255), (40, 40, 90, 255)), (230, (224, 75, 58, 255), (255, 255, 255, 255))):
            g, d = big(44, 44)
            d.ellipse([SS, SS, 43 * SS, 43 * SS], fill=fill, outline=(60, 50, 40, 255), width=2 * SS)
            g = small(g, 44, 44)
            art.text_centered(ImageDraw.Draw(g), (6, 6, 38, 38), str(n), 26, text)
            atlas.alpha_composite(g, (n * 90, row))
    for k, x in ((1, 640), (2, 690)):  # one or two lanes: bars across the road, no words
        g, d = big(44, 44)
        d.ellipse([SS, SS, 43 * SS, 43 * SS], fill=(255, 255, 255, 255), outline=(60, 50, 40, 255), width=2 * SS)
        for j in range(k):
            off = (j - (k - 1) / 2) * 10 * SS
            d.line([(22 * SS + off, 10 * SS), (22 * SS + off, 34 * SS)], fill=(90, 60, 30, 255), width=5 * SS)
        atlas.alpha_composite(small(g, 44, 44), (x, 0))
    for x in (700, 720):
        atlas.alpha_composite(thin_plank(12, 136), (x, 44))
    art.save(name, atlas)


def thin_plank(w, h):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], fill=(90, 55, 25, 255))
    for y in range(0, h, 6):
        d.rectangle([2, y + 1, w - 3, y + 4], fill=(190, 134, 66, 255))
    return img


def road_plank(w, h):
    """A slanting link of the bridge building, cut from the top to its length: the straight
    bridges' plank (the same wood, the boards across it) at the road's narrow width."""
    img = Image.new("RGBA", (w, h), (90, 55, 25, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([2, 0, w - 3, h], fill=(170, 112, 58, 255))
    for y in range(10, h, 12):  # the boards across the plank
        d.rectangle([2, y, w - 3, y + 1], fill=(90, 55, 25, 255))
    return img


def bridges():
    bridge_atlas("Quacau/qua_cau.png")
    art.save("Quacau/sea.png", sea().convert("RGB"))
    span_bridge("Xaycau/bridgeLONG2.png")
    xaycau_atlas("Xaycau/xay_cau.png")
    f = "block_xaycau.json"
    drawn.setdefault(f, []).extend(["Xaycau/xay_cau.png", "Xaycau/bridgeLONG2.png", "Xaycau/1.png", "Xaycau/2.png",
                                    "Xaycau/bridge1.png", "Xaycau/bridge2.png"])
    drawn[f].extend("Xaycau/dao%d%s.png" % (n, s) for n in range(1, 8) for s in ("", "s"))
    drawn[f].extend("Xaycau/dao%d%s.png" % (n, s) for n in range(0, 5) for s in ("72", "73"))
    put(f, "Xaycau/road.png", road_plank(10, 600))
    # Islands in the sea, as the puzzles' words say.
    art.save("Xaycau/background.png", sea(77).convert("RGB"))


# --- manifest ----------------------------------------------------------------------------------

KINDS = {  # what stays drawn from the manifest, by the name's last part
    "help": "text", "achi": "text", "FrameHelp": "frame", "bg_time": "panel", "slide_select": "frame",
    "bt-": "button", "personbg": "panel", "box.png": "frame", "col.png": "frame", "row.png": "frame",
}


def mark_kinds(file):
    """Every entry still drawn from the manifest says what it is (text, button, panel, frame)."""
    path = os.path.join(art.ASSETS, "pictures", file)
    import json
    with open(path, encoding="utf-8") as fh:
        pictures = json.load(fh)["pictures"]
    out = {}
    for name, entry in pictures.items():
        if "caption" in entry:
            continue
        last = name.rsplit("/", 1)[-1]
        for key, kind in KINDS.items():
            if last.startswith(key) or last == key:
                out[name] = dict(entry, kind=kind)
                break
        else:
            if "label" in entry or "symbol" in entry:
                raise SystemExit("%s: %s carries words but is no button, panel, frame or text" % (file, name))
    return out


def make():
    frogs()
    chess()
    jugs()
    rubik()
    boxes()
    matchsticks()
    tiles()
    routes()
    bridges()
    files = set(drawn) | set(captions) | {"block.json", "block_bridges.json", "block_matchsticks.json",
                                          "block_tiles.json", "block_boards.json", "block_routes.json",
                                          "block_xaycau.json"}
    for file in sorted(files):
        art.manifest_update(file, drop=drawn.get(file, ()), put=captions.get(file))
        art.manifest_update(file, put=mark_kinds(file))


def main():
    make()


if __name__ == "__main__":
    main()
