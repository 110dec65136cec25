"""The pictures other than the diagrams: the placeholder shown before a model
is chosen, the publisher's emblem, the banner, the about picture, and the
phone icon with its hand-written ICO file (8-bit palettised entries with an
AND mask) and PNG copies.
"""
import struct

from PIL import Image

from drawkit import FRAME, GOLD, INK, MUTED, NAVY, NAVY_LIGHT, OUT, S, WHITE, Sheet, gradient

PUBLISHER = "Tinwire Handset Workshop"


def placeholder():
    sh = Sheet(515, 242, gradient(515, 242, (238, 240, 244), (222, 227, 234)))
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
        box = [(x - r * k) * S, (top - r * k) * S, (x + r * k) * S, (top + r * k) * S]
        for start in (-40, 140):  # waves to the right and to the left of the mast head
            sh.draw.arc(box, start, start + 80, fill=WHITE, width=round(r * 0.07 * S))


def banner():
    sh = Sheet(621, 130, gradient(621, 130, (10, 58, 104), (20, 132, 150), horizontal=True))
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
    img.save(OUT / "banner.gif", "GIF")


def about():
    sh = Sheet(283, 242, gradient(283, 242, NAVY_LIGHT, NAVY))
    emblem(sh, (141, 44), 28)
    sh.text((141, 96), "Antenna Switch", 18, WHITE, bold=True, anchor="mm")
    sh.text((141, 118), "Bridging Guide", 18, WHITE, bold=True, anchor="mm")
    sh.text((141, 138), "for NOKIA handsets", 11, (176, 200, 240), anchor="mm")
    sh.rect((96, 150, 186, 168), fill=(52, 88, 168), r=9)
    sh.text((141, 159), "Version 1.00", 10, WHITE, bold=True, anchor="mm")
    credits = ("Diagrams: Tinwire bench team", "Program: Tinwire software desk",
               "\u00a9 " + PUBLISHER)
    for i, line in enumerate(credits):
        sh.text((141, 186 + i * 15), line, 10, (206, 218, 240), anchor="mm")
    return sh.render()


def phone(size):
    """A hand-held phone with a green-blue screen, tilted; RGBA at `size`."""
    k = 8
    n = size * k
    sh = Sheet(n, n)  # only its transparent shape layer is used
    w, h = (0.40 if size > 16 else 0.46) * n, 0.86 * n
    x0, y0 = (n - w) / 2, (n - h) / 2
    line = 0.05 * n if size <= 16 else 0.035 * n
    sh.rect((x0, y0, x0 + w, y0 + h), fill=(30, 34, 44), r=w * 0.3)
    sh.rect((x0 + line, y0 + line, x0 + w - line, y0 + h - line), fill=(186, 195, 210), r=w * 0.26)
    sx0, sy0, sx1, sy1 = x0 + w * 0.16, y0 + h * 0.13, x0 + w * 0.84, y0 + h * 0.47
    sh.rect((sx0 - line * 0.7, sy0 - line * 0.7, sx1 + line * 0.7, sy1 + line * 0.7), fill=(30, 34, 44), r=2)
    screen = gradient(int(sx1 - sx0) * S, int(sy1 - sy0) * S, (70, 214, 150), (28, 118, 210))
    sh.hi.paste(screen, (int(sx0 * S), int(sy0 * S)))
    keys = (48, 54, 68)
    if size > 16:
        sh.rect((x0 + w * 0.35, y0 + h * 0.055, x0 + w * 0.65, y0 + h * 0.08), fill=keys, r=2)
        sh.rect((x0 + w * 0.3, y0 + h * 0.53, x0 + w * 0.7, y0 + h * 0.58), fill=keys, r=w * 0.04)
        for row in range(3):
            for col in range(3):
                c = (x0 + w * (0.24 + 0.26 * col), y0 + h * (0.65 + 0.1 * row))
                sh.disc(c, w * 0.095, keys)
    else:  # at 16 pixels two rows of keys are all that reads
        for row in range(2):
            yy = y0 + h * (0.62 + 0.15 * row)
            sh.line([(x0 + w * 0.26, yy), (x0 + w * 0.74, yy)], keys, h * 0.07)
    big = sh.hi.resize((n, n), Image.Resampling.BOX).rotate(-24, Image.Resampling.BICUBIC)
    return big.resize((size, size), Image.Resampling.BOX)


def iconEntry(rgba):
    """An 8-bit palettised BMP icon entry and the same picture as RGBA.
    Index 0 is black and serves the transparent pixels, whose AND-mask bit is set."""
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
    picture = Image.new("P", rgba.size)
    picture.putpalette(pal)
    picture.putdata(idx)
    return header + quads + xor + mask, picture.convert("RGBA").copy(), alpha


def icons():
    entries = []
    for size in (32, 16):
        data, pic, alpha = iconEntry(phone(size))
        pic.putalpha(alpha)
        pic.save(OUT / f"icon-{size}.png")
        entries.append((size, data))
    offset = 6 + 16 * len(entries)
    out = struct.pack("<HHH", 0, 1, len(entries))
    for size, data in entries:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    (OUT / "form1.ico").write_bytes(out + b"".join(d for _, d in entries))
