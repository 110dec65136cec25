# SPDX-License-Identifier: MIT
"""The sixteen bridging diagrams: the pad ring of a switch with its bridges,
the one-drawing sheets with a notes panel, the band drawings and the
stylised board detail beside them.  diagram(m) draws the sheet of one model
of MODELS (read from handsets.toml); board pictures use seeded generators only.

Every picture is 515 x 242 pixels, but the panels that show them are not all
that large: each sheet is laid out inside the inner area of its own panel
(Model.panel), so nothing a technician needs is cut off, and the rest of the
picture is plain paper.
"""
import random

from PIL import Image, ImageChops, ImageFilter

from drawkit import (BAND_COLOURS, BODY, BODY_TOP, CELL, COPPER, COPPER_EDGE, FRAME, GND,
                     GND_EDGE, HILITE, INK, LINK_COLOURS, MARKER, MUTED, STRIP, WHITE, Sheet,
                     gradient, textWidth)
from describe import CAVEAT, groupName
from handsets import MODELS, PACKAGES

WIDTH, HEIGHT = 515, 242  # every diagram picture
MARGIN = 6                # paper left free inside the visible area


# ------------------------------------------------------------- the pad ring

def padGeometry(pkg, box, length, width):
    """Centre and outline of every pad; pads straddle the body edge."""
    x0, y0, x1, y1 = box
    pads, pin = {}, 1
    for side, count in zip("LBRT", pkg.sides):
        for i in range(count):
            t = (i + 1) / (count + 1)
            out, into = length * 0.65, length * 0.35
            if side == "L":
                y = y0 + t * (y1 - y0)
                r = (x0 - out, y - width / 2, x0 + into, y + width / 2)
            elif side == "B":
                x = x0 + t * (x1 - x0)
                r = (x - width / 2, y1 - into, x + width / 2, y1 + out)
            elif side == "R":
                y = y1 - t * (y1 - y0)
                r = (x1 - into, y - width / 2, x1 + out, y + width / 2)
            else:
                x = x1 - t * (x1 - x0)
                r = (x - width / 2, y0 - out, x + width / 2, y0 + into)
            pads[pin] = (side, ((r[0] + r[2]) / 2, (r[1] + r[3]) / 2), r)
            pin += 1
    return pads


def drawSwitch(sh, pkg, box, links, pad, line_w):
    """The switch body, its pads (ground pads green), pin 1 dot and the bridges.
    links: ((pin, pin, colour), ...)."""
    pads = padGeometry(pkg, box, *pad)
    sh.rect(box, fill=BODY, r=3)
    sh.rect((box[0] + 3, box[1] + 3, box[2] - 3, box[3] - 3), fill=BODY_TOP, r=2)
    for pin, (_, _, r) in pads.items():
        gnd = pkg.role(pin) == "GND"
        sh.rect(r, fill=GND if gnd else COPPER, outline=GND_EDGE if gnd else COPPER_EDGE, width=0.8, r=1)
    sh.disc((box[0] + pad[0] * 0.6 + 2, box[1] + pad[0] * 0.6 + 2), max(2.0, pad[1] * 0.22), WHITE)
    for a, b, colour in links:
        # A straight bridge along one edge would run over the pads between.
        assert pads[a][0] != pads[b][0], f"pins {a} and {b} share an edge"
        p, q = pads[a][1], pads[b][1]
        sh.line([p, q], WHITE, line_w + 2.4)
        sh.line([p, q], colour, line_w)
        for c in (p, q):
            sh.disc(c, line_w * 0.95, colour, WHITE, 1.0)
    return pads


def pinLinks(pkg, links, colour_of):
    return [(pkg.pin(a), pkg.pin(b), colour_of(i)) for i, (a, b) in enumerate(links)]


def pinNumber(sh, pads, pin):
    """The pin number just outside its pad."""
    side, (x, y), r = pads[pin]
    at, anchor = {"L": ((r[0] - 4, y), "rm"), "R": ((r[2] + 4, y), "lm"),
                  "T": ((x, r[1] - 6), "mm"), "B": ((x, r[3] + 6), "mm")}[side]
    sh.text(at, str(pin), 9, MUTED, anchor=anchor)


