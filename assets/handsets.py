# SPDX-License-Identifier: MIT
"""Reads the data behind the diagrams: the switch packages and the sixteen
handset groups from handsets.toml (its format is documented at its top), and
the picture panels of the main window from panels.txt.  The diagrams and
their texts are drawn from these tables alone, and a model's place in MODELS
fixes both its file number and the seed of its board picture.
"""
import tomllib
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
BORDER = 2          # the sunken border of a picture panel, in pixels per side
TWIPS_PER_PIXEL = 15


@dataclass(frozen=True)
class Package:
    """Pad ring of a switch seen from above.  Pads are numbered anticlockwise
    from pin 1 at the top of the left edge, as on a data sheet."""
    sides: tuple   # number of pads on the left, bottom, right and top edges
    roles: tuple   # role of each pin in pin order

    def role(self, pin):
        return self.roles[pin - 1]

    def pin(self, role):
        return self.roles.index(role) + 1


@dataclass(frozen=True)
class Board:
    kind: str                 # 'photo', 'close' (zoomed photo) or 'layout'
    at: tuple = (0.5, 0.5)    # switch centre as a fraction of the board area
    markers: tuple = ()       # roles that get numbered markers 1, 2, 3


@dataclass(frozen=True)
class Model:
    entry: str
    package: str
    links: tuple              # ((band, ((role, role), ...)), ...); band '' = one drawing
    board: Board = None       # None: one large drawing with a notes panel
    marks: str = ""           # 'r': tag ANT/TX/RX pads, 't': mark top and bottom
    panel: tuple = (517, 245) # inner pixel size of the panel that shows it


class DataError(ValueError):
    pass


def checkedPackage(name, table):
    pkg = Package(tuple(table["sides"]), tuple(table["pins"]))
    if sum(pkg.sides) != len(pkg.roles):
        raise DataError(f"package {name}: {sum(pkg.sides)} pads on the sides, {len(pkg.roles)} pins")
    return pkg


def checkedModel(table, packages, panel):
    pkg = packages.get(table["package"])
    if pkg is None:
        raise DataError(f"{table['entry']}: no package {table['package']}")
    links = tuple(("" if b["band"] == "all" else b["band"], tuple(tuple(p) for p in b["pads"]))
                  for b in table["bridges"])
    for _, pairs in links:
        for role in (r for pair in pairs for r in pair):
            if pkg.roles.count(role) != 1:
                raise DataError(f"{table['entry']}: {table['package']} has no single pad {role!r}")
    single = len(links) == 1 and links[0][0] == ""
    if single == ("board" in table):
        raise DataError(f"{table['entry']}: a board view goes with band drawings, not with band = \"all\"")
    board = None if single else Board(table["board"], tuple(table.get("switch_at", (0.5, 0.5))),
                                      tuple(table.get("markers", ())))
    return Model(table["entry"], table["package"], links, board, table.get("marks", ""), panel)


def readPanels():
    """{picture file: inner (width, height) in pixels} from panels.txt."""
    panels = {}
    for line in (HERE / "panels.txt").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            _, picture, width, height = line.split()
            panels[picture] = tuple(int(v) // TWIPS_PER_PIXEL - 2 * BORDER for v in (width, height))
    return panels


def load():
    data = tomllib.loads((HERE / "handsets.toml").read_text(encoding="utf-8"))
    packages = {name: checkedPackage(name, t) for name, t in data["package"].items()}
    models = tuple(checkedModel(t, packages, PANELS[f"diagram{k:02d}.jpg"])
                   for k, t in enumerate(data["model"], 1))
    if len(models) != 16:
        raise DataError(f"{len(models)} models; the model list has 16 entries")
    return packages, models


PANELS = readPanels()
PACKAGES, MODELS = load()
