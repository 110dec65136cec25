#!/usr/bin/python3
"""Writes the list of region calls that make-data.sh feeds to gdiprobe.

One call per line on stdout; lines starting with '#' are section headers that
the probe copies through unchanged.
"""


def ellipses():
    yield "# ellipse: every box 0 0 W H for W, H in 0..40"
    for w in range(41):
        for h in range(41):
            yield f"ellipse 0 0 {w} {h}"
    yield "# ellipse: translated boxes"
    for (w, h) in [(1, 1), (2, 2), (3, 3), (4, 7), (10, 10), (13, 6), (20, 21), (33, 17), (40, 40)]:
        for (x, y) in [(3, 5), (-7, 11), (100, -40)]:
            yield f"ellipse {x} {y} {x + w} {y + h}"
    yield "# ellipse: large boxes"
    for box in ["0 0 200 120", "0 0 289 249", "0 0 57 49", "0 0 120 200", "0 0 64 64",
                "0 0 101 100", "0 0 300 7", "0 0 5 300"]:
        yield f"ellipse {box}"
    yield "# ellipse: boxes of interest"
    for box in ["84 120 134 170", "92 56 150 114", "112 172 146 206", "85 121 132 168",
                "93 57 148 112", "113 173 144 204", "10 10 30 30", "11 11 30 30", "10 10 32 32"]:
        yield f"ellipse {box}"
    yield "# ellipse: reversed and degenerate boxes"
    for box in ["10 10 0 0", "10 0 0 10", "0 10 10 0", "30 30 10 10", "32 32 10 10",
                "134 170 84 120", "5 0 0 9", "0 9 5 0", "7 7 7 7", "7 7 7 20", "7 7 20 7",
                "7 7 8 20", "7 7 20 8", "7 7 6 20", "7 7 20 6", "0 0 -1 -1", "0 0 -2 -2",
                "0 0 -3 -3", "-5 -5 5 5"]:
        yield f"ellipse {box}"


