"""The drawing kit shared by every picture: the palette, the fonts and text
widths, gradients, the Sheet (a base image, an oversampled shape layer and
text set last at final size) and JPEG saving.  Everything here is
deterministic: fonts come from fixed files and nothing reads a clock.
"""
from functools import lru_cache
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

OUT = Path(__file__).resolve().parent
FONTS = "/usr/share/fonts/truetype/dejavu/"
S = 4  # oversampling factor of the shape layer

# One palette for all pictures.
PAPER, CELL, FRAME = (244, 245, 240), (255, 255, 255), (190, 197, 207)
INK, MUTED, WHITE = (33, 39, 48), (92, 101, 114), (255, 255, 255)
BODY, BODY_TOP = (58, 62, 71), (78, 83, 94)
COPPER, COPPER_EDGE = (214, 172, 86), (146, 108, 38)
GND, GND_EDGE = (86, 160, 104), (44, 104, 60)
HILITE, MARKER, STRIP = (255, 206, 38), (208, 40, 40), (224, 231, 240)
BAND_COLOURS = {"GSM 900": (212, 46, 46), "DCS 1800": (28, 106, 206),
                "PCS 1900": (146, 62, 178)}
LINK_COLOURS = ((212, 46, 46), (28, 106, 206))  # links of one-drawing sheets
NAVY, NAVY_LIGHT, GOLD = (14, 32, 84), (26, 58, 128), (232, 188, 72)


@lru_cache(maxsize=None)
def font(size, bold=False):
    return ImageFont.truetype(FONTS + ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"), size)


def textWidth(s, size, bold=False):
    return font(size, bold).getlength(s)


def gradient(w, h, top, bottom, horizontal=False):
    mask = Image.linear_gradient("L").resize((h, w) if horizontal else (w, h))
    if horizontal:
        mask = mask.rotate(90, expand=True)
    return Image.composite(Image.new("RGB", (w, h), bottom), Image.new("RGB", (w, h), top), mask)


class Sheet:
    """A picture in progress: a base image (backgrounds, pasted boards), an
    oversampled shape layer above it and text set last, at final size."""

    def __init__(self, w, h, background=PAPER):
        plain = not isinstance(background, Image.Image)
        self.base = Image.new("RGB", (w, h), background) if plain else background
        self.hi = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.hi)
        self.texts = []

    def rect(self, box, fill=None, outline=None, width=1.0, r=0.0):
        x0, y0, x1, y1 = (v * S for v in box)
        self.draw.rounded_rectangle((x0, y0, x1, y1), radius=r * S, fill=fill,
                                    outline=outline, width=round(width * S) if outline else 0)

    def disc(self, c, r, fill, outline=None, width=1.0):
        self.draw.ellipse([(c[0] - r) * S, (c[1] - r) * S, (c[0] + r) * S, (c[1] + r) * S],
                          fill=fill, outline=outline, width=round(width * S) if outline else 0)

    def line(self, pts, fill, width=1.0, round_caps=True):
        self.draw.line([v * S for p in pts for v in p], fill=fill, width=round(width * S), joint="curve")
        if round_caps:
            for p in (pts[0], pts[-1]):
                self.disc(p, width / 2, fill)

    def polygon(self, pts, fill):
        self.draw.polygon([v * S for p in pts for v in p], fill=fill)

    def text(self, xy, s, size, fill=INK, bold=False, anchor="la"):
        self.texts.append((xy, s, font(size, bold), fill, anchor))

    def render(self):
        layer = self.hi.resize(self.base.size, Image.Resampling.BOX)
        img = Image.alpha_composite(self.base.convert("RGBA"), layer).convert("RGB")
        draw = ImageDraw.Draw(img)
        for xy, s, f, fill, anchor in self.texts:
            draw.text(xy, s, font=f, fill=fill, anchor=anchor)
        return img


def saveJpeg(img, name):
    img.save(OUT / name, "JPEG", quality=90, subsampling=0, progressive=False, optimize=False)
