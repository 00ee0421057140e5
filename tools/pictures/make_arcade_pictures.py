#!/usr/bin/env python3
"""Writes the pictures of the arcade corner under assets/: the falling-bricks well and brick, the
result cards of the falling bricks and the car race (their titles stay manifest panels, in the
player's language), the car race's road, the player's car and three kinds of traffic (so the
player's car stands out), the crash, the dark tiles, and the two-lane runner with its walls, track and sky. Buttons stay
drawn from the manifest (marked "button"). Run with /usr/bin/python3; the same files every run."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from art import SS, big, small, mix  # noqa: E402
from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

W, H = 1280, 800
drawn = {}


def put(file, name, img):
    art.save(name, img)
    drawn.setdefault(file, []).append(name)


def ellipse(d, cx, cy, rx, ry, **kw):
    d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], **kw)


# --- falling bricks ----------------------------------------------------------------------------

def tetris_backdrop():
    """The well (10 x 20 cells of 40 points from x 440) and the box where the next piece shows
    (976-1144 x 176-384 from the top), as the game places its bricks."""
    img = art.vgradient(W, H, (214, 226, 238, 255), (186, 204, 222, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([432, 0, 847, H], fill=(70, 86, 108, 255))
    d.rectangle([440, 0, 839, H], fill=(26, 34, 50, 255))
    for x in range(480, 840, 40):
        d.line([(x, 0), (x, H)], fill=(40, 52, 72, 255))
    for y in range(0, H, 40):
        d.line([(440, y), (839, y)], fill=(40, 52, 72, 255))
    d.rounded_rectangle([976, 176, 1143, 383], 8, fill=(70, 86, 108, 255))
    d.rounded_rectangle([980, 180, 1139, 379], 6, fill=(232, 238, 246, 255))
    return img.convert("RGB")


def brick(size):
    return brick_in(size, (232, 118, 43, 255))


def brick_in(size, base):
    img, d = big(size, size)
    s = SS
    b = max(3, size // 8)
    d.rectangle([0, 0, size * s - 1, size * s - 1], fill=mix(base, (0, 0, 0), 0.35))
    d.polygon([(0, 0), (size * s, 0), ((size - b) * s, b * s), (b * s, b * s), (b * s, (size - b) * s), (0, size * s)],
              fill=mix(base, (255, 255, 255), 0.35))
    d.rectangle([b * s, b * s, (size - b) * s, (size - b) * s], fill=base)
    return small(img, size, size)


def menu_backdrop():
    """Behind the arcade menu and the dark tiles: a pale arcade floor with soft shapes."""
    img = art.vgradient(W, H, (250, 242, 222, 255), (238, 226, 196, 255))
    d = ImageDraw.Draw(img)
    rnd = random.Random(8)
    for _ in range(14):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(30, 80)
        c = rnd.choice([(240, 210, 170, 40), (210, 225, 240, 40), (225, 240, 210, 40)])
        d.ellipse([x - r, y - r, x + r, y + r], fill=c)
    return img.filter(ImageFilter.GaussianBlur(2)).convert("RGB")


# --- the results -------------------------------------------------------------------------------
# Each game's result sits on its own card (800 x 600, centred at (640, 492)): the score at
# (640, 700) near its top, the best under it, Replay and Menu below. The title is its own picture
# over the card's top edge, its words in the player's language (a manifest panel).
PANEL_W, PANEL_H = 800, 600
TITLE_SIZE = [440, 50]


def card(fill, edge):
    img, d = big(PANEL_W, PANEL_H)
    s = SS
    d.rounded_rectangle([0, 0, PANEL_W * s - 1, PANEL_H * s - 1], 28 * s, fill=edge)
    d.rounded_rectangle([10 * s, 10 * s, (PANEL_W - 10) * s, (PANEL_H - 10) * s], 20 * s, fill=fill)
    return img, d


def tetris_panel():
    """The well's own colours, with a fallen L and T in the lower corners."""
    img, d = card((236, 241, 248, 255), (70, 86, 108, 255))
    img = small(img, PANEL_W, PANEL_H)
    cell = 34
    for cells, x0, colour in (([(0, 0), (0, 1), (0, 2), (1, 2)], 36, (232, 118, 43)),
                              ([(0, 1), (1, 1), (2, 1), (1, 2)], PANEL_W - 36 - 3 * cell, (60, 130, 210))):
        piece = brick_in(cell, colour + (255,))
        for c, r in cells:
            img.alpha_composite(piece, (x0 + c * cell, PANEL_H - 36 - (3 - r) * cell))
    return img


