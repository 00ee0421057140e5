"""Shared drawing helpers for the picture tools: colour emoji from Debian's
fonts-noto-color-emoji (SIL Open Font License), DejaVu text, and PNG output under assets/.
Needs python3-pil. Every helper is deterministic, so a rerun writes the same files."""
import os

from PIL import Image, ImageDraw, ImageFont

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_emoji_font = None
_emoji_cache = {}


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (int(w), int(h)), fill)
    return img, ImageDraw.Draw(img)


def emoji(text, w, h, pad=0.06, mirror=False):
    """The emoji `text` fitted inside w x h (aspect kept, centred, `pad` of the box as margin).
    The font only draws at size 109, so the glyph is drawn once and scaled."""
    global _emoji_font
    if text not in _emoji_cache:
        if _emoji_font is None:
            _emoji_font = ImageFont.truetype(EMOJI_FONT, 109)
        big = Image.new("RGBA", (160 * max(1, len(text)), 160), (0, 0, 0, 0))
        ImageDraw.Draw(big).text((8, 8), text, font=_emoji_font, embedded_color=True)
        _emoji_cache[text] = big.crop(big.getbbox())
    glyph = _emoji_cache[text]
    if mirror:
        glyph = glyph.transpose(Image.FLIP_LEFT_RIGHT)
    bw, bh = w * (1 - 2 * pad), h * (1 - 2 * pad)
    scale = min(bw / glyph.width, bh / glyph.height)
    gw, gh = max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale))
    out = Image.new("RGBA", (int(w), int(h)), (0, 0, 0, 0))
    out.alpha_composite(glyph.resize((gw, gh), Image.LANCZOS), ((int(w) - gw) // 2, (int(h) - gh) // 2))
    return out


def font(size, bold=False):
    return ImageFont.truetype(SANS_BOLD if bold else SANS, int(size))


def text_centered(draw, box, text, size, fill=(20, 20, 20, 255), bold=True, outline=None):
    """`text` centred in box (x0, y0, x1, y1), shrunk until it fits."""
    x0, y0, x1, y1 = box
    while True:
        f = font(size, bold)
        l, t, r, b = draw.textbbox((0, 0), text, font=f)
        if (r - l <= x1 - x0 and b - t <= y1 - y0) or size <= 6:
            break
        size -= 1
    x = x0 + (x1 - x0 - (r - l)) / 2 - l
    y = y0 + (y1 - y0 - (b - t)) / 2 - t
    kw = {"stroke_width": 2, "stroke_fill": outline} if outline else {}
    draw.text((x, y), text, font=f, fill=fill, **kw)


def save(name, img):
    """Writes `img` as assets/`name` (the picture name exactly as the game gives it)."""
    path = os.path.join(ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


# --- props: smooth shapes, textures and the manifest files -------------------------------------
import json
import random

from PIL import ImageFilter

SS = 4  # props are drawn this many times larger, then scaled down, for smooth edges


def big(w, h, fill=(0, 0, 0, 0)):
    """A canvas SS times the size of the picture w x h; `small` brings it back."""
    return canvas(int(w) * SS, int(h) * SS, fill)


def small(img, w, h):
    return img.resize((int(w), int(h)), Image.LANCZOS)


def rgb(hexcode, alpha=255):
    """'#rrggbb' -> (r, g, b, alpha)."""
    h = hexcode.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def mix(a, b, t):
    """The colour t of the way from a to b (alpha kept from a when b has none)."""
    b = tuple(b) + tuple(a[len(b):])
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vgradient(w, h, top, bottom):
    """A w x h picture fading from `top` (first row) to `bottom` (last row)."""
    col = Image.new("RGBA", (1, max(2, int(h))))
    for y in range(col.height):
        col.putpixel((0, y), mix(top, bottom, y / (col.height - 1)))
    return col.resize((int(w), int(h)), Image.BILINEAR)


def speckle(img, seed, amount=14, size=1):
    """Scatters light and dark specks over the opaque part of img (grass, sand, stone)."""
    rnd = random.Random(seed)
    px = img.load()
    for _ in range(img.width * img.height // (18 * size * size)):
        x, y = rnd.randrange(img.width), rnd.randrange(img.height)
        d = rnd.randint(-amount, amount)
        for dy in range(size):
            for dx in range(size):
                xx, yy = min(img.width - 1, x + dx), min(img.height - 1, y + dy)
                r, g, b, a = px[xx, yy]
                if a:
                    px[xx, yy] = (max(0, min(255, r + d)), max(0, min(255, g + d)), max(0, min(255, b + d)), a)
    return img


def wood(w, h, base=(170, 112, 58), seed=1, vertical=False, grain=1.0):
    """Planks' grain: streaks of darker and lighter wood along the long side, `grain` their
    strength."""
    rnd = random.Random(seed)
    long, short = (h, w) if vertical else (w, h)
    img = Image.new("RGBA", (int(long), int(short)), base + (255,) if len(base) == 3 else base)
    d = ImageDraw.Draw(img)
    for _ in range(max(3, int(short) // 3)):
        y = rnd.uniform(0, short)
        shade = rnd.uniform(-0.22, 0.16) * grain
        c = mix(img.getpixel((0, 0)), (0, 0, 0) if shade < 0 else (255, 255, 255), abs(shade))
        d.line([(0, y), (long, y + rnd.uniform(-3, 3))], fill=c, width=max(1, int(short) // 40 + rnd.randint(0, 1)))
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    return img.transpose(Image.ROTATE_90) if vertical else img


def shadow(img, dx=3, dy=4, blur=3, alpha=90):
    """img over a soft dark copy of its own shape, moved by (dx, dy); same size as img."""
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    mask = img.getchannel("A").point(lambda a: a * alpha // 255)
    sh.paste((0, 0, 0, 255), (dx, dy), mask)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    sh.alpha_composite(img)
    return sh


def mask_of(img, shape_img):
    """img cut to the opaque part of shape_img (both the same size)."""
    out = img.copy()
    a = Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), shape_img.getchannel("A"))
    out.putalpha(a)
    return out


def glyph(text, w, h, colour, path=SANS, pad=0.08, outline=None, stroke=0):
    """A text glyph (a chess piece, a sign) fitted inside w x h and centred."""
    size = int(h * 2)
    f = ImageFont.truetype(path, size)
    tmp = Image.new("RGBA", (size * 2 * max(1, len(text)), size * 2), (0, 0, 0, 0))
    kw = {"stroke_width": stroke, "stroke_fill": outline} if outline else {}
    ImageDraw.Draw(tmp).text((size // 2, size // 2), text, font=f, fill=colour, **kw)
    tmp = tmp.crop(tmp.getbbox())
    bw, bh = w * (1 - 2 * pad), h * (1 - 2 * pad)
    scale = min(bw / tmp.width, bh / tmp.height)
    gw, gh = max(1, round(tmp.width * scale)), max(1, round(tmp.height * scale))
    out = Image.new("RGBA", (int(w), int(h)), (0, 0, 0, 0))
    out.alpha_composite(tmp.resize((gw, gh), Image.LANCZOS), ((int(w) - gw) // 2, (int(h) - gh) // 2))
    return out


def manifest_update(file, drop=(), put=None):
    """Rewrites the manifest part file assets/pictures/`file`: the entries named in `drop` go
    (their PNG now stands for them), those in `put` are set whole; names stay sorted, one entry a
    line."""
    path = os.path.join(ASSETS, "pictures", file)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    pictures = doc["pictures"]
    for name in drop:
        pictures.pop(name, None)
    pictures.update(put or {})
    lines = ['{']
    for key, value in doc.items():
        if key != "pictures":
            lines.append("  %s: %s," % (json.dumps(key), json.dumps(value, ensure_ascii=False)))
    lines.append('  "pictures": {')
    names = sorted(pictures)
    for i, name in enumerate(names):
        sep = "," if i + 1 < len(names) else ""
        lines.append("    %s: %s%s" % (json.dumps(name, ensure_ascii=False),
                                       json.dumps(pictures[name], ensure_ascii=False), sep))
    lines += ["  }", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return pictures
