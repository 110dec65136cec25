#!/usr/bin/python3
"""Writes the seed corpus of the fuzzers (tests/fuzz/corpus/).

Each seed spells out one known hard case in the input format of
fuzz_regions.cpp (corpus/regions, corpus/outline) or of fuzz_forms.cpp,
which reads the same windows (corpus/form), so the fuzzers start from them
instead of finding them:

    tests/fuzz/seeds.py

libFuzzer's FuzzedDataProvider takes integers from the end of the input,
most significant byte first, using only as many bytes as the range needs;
the encoder below writes them that way round.
"""

import os
import struct

INT_MIN, INT_MAX = -2**31, 2**31 - 1
EDGES = [0, 1, -1, 2, -2, 3, 15, 16, 32766, 32767, 32768, -32767, -32768, -32769, 65535,
         65536, 1 << 24, 4000000, -4000000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1,
         INT_MAX // 2, -(2**31 // 2), 491520, -491520]
DENSITIES = [15, 12, 7.5, 1, 0, -15, 1e-30, 1e30, 1e-310, "inf", "-inf", "nan"]
KINDS = ["Line", "Shape", "Shape2", "PictureBox", "Frame", "ComboBox", "CommandButton"]


class Input:
    def __init__(self):
        self.stream = bytearray()

    def integer(self, value, low, high):
        span = high - low
        raw = value - low
        assert 0 <= raw <= span
        width = 0
        while width < 8 and (span >> (8 * width)) > 0:
            width += 1
        self.stream += raw.to_bytes(width, "big") if width else b""

    def boolean(self, value):
        self.integer(int(value), 0, 255)

    def pick(self, index, count):
        self.integer(index, 0, count - 1)

    def any_int(self, value):
        if value in EDGES:
            self.integer(0, 0, 3)
            self.pick(EDGES.index(value), len(EDGES))
        elif -64 <= value <= 64:
            self.integer(1, 0, 3)
            self.integer(value, -64, 64)
        else:
            self.integer(3, 0, 3)
            self.integer(value, INT_MIN, INT_MAX)

    def bytes(self):
        return bytes(reversed(self.stream))


def regions(calls):
    seed = Input()
    seed.integer(0, 0, 255)
    seed.integer(len(calls), 1, 8)
    for slot, call, args in calls:
        seed.integer(slot, 0, 3)
        seed.integer(call, 0, 5)
        if call in (0, 1, 2):
            for value in args:
                seed.any_int(value)
        elif call == 3:
            seed.integer(len(args), 0, 64)
            for x, y in args:
                seed.any_int(x)
                seed.any_int(y)
            seed.boolean(True)  # ALTERNATE
        elif call == 4:
            a, b, mode = args
            seed.integer(a, 0, 3)
            seed.integer(b, 0, 3)
            seed.integer(mode, 0, 6)
    return seed.bytes()


def control(kind, left=0, top=0, width=0, height=0, x1=0, y1=0, x2=0, y2=0, shape=0, back=0, children=()):
    return dict(kind=kind, box=(left, top, width, height), ends=(x1, y1, x2, y2), shape=shape, back=back,
                children=children)


def window(controls, density=15, pixels=True, form=False):
    """The window model at the given density, or a form on the offscreen
    platform (at the screen's density), shaped by ShapeWindowToControls."""
    seed = Input()
    seed.integer(3 if form else 1, 0, 255)
    if not form:
        seed.boolean(True)
        seed.pick(DENSITIES.index(density), len(DENSITIES))
    seed.boolean(pixels)

    def put(c, depth):
        seed.pick(KINDS.index(c["kind"]), len(KINDS))
        for value in c["box"] + c["ends"]:
            seed.any_int(value)
        for value in (c["shape"], c["back"]):
            seed.boolean(True)
            seed.integer(value, -1, 7)
        seed.boolean(True)  # visible
        if c["kind"] == "Frame" and depth == 0:
            seed.integer(len(c["children"]), 0, 3)
            for child in c["children"]:
                put(child, depth + 1)

    for c in controls:
        put(c, 0)
    return seed.bytes()


def twips(*values):
    return [15 * v for v in values]


def main():
    zigzag = [(i * 300, 0 if i % 2 == 0 else 4000000) for i in range(60)]
    staircase = [(0, 0), (4000000, 4000000), (0, 4000000)]
    shifted = [(1, 0), (4000001, 4000000), (1, 4000000)]
    seeds = {
        "regions/ellipse-whole-plane": regions([(0, 1, (INT_MIN, INT_MIN, INT_MAX, INT_MAX))]),
        "regions/empty-boxes-at-int-min": regions([(0, 1, (INT_MIN, 0, INT_MIN, 10)),
                                                   (1, 2, (INT_MIN, 0, INT_MIN, 10, 4, 4)),
                                                   (2, 0, (INT_MIN, INT_MIN, INT_MIN, INT_MAX))]),
        "regions/zigzag": regions([(0, 3, zigzag)]),
        "regions/staircase-xor": regions([(0, 3, staircase), (1, 3, shifted), (2, 4, (0, 1, 3)), (3, 5, ())]),
        "regions/rings": regions([(0, 1, (0, 0, 65, 57)), (1, 1, (1, 1, 63, 55)), (2, 4, (0, 1, 3)),
                                  (3, 2, (-32768, -32768, 32767, 32767, 32767, 32767)), (0, 5, ())]),
        "outline/about-window": window([
            control("PictureBox", *twips(152, 112, 289, 249)),
            control("CommandButton", *twips(424, 88, 17, 17)),
            control("Shape", *twips(80, 120, 57, 49), shape=3, back=1),
            control("Shape", *twips(88, 56, 65, 57), shape=3, back=1),
            control("Shape", *twips(112, 168, 33, 41), shape=3, back=1)]),
        "outline/long-lines": window([control("Line", x1=10 * i, y1=0, x2=10 * i + 4000000, y2=4000000)
                                      for i in range(10)], pixels=False),
        "outline/every-figure-transparent": window(
            [control("Shape", *twips(20 * i, 10 * i, 40 + i, 50 - i), shape=i % 6, back=0) for i in range(12)]
            + [control("Frame", *twips(5, 5, 300, 200), children=[control("Line", *twips(0, 0, 0, 0), 1, 1, 90, 1)])]),
        "outline/extremes-at-tiny-density": window(
            [control("Shape", INT_MIN, INT_MIN, INT_MAX, INT_MAX, shape=2, back=0),
             control("Line", x1=INT_MIN, y1=INT_MIN, x2=INT_MAX, y2=INT_MAX),
             control("PictureBox", -32768, -32768, 65535, 65535)], density=1e-30),
        "form/about-window": window([
            control("PictureBox", *twips(152, 112, 289, 249)),
            control("CommandButton", *twips(424, 88, 17, 17)),
            control("Shape", *twips(80, 120, 57, 49), shape=3, back=1),
            control("Shape", *twips(88, 56, 65, 57), shape=3, back=1),
            control("Shape", *twips(112, 168, 33, 41), shape=3, back=0)], form=True),
        "form/long-lines-and-frames": window(
            [control("Line", x1=10 * i, y1=0, x2=10 * i + 4000000, y2=4000000) for i in range(8)]
            + [control("Frame", *twips(0, 0, 600, 400), children=[control("ComboBox", *twips(5, 5, 100, 20))]),
               control("Shape", INT_MIN, INT_MIN, INT_MAX, INT_MAX, shape=5, back=0)], form=True),
        "outline/nan-density": window([control("Shape", 1, 2, 3, 4, shape=4), control("Line", x1=1, y1=2, x2=3, y2=4)],
                                      density="nan"),
    }
    here = os.path.dirname(os.path.abspath(__file__))
    for name, data in seeds.items():
        path = os.path.join(here, "corpus", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