def car_panel():
    """A white card in the player's red, with a chequered flag down each side."""
    img, d = card((246, 246, 242, 255), (200, 30, 36, 255))
    s = SS
    sq = 20
    for x0 in (24, PANEL_W - 24 - 2 * sq):
        for k, y in enumerate(range(60, PANEL_H - 60, sq)):
            for j in range(2):
                if (k + j) % 2 == 0:
                    d.rectangle([(x0 + j * sq) * s, y * s, (x0 + (j + 1) * sq) * s - 1, (y + sq) * s - 1], fill=(30, 30, 30, 255))
        d.rectangle([x0 * s, 60 * s, (x0 + 2 * sq) * s, (60 + sq * ((PANEL_H - 120) // sq)) * s], outline=(30, 30, 30, 255), width=2 * s)
    return small(img, PANEL_W, PANEL_H)


def title(fill, outline, words):
    return {"size": TITLE_SIZE, "shape": "roundrect", "fill": fill, "outline": outline, "text": "#ffffff",
            "label": words, "kind": "panel"}


TITLES = {
    "arcade.json": {"tetris/over_title.png": title("#1a2232", "#e8762b", {"": "KẾT THÚC", "e": "GAME OVER"})},
    "arcade_games.json": {"Car/over_title.png": title("#c81e24", "#1e1e1e", {"": "VA CHẠM!", "e": "CRASH!"})},
}


# --- car race ----------------------------------------------------------------------------------

def road_backdrop():
    """Three lanes (cars at x 540, 660 and 780) between grass verges; the moving edge stripes
    at x 420 and 900 come from the game."""
    img = Image.new("RGBA", (W, H), (110, 170, 80, 255))
    art.speckle(img, 2, 14, 3)
    d = ImageDraw.Draw(img)
    d.rectangle([380, 0, 940, H], fill=(86, 88, 94, 255))
    d.rectangle([372, 0, 379, H], fill=(200, 200, 190, 255))
    d.rectangle([941, 0, 948, H], fill=(200, 200, 190, 255))
    road = img.crop((380, 0, 941, H))
    art.speckle(road, 9, 10, 2)
    img.paste(road, (380, 0))
    return img.convert("RGB")


def car(w, h, body, stripe=None, roof=None, taxi=False, van=False):
    """A car seen from above, its nose at the top."""
    img, d = big(w, h)
    s = SS
    dark = mix(body, (0, 0, 0), 0.45)
    for y in (0.2, 0.78):  # wheels
        for x in (0.04, 0.82):
            d.rounded_rectangle([w * s * x, h * s * (y - 0.07), w * s * (x + 0.14), h * s * (y + 0.07)], 3 * s, fill=(30, 30, 30, 255))
    d.rounded_rectangle([w * s * 0.1, h * s * 0.02, w * s * 0.9, h * s * 0.98], w * s * (0.16 if van else 0.3), fill=body, outline=dark, width=2 * s)
    if stripe:  # racing stripes down the middle
        for x in (0.38, 0.54):
            d.rectangle([w * s * x, h * s * 0.03, w * s * (x + 0.08), h * s * 0.97], fill=stripe)
    glass = (140, 200, 235, 255)
    top = 0.26 if not van else 0.12
    d.polygon([(w * s * 0.2, h * s * (top + 0.08)), (w * s * 0.8, h * s * (top + 0.08)), (w * s * 0.72, h * s * top - s), (w * s * 0.28, h * s * top - s)], fill=glass)
    d.rounded_rectangle([w * s * 0.22, h * s * (top + 0.1), w * s * 0.78, h * s * 0.72], 6 * s, fill=roof or mix(body, (0, 0, 0), 0.15))
    d.polygon([(w * s * 0.24, h * s * 0.74), (w * s * 0.76, h * s * 0.74), (w * s * 0.7, h * s * 0.8), (w * s * 0.3, h * s * 0.8)], fill=glass)
    for x in (0.16, 0.7):  # lights
        d.rounded_rectangle([w * s * x, h * s * 0.03, w * s * (x + 0.14), h * s * 0.07], 2 * s, fill=(255, 250, 200, 255))
        d.rounded_rectangle([w * s * x, h * s * 0.93, w * s * (x + 0.14), h * s * 0.97], 2 * s, fill=(230, 40, 40, 255))
    if taxi:
        d.rounded_rectangle([w * s * 0.36, h * s * 0.42, w * s * 0.64, h * s * 0.5], 2 * s, fill=(40, 40, 40, 255))
        for k in range(4):
            d.rectangle([w * s * (0.37 + k * 0.07), h * s * 0.43, w * s * (0.4 + k * 0.07), h * s * 0.46], fill=(250, 210, 40, 255))
    return art.shadow(small(img, w, h), 3, 4, 3, 90)


def player_car(w, h):
    """The player's car: a red racer with white stripes and a spoiler, unlike any traffic."""
    img = car(w, h, (220, 36, 40, 255), stripe=(255, 255, 255, 255), roof=(190, 20, 26, 255))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2, h - 14, w - 3, h - 6], 3, fill=(30, 30, 30, 255))  # spoiler
    return img


def crash(size, seed):
    img = art.emoji("\U0001F4A5", size, size, pad=0.02)
    return img.rotate(seed * 35, resample=Image.BICUBIC)


def stripe(w, h):
    img = Image.new("RGBA", (w, h))
    ImageDraw.Draw(img).rounded_rectangle([2, 0, w - 3, h - 1], 4, fill=(245, 245, 235, 255))
    return img


# --- dark tiles --------------------------------------------------------------------------------

def dark_tile(w, h):
    img, d = big(w, h)
    s = SS
    d.rounded_rectangle([2 * s, 2 * s, (w - 2) * s, (h - 2) * s], 10 * s, fill=(22, 22, 28, 255))
    d.rounded_rectangle([10 * s, 8 * s, (w - 10) * s, h * s * 0.35], 8 * s, fill=(60, 60, 72, 255))
    return small(img, w, h)


# --- the runner --------------------------------------------------------------------------------

def sky():
    """The two lanes' sky, each its own band: deep blue at its top to pale at its ground, with
    clouds, green hills and a meadow in front of the track, so the runner stands out."""
    img = Image.new("RGBA", (W, H))
    d = ImageDraw.Draw(img)
    rnd = random.Random(12)
    for top, ground in ((0, 406), (406, 766)):  # the tracks' tops, in picture rows
        img.paste(art.vgradient(W, ground - top, (84, 160, 226, 255), (196, 230, 248, 255)), (0, top))
        for _ in range(4):  # clouds
            x, y = rnd.uniform(0, W), rnd.uniform(top + 40, ground - 200)
            for k in range(4):
                ellipse(d, x + k * 28, y + rnd.uniform(-8, 8), 34, 20, fill=(255, 255, 255, 225))
        for k, c in enumerate([(150, 196, 150, 255), (110, 170, 100, 255)]):  # far hills, then near ones
            base = ground - 70 + 30 * k
            pts = [(0, ground)] + [(x, base - 26 * (1 + ((x // 160 + k) % 3)) * 0.5) for x in range(0, W + 160, 160)] + [(W, ground)]
            d.polygon(pts, fill=c)
        d.rectangle([0, ground - 16, W, ground], fill=(96, 160, 70, 255))
    d.rectangle([0, 766, W, H], fill=(120, 84, 48, 255))
    return img.filter(ImageFilter.GaussianBlur(1)).convert("RGB")


def track(w, h):
    img = Image.new("RGBA", (w, h), (120, 84, 48, 255))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w, 6], fill=(96, 170, 70, 255))
    art.speckle(img, 3, 14, 2)
    return img


WALLS = {  # picture -> look (crates, bricks, hedge, stone: each its own), colour, size
    "nod/Wall1.png": ("crate", (190, 130, 64), (30, 120)), "nod/Wall2.png": ("bricks", (170, 80, 56), (44, 120)),
    "nod/Wall3.png": ("hedge", (70, 140, 60), (30, 80)), "nod/Wall4.png": ("stone", (130, 130, 140), (30, 140)),
    "nod/Wall5.png": ("crate", (150, 100, 50), (44, 140)), "nod/Wall6.png": ("bricks", (150, 110, 60), (44, 80)),
    "nod/Wall7.png": ("stone", (100, 104, 116), (56, 72)),
}


def wall(w, h, look, colour):
    base = colour + (255,)
    if look == "crate":
        img = art.wood(w, h, colour, w + h, vertical=True)
        d = ImageDraw.Draw(img)
        for y in range(0, h, 40):
            d.rectangle([0, y, w - 1, min(h, y + 40) - 1], outline=mix(base, (0, 0, 0), 0.5), width=2)
            d.line([(0, y), (w - 1, min(h, y + 40) - 1)], fill=mix(base, (0, 0, 0), 0.5), width=2)
        return img
    img = Image.new("RGBA", (w, h), mix(base, (0, 0, 0), 0.45))
    d = ImageDraw.Draw(img)
    rnd = random.Random(w * h)
    if look == "bricks":
        for k, y in enumerate(range(0, h, 14)):
            for x in range(-(k % 2) * 11, w, 22):
                d.rectangle([x + 1, y + 1, x + 20, y + 12], fill=mix(base, (0, 0, 0), rnd.uniform(0, 0.2)))
    elif look == "stone":
        for y in range(0, h, 20):
            d.rounded_rectangle([1, y + 1, w - 2, y + 18], 4, fill=mix(base, (255, 255, 255), rnd.uniform(0, 0.2)))
    else:  # hedge
        d.rounded_rectangle([0, 0, w - 1, h - 1], 10, fill=base)
        for _ in range(w * h // 60):
            x, y = rnd.uniform(2, w - 2), rnd.uniform(2, h - 2)
            ellipse(d, x, y, 4, 4, fill=mix(base, (255, 255, 255) if rnd.random() < 0.5 else (0, 0, 0), 0.2))
    return art.speckle(img, w + h, 8)


def runner(w, h):
    """The runner in full stride, facing the way the walls come from (the right): a drawn body in
    a bright shirt with a dark rim, so it fills its box and reads against the sky, under an emoji
    face."""
    img, d = big(w, h)
    k = SS * w / 48.0  # the pose is laid out on a 48 x 72 box
    p = lambda x, y: (x * k, y * h / 72.0 * SS)
    skin, shirt, shorts, shoe, rim = (240, 190, 140, 255), (230, 50, 40, 255), (30, 80, 170, 255), (40, 30, 30, 255), (25, 25, 35, 255)
    limbs = [  # (points, colour, width): back limbs first
        ([p(21, 42), p(12, 53), p(3, 58)], shorts, 8), ([p(3, 58), p(1, 63)], shoe, 7),
        ([p(26, 26), p(16, 35), p(10, 29)], skin, 5),
        ([p(21, 42), p(33, 51), p(31, 66)], shorts, 8), ([p(30, 67), p(39, 68)], shoe, 7),
        ([p(26, 26), p(35, 35), p(43, 29)], skin, 5),
    ]
    torso = ([p(27, 23), p(21, 44)], shirt, 13)
    for pts, _, width in limbs + [torso]:  # the rim: every part a little wider, in dark
        d.line(pts, fill=rim, width=int((width + 3) * k), joint="curve")
        for x, y in pts:
            r = (width + 3) * k / 2
            d.ellipse([x - r, y - r, x + r, y + r], fill=rim)
    for pts, colour, width in limbs[:3] + [torso] + limbs[3:]:
        d.line(pts, fill=colour, width=int(width * k), joint="curve")
        for x, y in pts:
            r = width * k / 2
            d.ellipse([x - r, y - r, x + r, y + r], fill=colour)
    cx, cy, r = p(29, 12)[0], p(29, 12)[1], 12.5 * k
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=rim)
    img = small(img, w, h)
    face = art.emoji("\U0001F466", int(24 * w / 48), int(24 * w / 48), pad=0.0)
    img.alpha_composite(face, (int(29 * w / 48 - face.width / 2), int(12 * h / 72 - face.height / 2)))
    return img


def make():
    fa, fg = "arcade.json", "arcade_games.json"
    put(fa, "tetris/bg.png", tetris_backdrop())
    put(fa, "tetris/brick.png", brick(40))
    put(fa, "tetris/sample.png", menu_backdrop())
    put(fa, "tetris/over_panel.png", tetris_panel())
    put(fg, "Car/over_panel.png", car_panel())
    put(fg, "Car/sample.png", road_backdrop())
    put(fg, "Car/Car.png", player_car(80, 140))
    for k, (body, kw) in enumerate([((60, 110, 200, 255), {}), ((250, 200, 40, 255), {"taxi": True}),
                                    ((236, 236, 232, 255), {"van": True, "roof": (220, 220, 214, 255)})], 1):
        art.save("Car/Traffic%d.png" % k, car(80, 140, body, **kw))
    put(fg, "Car/Road.png", stripe(20, 120))
    put(fg, "Car/buzz.png", crash(160, 0))
    put(fg, "Car/buzz1.png", crash(160, 1))
    put(fg, "DTW/Tap.png", dark_tile(190, 300))
    put(fg, "nod/bg.png", sky())
    put(fg, "nod/map.png", track(1280, 20))
    for name, (look, colour, (w, h)) in WALLS.items():
        put(fg, name, wall(w, h, look, colour))
    put(fg, "nod/one.png", runner(48, 72))
    for file in (fa, fg):
        pictures = art.manifest_update(file, drop=drawn.get(file, ()))
        art.manifest_update(file, put=dict({n: dict(e, kind="button") for n, e in pictures.items()}, **TITLES[file]))


def main():
    make()


if __name__ == "__main__":
    main()
