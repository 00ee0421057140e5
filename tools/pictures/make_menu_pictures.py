#!/usr/bin/env python3
"""Writes the pictures of the menus under assets/: the start screen's puzzle cards (each with a
picture of its puzzle), the block menu's blocks, the block screen's puzzle cards, the padlocks,
the star and the backdrops and splash. A card's words are manifest captions in both languages;
buttons, panels, banners and help cards stay drawn from the manifest, each marked with its kind.
Piece pictures on the cards come from the block tool, so a card shows what its puzzle shows.
Run with /usr/bin/python3; the same files every run."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import make_block_pictures as block  # noqa: E402
from art import SS, big, small, rgb, mix  # noqa: E402
from PIL import Image, ImageDraw, ImageFilter  # noqa: E402

W, H = 1280, 800

# Block puzzle cards of the start screen: number -> (card colour, Vietnamese name, English name).
BLOCK_CARDS = {
    1: ("#8fd3b6", "Que diêm 1", "Matches 1"),
    2: ("#8fd3b6", "Que diêm 2", "Matches 2"),
    3: ("#8fd3b6", "Que diêm 3", "Matches 3"),
    4: ("#8fd3b6", "Đẩy hộp", "Push boxes"),
    5: ("#7cc6d9", "Ghép 3x3", "Tiles 3x3"),
    6: ("#7cc6d9", "Ghép 3x5", "Tiles 3x5"),
    7: ("#7cc6d9", "Ghép hình", "Jigsaw"),
    8: ("#7cc6d9", "Xếp khối", "Blocks"),
    9: ("#9fb8e8", "Ếch nhảy 1", "Frogs 1"),
    10: ("#9fb8e8", "Ếch 5x5", "Frogs 5x5"),
    11: ("#9fb8e8", "Bắt ếch", "Catch frogs"),
    12: ("#9fb8e8", "Ếch nhảy 2", "Frogs 2"),
    13: ("#a6dc8c", "Chiết bình", "Pour jugs"),
    14: ("#a6dc8c", "Đong nước", "Measure"),
    15: ("#a6dc8c", "Vòi nước", "Water taps"),
    16: ("#a6dc8c", "Xếp khối", "Blocks"),
    17: ("#8fd3b6", "Hộp trượt 1", "Slide box 1"),
    18: ("#8fd3b6", "Đẩy hộp 2", "Push boxes 2"),
    19: ("#8fd3b6", "Hộp trượt 2", "Slide box 2"),
    20: ("#8fd3b6", "Đẩy hộp 3", "Push boxes 3"),
    21: ("#7cc6d9", "Đổi mã", "Knights"),
    22: ("#7cc6d9", "Tám hậu", "8 queens"),
    23: ("#7cc6d9", "Mã đi tuần", "Knight tour"),
    24: ("#7cc6d9", "Đẩy hộp", "Push boxes"),
    25: ("#9fb8e8", "Cầu thẳng", "Bridges 1"),
    26: ("#9fb8e8", "Cầu xoay", "Bridges 2"),
    27: ("#9fb8e8", "Cầu chéo", "Bridges 3"),
    28: ("#9fb8e8", "Đẩy hộp", "Push boxes"),
    29: ("#a6dc8c", "7 cây cầu 1", "7 bridges 1"),
    30: ("#a6dc8c", "Qua cầu", "Crossing"),
    31: ("#a6dc8c", "7 cây cầu 2", "7 bridges 2"),
    32: ("#a6dc8c", "Đẩy hộp", "Push boxes"),
    33: ("#8fd3b6", "Đường ngắn 1", "Shortest 1"),
    34: ("#8fd3b6", "Đường đi", "Routes"),
    35: ("#8fd3b6", "Đường ngắn 2", "Shortest 2"),
    36: ("#8fd3b6", "Đẩy hộp", "Push boxes"),
    37: ("#7cc6d9", "Xoay 2x2", "Rotate 2x2"),
    38: ("#7cc6d9", "Xoay 3x3", "Rotate 3x3"),
    39: ("#7cc6d9", "Hộp trượt", "Slide box"),
    40: ("#7cc6d9", "Đẩy hộp", "Push boxes"),
}
# The block screen's puzzle cards: (block, puzzle) -> (Vietnamese name, English name).
PUZZLE_CARDS = {
    (10, 1): ("Xoay 2x2", "Rotate 2x2"),
    (10, 2): ("Xoay 3x3", "Rotate 3x3"),
    (1, 1): ("Que diêm 1", "Matches 1"),
    (1, 2): ("Que diêm 2", "Matches 2"),
    (1, 3): ("Que diêm 3", "Matches 3"),
    (2, 1): ("Ghép 3x3", "Tiles 3x3"),
    (2, 2): ("Ghép 3x5", "Tiles 3x5"),
    (2, 3): ("Ghép hình", "Jigsaw"),
    (2, 4): ("Xếp khối", "Blocks"),
    (3, 1): ("Ếch nhảy 1", "Frogs 1"),
    (3, 2): ("Ếch 5x5", "Frogs 5x5"),
    (3, 3): ("Bắt ếch", "Catch frogs"),
    (3, 4): ("Ếch nhảy 2", "Frogs 2"),
    (4, 1): ("Chiết bình", "Pour jugs"),
    (4, 2): ("Đong nước", "Measure"),
    (4, 3): ("Vòi nước", "Water taps"),
    (5, 1): ("Hộp trượt 1", "Slide box 1"),
    (5, 2): ("Đẩy hộp 2", "Push boxes 2"),
    (5, 3): ("Hộp trượt 2", "Slide box 2"),
    (5, 4): ("Đẩy hộp 3", "Push boxes 3"),
    (6, 1): ("Đổi mã", "Knights"),
    (6, 2): ("Tám hậu", "8 queens"),
    (6, 3): ("Mã đi tuần", "Knight tour"),
    (7, 1): ("Cầu thẳng", "Bridges 1"),
    (7, 2): ("Cầu xoay", "Bridges 2"),
    (7, 3): ("Cầu chéo", "Bridges 3"),
    (8, 1): ("7 cây cầu 1", "7 bridges 1"),
    (8, 2): ("Qua cầu", "Crossing"),
    (8, 3): ("7 cây cầu 2", "7 bridges 2"),
    (9, 1): ("Đường ngắn 1", "Shortest 1"),
    (9, 2): ("Đường đi", "Routes"),
    (9, 3): ("Đường ngắn 2", "Shortest 2"),
}
# The blocks of the block menu: number -> (card colour, Vietnamese name, English name).
BLOCKS = {
    1: ("#8fd3b6", "Xếp diêm", "Matches"),
    2: ("#f2a65a", "Ghép tranh", "Pictures"),
    3: ("#9fb8e8", "Ếch nhảy", "Frogs"),
    4: ("#6cc3e0", "Đong nước", "Water"),
    5: ("#d9a0c8", "Đẩy hộp", "Boxes"),
    6: ("#8fd3b6", "Cờ vua", "Chess"),
    7: ("#f2a65a", "Xây cầu", "Build bridges"),
    8: ("#9fb8e8", "Qua cầu", "Cross bridges"),
    9: ("#6cc3e0", "Tìm đường", "Routes"),
    10: ("#d9a0c8", "Xoay ô", "Rotate"),
}
# What each chapter-1 puzzle shows on its card (colour emoji, Debian's font): puzzle number ->
# emoji in one row, or a list of the puzzle's cast, laid out in rows.
SNAKE, CABBAGE, SHEEP, WOLF, TIGER, BUFFALO, HYENA, CHEESE = (
    "\U0001F40D", "\U0001F96C", "\U0001F411", "\U0001F43A", "\U0001F405", "\U0001F403", "\U0001F415", "\U0001F9C0")
IQ_ICONS = {
    1: "\U0001F43A\U0001F411\U0001F96C", 2: "\U0001F9D8\U0001F6F6\U0001F9D1", 3: "\U0001F526\U0001F6B6\u23F1\ufe0f",
    4: "\U0001F491\U0001F6F6", 5: "\U0001F438\u2194\ufe0f\U0001F438", 6: "\U0001FAD7\U0001F4A7",
    7: "\U0001F46E\U0001F9B9\U0001F6F6", 8: "\U0001F369\U0001F369\U0001F369", 9: "\U0001F510\U0001F524",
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


def tiles_icon(size, cols=3):
    img, d = art.canvas(size, size)
    step = size // cols
    for k in range(cols * cols - 1):
        x, y = (k % cols) * step, (k // cols) * step
        d.rounded_rectangle([x + 2, y + 2, x + step - 2, y + step - 2], 5, fill=(250, 244, 230, 255), outline=(90, 60, 30, 255), width=2)
        art.text_centered(d, (x + 4, y + 4, x + step - 4, y + step - 4), str(k + 1), step // 2, (60, 40, 20, 255))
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


def bridges_icon(size):
    img = Image.new("RGBA", (size, size))
    land = block.island(size // 2, size // 2, 3, "2")
    plank = block.thin_plank(12, size // 2)
    img.alpha_composite(plank.rotate(90, expand=True), (size // 4, size // 2 - 6))
    img.alpha_composite(land, (0, size // 4))
    img.alpha_composite(block.island(size // 2, size // 2, 4, "1"), (size // 2, size // 4))
    return img


def puzzle_icon(english, size):
    """A picture of the block puzzle named `english`, from the pieces its screen shows."""
    e = english.lower()
    if "match" in e:
        return matches_icon(size)
    if "push" in e:
        img = Image.new("RGBA", (size, size))
        paste(img, block.crate(size * 5 // 8), size * 0.62, size * 0.6)
        paste(img, art.emoji("\U0001F477", size // 2, size // 2), size * 0.26, size * 0.42)
        return img
    if "slide box" in e:
        img = Image.new("RGBA", (size, size))
        paste(img, block.slide_goal(block.SLIDE["blue"], "square", size // 2), size * 0.3, size * 0.3)
        paste(img, block.slide_box(block.SLIDE["red"], "circle", size // 2), size * 0.7, size * 0.7)
        paste(img, block.slide_box(block.SLIDE["blue"], "square", size // 2), size * 0.3, size * 0.7)
        return img
    if "tiles" in e:
        return tiles_icon(size, 3)
    if "jigsaw" in e:
        return art.emoji("\U0001F9E9", size, size)
    if "block" in e:
        return blocks_icon(size)
    if "frog" in e:
        img = Image.new("RGBA", (size, size))
        paste(img, block.lily_pad(size * 7 // 8, (70, 160, 70, 255)), size / 2, size / 2)
        paste(img, block.frog(size // 2, size * 11 // 20, (96, 170, 60, 255), (70, 120, 40, 255)), size / 2, size / 2)
        return img
    if "jug" in e or "measure" in e:
        img = Image.new("RGBA", (size, size))
        for k, (w, h, level) in enumerate([(size * 2 // 5, size * 3 // 5, 0.5), (size // 2, size * 9 // 10, 0.7)]):
            water = block.water(w - 12, int((h - 20) * level))
            x = size * (0.27 + 0.46 * k) - w / 2
            img.alpha_composite(water, (int(x + 6), int(size - 10 - water.height)))
            img.alpha_composite(block.jug(w, h), (int(x), size - h))
        return img
    if "tap" in e:
        img = Image.new("RGBA", (size, size))
        paste(img, block.tap(size // 2, size * 5 // 6), size * 0.3, size * 0.45)
        paste(img, block.jug(size * 2 // 5, size // 2), size * 0.72, size * 0.74)
        return img
    if "queen" in e:
        return art.glyph("\u265b", size, size, (252, 252, 248, 255), art.SANS, outline=(40, 40, 40, 255), stroke=4)
    if "knight" in e:
        return block.knight(size, (34, 34, 38, 255), (210, 210, 210, 255))
    if e.startswith("bridges"):
        return bridges_icon(size)
    if "bridge" in e or "crossing" in e:
        return art.emoji("\U0001F309", size, size)
    if "shortest" in e or "route" in e:
        return art.emoji("\U0001F5FA\ufe0f", size, size)
    if "rotate" in e:
        img = tiles_icon(size, 2)
        paste(img, art.emoji("\U0001F504", size // 2, size // 2), size * 0.75, size * 0.75)
        return img
    raise SystemExit("no picture for the puzzle %r" % english)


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
    """A card's picture inside w x h: a row of emoji, or a cast of up to three a row."""
    if isinstance(icon, str):
        return art.emoji(icon, w, h, pad=0.02)
    img, _ = art.canvas(w, h)
    rows = [icon[:(len(icon) + 1) // 2], icon[(len(icon) + 1) // 2:]] if len(icon) > 3 else [icon]
    cell = min(h // len(rows), w // max(len(r) for r in rows))
    for k, row in enumerate(rows):
        y = (h - cell * len(rows)) // 2 + k * cell
        x = (w - cell * len(row)) // 2
        for j, one in enumerate(row):
            img.alpha_composite(art.emoji(one, cell, cell, pad=0.04), (x + j * cell, y))
    return img


def start_screen_cards(put):
    for n, (fill, vi, en) in BLOCK_CARDS.items():
        img = card(307, 240, fill, "#1f4d3d")
        d = ImageDraw.Draw(img)
        art.text_centered(d, (100, 14, 207, 54), str(n), 34, rgb("#10281f"))  # a number reads the same in both languages
        icon_disc(img, puzzle_icon(en, 96), 153, 112, 52)
        put("menu.json", "UIBlock/lo%d.png" % n, img, [307, 240], caption({"": vi, "e": en}, [153, 44], 30, "#10281f"))
    for n in range(1, 36):
        img = card(307, 240, IQ_COLOURS[(n - 1) % 5], "#7a4e1d")
        icon_disc(img, iq_icon(IQ_ICONS[SLOT_OPENS.get(n, n)], 190, 90), 153, 142, 62)
        put("menu.json", "qs%d.png" % n, img, [307, 240],
            caption({"": "Câu %d" % n, "e": "Puzzle %d" % n}, [153, 196], 32, "#3b2410"))


def block_menu_cards(put):
    first = {b: min(p for (bb, p) in PUZZLE_CARDS if bb == b) for b in BLOCKS}
    for b, (fill, vi, en) in BLOCKS.items():
        img = card(210, 170, fill, "#1f4d3d")
        icon_disc(img, puzzle_icon(PUZZLE_CARDS[(b, first[b])][1], 70), 105, 58, 40)
        put("menus_unopened.json", "mainMenu/block%d.png" % b, img, [210, 170],
            caption({"": "Khối %d\n%s" % (b, vi), "e": "Block %d\n%s" % (b, en)}, [105, 40], 22, "#10281f"))
    for (b, p), (vi, en) in PUZZLE_CARDS.items():
        img = card(420, 220, "#8fd3b6", "#1f4d3d")
        icon_disc(img, puzzle_icon(en, 120), 110, 106, 70)
        put("menus_unopened.json", "UIBlock/logic%d%d.png" % (b, p), img, [420, 220],
            caption({"": "Câu %d\n%s" % (p, vi), "e": "Puzzle %d\n%s" % (p, en)}, [290, 114], 32, "#10281f"))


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

    start_screen_cards(put)
    block_menu_cards(put)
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
