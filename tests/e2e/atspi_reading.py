"""What the end-to-end readers share: finding the program among AT-SPI's
applications and walking its accessible tree."""
import subprocess
import sys

import pyatspi


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def walk(node, depth=0, into_tables=True):
    """Every node below node, itself first. A table's cells are left out when
    into_tables is false: they are read through its table interface."""
    if node is None or depth > 30:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    if not into_tables and node.getRole() == pyatspi.ROLE_TABLE:
        return
    for i in range(count):
        yield from walk(node.getChildAtIndex(i), depth + 1, into_tables)


def run_with_program(read):
    """Starts the program on this script's command line, hands it to read,
    and ends it again whatever read did; read's result is the exit code."""
    program = subprocess.Popen(sys.argv[1:])
    try:
        return read(program)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