def legend(sh, x, y, items=("pad", "GND pad", "bridge", "pin 1")):
    """One legend row; the same swatches on every sheet."""
    for item in items:
        if item == "pad":
            sh.rect((x, y - 4, x + 10, y + 4), fill=COPPER, outline=COPPER_EDGE, width=0.8, r=1)
        elif item == "GND pad":
            sh.rect((x, y - 4, x + 10, y + 4), fill=GND, outline=GND_EDGE, width=0.8, r=1)
        elif item == "bridge":
            sh.line([(x + 1.5, y), (x + 12.5, y)], LINK_COLOURS[0], 3)
        else:
            sh.rect((x, y - 5, x + 11, y + 5), fill=BODY, r=2)
            sh.disc((x + 5.5, y), 2.2, WHITE)
        sh.text((x + 19, y), item, 9, MUTED, anchor="lm")
        x += 19 + textWidth(item, 9) + 14


def header(sh, m, right):
    """The model group on the left, the caveat on the right of one strip."""
    sh.rect((4, 4, right, 22), fill=STRIP, r=3)
    sh.text((12, 13), groupName(m), 12, INK, bold=True, anchor="lm")
    sh.text((right - 8, 13.5), CAVEAT.rstrip("."), 10, INK, anchor="rm")


# ------------------------------------------------- one large drawing per sheet

def sidePins(pkg, side):
    i = "LBRT".index(side)
    first = sum(pkg.sides[:i])
    return list(range(first + 1, first + pkg.sides[i] + 1))


def labelWidth(m, role):
    tagged = "r" in m.marks and role in ("ANT", "TX", "RX")
    return textWidth(role, 9, True) + (8 if tagged else 0)


def crowded(m, pkg, side, length):
    """Whether neighbouring labels along an edge would touch: then they alternate rows."""
    pins = sidePins(pkg, side)
    pitch = length / (len(pins) + 1)
    widths = [labelWidth(m, pkg.role(p)) for p in pins]
    return any((a + b) / 2 + 6 > pitch for a, b in zip(widths, widths[1:]))


def roleLabel(sh, m, role, at, anchor):
    if "r" in m.marks and role in ("ANT", "TX", "RX"):
        w = labelWidth(m, role)
        x = {"r": at[0] - w, "l": at[0], "m": at[0] - w / 2}[anchor[0]]
        sh.rect((x, at[1] - 6.5, x + w, at[1] + 6.5), fill=INK, r=3)
        sh.text((x + w / 2, at[1]), role, 9, WHITE, bold=True, anchor="mm")
    else:
        sh.text(at, role, 9, GND_EDGE if role == "GND" else INK, bold=role == "ANT", anchor=anchor)


def drawSingle(sh, m, pkg, top, right, bottom):
    (_, links), = m.links
    edge = 16 if "t" in m.marks else 4
    y0, y1 = top + edge, bottom - edge
    notes = right - 193
    cx, bw = notes / 2 - 4, 150
    far = {side: crowded(m, pkg, side, bw) for side in "TB"}
    bh = min(96, y1 - y0 - 2 * (35 + (11 if any(far.values()) else 0)))
    cy = (y0 + y1) / 2
    box = (cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2)
    colour = lambda i: LINK_COLOURS[i % len(LINK_COLOURS)]
    pads = drawSwitch(sh, pkg, box, pinLinks(pkg, links, colour), (17, 11), 4)
    for pin, (side, (x, y), r) in pads.items():
        # Pin number next to the pad, its role one step further out.
        sign = -1 if side in "LT" else 1
        stagger = 11 if side in "TB" and far[side] and sidePins(pkg, side).index(pin) % 2 else 0
        pinNumber(sh, pads, pin)
        if side in "LR":
            tip = r[0] if side == "L" else r[2]
            roleLabel(sh, m, pkg.role(pin), (tip + sign * 22, y), "rm" if side == "L" else "lm")
            continue
        tip = r[1] if side == "T" else r[3]
        if stagger:
            sh.line([(x, tip + sign * 12), (x, tip + sign * (12 + stagger))], FRAME, 0.8)
        roleLabel(sh, m, pkg.role(pin), (x, tip + sign * (18 + stagger)), "mm")
    if "t" in m.marks:
        for y, word in ((top + 7, "\u25b2  TOP"), (bottom - 9, "\u25bc  BOTTOM")):
            half = textWidth(word, 10, True) / 2 + 8
            sh.line([(cx - 80, y), (cx - half, y)], FRAME, 1)
            sh.line([(cx + half, y), (cx + 80, y)], FRAME, 1)
            sh.text((cx, y), word, 10, MUTED, bold=True, anchor="mm")
    notesPanel(sh, pkg, links, colour, (notes, top, right, bottom))


