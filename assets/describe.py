# SPDX-License-Identifier: MIT
"""The text that says what each diagram shows: the model group, and for each
band the pads to bridge.  It is made from the same tables as the pictures, so
a screen reader hears what a sighted technician sees.
"""
from handsets import PACKAGES

CAVEAT = "Illustrative layout: check against the service manual."


def groupName(m):
    """The model group as the diagram's header names it, e.g. "NOKIA 3650, 3660"."""
    return "NOKIA " + ", ".join(part.strip() for part in m.entry.split(","))


def bridgeText(pkg, a, b):
    return f"pad {pkg.pin(a)} ({a}) to pad {pkg.pin(b)} ({b})"


def description(m):
    """Title line, one line per band, then the caveat; UTF-8, newline-ended."""
    pkg = PACKAGES[m.package]
    lines = [groupName(m)]
    for band, links in m.links:
        bridges = " and ".join(bridgeText(pkg, a, b) for a, b in links)
        lines.append(f"{band or 'All bands'}: bridge {bridges}.")
    lines.append(CAVEAT)
    return "\n".join(lines) + "\n"
