"""The pictures other than the diagrams: the placeholder shown before a model
is chosen, the publisher's emblem, the banner, the about picture, and the
phone icon: its hand-written ICO files (8-bit palettised entries with an AND
mask), the hicolor PNGs of the desktop and an SVG, all from one design.
"""
import struct

from PIL import Image

from drawkit import FRAME, GOLD, INK, MUTED, NAVY, NAVY_LIGHT, OUT, S, WHITE, Sheet, gradient, hiName

PUBLISHER = "Tinwire Handset Workshop"


def placeholder(scale=1):
    sh = Sheet(515, 242, gradient(515 * scale, 242 * scale, (238, 240, 244), (222, 227, 234)), scale)
    sh.rect((18, 16, 496, 224), outline=FRAME, width=1, r=8)
    ax = 292  # under the model list of the main window
    sh.polygon([(ax, 34), (ax - 11, 48), (ax + 11, 48)], (160, 170, 184))
    sh.line([(ax, 46), (ax, 70)], (160, 170, 184), 5)
    sh.text((257, 112), "Select a phone model", 20, INK, bold=True, anchor="mm")
    sh.text((257, 142), "Choose a handset group in the list above to see", 11, MUTED, anchor="mm")
    sh.text((257, 159), "which pads of the antenna switch to bridge.", 11, MUTED, anchor="mm")
    return sh.render()


def emblem(sh, c, r):
    """The publisher's emblem: a mast sending waves, inside a gold ring."""
    sh.disc(c, r, GOLD)
    sh.disc(c, r * 0.86, NAVY)
    x, y = c
    top = y - r * 0.34
    sh.polygon([(x, top), (x - r * 0.2, y + r * 0.56), (x + r * 0.2, y + r * 0.56)], WHITE)
    sh.line([(x - r * 0.11, y + r * 0.12), (x + r * 0.11, y + r * 0.12)], NAVY, r * 0.06)
    sh.disc((x, top), r * 0.1, WHITE)
    for k in (0.3, 0.5):
        for start in (-40, 140):  # waves to the right and to the left of the mast head
            sh.arc((x, top), r * k, start, start + 80, WHITE, r * 0.07)


def banner(scale=1):
    w, h = 621, 130
    sh = Sheet(w, h, gradient(w * scale, h * scale, (10, 58, 104), (20, 132, 150), horizontal=True), scale)
    sh.rect((0, 0, 621, 5), fill=GOLD)
    for i in range(5):  # faint traces at the lower right, a nod to the circuit boards
        y = 70 + i * 10
        sh.line([(536 + i * 8, y), (572, y), (582, y - 8), (640, y - 8)], (255, 255, 255, 40), 2)
        sh.disc((536 + i * 8, y), 3, (255, 255, 255, 64))
    emblem(sh, (66, 64), 46)
    sh.text((130, 46), PUBLISHER.upper(), 27, WHITE, bold=True, anchor="ls")
    sh.rect((131, 58, 456, 60), fill=GOLD)
    sh.text((131, 84), "Antenna switch bridging reference for NOKIA handsets", 14, (214, 236, 244),
            anchor="ls")
    sh.text((131, 106), "Bench notes  \u00b7  pad diagrams  \u00b7  board details", 12, (160, 210, 226),
            anchor="ls")
    img = sh.render().quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    img.save(OUT / hiName("banner.gif", scale), "GIF")  # one image, no extensions: GIF87a


# The about picture's lettering, top to bottom; its text description is made
# from the same lines (aboutText), so the two cannot disagree.
ABOUT_TITLE = ("Antenna Switch", "Bridging Guide")
ABOUT_SUBTITLE = "for NOKIA handsets"
ABOUT_VERSION = "Version 1.00"
ABOUT_CREDITS = ("Diagrams: Tinwire bench team", "Program: Tinwire software desk", "\u00a9 " + PUBLISHER)
# The pad layouts are drawings, not verified repair data.
ABOUT_CAVEAT = "Illustrative layouts: check the service manual"


