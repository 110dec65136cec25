#!/usr/bin/python3
"""Draws every picture of the antenna-switch bridging reference.

Run from the repository root:  /usr/bin/python3 assets/generate.py
The sixteen diagrams come from the MODELS table in handsets.py, so they share
one palette, one set of fonts and one legend.  The output is the same byte
for byte on every run: no clocks, and random scatter only from seeded
generators.  Shapes are drawn four times oversized and scaled down
(antialiasing); text is set afterwards at the final size so that it stays
crisp.  drawkit.py holds the shared drawing tools, diagrams.py the diagrams
and pictures.py the other pictures and the icon; this file only writes them.
"""
from describe import description
from diagrams import diagram
from drawkit import OUT, saveJpeg
from handsets import MODELS
from pictures import about, banner, icons, placeholder


def main():
    saveJpeg(placeholder(), "placeholder.jpg")
    for k, m in enumerate(MODELS, 1):
        saveJpeg(diagram(m), f"diagram{k:02d}.jpg")
        (OUT / f"diagram{k:02d}.txt").write_text(description(m), encoding="utf-8")
    banner()
    saveJpeg(about(), "about.jpg")
    icons()


if __name__ == "__main__":
    main()
