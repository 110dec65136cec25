#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws every picture of the antenna-switch bridging reference and writes
the text description of every diagram and of the about picture.

Run from the repository root:  /usr/bin/python3 assets/generate.py
The sixteen diagrams and their texts come from handsets.toml (the data a
technician corrects) and panels.txt (the main window's picture panels), so
picture and text cannot disagree and each diagram fits its panel.  Every
picture is also drawn at twice the size, as name@2x.ext, for high-density
screens.  The output is the same byte for byte on every run: no clocks, and
random scatter only from seeded generators.  Shapes are drawn four times
oversized and scaled down (antialiasing); text is set afterwards at the final
size so that it stays crisp.  drawkit.py holds the shared drawing tools,
diagrams.py the diagrams, describe.py their texts and pictures.py the other
pictures, the about picture's text and the icons; this file only writes them.
"""
from describe import description
from diagrams import diagram
from drawkit import OUT, hiName, saveJpeg
from handsets import MODELS
from pictures import about, aboutText, banner, icons, placeholder


def main():
    for scale in (1, 2):
        saveJpeg(placeholder(scale), hiName("placeholder.jpg", scale))
        for k, m in enumerate(MODELS, 1):
            saveJpeg(diagram(m, scale), hiName(f"diagram{k:02d}.jpg", scale))
        banner(scale)
        saveJpeg(about(scale), hiName("about.jpg", scale))
    for k, m in enumerate(MODELS, 1):
        (OUT / f"diagram{k:02d}.txt").write_text(description(m), encoding="utf-8")
    (OUT / "about.txt").write_text(aboutText(), encoding="utf-8")
    icons()


if __name__ == "__main__":
    main()
