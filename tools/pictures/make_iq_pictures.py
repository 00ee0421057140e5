#!/usr/bin/env python3
"""Draws the pictures of the IQ puzzles, their shared backgrounds and the stand-in ad: people,
animals, food, money, boats, eggs, pies, jugs, hourglasses, boards and landscapes, as PNG files
under assets/ at the sizes the puzzles' layouts rely on. Then it tidies the manifest files it
owns (assets/pictures.json, assets/pictures/iq_*.json, assets/pictures/services.json): an entry
whose picture is now a file is deleted, unless the piece carries a number or name (its caption);
buttons, panels, frames and word pictures are marked with their kind and stay drawn from the
manifest.

Faces, animals and food are colour emoji from Debian's fonts-noto-color-emoji (SIL Open Font
License 1.1); bodies, props and landscapes are drawn here with Pillow (python3-pil). The same
files come out on every run (seeded noise only).

usage: make_iq_pictures.py [--check]   (--check: draw nothing, list what the manifest still lacks)"""
import json
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from art import SS, big, mix, rgb, small, vgradient  # noqa: E402

MANIFESTS = ["pictures.json"] + ["pictures/%s.json" % n for n in (
    "iq_boards", "iq_crossings", "iq_foodchain", "iq_logic_a", "iq_logic_b", "iq_logic_c", "services")]

PICTURES = {}  # picture name -> function(w, h) -> RGBA image
CAPTIONS = {}  # picture name -> manifest caption fields
SIZE_OF = {}  # a picture no manifest entry sizes -> the picture whose size it takes
SIZE = {}  # a picture only a layout places -> its size, fixed here


def sized(name, w, h):
    """Registers the drawing of `name`, a picture of w x h that a layout places."""
    SIZE[name] = (w, h)
    return picture(name)


def picture(*names):
    def register(fn):
        for n in names:
            PICTURES[n] = fn
        return fn
    return register


def darker(c, k=0.7):
    return tuple(int(v * k) for v in c[:3]) + (c[3] if len(c) > 3 else 255,)


def dots(img, box, colours, count, size, seed):
    """`count` soft dots of the colours scattered inside box: grass, sand, stone grain."""
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(size * 0.5, size)
        d.ellipse([x - r, y - r * 0.6, x + r, y + r * 0.6], fill=rnd.choice(colours))


def grass_blades(img, box, colours, count, height, seed):
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        lean = rnd.uniform(-0.4, 0.4) * height
        d.line([(x, y), (x + lean, y - rnd.uniform(0.5, 1) * height)], fill=rnd.choice(colours), width=2)


def ground_shadow(img, cx, cy, rx, ry, alpha=70):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=(0, 0, 0, alpha))
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(max(1, ry / 2))))


def paste_emoji(img, text, box, mirror=False):
    x0, y0, x1, y1 = [int(v) for v in box]
    img.alpha_composite(art.emoji(text, x1 - x0, y1 - y0, pad=0.02, mirror=mirror), (x0, y0))


def caption(name, text, **look):
    """`name` keeps a manifest entry for the words it carries, drawn upright by the engine."""
    entry = {"caption": text}
    for key, field in (("at", "captionAt"), ("size", "captionSize"), ("color", "captionColor"),
                       ("outline", "captionOutline"), ("front_only", "captionFrontOnly")):
        if key in look:
            entry[field] = look[key]
    CAPTIONS[name] = entry


# --- landscapes --------------------------------------------------------------------------------

SKY_TOP, SKY_LOW = rgb("#6fb7e8"), rgb("#d9f0fb")
MEADOW_FAR, MEADOW_NEAR = rgb("#9fcf6a"), rgb("#6fae45")
WATER_TOP, WATER_DEEP = rgb("#5fb0dc"), rgb("#25699b")


def cloud(d, cx, cy, s, fill=(255, 255, 255, 235)):
    for dx, dy, r in ((-1.0, 0.15, 0.55), (-0.35, -0.25, 0.75), (0.4, -0.1, 0.65), (1.0, 0.2, 0.5), (0, 0.25, 0.6)):
        d.ellipse([cx + (dx - r) * s, cy + (dy - r) * s, cx + (dx + r) * s, cy + (dy + r) * s], fill=fill)