def about(scale=1):
    sh = Sheet(283, 242, gradient(283 * scale, 242 * scale, NAVY_LIGHT, NAVY), scale)
    emblem(sh, (141, 40), 26)
    for i, line in enumerate(ABOUT_TITLE):
        sh.text((141, 88 + i * 22), line, 18, WHITE, bold=True, anchor="mm")
    sh.text((141, 130), ABOUT_SUBTITLE, 11, (176, 200, 240), anchor="mm")
    sh.rect((96, 141, 186, 159), fill=(52, 88, 168), r=9)
    sh.text((141, 150), ABOUT_VERSION, 10, WHITE, bold=True, anchor="mm")
    for i, line in enumerate(ABOUT_CREDITS):
        sh.text((141, 174 + i * 14), line, 10, (206, 218, 240), anchor="mm")
    sh.rect((14, 214, 269, 236), fill=(255, 206, 38), r=5)
    sh.text((141.5, 225), ABOUT_CAVEAT, 10, NAVY, anchor="mm")
    return sh.render()


def aboutText():
    """What the about picture says, one sentence a line in the order it is
    read: title, version, credits, caveat.  UTF-8, newline-ended."""
    lines = [" ".join(ABOUT_TITLE) + " " + ABOUT_SUBTITLE + ".", ABOUT_VERSION + "."]
    lines += [line + "." for line in ABOUT_CREDITS]
    lines.append(ABOUT_CAVEAT + ".")
    return "\n".join(lines) + "\n"


def phoneParts(n, small):
    """The phone icon's design in an n x n square, upright: a list of
    (kind, geometry, colour) with kind rect (box, radius), disc (centre,
    radius), bar (two points, thickness) or screen (box, top and bottom
    colour).  The icon is these parts turned 24 degrees clockwise."""
    w, h = (0.46 if small else 0.40) * n, 0.86 * n
    x0, y0 = (n - w) / 2, (n - h) / 2
    line = (0.05 if small else 0.035) * n
    dark, keys = (30, 34, 44), (48, 54, 68)
    sx0, sy0, sx1, sy1 = x0 + w * 0.16, y0 + h * 0.13, x0 + w * 0.84, y0 + h * 0.47
    parts = [("rect", ((x0, y0, x0 + w, y0 + h), w * 0.3), dark),
             ("rect", ((x0 + line, y0 + line, x0 + w - line, y0 + h - line), w * 0.26), (186, 195, 210)),
             ("rect", ((sx0 - line * 0.7, sy0 - line * 0.7, sx1 + line * 0.7, sy1 + line * 0.7), n / 64), dark),
             ("screen", (sx0, sy0, sx1, sy1), ((70, 214, 150), (28, 118, 210)))]
    if small:  # at 16 pixels two rows of keys are all that reads
        for row in range(2):
            yy = y0 + h * (0.62 + 0.15 * row)
            parts.append(("bar", ((x0 + w * 0.26, yy), (x0 + w * 0.74, yy), h * 0.07), keys))
        return parts
    parts.append(("rect", ((x0 + w * 0.35, y0 + h * 0.055, x0 + w * 0.65, y0 + h * 0.08), n / 64), keys))
    parts.append(("rect", ((x0 + w * 0.3, y0 + h * 0.53, x0 + w * 0.7, y0 + h * 0.58), w * 0.04), keys))
    for row in range(3):
        for col in range(3):
            c = (x0 + w * (0.24 + 0.26 * col), y0 + h * (0.65 + 0.1 * row))
            parts.append(("disc", (c, w * 0.095), keys))
    return parts


TILT = 24  # degrees clockwise


def phone(size):
    """The phone icon as RGBA at `size` pixels square."""
    k = 8
    n = size * k
    sh = Sheet(n, n)  # only its transparent shape layer is used
    for kind, g, colour in phoneParts(n, size <= 16):
        if kind == "rect":
            sh.rect(g[0], fill=colour, r=g[1])
        elif kind == "disc":
            sh.disc(g[0], g[1], colour)
        elif kind == "bar":
            sh.line([g[0], g[1]], colour, g[2])
        else:
            x0, y0, x1, y1 = (v * S for v in g)
            sh.hi.paste(gradient(int(x1 - x0), int(y1 - y0), *colour), (int(x0), int(y0)))
    big = sh.hi.resize((n, n), Image.Resampling.BOX).rotate(-TILT, Image.Resampling.BICUBIC)
    return big.resize((size, size), Image.Resampling.BOX)