def wrap(s, size, width):
    lines, cur = [], ""
    for word in s.split():
        if cur and textWidth(cur + " " + word, size) > width:
            lines.append(cur)
            cur = word
        else:
            cur = (cur + " " + word).strip()
    return lines + [cur]


def notesPanel(sh, pkg, links, colour, box):
    x0, y0, x1, y1 = box
    sh.rect(box, fill=CELL, outline=FRAME, width=1, r=4)
    sh.text((x0 + 10, y0 + 14), "BRIDGE", 11, INK, bold=True, anchor="lm")
    y = y0 + 34
    for i, (a, b) in enumerate(links):
        sh.line([(x0 + 12, y), (x0 + 30, y)], colour(i), 3.5)
        sh.text((x0 + 40, y), f"pad {pkg.pin(a)}  \u2192  pad {pkg.pin(b)}", 10, INK, bold=True, anchor="lm")
        sh.text((x0 + 40, y + 13), f"{a} to {b}", 9, MUTED, anchor="lm")
        y += 30
    grounds = ", ".join(str(p) for p in range(1, sum(pkg.sides) + 1) if pkg.role(p) == "GND")
    lines = ["Ground pads: " + grounds, ""] + wrap(
        "Lift the switch off, then join the pads above with a short wire or a solder "
        "bridge. Seen from above; the white dot marks pin 1.", 9, x1 - x0 - 20)
    for line in lines:
        sh.text((x0 + 10, y + 6), line, 9, MUTED, anchor="lm")
        y += 6 if not line else 13
    legend(sh, x0 + 10, y1 - 28, ("pad", "GND pad"))
    legend(sh, x0 + 10, y1 - 12, ("bridge", "pin 1"))


# ------------------------------------------------ band drawings and a board

def drawBands(sh, m, pkg, top, right, bottom):
    board = right - 179
    n, left, gap, low_edge = len(m.links), MARGIN, 5, bottom - 18
    cw = (board - 8 - left - gap * (n - 1)) / n
    for i, (band, links) in enumerate(m.links):
        x0 = left + i * (cw + gap)
        box = (x0, top, x0 + cw, low_edge)
        sh.rect(box, fill=CELL, outline=FRAME, width=1, r=4)
        colour = BAND_COLOURS[band]
        pw = textWidth(band, 10, True) + 16
        cx = x0 + cw / 2
        sh.rect((cx - pw / 2, top + 5, cx + pw / 2, top + 21), fill=colour, r=8)
        sh.text((cx, top + 13), band, 10, WHITE, bold=True, anchor="mm")
        pairs = pinLinks(pkg, links, lambda _: colour)
        for j, (a, b) in enumerate(reversed(links)):  # e.g. "ANT 13 -> RX 3", bottom up
            sh.text((cx, low_edge - 10 - 13 * j), f"{a} {pkg.pin(a)}  \u2192  {b.split()[0]} {pkg.pin(b)}",
                    9, INK, anchor="mm")
        low = low_edge - 8 - 13 * len(links)
        bh = min(80, low - (top + 27) - 26)
        bw = min(64, cw - 40)
        cy = (top + 27 + low) / 2
        pads = drawSwitch(sh, pkg, (cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2), pairs, (11, 7), 3)
        for pin in sorted({p for a, b, _ in pairs for p in (a, b)}):
            pinNumber(sh, pads, pin)
    legend(sh, left + 4, bottom - 8)
    drawBoard(sh, m, pkg, (board, top, right, bottom))


def scatter(rng, w, h, keep_out, count, sizes):
    """Non-overlapping component boxes, none over the switch."""
    placed = [keep_out]
    for _ in range(count * 6):
        if len(placed) > count:
            break
        cw, ch = rng.choice(sizes)
        if rng.random() < 0.5:
            cw, ch = ch, cw
        x, y = rng.uniform(2, w - cw - 2), rng.uniform(2, h - ch - 2)
        box = (x, y, x + cw, y + ch)
        if all(box[2] + 3 < b[0] or b[2] + 3 < box[0] or box[3] + 3 < b[1] or b[3] + 3 < box[1]
               for b in placed):
            placed.append(box)
    return placed[1:]