def cornerSpread(w, h):
    """Corner sizes (cw, ch) tried for a w x h round rect."""
    sizes = {(0, 0), (1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (8, 8), (w // 4, h // 4),
             (w, h), (w + 3, h + 3), (2 * w + 1, 2 * h + 1), (3, 7), (8, 2), (w, 4), (5, h),
             (w // 2, h // 2), (w - 1, h - 1)}
    return sorted(sizes)


def roundRects():
    yield "# roundrect: boxes 0 0 W H for W, H in 0..32 (every 3rd pair for sizes above 12)"
    for w in range(33):
        for h in range(33):
            if w > 12 and h > 12 and (w + h) % 3:
                continue
            for (cw, ch) in cornerSpread(w, h):
                yield f"roundrect 0 0 {w} {h} {cw} {ch}"
    yield "# roundrect: negative corner sizes"
    for (cw, ch) in [(-4, -4), (-4, 4), (4, -4), (-30, -30)]:
        yield f"roundrect 0 0 20 16 {cw} {ch}"
    yield "# roundrect: translated boxes"
    for (w, h, cw, ch) in [(20, 16, 6, 6), (21, 17, 7, 9), (31, 31, 12, 12), (9, 5, 4, 4)]:
        for (x, y) in [(3, 5), (-7, 11), (100, -40)]:
            yield f"roundrect {x} {y} {x + w} {y + h} {cw} {ch}"
    yield "# roundrect: large boxes"
    for args in ["0 0 200 120 40 40", "0 0 200 120 41 23", "0 0 289 249 100 60",
                 "0 0 120 200 119 199", "0 0 100 100 100 100", "0 0 100 100 99 99"]:
        yield f"roundrect {args}"
    yield "# roundrect: boxes of interest"
    for args in ["10 10 51 61 10 10", "11 11 50 60 10 10", "20 10 51 41 8 8", "21 11 50 40 8 8"]:
        yield f"roundrect {args}"
    yield "# roundrect: reversed and degenerate boxes"
    for args in ["51 61 10 10 10 10", "50 60 11 11 10 10", "51 10 20 41 8 8", "20 41 51 10 8 8",
                 "10 10 10 10 4 4", "10 10 10 30 4 4", "10 10 30 10 4 4", "10 10 11 30 4 4",
                 "10 10 30 11 4 4", "10 10 9 30 4 4", "30 20 10 10 100 100", "0 0 -3 -3 2 2"]:
        yield f"roundrect {args}"


def rects():
    yield "# rect"
    for box in ["0 0 0 0", "0 0 1 1", "0 0 10 10", "3 5 20 7", "10 10 0 0", "10 0 0 10",
                "0 10 10 0", "5 5 5 20", "5 5 20 5", "-5 -3 4 9", "20 20 -4 -6"]:
        yield f"rect {box}"


def quad(pts):
    return "polygon " + " ".join(f"{x} {y}" for (x, y) in pts)


def lineBand(x1, y1, x2, y2):
    """The quadrilateral the outline builder makes around a one-pixel line."""
    if abs(y2 - y1) >= abs(x2 - x1):
        return [(x1 - 1, y1), (x2 - 1, y2), (x2 + 1, y2), (x1 + 1, y1)]
    return [(x1, y1 - 1), (x2, y2 - 1), (x2, y2 + 1), (x1, y1 + 1)]


def polygons():
    yield "# polygon: axis-parallel quadrilaterals, both orientations, all four start corners"
    for (l, t, r, b) in [(0, 0, 1, 1), (0, 0, 10, 10), (3, 5, 20, 7), (49, 10, 51, 30),
                         (-5, -3, 4, 9), (10, 10, 11, 30)]:
        corners = [(l, t), (r, t), (r, b), (l, b)]
        for start in range(4):
            ring = corners[start:] + corners[:start]
            yield quad(ring)
            yield quad(list(reversed(ring)))
        yield f"rect {l} {t} {r} {b}"
    yield "# polygon: line bands of the outline builder"
    ends = [((49, 10), (49, 30)), ((10, 9), (20, 19)), ((10, 10), (20, 20)), ((10, 10), (30, 20)),
            ((10, 10), (20, 30)), ((10, 10), (30, 11)), ((10, 10), (11, 30)), ((0, 0), (40, 3)),
            ((0, 0), (3, 40)), ((5, 5), (25, 5)), ((5, 5), (5, 25)), ((0, 0), (17, 29)),
            ((0, 0), (29, 17)), ((0, 0), (7, 7)), ((3, 2), (26, 13)), ((3, 2), (13, 26)),
            ((20, 0), (0, 20)), ((0, 20), (20, 0)), ((10, 10), (10, 10)), ((10, 10), (11, 11)),
            ((10, 10), (12, 11)), ((10, 10), (11, 12)), ((0, 0), (100, 37)), ((0, 0), (37, 100)),
            ((7, 3), (8, 40)), ((3, 7), (40, 8))]
    for (a, b) in ends:
        for (p, q) in [(a, b), (b, a)]:
            band = lineBand(p[0], p[1], q[0], q[1])
            yield quad(band)
            yield quad(list(reversed(band)))
    yield "# polygon: the bands of interest as given"
    yield "polygon 49 10 49 30 51 30 51 10"
    yield "polygon 10 9 20 19 20 21 10 11"
    yield "# polygon: general quadrilaterals and triangles"
    for pts in [[(0, 0), (10, 3), (7, 12), (1, 9)], [(5, 0), (10, 5), (5, 10), (0, 5)],
                [(5, 0), (11, 5), (5, 11), (0, 5)], [(0, 0), (20, 0), (10, 15)],
                [(0, 0), (1, 20), (2, 0)], [(0, 0), (20, 1), (0, 2)], [(0, 0), (30, 7), (4, 19)],
                [(2, 1), (17, 4), (21, 18), (3, 13)], [(0, 0), (3, 1), (1, 3)],
                [(0, 0), (8, 0), (8, 8), (4, 2)], [(10, 0), (20, 10), (10, 20), (0, 10)],
                [(10, 0), (19, 10), (10, 19), (1, 10)], [(0, 5), (40, 0), (35, 9), (2, 30)]]:
        yield quad(pts)
        yield quad(list(reversed(pts)))
    yield "# polygon: degenerate (zero area)"
    for pts in [[(0, 0), (10, 10), (20, 20), (5, 5)], [(0, 0), (10, 0), (20, 0), (5, 0)],
                [(3, 3), (3, 3), (3, 3), (3, 3)], [(0, 0), (0, 10), (0, 5), (0, 2)],
                [(0, 0), (10, 5), (0, 0), (10, 5)], [(0, 0), (10, 10), (0, 0), (10, 10)]]:
        yield quad(pts)
    yield "# polygon: self-intersecting bow-ties"
    for pts in [[(0, 0), (10, 10), (10, 0), (0, 10)], [(0, 0), (10, 10), (0, 10), (10, 0)],
                [(0, 0), (20, 10), (20, 0), (0, 10)], [(0, 0), (7, 13), (7, 0), (0, 13)],
                [(0, 0), (11, 11), (11, 0), (0, 11)], [(10, 9), (20, 21), (20, 19), (10, 11)],
                [(0, 0), (10, 0), (0, 10), (10, 10)]]:
        yield quad(pts)
    yield "# polygon: nested winding (overlap cancels with ALTERNATE)"
    yield "polygon 0 0 20 0 20 20 0 20 0 0 5 5 15 5 15 15 5 15 5 5"
    yield "winding 0 0 20 0 20 20 0 20 0 0 5 5 15 5 15 15 5 15 5 5"
    yield "winding 0 0 20 0 20 20 0 20 0 0 5 5 5 15 15 15 15 5 5 5"


def main():
    for section in (rects, ellipses, roundRects, polygons):
        for line in section():
            print(line)


if __name__ == "__main__":
    main()
