#!/usr/bin/python3
"""The program as a screen reader reads it: over AT-SPI, from another process.

Usage: tst_atspi.py PROGRAM ASSETS_DIR

Runs on a private X server with its own session bus, as CTest starts it
(dbus-run-session, then tests/desktop/xsession); the session bus starts the
accessibility bus and its registry when the first client asks for them.
Keys go to the program through the X server (xdotool), as a user's would.

Nothing waits a fixed time: every wait polls until its condition holds or
a timeout passes. Each poll drops what the client library has cached, so
that it reads the program's present state: this client runs no main loop
to receive the change events that keep a screen reader's cache current.
"""
import os
import pathlib
import re
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

PROGRAM = ASSETS = None
TIMEOUT = 20  # seconds; generous, as the suite shares a slow machine


def wait_until(condition, timeout=TIMEOUT):
    """Polls condition until it returns something true, and returns that;
    None when the timeout passes first."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() > end:
            return result or None
        time.sleep(0.05)


def states(acc):
    names = {"showing": pyatspi.STATE_SHOWING, "visible": pyatspi.STATE_VISIBLE,
             "focusable": pyatspi.STATE_FOCUSABLE, "focused": pyatspi.STATE_FOCUSED,
             "enabled": pyatspi.STATE_ENABLED}
    state = acc.getState()
    return {name for name, s in names.items() if state.contains(s)}


def descendants(acc):
    for child in acc:
        if child is not None:
            yield child
            yield from descendants(child)


def showing(acc):
    """The objects under acc that are showing, looking inside showing ones
    only: a hidden object's children may keep states from when it showed,
    as the items of a closed list keep their focus."""
    for child in acc:
        if child is not None and "showing" in states(child):
            yield child
            yield from showing(child)


def describe(acc):
    if acc is None:
        return "nothing"
    return f"{acc.getRoleName()} {acc.name!r} ({', '.join(sorted(states(acc)))})"


class Listener:
    """Collects the AT-SPI events of the given types that reach this client,
    as a screen reader receives them: type, role of the source, detail1, and
    the source's name and description as they are when the event arrives.
    Events arrive through GLib's main context, which wait() runs while it
    polls."""

    def __init__(self, *types):
        self.events = []
        self._types = types
        pyatspi.Registry.registerEventListener(self._receive, *types)

    def _receive(self, event):
        try:
            source = event.source
            source.clear_cache()
            self.events.append((event.type, source.getRoleName(), event.detail1, source.name, source.description))
        except Exception:  # gone by now, as a screen reader may find it too
            self.events.append((event.type, None, event.detail1, None, None))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._receive, *self._types)

    def wait(self, condition, timeout=TIMEOUT):
        def pumped():
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            return condition()
        return wait_until(pumped, timeout)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


class Session:
    """The program under test and its application object on the bus."""

    def __init__(self):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([PROGRAM], env=env)
        self.app = wait_until(self._find)

    def _find(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    def refresh(self):
        self.app.clear_cache()

    def windows(self):
        self.refresh()
        return [w for w in self.app if w is not None]

    def window(self, name):
        """The showing window of that name, once there is one."""
        return wait_until(lambda: next((w for w in self.windows()
                                        if w.name == name and "showing" in states(w)), None))

    def focused(self):
        """The showing objects that claim the focus, each with its own parts:
        an editable combo box's edit field holds the focus for its box. One,
        when all is well."""
        def claims(acc):
            for child in acc:
                if child is None or "showing" not in states(child):
                    continue
                if "focused" in states(child):
                    yield child
                else:
                    yield from claims(child)
        return [acc for window in self.windows() if "showing" in states(window) for acc in claims(window)]

    def focus(self):
        """The object that holds the focus; None when none or several do."""
        claims = self.focused()
        return claims[0] if len(claims) == 1 else None

    def describe_focus(self):
        claims = self.focused()
        return " and ".join(describe(acc) for acc in claims) or "nothing"

    def focus_named(self, name):
        """The focused object once it is named `name`."""
        def named():
            acc = self.focus()
            return acc if acc is not None and acc.name == name else None
        return wait_until(named)


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        self.session = Session()
        self.addCleanup(self.session.stop)
        self.assertIsNotNone(self.session.app, "the program never showed up on the accessibility bus")
        self.main = self.session.window("Antenna Bridge")
        self.assertIsNotNone(self.main, "no showing window named 'Antenna Bridge': " +
                             ", ".join(describe(w) for w in self.session.windows()))
        # The window is up once the focus sits on Exit.
        self.assertIsNotNone(self.session.focus_named("Exit"), "the focus never reached Exit")

    def objects(self, window, role):
        self.session.refresh()
        return [acc for acc in descendants(window) if acc.getRole() == role]

    def entries(self):
        """The list entries, as the model list offers them."""
        [box] = [b for b in self.objects(self.main, pyatspi.ROLE_COMBO_BOX) if b.name == "Phone model"]
        [items] = [c for c in box if c.getRole() == pyatspi.ROLE_LIST]
        return [item.name for item in items]

    def assertReachableNamed(self, window):
        """Everything a user can reach in the window is named, and no object
        is a filler or a frame inside a window."""
        self.assertEqual(window.getRole(), pyatspi.ROLE_FRAME, describe(window))
        for acc in descendants(window):
            self.assertNotIn(acc.getRole(), (pyatspi.ROLE_FILLER, pyatspi.ROLE_FRAME), describe(acc))
            # The parts of a combo box are read with it: its entries are
            # named by their texts, its edit field by the box.
            inCombo = acc.parent.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST)
            if {"showing", "focusable"} <= states(acc) and not inCombo:
                self.assertTrue(acc.name.strip(), "reachable but nameless: " + describe(acc))

    def diagrams(self):
        return {acc.name: acc for acc in self.objects(self.main, pyatspi.ROLE_IMAGE)
                if acc.name.startswith("Diagram: ")}

    def test_main_window_names_and_roles(self):
        self.assertReachableNamed(self.main)
        # Roles by their values: their names differ between at-spi2-core
        # releases ("push button" in 2.46, "button" in 2.56).
        shown = {(acc.getRole(), acc.name) for acc in showing(self.main)}
        for expected in [(pyatspi.ROLE_PUSH_BUTTON, "Exit"), (pyatspi.ROLE_PUSH_BUTTON, "About"),
                         (pyatspi.ROLE_IMAGE, "Banner"), (pyatspi.ROLE_COMBO_BOX, "Phone model"),
                         (pyatspi.ROLE_IMAGE, "Placeholder: select a phone model")]:
            self.assertIn(expected, shown)
        # The list is labelled by what it is for, not by the text it holds.
        self.assertNotIn((pyatspi.ROLE_COMBO_BOX, "Select Phone Model"), shown)
        entries = self.entries()
        self.assertEqual(len(entries), 16)
        # One diagram per entry, named like it with a blank after each comma
        # so that speech does not read "3650,3660" as one number.
        self.assertEqual(sorted(self.diagrams()),
                         sorted("Diagram: NOKIA " + re.sub(r",(?=\S)", ", ", e) for e in entries))

    def test_hidden_panels_cannot_be_reached(self):
        for name, acc in self.diagrams().items():
            self.assertFalse({"showing", "visible", "focusable"} & states(acc), describe(acc))
        # Tab visits what is shown and comes back to Exit.
        for name in ["About", "Banner", "Phone model", "Placeholder: select a phone model", "Exit"]:
            key("Tab")
            self.assertIsNotNone(self.session.focus_named(name),
                                 f"Tab should reach {name!r}; the focus is on " + self.session.describe_focus())

    def test_chosen_diagram_is_described(self):
        for name in ["About", "Banner", "Phone model"]:
            key("Tab")
            self.assertIsNotNone(self.session.focus_named(name), name)
        entries = self.entries()
        k = entries.index("6230") + 1
        key(*["Down"] * k)
        self.assertTrue(wait_until(lambda: "showing" in states(self.diagrams()["Diagram: NOKIA 6230"])),
                        "the 6230 diagram was never shown")
        for name, acc in self.diagrams().items():
            if name != "Diagram: NOKIA 6230":
                self.assertFalse({"showing", "focusable"} & states(acc), describe(acc))

        # Tab on through the placeholder, now named for what it is, to the
        # diagram, as a user would, and read the description where the focus
        # is.
        for name in ["Placeholder, covered by the diagram shown", "Diagram: NOKIA 6230"]:
            key("Tab")
            focused = self.session.focus_named(name)
            self.assertIsNotNone(focused, f"Tab should reach {name!r}")
        self.assertEqual(focused.getRole(), pyatspi.ROLE_IMAGE)
        text = (pathlib.Path(ASSETS) / f"diagram{k:02}.txt").read_text(encoding="utf-8").strip()
        self.assertEqual(focused.description, text)
        title, *bands = text.splitlines()
        self.assertEqual(title, "NOKIA 6230")
        self.assertTrue([b for b in bands if "bridge pad" in b], "the description names no bridges: " + text)

    def test_chosen_diagram_is_announced(self):
        """Choosing a model announces the diagram that comes up, its name and
        what it shows: a notification shows, which a screen reader speaks,
        once per choice, and the focus stays on the list."""
        listener = Listener("object:state-changed:showing", "focus:")
        self.addCleanup(listener.close)
        for name in ["About", "Banner", "Phone model"]:
            key("Tab")
            self.assertIsNotNone(self.session.focus_named(name), name)
        entries = self.entries()
        listener.events.clear()

        def announcements():
            return [(name, description) for kind, role, shown, name, description in listener.events
                    if kind.startswith("object:state-changed:showing") and role == "notification" and shown]
        expected = []
        for k, entry in enumerate(entries[:entries.index("6230") + 1], 1):
            key("Down")
            text = (pathlib.Path(ASSETS) / f"diagram{k:02}.txt").read_text(encoding="utf-8").strip()
            spoken = re.sub(r",(?=\S)", ", ", entry)
            expected.append((f"Diagram: NOKIA {spoken}, shown", text))
            self.assertTrue(listener.wait(lambda: expected[-1] in announcements()),
                            f"no announcement of the {entry} diagram; heard: " + repr(listener.events))
        self.assertEqual(announcements(), expected)
        self.assertFalse([e for e in listener.events if e[0].startswith("focus:")], "the focus moved")
        self.assertIsNotNone(self.session.focus_named("Phone model"), "the focus left the list")

    def test_about_window_names(self):
        key("alt+a")
        about = self.session.window("About Antenna Bridge")
        self.assertIsNotNone(about, "no showing window named 'About Antenna Bridge': " +
                             ", ".join(describe(w) for w in self.session.windows()))
        self.assertReachableNamed(about)
        close = self.session.focus_named("Close")
        self.assertIsNotNone(close, "the focus should be on Close; it is on " + self.session.describe_focus())
        self.assertEqual(close.getRole(), pyatspi.ROLE_PUSH_BUTTON)
        self.assertFalse("showing" in states(self.main))
        # Return closes the about window as its "X" does; the main window
        # comes back.
        key("Return")
        self.assertIsNotNone(self.session.window("Antenna Bridge"))
        self.assertTrue(wait_until(lambda: all(w.name != "About Antenna Bridge" or "showing" not in states(w)
                                               for w in self.session.windows())))


if __name__ == "__main__":
    PROGRAM, ASSETS = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
