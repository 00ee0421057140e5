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
