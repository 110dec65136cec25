#!/usr/bin/python3
"""Recomputes every case of gdi_regions.txt from the rules in gdi_rules.md.

Usage: check_rules.py [gdi_regions.txt] [-v]

Compares covered pixels (not rectangle lists, whose banding is not canonical)
and prints each mismatch; exits 1 when there is any. '# unreliable:' lines
are counted but not checked.
"""
import math
import sys
from fractions import Fraction

UNSET = -2  # Outer offset of a row that no trace reached.


def pixelBox(low, high):
    """Sorted 1-D box -> (first pixel, pixel count); last pixel excluded.
    A zero-sized box becomes the single pixel just before it."""
    low, high = min(low, high), max(low, high)
    if high == low:
        return low - 1, 1
    return low, high - low - 1


def sideTrace(outer, A, B, energy):
    """From the middle row outwards, one row per step (steep part)."""
    AA, BB = A * A, B * B
    u, v = A, B % 2
    outer[v] = max(outer[v], u)
    while v + 2 < B and u > 0:
        up, diag = abs(energy(u, v + 2)), abs(energy(u - 2, v + 2))
        nu = u if up < diag or (up == diag and u - 2 < 0) else u - 2
        nv = v + 2
        if not AA * (nv - 1) <= BB * (nu + 1):
            break
        u, v = nu, nv
        outer[v] = max(outer[v], u)


def topTrace(outer, A, B, energy):
    """From the top row towards the middle, one column per step (flat part)."""
    AA, BB = A * A, B * B
    u, v = (-1, B) if A % 2 else (0, B)
    off = 1 if A % 2 else 2
    if A >= 1 and not BB * (4 * u + off) < 4 * AA * (v - 1):
        return
    outer[v] = max(outer[v], u)
    while v > 1 and u < A:
        right, diag = abs(energy(u + 2, v)), abs(energy(u + 2, v - 2))
        nu, nv = u + 2, (v if right <= diag else v - 2)
        if not BB * (4 * nu + off) < 4 * AA * (nv - 1):
            break
        u, v = nu, nv
        outer[v] = max(outer[v], u)


def ellipseOuter(N, M):
    """Outer offset U per row of an N x M pixel ellipse (N, M >= 1), indexed by
    v = |2y - (M-1)|; the row covers columns (A-U)/2 .. (A+U)/2 with A = N-1."""
    A, B = N - 1, M - 1
    if N == 1:
        return {v: 0 for v in range(B % 2, B + 1, 2)}
    outer = {v: UNSET for v in range(B % 2, B + 1, 2)}
    energy = lambda u, v: B * B * u * u + A * A * v * v - A * A * B * B
    sideTrace(outer, A, B, energy)
    topTrace(outer, A, B, energy)
    return outer


def ellipsePixels(l, t, r, b):
    x0, N = pixelBox(l, r)
    y0, M = pixelBox(t, b)
    if N < 1 or M < 1:
        return set()
    outer, A = ellipseOuter(N, M), N - 1
    pixels = set()
    for y in range(M):
        U = outer[abs(2 * y - (M - 1))]
        pixels.update((x0 + x, y0 + y) for x in range((A - U) // 2, (A + U) // 2 + 1))
    return pixels


def roundRectPixels(l, t, r, b, cw, ch):
    x0, N = pixelBox(l, r)
    y0, M = pixelBox(t, b)
    if N < 1 or M < 1:
        return set()
    Ne, Me = min(abs(cw), N), min(abs(ch), M)
    if Ne < 1 or Me < 1:
        return {(x0 + x, y0 + y) for x in range(N) for y in range(M)}
    outer, Ae, half = ellipseOuter(Ne, Me), Ne - 1, Me // 2
    pixels = set()
    for y in range(M):
        if half <= y < M - half:
            inset = 0
        else:
            ey = y if y < half else Me - (M - y)
            inset = (Ae - outer[abs(2 * ey - (Me - 1))]) // 2
        pixels.update((x0 + x, y0 + y) for x in range(inset, N - inset))
    return pixels


def polygonPixels(points, winding):
    """Pixel (x, y) is in when the point (x, y) is inside; edges are half-open:
    a scanline meets an edge when y0 <= y < y1, and spans are [xa, xb)."""
    pixels = set()
    ys = [p[1] for p in points]
    for y in range(min(ys), max(ys)):
        crossings = []
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            if ya == yb or not min(ya, yb) <= y < max(ya, yb):
                continue
            x = xa + Fraction(xb - xa) * (y - ya) / (yb - ya)
            crossings.append((x, 1 if yb > ya else -1))
        crossings.sort()
        count = 0
        for (xa, d), (xb, _) in zip(crossings, crossings[1:]):
            count += d if winding else 1
            if (count != 0) if winding else (count % 2 == 1):
                pixels.update((x, y) for x in range(math.ceil(xa), math.ceil(xb)))
    return pixels


def rectPixels(l, t, r, b):
    return {(x, y) for x in range(min(l, r), max(l, r)) for y in range(min(t, b), max(t, b))}


def expectedPixels(name, args):
    if name == "rect":
        return rectPixels(*args)
    if name == "ellipse":
        return ellipsePixels(*args)
    if name == "roundrect":
        return roundRectPixels(*args)
    points = list(zip(args[0::2], args[1::2]))
    return polygonPixels(points, winding=(name == "winding"))


def observedPixels(rects):
    pixels = set()
    if rects != "empty":
        for rect in rects.split():
            l, t, r, b = (int(v) for v in rect.split(","))
            pixels.update((x, y) for x in range(l, r) for y in range(t, b))
    return pixels


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    path = args[0] if args else "tests/data/gdi_regions.txt"
    checked = failed = unreliable = 0
    with open(path) as f:
        for line in f:
            if line.startswith("# unreliable"):
                unreliable += 1
            if line.startswith("#") or " : " not in line:
                continue
            call, rects = (s.strip() for s in line.split(" : ", 1))
            name, *values = call.split()
            checked += 1
            got, want = expectedPixels(name, [int(v) for v in values]), observedPixels(rects)
            if got != want:
                failed += 1
                print(f"MISMATCH {call}: rule gives {len(got)} pixels, data {len(want)}"
                      f" (rule only: {sorted(got - want)[:6]}, data only: {sorted(want - got)[:6]})")
    print(f"{checked - failed} passed, {failed} failed")
    print(f"({unreliable} unreliable cases skipped)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
