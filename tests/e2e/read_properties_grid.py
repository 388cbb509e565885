#!/usr/bin/python3
"""Starts the program given on the command line, opens its properties dialog
from the window menu (a click on the window background, then "Properties")
and prints the dialog's settings grid as a screen reader sees it through
AT-SPI:
  table<TAB>name<TAB>rows<TAB>columns
  header<TAB>column<TAB>text
  row<TAB>row<TAB>name<TAB>value<TAB>description
  focus<TAB>row<TAB>column          the focused cell as the dialog opens
  focus-after<TAB>row<TAB>column    the focused cell after the Down key
Lines starting with "error" say what went wrong. Ends the program after."""
import subprocess
import sys
import time

import pyatspi

from atspi_reading import find_app, run_with_program, walk


def extents(node):
    try:
        return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:
        return None


def wait_for(find, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.3)
    return None


def main_window(app):
    """The program's first window of a useful size (its role depends on the window's kind)."""
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        box = extents(window)
        if box and box.width > 50 and box.height > 50:
            return window
    return None


def background_point(window):
    """A point of the window that no control covers: the window background."""
    box = extents(window)
    covered = []
    for node in walk(window, into_tables=False):
        if node is window:
            continue
        e = extents(node)
        if e and e.width > 0 and e.height > 0:
            covered.append(e)
    for y in range(box.y + 6, box.y + box.height - 6, 8):
        for x in range(box.x + 6, box.x + box.width - 6, 8):
            if not any(c.x <= x < c.x + c.width and c.y <= y < c.y + c.height for c in covered):
                return x, y
    return None


def find_named(app, role, name_test):
    for node in walk(app, into_tables=False):
        try:
            if node.getRole() == role and name_test(node.name) and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        except Exception:
            pass
    return None


def find_dialog(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window.name.startswith("Properties - "):
            return window
    return None


def focused_cell(table):
    t = table.queryTable()
    for r in range(t.nRows):
        for c in range(t.nColumns):
            cell = t.getAccessibleAt(r, c)
            if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
                return r, c
    return None


def main(program):
    app = wait_for(lambda: find_app(program.pid), 30)
    window = app and wait_for(lambda: main_window(app), 30)
    if window is None:
        print("error\tno main window found", flush=True)
        return 1
    point = wait_for(lambda: background_point(window), 10)
    if point is None:
        print("error\tno background left to click on the main window", flush=True)
        return 1
    # A popup menu is not among the program's windows for AT-SPI; its
    # one item, "Properties", is chosen with the keyboard as a user may,
    # once the menu has had time to show (a second try if it had not).
    dialog = None
    for wait in (1.0, 3.0):
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"], check=True)
        time.sleep(wait)
        subprocess.run(["xdotool", "key", "Down", "Return"], check=True)
        dialog = wait_for(lambda: find_dialog(app), 10)
        if dialog is not None:
            break
    if dialog is None:
        print("error\tthe Properties item opened no properties dialog", flush=True)
        return 1
    table = wait_for(lambda: find_named(dialog, pyatspi.ROLE_TABLE, lambda n: n == "Settings"), 15)
    if table is None:
        print("error\tthe properties dialog shows no table named Settings", flush=True)
        return 1
    t = table.queryTable()
    print("table\t%s\t%d\t%d" % (table.name, t.nRows, t.nColumns), flush=True)
    for c in range(t.nColumns):
        header = t.getColumnHeader(c)
        print("header\t%d\t%s" % (c, header.name if header is not None else ""), flush=True)
    for r in range(t.nRows):
        name = t.getAccessibleAt(r, 0).name
        value = t.getAccessibleAt(r, 1).name if t.nColumns > 1 else ""
        print("row\t%d\t%s\t%s\t%s" % (r, name, value, t.getRowDescription(r)), flush=True)
    before = wait_for(lambda: focused_cell(table), 10)
    if before is None:
        print("error\tno cell of the grid has the focus", flush=True)
        return 1
    print("focus\t%d\t%d" % before, flush=True)
    subprocess.run(["xdotool", "key", "Down"], check=True)
    after = wait_for(lambda: (lambda cell: cell if cell not in (None, before) else None)(focused_cell(table)), 10)
    if after is None:
        print("error\tthe focus did not move after Down", flush=True)
        return 1
    print("focus-after\t%d\t%d" % after, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(run_with_program(main))
