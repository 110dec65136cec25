"""The per-model data tables: the pad rings of the switch packages, the board
views and the sixteen handset groups with the pads to bridge per band.  The
diagrams are drawn from these tables alone, and a model's place in MODELS
fixes both its file number and the seed of its board picture.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class Package:
    """Pad ring of a switch seen from above.  Pads are numbered anticlockwise
    from pin 1 at the top of the left edge, as on a data sheet."""
    sides: tuple   # number of pads on the left, bottom, right and top edges
    roles: str     # '/'-separated role of each pin in pin order

    def role(self, pin):
        return self.roles.split("/")[pin - 1]

    def pin(self, role):
        return self.roles.split("/").index(role) + 1


PACKAGES = {
    "FEM16": Package((4, 4, 4, 4), "VC1/GND/TX LB/GND/RX 900/GND/RX 1800/RX 1900/"
                                   "GND/TX HB/GND/VC2/GND/ANT/GND/VC3"),
    "SW14": Package((4, 3, 4, 3), "VC1/GND/RX 900/RX 1800/GND/RX 1900/GND/TX LB/"
                                  "GND/TX HB/VC2/GND/ANT/GND"),
    "SW14B": Package((4, 3, 4, 3), "GND/ANT/GND/VC1/RX 1900/GND/RX 1800/RX 900/"
                                   "GND/TX HB/TX LB/GND/VC2/VC3"),
    "SW12": Package((3, 3, 3, 3), "TX LB/GND/TX HB/RX 900/GND/RX 1800/RX 1900/"
                                  "GND/VC1/VC2/ANT/GND"),
    "SW12B": Package((3, 3, 3, 3), "ANT/GND/VC1/GND/RX 900/RX 1800/RX 1900/GND/"
                                   "TX HB/TX LB/GND/VC2"),
    "SW10": Package((3, 2, 3, 2), "GND/ANT/GND/VC1/VC2/RX/GND/TX/GND/VCC"),
    "SW10B": Package((2, 3, 2, 3), "GND/ANT/GND/RX/GND/VC1/TX/GND/VC2/VCC"),
    "SW10C": Package((3, 2, 3, 2), "RX 900/GND/RX 1800/GND/RX 1900/TX LB/GND/TX HB/ANT/VC1"),
    "FEM16B": Package((4, 4, 4, 4), "GND/RX 1900/RX 1800/RX 900/GND/VC1/VC2/GND/"
                                    "TX HB/GND/TX LB/GND/VC3/ANT/GND/VCC"),
}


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
    title: str = ""
    board: Board = None       # None: one large drawing with a notes panel
    marks: str = ""           # 'r': tag ANT/TX/RX pads, 't': mark top and bottom


RX_BANDS = (("GSM 900", "RX 900", "TX LB"), ("DCS 1800", "RX 1800", "TX HB"),
            ("PCS 1900", "RX 1900", "TX HB"))


def perBand(bands=RX_BANDS, tx=False):
    """ANT bridged to each band's receive pad, and to its transmit pad too."""
    return tuple((band, (("ANT", rx),) + ((("ANT", txp),) if tx else ()))
                 for band, rx, txp in bands)


def single(*links):
    return (("", links),)


MARK3 = ("ANT", "RX 900", "RX 1800")
MODELS = (
    Model("1100, 2300, 2600", "FEM16", single(("ANT", "RX 900"), ("ANT", "RX 1800"))),
    Model("3100, 6100", "SW14", perBand(), board=Board("photo", (0.42, 0.52))),
    Model("3220", "FEM16", perBand(), board=Board("close", (0.5, 0.48), MARK3)),
    Model("3310", "SW10", single(("ANT", "RX"), ("ANT", "TX")),
          title="NOKIA 3310  \u2014  antenna, TX and RX pads", marks="r"),
    Model("3650,3660", "SW12", perBand(), board=Board("photo", (0.52, 0.42), MARK3)),
    Model("6101", "SW14B", perBand(), board=Board("photo", (0.5, 0.6))),
    Model("6230", "SW12B", perBand(), title="NOKIA 6230  \u2014  antenna switch bridging",
          board=Board("layout", (0.45, 0.45))),
    Model("6260", "SW14", perBand(tx=True), board=Board("layout", (0.56, 0.55))),
    Model("6600", "SW12", single(("ANT", "RX 900")), marks="t"),
    Model("6610,7210", "SW10B", single(("ANT", "RX")), marks="rt",
          title="NOKIA 6610 / 7210  \u2014  antenna switch link"),
    Model("6630", "FEM16", perBand(tx=True), board=Board("photo", (0.4, 0.4))),
    Model("7610,6670", "SW14B", perBand(tx=True), board=Board("photo", (0.62, 0.56))),
    Model("N72", "SW12B", perBand(tx=True), title="NOKIA N72  \u2014  antenna switch bridging",
          board=Board("photo", (0.5, 0.45))),
    Model("N91", "FEM16B", perBand(), board=Board("photo", (0.36, 0.6))),
    Model("Ngage", "SW10C", perBand(), board=Board("layout", (0.5, 0.5))),
    Model("Ngage QD", "SW12B", perBand(RX_BANDS[:2]), board=Board("photo", (0.55, 0.5))),
)
