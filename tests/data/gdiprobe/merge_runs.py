#!/usr/bin/python3
"""Merges several probe runs over the same calls into one reference file.

Usage: merge_runs.py FIRST_RUN OTHER_RUN... > gdi_regions.txt

The first run gives the order and the comments. Wine's region code reads
memory it never wrote for some thin ellipses and round rects; such a result
depends on what earlier calls left behind. A call is kept only when every run
(made in different orders and with different heap fillings) gave the same
rectangles and all of them are well formed and near the call's box; any other
call is written as a '# unreliable:' comment so that tests skip it.
"""
import sys


def parseResult(line):
    call, rects = line.split(" : ", 1)
    return call.strip(), rects.strip()


def boxOf(call):
    """Bounding box (l, t, r, b) that the call's pixels must lie in, with a one
    pixel margin to the left and top for zero-sized boxes."""
    parts = call.split()
    name, args = parts[0], [int(v) for v in parts[1:]]
    if name in ("rect", "ellipse", "roundrect"):
        xs, ys = args[0:4:2], args[1:4:2]
    else:
        xs, ys = args[0::2], args[1::2]
    return min(xs) - 1, min(ys) - 1, max(xs), max(ys)


def wellFormed(call, rects):
    if rects == "empty":
        return True
    if rects == "error":
        return False
    left, top, right, bottom = boxOf(call)
    for rect in rects.split():
        l, t, r, b = (int(v) for v in rect.split(","))
        if l > r or t >= b or l < left or r > right or t < top or b > bottom:
            return False
    return True


def main():
    paths = sys.argv[1:]
    others = []
    for path in paths[1:]:
        with open(path) as f:
            others.append(dict(parseResult(l) for l in f if " : " in l and not l.startswith("#")))
    with open(paths[0]) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#") or " : " not in line:
                print(line)
                continue
            call, rects = parseResult(line)
            same = all(run.get(call) == rects for run in others)
            if same and wellFormed(call, rects):
                print(line)
            else:
                print(f"# unreliable: {call}")


if __name__ == "__main__":
    main()