def boardBackdrop(sh, rng, z, flat, shield_top):
    """Traces, vias and, on photographs, the edge of a shield can."""
    w, h = sh.size
    for _ in range(int(14 / z)):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        pts = [(x, y)]
        for _ in range(3):
            x, y = (x + rng.uniform(-60, 60), y) if len(pts) % 2 else (x, y + rng.uniform(-50, 50))
            pts.append((x, y))
        sh.line(pts, (150, 96, 52) if flat else (46, 124, 78), 1.6 * z)
    for _ in range(int(22 / z)):
        c = (rng.uniform(0, w), rng.uniform(0, h))
        sh.disc(c, 2.0 * z, (196, 160, 86))
        sh.disc(c, 0.9 * z, (20, 30, 24))
    if not flat:
        y = 6 * z if shield_top else h - 6 * z
        sh.line([(-5, y), (w + 5, y)], (176, 180, 186), 5 * z, round_caps=False)
        for x in range(4, w, int(14 * z)):
            sh.disc((x, y), 1.2 * z, (110, 114, 120))


def drawPassive(sh, box, ends, body, silk=None):
    """A two-terminal part: metal or copper ends, body across the middle."""
    x0, y0, x1, y1 = box
    if silk:
        sh.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), outline=silk, width=0.7)
    sh.rect(box, fill=ends, r=0.6)
    e = 0.28 * max(x1 - x0, y1 - y0)
    sh.rect((x0 + e, y0, x1 - e, y1) if x1 - x0 > y1 - y0 else (x0, y0 + e, x1, y1 - e), fill=body)


def boardImage(board, pkg, w, h, seed, scale):
    """A stylised board area drawn at `scale`; returns the image and the
    switch body box in logical pixels."""
    rng = random.Random(seed)
    z = 2.2 if board.kind == "close" else 1.0
    flat = board.kind == "layout"
    ground = ((18, 34, 28), (12, 24, 20)) if flat else ((26, 92, 56), (14, 60, 38))
    sh = Sheet(w, h, gradient(w * scale, h * scale, *ground), scale)
    cx, cy = board.at[0] * w, board.at[1] * h
    swbox = (cx - 17 * z, cy - 14 * z, cx + 17 * z, cy + 14 * z)
    boardBackdrop(sh, rng, z, flat, seed % 2)
    sizes = [(8 * z, 4 * z)] * 5 + [(12 * z, 6 * z)] * 2 + [(26 * z, 20 * z)]
    keep_out = (swbox[0] - 14, swbox[1] - 18, swbox[2] + 14, swbox[3] + 14)
    for box in scatter(rng, w, h, keep_out, int(34 / z), sizes):
        if max(box[2] - box[0], box[3] - box[1]) > 20 * z:
            drawChip(sh, box, flat)
        elif flat:
            drawPassive(sh, box, (214, 160, 72), ground[0], silk=(226, 228, 218))
        else:
            drawPassive(sh, box, (198, 200, 206), rng.choice([(30, 30, 34), (176, 142, 96), (128, 92, 62)]))
    drawSwitch(sh, pkg, swbox, [], (5 * z, 3.4 * z), 0)
    if flat:
        sh.rect((swbox[0] - 3, swbox[1] - 3, swbox[2] + 3, swbox[3] + 3), outline=(226, 228, 218), width=0.8)
        sh.text((swbox[0] - 6, swbox[3] + 9), "Z800", 9, (226, 228, 218), anchor="lt")
    img = sh.render()
    if not flat:  # soften and add grain so that the drawing reads as a photograph
        img = grain(img.filter(ImageFilter.GaussianBlur(0.55 * scale)), random.Random(seed + 100))
    return img, swbox


def drawChip(sh, box, flat):
    x0, y0, x1, y1 = box
    n = 5
    for i in range(n):
        x = x0 + (i + 0.5) * (x1 - x0) / n
        for y in (y0 - 2, y1 + 2):
            sh.line([(x, y - 1.5), (x, y + 1.5)], (214, 160, 72) if flat else (190, 192, 198), 1.6)
    if flat:
        sh.rect(box, outline=(226, 228, 218), width=0.8)
    else:
        sh.rect(box, fill=(24, 24, 28), r=1)
        sh.rect((x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5), fill=(36, 37, 42), r=1)
        sh.disc((x0 + 4, y0 + 4), 1.3, (70, 72, 80))