def sky_and_meadow(w, h, ground, seed):
    """Sky with clouds and far hills; a meadow over the lowest `ground` points."""
    img = vgradient(w, h, SKY_TOP, SKY_LOW)
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    for i in range(max(3, w // 320)):
        cloud(d, rnd.uniform(60, w - 60), rnd.uniform(60, h - ground - 260), rnd.uniform(30, 55))
    horizon = h - ground
    for k, colour in enumerate((rgb("#a9c9a0"), rgb("#8fbf7a"))):
        pts = [(0, h)]
        for x in range(0, w + 40, 40):
            pts.append((x, horizon - 30 - 40 * (1 - k) * (0.5 + 0.5 * math.sin(x / (170 + 60 * k) + seed + k))))
        pts.append((w, h))
        d.polygon(pts, fill=colour)
    meadow = vgradient(w, ground, MEADOW_FAR, MEADOW_NEAR)
    img.alpha_composite(meadow, (0, horizon))
    grass_blades(img, (0, horizon + 10, w, h), [rgb("#5e9a3a"), rgb("#7dbb4f"), rgb("#4f8a30")], w * ground // 180, 9, seed)
    dots(img, (0, horizon + 20, w, h), [rgb("#fff4a0"), rgb("#ffffff"), rgb("#f7b6d0")], w * ground // 4000, 3, seed + 1)
    return img


def river_band(w, h, seed):
    img = vgradient(w, h, WATER_TOP, WATER_DEEP)
    d = ImageDraw.Draw(img)
    rnd = random.Random(seed)
    d.rectangle([0, 0, w, 5], fill=rgb("#bfe6f7"))
    for _ in range(w * h // 2500):
        x, y = rnd.uniform(0, w), rnd.uniform(14, h - 6)
        ln = rnd.uniform(14, 46)
        d.arc([x - ln, y - 4, x + ln, y + 4], 200, 340, fill=(255, 255, 255, rnd.randint(60, 130)), width=2)
    return img


def bank(w, h, water_side, seed, top=28):
    """A grassy bank seen from the side: grass on top, earth and stones below, the side that
    meets the water sloping down into it (transparent beyond)."""
    img, d = art.canvas(w, h)
    slope = min(70, w // 5)
    if water_side == "right":
        poly = [(0, 0), (w - slope * 0.4, 0), (w, h), (0, h)]
    else:
        poly = [(slope * 0.4, 0), (w, 0), (w, h), (0, h)]
    d.polygon(poly, fill=rgb("#8a6239"))
    earth = vgradient(w, h, rgb("#9b7045"), rgb("#5f4026"))
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).polygon(poly, fill=255)
    img.paste(earth, (0, 0), mask)
    dots(img, (0, top, w, h), [rgb("#7a5533"), rgb("#a88060"), rgb("#6b6b6b"), rgb("#8d8d8d")], w * h // 500, 6, seed)
    clipped = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    clipped.paste(img, (0, 0), mask)
    img = clipped
    d = ImageDraw.Draw(img)
    d.rectangle([poly[0][0], 0, poly[1][0], top], fill=rgb("#6fae45"))
    d.rectangle([poly[0][0], top - 6, poly[1][0], top], fill=rgb("#4f8a30"))
    grass_blades(img, (poly[0][0], 4, poly[1][0], top), [rgb("#5e9a3a"), rgb("#86c45a")], w // 2, 8, seed + 2)
    return img


# The two river backgrounds: sky, river and both banks, each picture its own seed.
for _folder, _seed, _also in (("gameBG1", 1, ("gameBG5/nuocsong.png",)), ("gameBG16", 5, ())):
    picture(_folder + "/sky.png")(lambda w, h, s=_seed: sky_and_meadow(w, h, 300, s))
    picture(_folder + "/river.png", *_also)(lambda w, h, s=_seed + 1: river_band(w, h, s))
    picture(_folder + "/bank_left.png")(lambda w, h, s=_seed + 2: bank(w, h, "right", s))
    picture(_folder + "/bank_right.png")(lambda w, h, s=_seed + 3: bank(w, h, "left", s))


@picture("gameBG16/island.png")
def _island(w, h):
    img, d = art.canvas(w, h)
    body = bank(w, h - 20, "right", 9)
    left = bank(w, h - 20, "left", 10)
    # both sides slope: the left half of one bank, the right half of the other
    body.paste(left.crop((0, 0, w // 2, h - 20)), (0, 0))
    img.alpha_composite(body, (0, 20))
    paste_emoji(img, "🌴", (w * 0.62, 0, w * 0.62 + 90, 90))
    paste_emoji(img, "🌳", (w * 0.2, 2, w * 0.2 + 70, 72))
    return img


@picture("gameBG5/bg.png")
def _frog_bg(w, h):
    return sky_and_meadow(w, h, 380, 11)


@picture("gameBG5/nenco.png")
def _riverbed(w, h):
    img = vgradient(w, h, rgb("#c8b27a"), rgb("#9a8352"))
    dots(img, (0, 0, w, h), [rgb("#8a7a5a"), rgb("#b9a77a"), rgb("#d8c898"), rgb("#7d7d70")], w * h // 120, 5, 12)
    return img


@picture("gameBG5/maybia.png")
def _cloud(w, h):
    img, d = big(w, h)
    cloud(d, w * SS / 2, h * SS * 0.55, h * SS * 0.42)
    return small(img, w, h)


# The pouring puzzles' furniture, placed by gameBG5/gameBG5.json inside "MayBia", the part of the
# board only they show: a rack whose two trays are the source slot (a vessel's foot at y 467) and
# the target slot (y 165) at x 410, and the shelf of the vessels' home places (feet at y 128).
RACK_W, RACK_H = 240, 380  # the layout stands the rack on y 112, its middle at x 410
TRAY_ROWS = (492 - 467, 492 - 165)  # picture rows of the two trays' top edges (rack top at y 492)


def tray(d, x0, x1, top):
    """A tray board seen a little from above: its top (behind a vessel's foot) above `top`, its
    front edge and lip below it. Big-canvas points."""
    wood, edge, dark = rgb("#d3a266"), rgb("#a8703c"), rgb("#5a3618")
    d.polygon([(x0 + 10 * SS, top - 12 * SS), (x1 - 10 * SS, top - 12 * SS), (x1, top), (x0, top)], fill=wood, outline=dark)
    d.rectangle([x0, top, x1, top + 14 * SS], fill=edge, outline=dark, width=SS)
    d.line([(x0 + 3 * SS, top + 3 * SS), (x1 - 3 * SS, top + 3 * SS)], fill=rgb("#e6bd86"), width=2 * SS)


@sized("gameBG5/khay.png", RACK_W, RACK_H)
def _rack(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    post, dark = rgb("#8b5a2b"), rgb("#4a2c12")
    for x in (18 * SS, W - 34 * SS):  # two posts from the upper tray to the ground
        d.rounded_rectangle([x, (TRAY_ROWS[0] - 6) * SS, x + 16 * SS, H - 2 * SS], radius=4 * SS, fill=post, outline=dark, width=SS)
        d.rectangle([x - 4 * SS, H - 10 * SS, x + 20 * SS, H - 1], fill=dark)
    for row in TRAY_ROWS:
        tray(d, 6 * SS, W - 6 * SS, row * SS)
    # the pour: an arrow of water from the upper tray down to the lower
    x, y0, y1 = W / 2, (TRAY_ROWS[0] + 24) * SS, (TRAY_ROWS[0] + 96) * SS
    blue, deep = rgb("#4aa3df"), rgb("#1f5f8b")
    d.rectangle([x - 7 * SS, y0, x + 7 * SS, y1 - 22 * SS], fill=blue, outline=deep, width=SS)
    d.polygon([(x - 22 * SS, y1 - 24 * SS), (x + 22 * SS, y1 - 24 * SS), (x, y1)], fill=blue, outline=deep)
    return art.shadow(small(img, w, h), dx=2, dy=2, blur=2, alpha=70)


SHELF_W, SHELF_H = 580, 72  # from x 707 to 1287: its top edge at y 128 (row 12), legs down to y 68


@sized("gameBG5/ke.png", SHELF_W, SHELF_H)
def _shelf(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    dark = rgb("#4a2c12")
    for x in (20 * SS, W - 44 * SS):
        d.rectangle([x, 16 * SS, x + 18 * SS, H - 1], fill=rgb("#7a4a22"), outline=dark, width=SS)
    tray(d, 2 * SS, W - 2 * SS, 12 * SS)
    return art.shadow(small(img, w, h), dx=2, dy=2, blur=2, alpha=70)


@picture("gameBG5/coc.png")
def _stake(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([W * 0.1, H * 0.02, W * 0.9, H], radius=W * 0.3, fill=rgb("#8b5a2b"))
    d.rectangle([W * 0.55, H * 0.05, W * 0.8, H], fill=rgb("#6d4520"))
    d.ellipse([W * 0.1, 0, W * 0.9, W * 0.5], fill=rgb("#c89858"))
    for y in range(int(H * 0.15), H, int(H * 0.12)):
        d.line([(W * 0.15, y), (W * 0.5, y + W * 0.2)], fill=rgb("#5a3818"), width=SS)
    return small(img, w, h)


@picture("gameLayer/g28_background.jpg")
def _candy_room(w, h):
    img = vgradient(w, h, rgb("#f6e7d0"), rgb("#e6cfae"))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 64):  # wallpaper stripes
        d.rectangle([x, 0, x + 30, h - 240], fill=rgb("#f1dcc0"))
    d.rectangle([0, h - 240, w, h], fill=rgb("#b07a48"))  # the counter
    d.rectangle([0, h - 240, w, h - 224], fill=rgb("#d29a60"))
    for x in range(0, w, 160):
        d.line([(x, h - 224), (x, h)], fill=rgb("#8d5c32"), width=3)
    return img.convert("RGB")


@picture("gameBG9/bg.png")
def _hallway(w, h):
    img = vgradient(w, h, rgb("#efe3c8"), rgb("#d8c7a2"))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 90):
        d.line([(x, 0), (x, h - 170)], fill=rgb("#e2d3b2"), width=8)
    d.rectangle([0, h - 170, w, h], fill=rgb("#9c6b3f"))
    for x in range(0, w, 120):
        d.line([(x, h - 170), (x - 60, h)], fill=rgb("#83572f"), width=3)
    d.rectangle([0, h - 180, w, h - 166], fill=rgb("#6f4a2a"))
    return img


@picture("gameBG10/bg.png")
def _workshop(w, h):
    img = vgradient(w, h, rgb("#394b5c"), rgb("#1f2a36"))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 50):
        off = 0 if (y // 50) % 2 else 50
        for x in range(-50 + off, w, 100):
            d.rectangle([x + 2, y + 2, x + 98, y + 48], outline=rgb("#2c3a48"), width=2)
    return img


@picture("gameLayer/bgtime.png")
def _counter_plate(w, h):
    """The counters' display: every puzzle writes its number 32 points above the plate's middle,
    so the window is the plate's upper part and the rest stays clear."""
    img, d = big(w, h)
    W, H = w * SS, h * SS
    top, bottom = 2 * SS, int(H * 0.44)
    d.rounded_rectangle([2 * SS, top, W - 4 * SS, bottom], radius=10 * SS, fill=rgb("#f0d060"))
    d.rounded_rectangle([5 * SS, top + 3 * SS, W - 7 * SS, bottom - 3 * SS], radius=8 * SS, fill=rgb("#1f2d3a"))
    d.rounded_rectangle([8 * SS, top + 5 * SS, W - 10 * SS, top + 14 * SS], radius=5 * SS, fill=(255, 255, 255, 28))
    return art.shadow(small(img, w, h), dx=1, dy=2, blur=2, alpha=80)


@picture("ads/bg_ads.png")
def _ad_back(w, h):
    img = vgradient(w, h, rgb("#2b2f3a"), rgb("#14161c"))
    return img


# --- people ------------------------------------------------------------------------------------

def person(w, h, head, shirt, legs, skirt=False, head_share=0.42, apron=None, badge=None, bib=False, stripes=None):
    """A standing figure: a head (an emoji, or a function drawing one into a square of a given
    side) over a drawn body in the person's own colours; a `bib` is a white patch on the chest
    for a number the game writes there, `stripes` the colour of a striped shirt's bands."""
    img, d = big(w, h)
    W, H = w * SS, h * SS
    hh = H * head_share
    body_top, hip, foot = hh * 0.92, H * 0.72, H * 0.985
    cx = W / 2
    tw = W * 0.62
    shoe = rgb("#3a2a20")
    if skirt:
        d.polygon([(cx - tw * 0.42, body_top), (cx + tw * 0.42, body_top), (cx + tw * 0.62, H * 0.86),
                   (cx - tw * 0.62, H * 0.86)], fill=legs)
        for sx in (-1, 1):
            d.rectangle([cx + sx * tw * 0.18 - W * 0.05, H * 0.86, cx + sx * tw * 0.18 + W * 0.05, foot], fill=rgb("#e8b48a"))
    else:
        for sx in (-1, 1):
            d.rounded_rectangle([cx + sx * tw * 0.22 - W * 0.11, hip - W * 0.05, cx + sx * tw * 0.22 + W * 0.11, foot],
                                radius=W * 0.05, fill=legs)
    for sx in (-1, 1):
        d.ellipse([cx + sx * tw * 0.24 - W * 0.15, foot - W * 0.1, cx + sx * tw * 0.24 + W * 0.15, foot + W * 0.02], fill=shoe)
    # arms, then the torso over them
    for sx in (-1, 1):
        d.rounded_rectangle([cx + sx * tw * 0.5 - W * 0.09, body_top + W * 0.06, cx + sx * tw * 0.5 + W * 0.09, hip + W * 0.05],
                            radius=W * 0.08, fill=darker(shirt, 0.85))
        d.ellipse([cx + sx * tw * 0.5 - W * 0.08, hip - W * 0.02, cx + sx * tw * 0.5 + W * 0.08, hip + W * 0.13], fill=rgb("#f0c090"))
    torso = [cx - tw * 0.42, body_top, cx + tw * 0.42, hip + (0 if skirt else W * 0.06)]
    d.rounded_rectangle(torso, radius=W * 0.14, fill=shirt)
    if stripes:  # bands across the torso and both sleeves, cut to the shirt's own outline
        cloth = Image.new("L", img.size, 0)
        cd = ImageDraw.Draw(cloth)
        cd.rounded_rectangle(torso, radius=W * 0.14, fill=255)
        for sx in (-1, 1):
            cd.rounded_rectangle([cx + sx * tw * 0.5 - W * 0.09, body_top + W * 0.06, cx + sx * tw * 0.5 + W * 0.09, hip - W * 0.02],
                                 radius=W * 0.08, fill=255)
        bands = Image.new("RGBA", img.size, (0, 0, 0, 0))
        bd = ImageDraw.Draw(bands)
        step = (hip - body_top) / 5.5
        y = body_top + step * 0.5
        while y < hip + W * 0.06:
            bd.rectangle([0, y, W, y + step * 0.5], fill=stripes)
            y += step
        bands.putalpha(Image.composite(bands.getchannel("A"), Image.new("L", img.size, 0), cloth))
        img.alpha_composite(bands)
    if apron:
        d.rounded_rectangle([cx - tw * 0.3, body_top + H * 0.06, cx + tw * 0.3, H * 0.86], radius=W * 0.05, fill=apron)
    if badge:
        d.regular_polygon((cx - tw * 0.18, body_top + H * 0.08, W * 0.09), 5, fill=badge)
    if bib:  # centred 0.44 of the height above the feet, where the game puts the number
        d.rounded_rectangle([cx - W * 0.3, H * 0.56 - H * 0.16, cx + W * 0.3, H * 0.56 + H * 0.16], radius=W * 0.08,
                            fill=(255, 255, 255, 245), outline=darker(shirt, 0.6), width=SS)
    img = small(img, w, h)
    hs = int(min(w * 1.0, h * head_share))
    if callable(head):
        img.alpha_composite(head(hs), ((w - hs) // 2, 0))
    else:
        paste_emoji(img, head, ((w - hs) / 2, 0, (w + hs) / 2, hs))
    return img


def burglar_head(side):
    """The thief's head: a man's face with a black mask over the eyes (eye holes cut in it) and a
    dark knitted cap over the hair, drawn on the emoji face at 200 points, then scaled."""
    S = 200
    head = art.emoji("\U0001F468", S, S, pad=0)  # the glyph fills the square: eyes near (48, 119) and (116, 119)
    d = ImageDraw.Draw(head)
    cap, rib = rgb("#2b2b33"), rgb("#45454f")
    d.chord([22, 4, 178, 164], 180, 360, fill=cap)  # the crown, down to the brow
    d.rounded_rectangle([18, 56, 182, 84], radius=10, fill=rib)  # the turned-up brim
    for x in range(30, 176, 14):
        d.line([(x, 58), (x, 82)], fill=cap, width=3)
    d.ellipse([90, 0, 110, 20], fill=rib)  # the bobble
    mask = rgb("#111114")
    d.rounded_rectangle([14, 100, 186, 140], radius=18, fill=mask)
    d.polygon([(14, 112), (0, 102), (4, 128), (14, 128)], fill=mask)  # the knot's tails
    for ex in (48, 116):
        d.ellipse([ex - 15, 108, ex + 15, 132], fill=(255, 255, 255, 255))
        d.ellipse([ex - 6, 113, ex + 6, 127], fill=rgb("#3a2a1a"))
    return head.resize((side, side), Image.LANCZOS)


def dress(name, head, shirt, legs, height=1.0, **look):
    """Registers `name` as a standing person (see person); a `height` below 1 draws a smaller
    one, centred and standing on the picture's bottom edge."""
    def draw(w, h):
        if height >= 1:
            return person(w, h, head, shirt, legs, **look)
        img, _ = art.canvas(w, h)
        pw, ph = round(w * height), round(h * height)
        img.alpha_composite(person(pw, ph, head, shirt, legs, **look), ((w - pw) // 2, h - ph))
        return img
    PICTURES[name] = draw


TROUSERS, SKIRT_LEGS = rgb("#37474f"), rgb("#34495e")
COUPLES = [  # husband's head, wife's head, the couple's colour
    ("👨", "👩", rgb("#d64545")),
    ("👨🏻‍🦰", "👩🏻‍🦰", rgb("#3d7bd9")),
    ("👱🏼‍♂️", "👱🏼‍♀️", rgb("#3aa655")),
    ("👨🏾", "👩🏾", rgb("#9b59b6")),
]
for _i, (_man, _wife, _colour) in enumerate(COUPLES, start=1):
    dress("gameLayer/man%d.png" % _i, _man, _colour, TROUSERS)
    dress("gameLayer/wo%d.png" % _i, _wife, mix(_colour, (255, 255, 255, 255), 0.25), _colour, skirt=True)
    # two frames of a jealous husband: red-faced, then fuming
    for _frame, _face in ((1, "😠"), (2, "😡")):
        dress("gameLayer/man%d_%d.png" % (_i, _frame), _face, _colour, TROUSERS)
# The men of the money crossing grin when they can take the money.
for _i in (1, 2, 3):
    dress("gameLayer/man%dhaha.png" % _i, "🤑", COUPLES[_i - 1][2], TROUSERS)

WALKERS = [("🧒", rgb("#f39c12"), rgb("#2c3e50")), ("👩", rgb("#e84393"), rgb("#6c5ce7")),
           ("👨", rgb("#0984e3"), rgb("#2d3436")), ("👵", rgb("#a29bfe"), rgb("#636e72")),
           ("👴", rgb("#00a085"), rgb("#4b4b4b"))]
for _i, (_head, _shirt, _legs) in enumerate(WALKERS, start=1):
    dress("gameLayer/c%d.png" % _i, _head, _shirt, _legs, bib=True)

FAMILY1, FAMILY2 = rgb("#e67e22"), rgb("#16a085")
dress("gameLayer/police.png", "👮", rgb("#1e3a78"), rgb("#15264d"), badge=rgb("#f1c40f"))
# The thief: masked face, knitted cap and a striped shirt (no emoji is a thief's head).
dress("gameLayer/thief.png", burglar_head, rgb("#2d2d2d"), rgb("#444444"), stripes=rgb("#e8e8e8"))
dress("gameLayer/woman1.png", "👩", FAMILY1, darker(FAMILY1), skirt=True)
dress("gameLayer/woman2.png", "👩🏽‍🦱", FAMILY2, darker(FAMILY2), skirt=True)
dress("gameLayer/child1.png", "👧", FAMILY1, SKIRT_LEGS, head_share=0.48)
dress("gameLayer/child2.png", "👦🏽", FAMILY2, SKIRT_LEGS, head_share=0.48)
dress("gameLayer/g12_childwar.png", "😡", FAMILY1, SKIRT_LEGS, head_share=0.48)
# The mother's five children, 6 to 10 years old: each its own face, shirt and height (the
# youngest smallest), so no two look alike; the shared pictures above stay for other families.
# The game names them after the shared pictures with the age added.
MOTHERS_CHILDREN = [(6, "🧒🏼", "#e74c3c"), (7, "👧🏻", "#f1c40f"), (8, "👦🏾", "#27ae60"),
                    (9, "👧🏽", "#2e86de"), (10, "👦🏻", "#8e44ad")]
for _age, _head, _shirt in MOTHERS_CHILDREN:
    _height = 0.8 + 0.05 * (_age - 6)
    dress("gameLayer/child1_%d.png" % _age, _head, rgb(_shirt), SKIRT_LEGS, _height, head_share=0.48)
    dress("gameLayer/g12_childwar_%d.png" % _age, "😡", rgb(_shirt), SKIRT_LEGS, _height, head_share=0.48)
    SIZE_OF["gameLayer/child1_%d.png" % _age] = SIZE_OF["gameLayer/g12_childwar_%d.png" % _age] = "gameLayer/child1.png"
dress("gameLayer/nhasu.png", "🧑🏻‍🦲", rgb("#e67e22"), rgb("#d35400"), skirt=True)
for _k, _face in enumerate(("🧔🏾", "😠", "😡", "🤬")):
    dress("gameLayer/thodan%d.png" % _k, _face, rgb("#6ab04c"), rgb("#8e6e3c"), skirt=True)
dress("gameLayer/g15_man.png", "👨‍🍳", rgb("#dfe6e9"), rgb("#2d3436"), head_share=0.36, apron=rgb("#ffffff"))


# --- animals and food --------------------------------------------------------------------------

def creature(text, mirror=False, pad=0.04, tint=None, alarm=None):
    def draw(w, h):
        img, _ = art.canvas(w, h)
        ground_shadow(img, w / 2, h * 0.9, w * 0.36, h * 0.06)
        body = art.emoji(text, w, h, pad=pad, mirror=mirror)
        if tint:
            r, g, b, a = body.split()
            tinted = Image.merge("RGB", (r, g, b))
            tinted = Image.blend(tinted, Image.new("RGB", body.size, tint[:3]), 0.35)
            body = Image.merge("RGBA", (*tinted.split(), a))
        img.alpha_composite(body)
        if alarm:
            s = int(min(w, h) * 0.42)
            img.alpha_composite(art.emoji(alarm, s, s, pad=0), (w - s, 0))
        return img
    return draw


def hyena(w, h):
    """A spotted hyena seen from the side, facing left like the emoji animals: long
    front legs and low hips (the sloping back), a dark bristly mane from the head along the back,
    round ears, a dark muzzle and a grey-brown coat with dark spots. Drawn on a 400 x 300 sheet,
    then fitted into the box as the emoji animals are."""
    S = 400, 300
    sheet = Image.new("RGBA", S, (0, 0, 0, 0))
    d = ImageDraw.Draw(sheet)
    coat, belly, dark, spot = rgb("#a89474"), rgb("#c9b896"), rgb("#33261b"), rgb("#4f3b2a")
    ink = dict(outline=dark, width=5)
    # tail, then the far legs (darker), behind the body
    d.polygon([(318, 160), (350, 188), (362, 236), (340, 240), (322, 200), (306, 176)], fill=coat, **ink)
    d.polygon([(342, 214), (364, 232), (354, 252), (334, 238)], fill=dark)
    far = darker(coat, 0.8)
    d.rounded_rectangle([150, 190, 180, 286], radius=12, fill=far, **ink)
    d.polygon([(286, 200), (316, 204), (306, 244), (318, 284), (296, 288), (282, 244)], fill=far, **ink)
    # the body: high shoulders, a back sloping down to low hips
    body = [(96, 170), (112, 110), (150, 92), (210, 112), (290, 140), (330, 160), (336, 196), (318, 224),
            (262, 226), (200, 214), (140, 214), (104, 200)]
    d.polygon(body, fill=coat, **ink)
    d.polygon([(140, 206), (200, 206), (262, 218), (262, 224), (200, 214), (140, 214)], fill=belly)
    # near legs: long in front, a short bent hind leg
    d.rounded_rectangle([108, 186, 142, 290], radius=13, fill=coat, **ink)
    d.polygon([(262, 176), (326, 180), (316, 238), (334, 280), (306, 290), (286, 244), (258, 214)], fill=coat, **ink)
    for x0, x1 in ((108, 146), (292, 332)):
        d.ellipse([x0, 276, x1, 296], fill=dark)  # paws
    # neck and head, lowered in front of the shoulders
    d.polygon([(150, 96), (112, 110), (66, 110), (52, 150), (92, 182), (132, 170)], fill=coat, **ink)
    d.ellipse([34, 96, 112, 170], fill=coat, **ink)
    d.rounded_rectangle([4, 124, 70, 172], radius=18, fill=coat, **ink)  # the muzzle
    d.rounded_rectangle([4, 124, 40, 172], radius=16, fill=dark)
    d.ellipse([2, 126, 22, 146], fill=(10, 8, 6, 255))  # the nose
    d.line([(12, 160), (52, 162)], fill=(10, 8, 6, 255), width=4)  # the mouth
    for cx, cy, r in ((90, 86, 20), (62, 90, 17)):  # round ears
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=coat, **ink)
        d.ellipse([cx - r * 0.5, cy - r * 0.45, cx + r * 0.5, cy + r * 0.55], fill=dark)
    d.ellipse([52, 116, 66, 130], fill=(10, 8, 6, 255))  # the eye
    d.ellipse([55, 118, 60, 123], fill=(255, 255, 255, 220))
    # the mane: dark bristles from the crown along the neck to the middle of the back
    ridge = [(84, 100), (112, 100), (150, 90), (190, 104), (232, 120)]
    for (x0, y0), (x1, y1) in zip(ridge, ridge[1:]):
        steps = 4
        for k in range(steps):
            t0, t1 = k / steps, (k + 1) / steps
            ax, ay = x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0
            bx, by = x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1
            d.polygon([(ax, ay + 10), ((ax + bx) / 2, (ay + by) / 2 - 14), (bx, by + 10)], fill=dark)
    # dark spots over the coat, kept inside the animal
    spots = Image.new("RGBA", S, (0, 0, 0, 0))
    sd = ImageDraw.Draw(spots)
    rnd = random.Random(18)
    for _ in range(26):
        x, y = rnd.uniform(104, 330), rnd.uniform(128, 280)
        r = rnd.uniform(8, 14)
        sd.ellipse([x - r, y - r * 0.8, x + r, y + r * 0.8], fill=spot)
    inside = Image.new("L", S, 0)
    ImageDraw.Draw(inside).polygon(body, fill=255)
    ImageDraw.Draw(inside).rounded_rectangle([112, 190, 138, 276], radius=8, fill=255)
    ImageDraw.Draw(inside).polygon([(266, 182), (320, 186), (310, 238), (326, 276), (310, 282), (292, 244), (264, 214)], fill=255)
    spots.putalpha(Image.composite(spots.getchannel("A"), Image.new("L", S, 0), inside))
    sheet.alpha_composite(spots)
    sheet = sheet.crop(sheet.getbbox())
    img, _ = art.canvas(w, h)
    ground_shadow(img, w / 2, h * 0.9, w * 0.36, h * 0.06)
    bw, bh = w * 0.92, h * 0.92
    scale = min(bw / sheet.width, bh / sheet.height)
    gw, gh = max(1, round(sheet.width * scale)), max(1, round(sheet.height * scale))
    img.alpha_composite(sheet.resize((gw, gh), Image.LANCZOS), ((w - gw) // 2, (h - gh) // 2))
    return img


ANIMALS = {
    "gameLayer/soi.png": creature("🐺"), "gameLayer/soi1.png": creature("🐺", alarm="💢"),
    "gameLayer/soi2.png": creature("🐺", alarm="💥"),
    "gameLayer/cuu0.png": creature("🐑"), "gameLayer/cuu1.png": creature("🐑", alarm="😱"),
    "gameLayer/bapcai.png": creature("🥬"),
    "gameLayer/g17_bapcai.png": creature("🥬"), "gameLayer/g17_cuu.png": creature("🐑"),
    "gameLayer/g17_ho.png": creature("🐅"), "gameLayer/g17_soi.png": creature("🐺"),
    "gameLayer/g17_ran.png": creature("🐍"), "gameLayer/g17_trau.png": creature("🐃"),
    "gameLayer/g17_phomat.png": creature("🧀"),
    # No hyena among the emoji: it is drawn (see hyena).
    "gameLayer/g17_linhcau.png": hyena,
    "gameLayer/g29_phomat_danger.png": creature("🧀", alarm="☠️"),
    "gameLayer/g13_cuu.png": creature("🐑"), "gameLayer/g13_soi.png": creature("🐺"),
    "gameLayer/g13_ho.png": creature("🐑", alarm="🐺"),
    "gameLayer/ech1.png": creature("🐸"),
    # The other troop: red-brown frogs, so the two groups never mix up.
    "gameLayer/ech2.png": creature("🐸", tint=rgb("#c0392b")),
    "gameLayer/moneyyy.png": creature("💵", pad=0),
    "gameLayer/g28_effect_candy.png": creature("🍬", pad=0),
    "gameBG9/bell.png": creature("🔔"),
}
PICTURES.update(ANIMALS)

# A bag's value is a tag the game puts above it (src/iq/crossings/MenBags.cpp): the "$" fills the bag.
for _n in (1, 2, 3):
    PICTURES["gameLayer/bag%d.png" % _n] = creature("💰", pad=0.02)


# the two frames of a fight's whirl
PICTURES["gameLayer/takhi1.png"] = lambda w, h: art.emoji("💨", w, h, pad=0.08)
PICTURES["gameLayer/takhi2.png"] = lambda w, h: art.emoji("💥", w, h, pad=0.08)


def burst(k):
    def draw(w, h):
        img, d = big(w, h)
        W = w * SS
        r0, r1 = W * (0.12 + 0.06 * k), W * (0.22 + 0.05 * k)
        pts = []
        for i in range(16):
            r = r1 if i % 2 == 0 else r0
            a = math.pi * i / 8 + k * 0.3
            pts.append((W / 2 + r * math.cos(a), W / 2 + r * math.sin(a)))
        d.polygon(pts, fill=(255, 214, 64, 255 - 30 * k))
        d.ellipse([W / 2 - r0 * 0.6, W / 2 - r0 * 0.6, W / 2 + r0 * 0.6, W / 2 + r0 * 0.6], fill=(255, 255, 255, 230))
        return small(img, w, h)
    return draw


for _k in range(1, 6):
    PICTURES["gameLayer/buzz%d.png" % _k] = burst(_k)


# --- boats -------------------------------------------------------------------------------------

def hull_outline(w, rim, keel, rise):
    """The near side of a hull (picture points, y down): a straight gunwale at `rim` whose bow and
    stern tips rise by `rise`, curving down to a flat bottom at `keel`."""
    pts = []
    for k in range(21):  # the bottom, stern to bow along a shallow curve
        t = k / 20
        x = w - 2 - (w - 4) * t
        sag = (1 - (2 * t - 1) ** 6)  # 0 at the tips, 1 along the middle
        pts.append((x, rim - rise + (keel - rim + rise) * sag))
    pts.append((12, rim))
    pts.append((w - 12, rim))
    return pts


def plank_fill(W, H, top, bottom, light, dark, seed, step):
    """Wood from `light` (top) to `dark`, with the seams of planks every `step` rows."""
    wood = vgradient(W, H, light, dark)
    d = ImageDraw.Draw(wood)
    y = top + step
    while y < bottom:
        d.line([(0, y), (W, y)], fill=darker(dark, 0.75), width=max(1, SS))
        y += step
    return art.speckle(wood, seed, amount=8)


def open_boat(rim, gunwale, keel, rise, seats, seat_top, sail=None):
    """One boat seen a little from above, as the two pictures the crossings lay over each other
    at one place: the back one (below the riders) is the far wall inside the hull, its rim, the
    floor and the seats; the front one (above them) is the near wall. A rider's feet fall on a
    seat or the floor, between the far rim and the near gunwale, so the riders stand in the boat.
    Picture rows: `rim` the far rim, `gunwale` the near one, `keel` the bottom; `seats` the x
    spans of the seats, whose tops lie at `seat_top`; `sail` (mast x, top row, sail width, foot
    row) a mast standing on the floor with its sail, in the back picture."""
    def back(w, h):
        img, d = big(w, h)
        W = w * SS
        r, g, up, st = rim * SS, gunwale * SS, rise * SS, seat_top * SS
        # down to the near gunwale, and at the tips no lower than the near wall's own tips
        inner = [(2 * SS, g - up), (W * 0.1, r), (W * 0.9, r), (W - 2 * SS, g - up), (W - 12 * SS, g),
                 (W - 24 * SS, g + 6 * SS), (24 * SS, g + 6 * SS), (12 * SS, g)]
        shape = Image.new("L", img.size, 0)
        ImageDraw.Draw(shape).polygon(inner, fill=255)
        wall = plank_fill(W, h * SS, r, g, rgb("#5a361a"), rgb("#3e2410"), 31, 6 * SS)
        img.paste(wall, (0, 0), shape)
        # the floor in front of the far wall: riders of any height stand on it or on a seat
        f = r + (g - r) * 0.3
        floor = Image.new("L", img.size, 0)
        ImageDraw.Draw(floor).polygon([(W * 0.07, f + (g - f) * 0.4), (W * 0.13, f), (W * 0.87, f),
                                       (W * 0.93, f + (g - f) * 0.4), (W - 12 * SS, g + 6 * SS), (12 * SS, g + 6 * SS)], fill=255)
        floor = Image.composite(floor, Image.new("L", img.size, 0), shape)
        img.paste(plank_fill(W, h * SS, f, g, rgb("#94643a"), rgb("#7a4e2a"), 33, 6 * SS), (0, 0), floor)
        d.line(inner[:4], fill=rgb("#c98f55"), width=4 * SS, joint="curve")  # the far rim's top
        d.line(inner[:4], fill=rgb("#3a220e"), width=SS)
        for x0, x1 in seats:  # each seat: a top and a front face, in lighter wood
            x0, x1 = x0 * SS, x1 * SS
            d.rectangle([x0, st, x1, st + 5 * SS], fill=rgb("#d6a66c"), outline=rgb("#5a3618"), width=SS)
            d.rectangle([x0, st + 5 * SS, x1, g + 4 * SS], fill=rgb("#a8703c"), outline=rgb("#5a3618"), width=SS)
            for x in (x0 + 5 * SS, x1 - 5 * SS):  # the seat's posts
                d.line([(x, st + 6 * SS), (x, g + 4 * SS)], fill=rgb("#7a4a22"), width=2 * SS)
        if sail:
            mx, top, width, foot = (v * SS for v in sail)
            d.rectangle([mx - 2 * SS, top, mx + 2 * SS, f + 4 * SS], fill=rgb("#5c3a1e"))
            d.polygon([(mx + 2 * SS, top + 2 * SS), (mx + 2 * SS + width, foot), (mx + 2 * SS, foot)],
                      fill=(246, 240, 222, 255), outline=rgb("#b8ae94"))
        return small(img, w, h)

    def front(w, h):
        img, d = big(w, h)
        W = w * SS
        outline = [(x * SS, y * SS) for x, y in hull_outline(w, gunwale, keel, rise)]
        shape = Image.new("L", img.size, 0)
        ImageDraw.Draw(shape).polygon(outline, fill=255)
        wall = plank_fill(W, h * SS, gunwale * SS, keel * SS, rgb("#b07840"), rgb("#5e3a1c"), 37, 8 * SS)
        img.paste(wall, (0, 0), shape)
        top = [outline[-2], outline[-1]]
        bow, stern = outline[-3], outline[0]
        d.line([bow] + top[:1], fill=rgb("#e0aa70"), width=4 * SS)  # the gunwale board, tip to tip
        d.line(top, fill=rgb("#e0aa70"), width=4 * SS)
        d.line(top[1:] + [stern], fill=rgb("#e0aa70"), width=4 * SS)
        d.line(outline + outline[:1], fill=rgb("#3a220e"), width=SS)
        return small(img, w, h)
    return back, front


# The boats of the two-seat crossings: 340 x 140 at the river's landings (puzzles 2-4, 7, 11, 12,
# 16; riders' feet fall between rows 85 and 110, seated at 30 either side of the middle, or at
# the middle and 70 right of it beside the rowing mother) and 300 x 110 on the wide river
# (puzzles 17-24; the animals stand 80 either side of the middle).
_back, _front = open_boat(rim=58, gunwale=97, keel=136, rise=16, seats=[(112, 186), (192, 266)], seat_top=82)
PICTURES["gameLayer/thuyen2_1.png"], PICTURES["gameLayer/thuyen2_2.png"] = _back, _front
_back, _front = open_boat(rim=60, gunwale=95, keel=109, rise=12, seats=[(36, 104), (196, 264)], seat_top=82)
PICTURES["gameLayer/g17_thuyen_1.png"], PICTURES["gameLayer/g17_thuyen_2.png"] = _back, _front
# The one-seat sailing boat, 260 x 140 (puzzles 1 and 25, turned to face left, and 29): its rider
# stands at the middle or 20 left of it, most of the rider hidden by the near wall.
_back, _front = open_boat(rim=94, gunwale=112, keel=138, rise=10, seats=[(92, 162)], seat_top=102, sail=(208, 4, 40, 80))
PICTURES["gameLayer/thuyen1_1.png"], PICTURES["gameLayer/thuyen1_2.png"] = _back, _front


# --- eggs, pegs and boards ---------------------------------------------------------------------

EGG_COLOURS = ["#e74c3c", "#f1c40f", "#2ecc71", "#3498db", "#9b59b6", "#e67e22", "#1abc9c", "#ecf0f1", "#795548"]


def egg(k):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        c = rgb(EGG_COLOURS[k - 1])
        d.ellipse([W * 0.16, H * 0.04, W * 0.84, H * 0.96], fill=darker(c, 0.6))
        d.ellipse([W * 0.19, H * 0.06, W * 0.81, H * 0.92], fill=c)
        d.ellipse([W * 0.3, H * 0.16, W * 0.45, H * 0.36], fill=(255, 255, 255, 150))
        img = small(img, w, h)
        if k not in (5, 6):  # 5 and 6 double as plain pegs: their number is a caption
            art.text_centered(ImageDraw.Draw(img), (w * 0.2, h * 0.3, w * 0.8, h * 0.85), str(k), int(h * 0.45),
                              fill=(255, 255, 255, 255), outline=(40, 40, 40, 255))
        return img
    return draw


for _k in range(1, 10):
    PICTURES["gameLayer/g30_egg%d.png" % _k] = egg(_k)
for _k in (5, 6):
    caption("gameLayer/g30_egg%d.png" % _k, str(_k), size=24, color="#ffffff", outline="#282828")


@picture("gameLayer/g30_egghidden.png")
def _egg_hidden(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.ellipse([W * 0.16, H * 0.04, W * 0.84, H * 0.96], fill=rgb("#5d6d7e"))
    d.ellipse([W * 0.19, H * 0.06, W * 0.81, H * 0.92], fill=rgb("#95a5a6"))
    img = small(img, w, h)
    art.text_centered(ImageDraw.Draw(img), (0, h * 0.2, w, h * 0.85), "?", int(h * 0.5), fill=(255, 255, 255, 255))
    return img


@picture("gameLayer/g30_eggbg.png")
def _hole(w, h):
    img, d = big(w, h)
    W = w * SS
    d.ellipse([W * 0.06, W * 0.06, W * 0.94, W * 0.94], fill=rgb("#4e342e"))
    d.ellipse([W * 0.14, W * 0.18, W * 0.86, W * 0.94], fill=rgb("#2b1b16"))
    return small(img, w, h)


def peg(colour, rim):
    def draw(w, h):
        img, d = big(w, h)
        W = w * SS
        d.ellipse([W * 0.08, W * 0.08, W * 0.92, W * 0.92], fill=rim)
        d.ellipse([W * 0.2, W * 0.2, W * 0.8, W * 0.8], fill=colour)
        d.ellipse([W * 0.3, W * 0.26, W * 0.48, W * 0.42], fill=(255, 255, 255, 170))
        return small(img, w, h)
    return draw


PICTURES["gameLayer/g30_checkegg_true.png"] = peg(rgb("#e53935"), rgb("#7f1d1d"))
PICTURES["gameLayer/g30_checkegg_false.png"] = peg(rgb("#fafafa"), rgb("#616161"))


def wooden_board(w, h, radius=40, inset=None):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 0, W - 1, H - 1], radius=radius * SS, fill=rgb("#6d4c2f"))
    d.rounded_rectangle([6 * SS, 6 * SS, W - 6 * SS, H - 6 * SS], radius=(radius - 6) * SS, fill=rgb("#b98552"))
    rnd = random.Random(w * 7 + h)
    for _ in range(40):
        y = rnd.uniform(10 * SS, H - 10 * SS)
        d.line([(12 * SS, y), (W - 12 * SS, y + rnd.uniform(-8, 8) * SS)], fill=(140, 96, 56, 90), width=SS)
    if inset:
        d.rounded_rectangle([inset * SS, inset * SS, W - inset * SS, H - inset * SS], radius=12 * SS, fill=rgb("#8a5d36"))
    return small(img, w, h)


PICTURES["gameLayer/g31_bgbox.png"] = lambda w, h: wooden_board(w, h)
PICTURES["gameLayer/g32_bgbox.png"] = lambda w, h: wooden_board(w, h)
PICTURES["gameLayer/g33_bgbox.png"] = lambda w, h: wooden_board(w, h, 36, inset=22)
PICTURES["gameLayer/g34_bgbox.png"] = lambda w, h: wooden_board(w, h, 36, inset=18)


@picture("gameLayer/g33_posbox.png")
def _cell(w, h):
    img, d = art.canvas(w, h)
    d.rectangle([2, 2, w - 3, h - 3], fill=(70, 45, 25, 255), outline=(50, 30, 15, 255), width=2)
    return img


def block(colour):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        d.rounded_rectangle([2 * SS, 2 * SS, W - 2 * SS, H - 2 * SS], radius=14 * SS, fill=darker(colour, 0.6))
        d.rounded_rectangle([5 * SS, 4 * SS, W - 5 * SS, H - 9 * SS], radius=12 * SS, fill=colour)
        d.rounded_rectangle([14 * SS, 10 * SS, W - 14 * SS, 22 * SS], radius=6 * SS, fill=(255, 255, 255, 70))
        return small(img, w, h)
    return draw


PICTURES["gameLayer/g33_box_1_1.png"] = block(rgb("#e0b15a"))
PICTURES["gameLayer/g33_box_1_2.png"] = block(rgb("#5fb36a"))
PICTURES["gameLayer/g33_box_2_1.png"] = block(rgb("#4f8fd6"))
PICTURES["gameLayer/g33_box_2_2.png"] = block(rgb("#d9413a"))


def lamp(on):
    def draw(w, h):
        img, d = big(w, h)
        W = w * SS
        d.rounded_rectangle([2 * SS, 2 * SS, W - 2 * SS, W - 2 * SS], radius=10 * SS, fill=rgb("#3b3b46"))
        if on:
            glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
            ImageDraw.Draw(glow).ellipse([W * 0.1, W * 0.1, W * 0.9, W * 0.9], fill=(255, 220, 90, 200))
            img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(3 * SS)))
            d.ellipse([W * 0.24, W * 0.24, W * 0.76, W * 0.76], fill=rgb("#fff3b0"))
        else:
            d.ellipse([W * 0.24, W * 0.24, W * 0.76, W * 0.76], fill=rgb("#5a5a66"))
            d.ellipse([W * 0.34, W * 0.3, W * 0.46, W * 0.42], fill=(255, 255, 255, 60))
        return small(img, w, h)
    return draw


PICTURES["gameLayer/g34_box_on.png"] = lamp(True)
PICTURES["gameLayer/g34_box_off.png"] = lamp(False)


def ring(colour, width):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        d.rounded_rectangle([2 * SS, 2 * SS, W - 2 * SS, H - 2 * SS], radius=12 * SS, outline=colour, width=width * SS)
        return small(img, w, h)
    return draw


def tile_face(fill, edge, glow=None):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        if glow:
            d.rounded_rectangle([0, 0, W - 1, H - 1], radius=12 * SS, fill=glow)
        d.rounded_rectangle([3 * SS, 3 * SS, W - 3 * SS, H - 3 * SS], radius=10 * SS, fill=edge)
        d.rounded_rectangle([5 * SS, 4 * SS, W - 5 * SS, H - 8 * SS], radius=9 * SS, fill=fill)
        return small(img, w, h)
    return draw


# number cells: lit, dark, and the cell a drag started from
PICTURES["gameLayer/g35_box_on.png"] = tile_face(rgb("#ffe08a"), rgb("#c79a2a"))
PICTURES["gameLayer/g35_box_off.png"] = tile_face(rgb("#4a4f5c"), rgb("#30333c"))
PICTURES["gameLayer/g35_box_selected.png"] = tile_face(rgb("#9fe3ff"), rgb("#2c8fc0"), glow=rgb("#ffffff", 200))


# --- the knight's tour -------------------------------------------------------------------------

def knight_tiles():
    for row in range(1, 5):
        for col in range(1, 5):
            if row == 4 and col not in (2, 3):
                continue
            k = col + 4 * row - 4
            stone = rgb("#c9b28f") if (row + col) % 2 else rgb("#a88b66")
            PICTURES["gameLayer/g14_%d_2.png" % k] = tile_face(stone, darker(stone, 0.7))
            # the tiles a knight may jump to glow green; the start tile is ringed in gold
            PICTURES["gameLayer/g14_%d_3.png" % k] = ring((70, 200, 80, 255), 6)
            PICTURES["gameLayer/g14_%d_1.png" % k] = ring((255, 196, 0, 255), 8)
            number = 13 if k == 14 else 14 if k == 15 else k
            caption("gameLayer/g14_%d_2.png" % k, str(number), size=30, color="#3b2a18")


knight_tiles()


@picture("gameLayer/g14_horse.png")
def _knight(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    f = art.font(H * 0.95, bold=False)
    ground_shadow(img, W / 2, H * 0.93, W * 0.36, H * 0.04)
    d.text((W / 2, H * 0.5), "♞", font=f, fill=rgb("#3a2a1a"), anchor="mm", stroke_width=3 * SS, stroke_fill=rgb("#f2e2c4"))
    return small(img, w, h)


# --- pies --------------------------------------------------------------------------------------

PIES = [("#c0392b", "#e8b05c"), ("#8e44ad", "#e0a95a"), ("#f1c40f", "#d99a4e"), ("#27ae60", "#e3b062"), ("#6d4c41", "#d8a25a")]


def pie(k):
    """A pie on its plate; its number is written over the middle by the puzzle."""
    filling, crust = PIES[k - 1]

    def draw(w, h):
        img, d = big(w, h)
        W = w * SS
        m = W * 0.03
        d.ellipse([m, m, W - m, W - m], fill=rgb("#f4f1ea"), outline=rgb("#c9c2b0"), width=SS)
        m2 = W * 0.1
        d.ellipse([m2, m2, W - m2, W - m2], fill=rgb(crust))
        m3 = W * 0.17
        d.ellipse([m3, m3, W - m3, W - m3], fill=rgb(filling))
        c = W / 2
        for i in range(8):  # crimped crust and slits, leaving the middle clear for the number
            a = math.pi * i / 4
            r0, r1 = W * 0.24, W * 0.32
            d.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                   fill=rgb(crust), width=int(W * 0.03))
        d.ellipse([c - W * 0.2, c - W * 0.2, c + W * 0.2, c + W * 0.2], fill=mix(rgb(crust), (255, 255, 255, 255), 0.45))
        return small(img, w, h)
    return draw


def pie_ring(colour, width):
    def draw(w, h):
        img, d = big(w, h)
        W = w * SS
        d.ellipse([SS, SS, W - SS, W - SS], outline=colour, width=width * SS)
        return small(img, w, h)
    return draw


for _k in range(1, 6):
    PICTURES["gameBG15/pie_%d.png" % _k] = pie(_k)
    # the marks lie over the pie: open (a faint rim), finished (green), selected (gold)
    PICTURES["gameLayer/g15_pie_%d_3.png" % _k] = pie_ring((255, 255, 255, 120), 3)
    PICTURES["gameLayer/g15_pie_%d_1.png" % _k] = pie_ring(rgb("#43a047"), 8)
    PICTURES["gameLayer/g15_pie_%d_2.png" % _k] = pie_ring(rgb("#ffc107"), 10)


# --- the tower of rings and the watchtower ----------------------------------------------------

RINGS = ["#e74c3c", "#f39c12", "#f1c40f", "#2ecc71", "#3498db"]


def ring_piece(k):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        c = rgb(RINGS[k - 1])
        d.rounded_rectangle([0, H * 0.08, W - 1, H * 0.96], radius=H * 0.44, fill=darker(c, 0.65))
        d.rounded_rectangle([SS, H * 0.04, W - 1 - SS, H * 0.84], radius=H * 0.4, fill=c)
        d.rounded_rectangle([W * 0.1, H * 0.16, W * 0.9, H * 0.34], radius=H * 0.1, fill=(255, 255, 255, 90))
        return small(img, w, h)
    return draw


for _k in range(1, 6):
    PICTURES["gameLayer/vong%d.png" % _k] = ring_piece(_k)


@picture("gameLayer/choicanh.png")
def _watchtower(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    wood, dark = rgb("#8b5a2b"), rgb("#5a3818")
    for x0, x1 in ((0.18, 0.08), (0.82, 0.92)):  # legs, wider at the foot
        d.line([(W * x0, H * 0.3), (W * x1, H)], fill=wood, width=8 * SS)
    for y in (0.55, 0.8):
        d.line([(W * 0.14, H * y), (W * 0.86, H * y)], fill=dark, width=5 * SS)
    d.line([(W * 0.16, H * 0.5), (W * 0.86, H * 0.82)], fill=dark, width=4 * SS)
    d.rectangle([W * 0.08, H * 0.22, W * 0.92, H * 0.34], fill=wood, outline=dark, width=2 * SS)
    for x in (0.14, 0.86):
        d.line([(W * x, H * 0.08), (W * x, H * 0.22)], fill=dark, width=4 * SS)
    d.polygon([(W * 0.02, H * 0.1), (W * 0.5, 0), (W * 0.98, H * 0.1)], fill=rgb("#b03a2e"))
    return small(img, w, h)


# --- vessels, hourglasses and the balance ------------------------------------------------------

def jug(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    glass = (220, 240, 255, 90)
    d.rounded_rectangle([3 * SS, 0, W - 3 * SS, H - 1], radius=10 * SS, fill=glass, outline=(90, 130, 160, 255), width=3 * SS)
    d.line([(12 * SS, 10 * SS), (12 * SS, H - 16 * SS)], fill=(255, 255, 255, 160), width=4 * SS)
    for i in range(1, 5):
        y = H - 7 * SS - (H - 14 * SS) * i / 5
        d.line([(W - 24 * SS, y), (W - 8 * SS, y)], fill=(90, 130, 160, 200), width=2 * SS)
    return small(img, w, h)


for _n in ("coc3l", "coc5l", "coc8l"):
    PICTURES["gameLayer/%s.png" % _n] = jug


@picture("gameLayer/bia8l.png")
def _liquid(w, h):
    img = vgradient(w, h, rgb("#7ecbf2", 210), rgb("#2f86c4", 230))
    ImageDraw.Draw(img).rectangle([0, 0, w, 4], fill=(230, 248, 255, 230))
    return img


@picture("gameLayer/g25_cat.png")
def _sand(w, h):
    """A block of sand, scaled from its foot to show an amount; the glass's window gives it the
    bulb's shape, so its top reads as the sand's level."""
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rectangle([0, 0, W, H], fill=rgb("#e9c46a"))
    dots(img, (0, 0, W, H), [rgb("#d4a64a"), rgb("#f4d88a")], 220, 3 * SS, 21)
    d.rectangle([0, 0, W, 2 * SS], fill=rgb("#f7e2a0"))
    return small(img, w, h)


@picture("gameLayer/g25_cotda.png")
def _pillar(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rectangle([W * 0.12, 0, W * 0.88, H], fill=rgb("#9aa0a6"))
    d.rectangle([0, 0, W, H * 0.08], fill=rgb("#7d848b"))
    d.rectangle([0, H * 0.92, W, H], fill=rgb("#7d848b"))
    for y in range(int(H * 0.15), int(H * 0.9), int(H * 0.16)):
        d.line([(W * 0.12, y), (W * 0.88, y)], fill=rgb("#80868c"), width=2 * SS)
    return small(img, w, h)


def glass_window(W, H):
    """The hourglass's two bulbs as one outline (picture points, y down): round bulbs meeting
    in a narrow neck at the middle, inside the frame's top and bottom plates."""
    top, bottom, neck, widest = H * 0.085, H * 0.915, W * 0.05, W * 0.36
    half = (bottom - top) / 2
    right = []
    for k in range(41):
        y = top + (bottom - top) * k / 40
        t = abs(y - H / 2) / half  # 0 at the neck, 1 at a plate
        bulge = math.sin(min(1.0, t * 1.25) * math.pi / 2) ** 0.8 * (1 - max(0.0, t - 0.85) * 1.6)
        right.append((W / 2 + neck + (widest - neck) * bulge, y))
    left = [(W - x, y) for x, y in reversed(right)]
    return right + left


@picture("gameLayer/g25_dongho_bg.png")
def _glass_back(w, h):
    """The glass's inside, behind the sand."""
    img, d = big(w, h)
    d.polygon(glass_window(w * SS, h * SS), fill=(226, 244, 252, 200))
    return small(img, w, h)


@picture("gameLayer/g25_dongho_fg.png")
def _glass_frame(w, h):
    """The frame in front of the sand: two plates, two posts and a panel with the glass's
    window, so the sand shows only inside the bulbs."""
    img, d = big(w, h)
    W, H = w * SS, h * SS
    wood, dark, light = rgb("#8b5a2b"), rgb("#5a3818"), rgb("#a8733d")
    window = glass_window(W, H)
    panel = Image.new("L", (W, H), 0)
    pd = ImageDraw.Draw(panel)
    pd.rectangle([W * 0.1, H * 0.06, W * 0.9, H * 0.94], fill=255)
    pd.polygon(window, fill=0)
    img.paste(Image.new("RGBA", (W, H), rgb("#6e4523")), (0, 0), panel)
    d.line(window + window[:1], fill=(200, 230, 245, 255), width=3 * SS)  # the glass's rim
    d.line([(W * 0.36, H * 0.16), (W * 0.42, H * 0.36)], fill=(255, 255, 255, 170), width=3 * SS)
    d.line([(W * 0.36, H * 0.62), (W * 0.4, H * 0.8)], fill=(255, 255, 255, 130), width=3 * SS)
    for x in (W * 0.02, W * 0.86):
        d.rounded_rectangle([x, H * 0.05, x + W * 0.12, H * 0.95], radius=3 * SS, fill=wood, outline=dark, width=SS)
        d.line([(x + W * 0.035, H * 0.08), (x + W * 0.035, H * 0.92)], fill=light, width=SS)
    for y0 in (0, H * 0.92):
        d.rounded_rectangle([0, y0, W - 1, y0 + H * 0.08], radius=4 * SS, fill=wood, outline=dark, width=SS)
    return small(img, w, h)


@picture("gameLayer/g13_cau2.png")
def _stand(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.polygon([(W * 0.5, 0), (W * 0.9, H * 0.94), (W * 0.1, H * 0.94)], fill=rgb("#8d6e63"))
    d.polygon([(W * 0.5, 0), (W * 0.9, H * 0.94), (W * 0.62, H * 0.94)], fill=rgb("#6d4c41"))
    d.rounded_rectangle([0, H * 0.9, W, H], radius=4 * SS, fill=rgb("#5d4037"))
    d.ellipse([W * 0.44, 0, W * 0.56, W * 0.12], fill=rgb("#ffca28"))
    return small(img, w, h)


@picture("gameLayer/g13_cau1.png")
def _beam(w, h):
    """The balance's beam (the sheep stand on its two ends) on its post."""
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rectangle([W * 0.485, H * 0.05, W * 0.515, H], fill=rgb("#6d4c41"), outline=rgb("#3e2723"), width=SS)
    d.rounded_rectangle([0, 0, W - 1, H * 0.1], radius=4 * SS, fill=rgb("#d4a017"), outline=rgb("#7a5c0a"), width=2 * SS)
    for x in (0, W * 0.88):  # the two pans the sheep stand on
        d.rounded_rectangle([x, 0, x + W * 0.12, H * 0.1], radius=4 * SS, fill=rgb("#b0bec5"), outline=rgb("#546e7a"), width=2 * SS)
    d.ellipse([W * 0.48, 0, W * 0.52, H * 0.1], fill=rgb("#fff176"), outline=rgb("#7a5c0a"), width=SS)
    return small(img, w, h)


# --- the candy boxes and the scale -------------------------------------------------------------

@picture("gameLayer/g28_box_true_close.png")
def _candy_box(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([4 * SS, H * 0.22, W - 4 * SS, H - 2 * SS], radius=8 * SS, fill=rgb("#e85d8a"), outline=rgb("#9c2550"), width=2 * SS)
    d.rounded_rectangle([0, H * 0.1, W, H * 0.3], radius=6 * SS, fill=rgb("#f78fb3"), outline=rgb("#9c2550"), width=2 * SS)
    d.rectangle([W * 0.45, H * 0.1, W * 0.55, H - 2 * SS], fill=rgb("#ffd23f"))
    d.ellipse([W * 0.34, 0, W * 0.5, H * 0.16], outline=rgb("#ffd23f"), width=3 * SS)
    d.ellipse([W * 0.5, 0, W * 0.66, H * 0.16], outline=rgb("#ffd23f"), width=3 * SS)
    return small(img, w, h)


@picture("gameLayer/g28_box_true_open.png")
def _candy_box_open(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([4 * SS, H * 0.3, W - 4 * SS, H - 2 * SS], radius=8 * SS, fill=rgb("#e85d8a"), outline=rgb("#9c2550"), width=2 * SS)
    img = small(img, w, h)
    for i, x in enumerate((0.12, 0.38, 0.62)):
        s = int(w * 0.32)
        img.alpha_composite(art.emoji("🍬", s, s, pad=0), (int(w * x), int(h * 0.1 + (i % 2) * 6)))
    return img


@picture("gameLayer/g28_candientu_bg.png")
def _scale_base(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, H * 0.08, W, H], radius=18 * SS, fill=rgb("#cfd8dc"), outline=rgb("#607d8b"), width=3 * SS)
    d.rounded_rectangle([W * 0.2, H * 0.35, W * 0.8, H * 0.75], radius=8 * SS, fill=rgb("#263238"))
    d.rectangle([W * 0.45, 0, W * 0.55, H * 0.1], fill=rgb("#90a4ae"))
    return small(img, w, h)


@picture("gameLayer/g28_candientu_dia.png")
def _scale_plate(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.ellipse([0, 0, W - 1, H - 1], fill=rgb("#eceff1"), outline=rgb("#78909c"), width=2 * SS)
    return small(img, w, h)


# --- the door code -----------------------------------------------------------------------------

@picture("gameBG9/calendar.png")
def _calendar(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, H * 0.08, W - 1, H - 1], radius=10 * SS, fill=rgb("#ffffff"), outline=rgb("#9e9e9e"), width=2 * SS)
    d.rounded_rectangle([0, H * 0.08, W - 1, H * 0.34], radius=10 * SS, fill=rgb("#e53935"))
    for x in (W * 0.3, W * 0.7):
        d.rounded_rectangle([x - 4 * SS, 0, x + 4 * SS, H * 0.16], radius=3 * SS, fill=rgb("#616161"))
    img = small(img, w, h)
    dr = ImageDraw.Draw(img)
    art.text_centered(dr, (0, h * 0.1, w, h * 0.33), "07", int(h * 0.2), fill=(255, 255, 255, 255))
    art.text_centered(dr, (0, h * 0.36, w, h * 0.96), "23", int(h * 0.5), fill=(40, 40, 40, 255))
    return img


@picture("gameBG9/clock.png")
def _clock(w, h):
    img, d = big(w, h)
    W = w * SS
    c = W / 2
    d.ellipse([2 * SS, 2 * SS, W - 2 * SS, W - 2 * SS], fill=rgb("#5d4037"))
    d.ellipse([9 * SS, 9 * SS, W - 9 * SS, W - 9 * SS], fill=rgb("#fffdf5"))
    for i in range(12):
        a = math.pi * i / 6
        r0, r1 = c * 0.72, c * (0.8 if i % 3 else 0.84)
        d.line([(c + r0 * math.sin(a), c - r0 * math.cos(a)), (c + r1 * math.sin(a), c - r1 * math.cos(a))],
               fill=rgb("#3e2723"), width=(3 if i % 3 else 5) * SS)
    # 10:45: the hour hand three quarters of the way from 10 to 11, the minute hand at 9
    for angle, length, width in ((math.pi * 2 * (10.75 / 12), 0.45, 7), (math.pi * 2 * (45 / 60), 0.68, 4)):
        d.line([(c, c), (c + c * length * math.sin(angle), c - c * length * math.cos(angle))], fill=rgb("#212121"),
               width=width * SS)
    d.ellipse([c - 5 * SS, c - 5 * SS, c + 5 * SS, c + 5 * SS], fill=rgb("#c62828"))
    return small(img, w, h)


def door(open_):
    def draw(w, h):
        img, d = big(w, h)
        W, H = w * SS, h * SS
        d.rectangle([0, 0, W - 1, H - 1], fill=rgb("#4e342e"))
        if open_:
            d.rectangle([10 * SS, 10 * SS, W - 10 * SS, H], fill=rgb("#fff3c4"))
            d.polygon([(10 * SS, 10 * SS), (W * 0.35, 30 * SS), (W * 0.35, H - 10 * SS), (10 * SS, H)], fill=rgb("#8d6e63"))
        else:
            d.rectangle([10 * SS, 10 * SS, W - 10 * SS, H], fill=rgb("#8d6e63"))
            for y0, y1 in ((0.06, 0.45), (0.52, 0.94)):
                d.rectangle([W * 0.18, H * y0, W * 0.82, H * y1], outline=rgb("#6d4c41"), width=3 * SS)
            d.ellipse([W * 0.74, H * 0.5, W * 0.84, H * 0.56], fill=rgb("#ffca28"))
        return small(img, w, h)
    return draw


PICTURES["gameBG9/door_close.png"] = door(False)
PICTURES["gameBG9/door_open.png"] = door(True)


@picture("gameBG9/house_number.png")
def _plate(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 0, W - 1, H - 1], radius=10 * SS, fill=rgb("#1565c0"), outline=rgb("#e3f2fd"), width=3 * SS)
    return small(img, w, h)


caption("gameBG9/house_number.png", {"": "Số 1968", "e": "No. 1968"}, size=24, color="#ffffff")


@picture("gameBG9/card.png")
def _card(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 0, W - 1, H - 1], radius=12 * SS, fill=rgb("#fff8e1"), outline=rgb("#bf8f3a"), width=3 * SS)
    d.rounded_rectangle([8 * SS, 8 * SS, W - 8 * SS, H - 8 * SS], radius=8 * SS, outline=rgb("#e0c080"), width=SS)
    return small(img, w, h)


caption("gameBG9/card.png", {
    "": "Mã cửa = số nhà,\nrồi ngày/tháng\ntrên lịch,\nrồi giờ:phút\ntrên đồng hồ",
    "e": "Door code =\nhouse number,\nthen day/month\non the calendar,\nthen hour:minute\non the clock"},
    size=20, color="#4e342e", front_only=True)  # the layout shows the card from behind until it turns


@picture("gameBG10/lock.png")
def _lock(w, h):
    img, d = big(w, h)
    W, H = w * SS, h * SS
    d.rounded_rectangle([0, 0, W - 1, H - 1], radius=30 * SS, fill=rgb("#b8860b"), outline=rgb("#6b4e0a"), width=5 * SS)
    d.rounded_rectangle([20 * SS, 20 * SS, W - 20 * SS, H - 20 * SS], radius=20 * SS, fill=rgb("#d4a52a"))
    d.rounded_rectangle([50 * SS, H * 0.28, W - 50 * SS, H * 0.72], radius=10 * SS, fill=rgb("#3e2f0a"))
    return small(img, w, h)


@picture("gameBG10/wheel.png")
def _wheel(w, h):
    img = vgradient(w, h, rgb("#9e9e9e"), rgb("#9e9e9e"))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = abs(y - h / 2) / (h / 2)
        d.line([(0, y), (w, y)], fill=mix(rgb("#fafafa"), rgb("#757575"), t ** 1.5))
    d.rectangle([0, 0, w - 1, h - 1], outline=rgb("#424242"), width=2)
    return img


# --- manifest ----------------------------------------------------------------------------------

KIND_BY_PREFIX = [  # first match wins
    ("gameLayer/help_", "text"), ("gameLayerUI/bt_", "button"), ("gameLayerUI/cb_", "button"),
    ("gameLayerUI/img_effect", "panel"), ("gameLayerUI/img_game", "text"),
    ("gameLayer/g16_left", "button"), ("gameLayer/g16_right", "button"),
    ("gameLayer/bgtime", "panel"), ("gameLayer/time_line", "panel"),
    ("gameLayer/g28_box_false", "text"), ("gameLayer/g28_choo", "button"), ("gameLayer/g28_dialog", "text"),
    ("gameLayer/g28_focus_bg", "panel"), ("gameLayer/g28_focus_", "button"),
    ("gameLayer/g30_bglight", "frame"), ("gameLayer/g30_btgo", "button"), ("gameLayer/g30_khung", "frame"),
    ("gameLayer/text", "text"), ("gameLayer/g13_findDiff", "text"), ("gameLayer/g15_effect", "text"),
    ("game9Key/display", "panel"), ("game9Key/panel", "panel"), ("game9Key/tries", "text"), ("game9Key/key", "button"),
    ("gameBG10/clue", "text"), ("gameBG10/dapan", "text"), ("gameBG10/key", "button"),
    ("gameBG15/arrow", "button"), ("gameBG15/goal", "text"), ("gameBG15/moves_caption", "text"),
    ("gameBG15/moves", "panel"), ("gameBG9/bt_card", "button"), ("ads/skip", "button"),
]


def kind_for(name):
    for prefix, kind in KIND_BY_PREFIX:
        if name.startswith(prefix):
            return kind
    return None


def tidy_manifests(drawn):
    """Deletes the entries of drawn pictures (keeping size and caption where there is one) and
    marks the rest with their kind. Returns the names left with words and no kind."""
    left = []
    for rel in MANIFESTS:
        with open(os.path.join(art.ASSETS, rel), encoding="utf-8") as f:
            pictures = json.load(f)["pictures"]
        drop, put = [], {}
        for name, entry in pictures.items():
            if name in drawn:
                if name in CAPTIONS:
                    put[name] = dict({"size": entry["size"]}, **CAPTIONS[name])
                else:
                    drop.append(name)
            elif kind_for(name):
                put[name] = dict(entry, kind=kind_for(name))
            elif "label" in entry or "symbol" in entry:
                left.append(name)
        art.manifest_update(os.path.relpath(os.path.join(art.ASSETS, rel), os.path.join(art.ASSETS, "pictures")), drop, put)
    return left


def manifest_sizes():
    sizes = {}
    for rel in MANIFESTS:
        with open(os.path.join(art.ASSETS, rel), encoding="utf-8") as f:
            for name, entry in json.load(f)["pictures"].items():
                sizes[name] = entry["size"]
    return sizes


def main():
    sizes = manifest_sizes()
    drawn = set()
    for name, draw in sorted(PICTURES.items()):
        path = os.path.join(art.ASSETS, name)
        if name in sizes:
            w, h = sizes[name]
        elif name in SIZE:
            w, h = SIZE[name]
        elif name in SIZE_OF:  # the hit box of the picture it stands in for
            w, h = Image.open(os.path.join(art.ASSETS, SIZE_OF[name])).size
        elif os.path.exists(path):  # drawn before: its file keeps the size
            w, h = Image.open(path).size
        else:
            sys.exit("make_iq_pictures: no size known for %s" % name)
        if "--check" not in sys.argv:
            img = draw(int(w), int(h))
            assert img.size == (w, h), (name, img.size)
            art.save(name, img)
        drawn.add(name)
    left = tidy_manifests(drawn)
    for name in left:
        print("still drawn from the manifest with words:", name)
    print("%d pictures drawn" % len(drawn))


if __name__ == "__main__":
    main()
