#!/usr/bin/python3
"""Starts the program given on the command line and prints its main window
as a screen reader sees it through AT-SPI: one line per named control
("control<TAB>role<TAB>name") and one per row of the media list
("row<TAB>name<TAB>checked" with checked 1 or 0). Ends the program after."""
import sys
import time

import pyatspi

from atspi_reading import find_app, run_with_program, walk


def main(program):
    deadline = time.time() + 30
    media_list = None
    while time.time() < deadline and media_list is None:
        time.sleep(0.3)
        app = find_app(program.pid)
        if app is None:
            continue
        for node in walk(app):
            if node.name == "Media list" and node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST_BOX):
                media_list = node
                break
    if media_list is None:
        print("error\tno media list found", flush=True)
        return 1
    for node in walk(app):
        if node.name and node.getRole() != pyatspi.ROLE_LIST_ITEM:
            print("control\t%s\t%s" % (node.getRoleName(), node.name), flush=True)
    for i in range(media_list.childCount):
        row = media_list.getChildAtIndex(i)
        checked = row.getState().contains(pyatspi.STATE_CHECKED)
        print("row\t%s\t%d" % (row.name, 1 if checked else 0), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(run_with_program(main))