def grain(img, rng):
    """Sensor-like noise so that a drawn board reads as a photograph."""
    w, h = img.size
    noise = Image.frombytes("L", (w, h), bytes(max(0, min(255, int(rng.gauss(128, 7))))
                                                for _ in range(w * h)))
    return ImageChops.add(img, Image.merge("RGB", (noise,) * 3), 1.0, -128)


def drawMarkers(sh, m, pkg, swbox, origin, size):
    """Numbered markers pushed outwards from the pads they name; returns the
    boxes that the markers and their leaders cover."""
    z = 2.2 if m.board.kind == "close" else 1.0
    pads = padGeometry(pkg, swbox, 5 * z, 3.4 * z)
    mid = ((swbox[0] + swbox[2]) / 2, (swbox[1] + swbox[3]) / 2)
    (ox, oy), (bw, bh), boxes = origin, size, []
    for i, role in enumerate(m.board.markers, 1):
        px, py = pads[pkg.pin(role)][1]
        dx, dy = px - mid[0], py - mid[1]
        k = (26 + 8 * z) / max(1.0, (dx * dx + dy * dy) ** 0.5)
        mx = min(max(px + dx * k, 10), bw - 10) + ox
        my = min(max(py + dy * k, 10), bh - 10) + oy
        sh.line([(ox + px, oy + py), (mx, my)], WHITE, 1.4)
        sh.disc((mx, my), 7.5, WHITE, MARKER, 2)
        sh.text((mx, my + 0.5), str(i), 9, MARKER, bold=True, anchor="mm")
        boxes.append((mx - 9, my - 9, mx + 9, my + 9))
        boxes.append((min(mx, ox + px) - 2, min(my, oy + py) - 2, max(mx, ox + px) + 2, max(my, oy + py) + 2))
    return boxes


def drawBoard(sh, m, pkg, area):
    x0, y0, x1, y1 = area
    bw, bh = int(x1 - x0), int(y1 - y0 - 16)
    img, swbox = boardImage(m.board, pkg, bw, bh, MODELS.index(m) + 1, sh.scale)
    sh.paste(img, (int(x0), int(y0)))
    sh.rect((x0, y0, x0 + bw, y0 + bh), outline=FRAME, width=1)
    hb = (x0 + swbox[0] - 6, y0 + swbox[1] - 6, x0 + swbox[2] + 6, y0 + swbox[3] + 6)
    sh.rect(hb, outline=HILITE, width=2, r=4)
    taken = drawMarkers(sh, m, pkg, swbox, (x0, y0), (bw, bh))
    # The tag goes beside the switch, at the first place that stays on the board
    # and clear of the markers; failing that, on the switch itself.
    tw, my = textWidth("SWITCH", 9, True) + 8, (hb[1] + hb[3]) / 2
    places = ((hb[0], hb[1] - 9), (hb[0], hb[3] + 9), (hb[2] - tw, hb[1] - 9), (hb[2] - tw, hb[3] + 9),
              (hb[0] - tw - 4, my), (hb[2] + 4, my))
    for tx, ty in places + (((hb[0] + hb[2] - tw) / 2, my),):
        tag = (tx, ty - 7, tx + tw, ty + 7)
        inside = tag[0] > x0 + 2 and tag[1] > y0 + 2 and tag[2] < x0 + bw - 2 and tag[3] < y0 + bh - 2
        if inside and all(tag[2] < b[0] or b[2] < tag[0] or tag[3] < b[1] or b[3] < tag[1] for b in taken):
            break
    sh.rect(tag, fill=HILITE, r=3)
    sh.text((tx + tw / 2, ty), "SWITCH", 9, INK, bold=True, anchor="mm")
    caption = {"photo": "Board photo, switch marked", "close": "Close-up of the switch",
               "layout": "Board layout, switch marked"}[m.board.kind]
    if m.board.markers:
        caption = "   ".join(f"{i} {r}" for i, r in enumerate(m.board.markers, 1))
    sh.text(((x0 + x1) / 2, y1 - 7), caption, 9, MUTED, anchor="mm")


def diagram(m, scale=1):
    """The sheet of model m, laid out inside the visible area of its panel."""
    sh = Sheet(WIDTH, HEIGHT, scale=scale)
    right = min(WIDTH, m.panel[0]) - MARGIN
    bottom = min(HEIGHT, m.panel[1]) - MARGIN
    header(sh, m, right + 2)
    pkg = PACKAGES[m.package]
    (drawBands if m.board else drawSingle)(sh, m, pkg, 28, right, bottom)
    return sh.render()

