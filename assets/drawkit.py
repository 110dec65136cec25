# SPDX-License-Identifier: MIT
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
    oversampled shape layer above it and text set last, at final size.
    Coordinates are logical pixels; `scale` 2 draws the same picture with
    twice the pixels for high-density screens."""

    def __init__(self, w, h, background=PAPER, scale=1):
        self.size, self.scale, self.k = (w, h), scale, S * scale
        full = (w * scale, h * scale)
        if isinstance(background, Image.Image):
            self.base = background if background.size == full else background.resize(full, Image.Resampling.BICUBIC)
        else:
            self.base = Image.new("RGB", full, background)
        self.hi = Image.new("RGBA", (full[0] * S, full[1] * S), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.hi)
        self.texts = []

    def rect(self, box, fill=None, outline=None, width=1.0, r=0.0):
        k = self.k
        self.draw.rounded_rectangle([v * k for v in box], radius=r * k, fill=fill,
                                    outline=outline, width=round(width * k) if outline else 0)

    def disc(self, c, r, fill, outline=None, width=1.0):
        k = self.k
        self.draw.ellipse([(c[0] - r) * k, (c[1] - r) * k, (c[0] + r) * k, (c[1] + r) * k],
                          fill=fill, outline=outline, width=round(width * k) if outline else 0)

    def arc(self, c, r, start, end, fill, width):
        k = self.k
        self.draw.arc([(c[0] - r) * k, (c[1] - r) * k, (c[0] + r) * k, (c[1] + r) * k], start, end,
                      fill=fill, width=round(width * k))

    def line(self, pts, fill, width=1.0, round_caps=True):
        self.draw.line([v * self.k for p in pts for v in p], fill=fill, width=round(width * self.k),
                       joint="curve")
        if round_caps:
            for p in (pts[0], pts[-1]):
                self.disc(p, width / 2, fill)

    def polygon(self, pts, fill):
        self.draw.polygon([v * self.k for p in pts for v in p], fill=fill)

    def paste(self, img, xy):
        """Pastes an image drawn at this sheet's scale at logical position xy."""
        self.base.paste(img, (round(xy[0] * self.scale), round(xy[1] * self.scale)))

    def text(self, xy, s, size, fill=INK, bold=False, anchor="la"):
        self.texts.append((xy, s, size, bold, fill, anchor))

    def render(self):
        layer = self.hi.resize(self.base.size, Image.Resampling.BOX)
        img = Image.alpha_composite(self.base.convert("RGBA"), layer).convert("RGB")
        draw = ImageDraw.Draw(img)
        for (x, y), s, size, bold, fill, anchor in self.texts:
            draw.text((x * self.scale, y * self.scale), s, font=font(size * self.scale, bold), fill=fill,
                      anchor=anchor)
        return img


def saveJpeg(img, name):
    """Baseline JPEG at the quality the pictures have always had."""
    img.save(OUT / name, "JPEG", quality=90, subsampling=0, progressive=False, optimize=False)


def hiName(name, scale):
    """diagram07.jpg at scale 2 is diagram07@2x.jpg, the name Qt looks for."""
    stem, dot, ext = name.rpartition(".")
    return name if scale == 1 else f"{stem}@{scale}x{dot}{ext}"