def phoneSvg():
    """The same design as a scalable icon, in a 128-unit square."""
    n = 128
    hexc = lambda c: "#%02x%02x%02x" % c
    body = []
    for kind, g, colour in phoneParts(n, False):
        if kind == "rect":
            (x0, y0, x1, y1), r = g
            body.append(f'<rect x="{x0:.2f}" y="{y0:.2f}" width="{x1 - x0:.2f}" height="{y1 - y0:.2f}" '
                        f'rx="{r:.2f}" fill="{hexc(colour)}"/>')
        elif kind == "disc":
            (cx, cy), r = g
            body.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{hexc(colour)}"/>')
        elif kind == "screen":
            x0, y0, x1, y1 = g
            body.append(f'<rect x="{x0:.2f}" y="{y0:.2f}" width="{x1 - x0:.2f}" height="{y1 - y0:.2f}" '
                        'fill="url(#screen)"/>')
    top, bottom = phoneParts(n, False)[3][2]
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- SPDX-License-Identifier: MIT -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">\n'
            '<defs><linearGradient id="screen" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{hexc(top)}"/><stop offset="1" stop-color="{hexc(bottom)}"/>'
            '</linearGradient></defs>\n'
            f'<g transform="rotate({TILT} {n / 2} {n / 2})">\n' + "\n".join(body) + "\n</g>\n</svg>\n")


def iconEntry(rgba):
    """An 8-bit palettised BMP icon entry.  Index 0 is black and serves the
    transparent pixels, whose AND-mask bit is set."""
    size = rgba.width
    alpha = rgba.getchannel("A").point(lambda a: 255 if a >= 110 else 0)
    solid = Image.new("RGB", rgba.size, (0, 0, 0))
    solid.paste(rgba.convert("RGB"), (0, 0), alpha)
    q = solid.quantize(255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = [0, 0, 0] + q.getpalette()[:255 * 3]
    pal += [0] * (768 - len(pal))
    opaque = list(alpha.getdata())
    idx = [i + 1 if a else 0 for i, a in zip(q.getdata(), opaque)]
    xor = b"".join(bytes(idx[y * size:(y + 1) * size]) for y in reversed(range(size)))
    row_bytes = ((size + 31) // 32) * 4
    mask = b""
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = bits << 1 | (0 if opaque[y * size + x] else 1)
        mask += (bits << (row_bytes * 8 - size)).to_bytes(row_bytes, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    quads = b"".join(bytes((pal[i * 3 + 2], pal[i * 3 + 1], pal[i * 3], 0)) for i in range(256))
    return header + quads + xor + mask


def icoFile(sizes):
    """An ICO file with one 256-colour entry per size, largest first."""
    entries = [(size, iconEntry(phone(size))) for size in sizes]
    offset = 6 + 16 * len(entries)
    out = struct.pack("<HHH", 0, 1, len(entries))
    for size, data in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    return out + b"".join(d for _, d in entries)


HICOLOR = (16, 32, 48, 64, 128)


def icons():
    """The window icon (and its twice-size copy) and the desktop icons in
    hicolor/<size>/apps and hicolor/scalable/apps, all from phoneParts."""
    (OUT / "form1.ico").write_bytes(icoFile((32, 16)))
    (OUT / "form1@2x.ico").write_bytes(icoFile((64, 32)))
    for size in HICOLOR:
        path = OUT / "hicolor" / f"{size}x{size}" / "apps" / "antennabridge.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        phone(size).save(path, optimize=True)
    path = OUT / "hicolor" / "scalable" / "apps" / "antennabridge.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(phoneSvg(), encoding="utf-8")
