#!/usr/bin/python3
"""Walks a running program's AT-SPI tree as a screen reader does and prints every fault.

usage: atspi_walk.py APPLICATION-NAME SCENARIO

Faults: a showing focusable element without a name, a showing image without a name, a
frame inside a window (what a metric card was before it became a group), a table column
without a header. Each table is also asked for the header of every column and row, as a
screen reader asks to announce a cell. SCENARIO says which screens to visit: "app" (the
full application with a deal open: every tab of the detail view, then its Edit Deal form
with "More Assumptions" open) or "compact" (the compact
program: its empty window, then the New Deal form). Exit 0 when the walk found nothing,
1 with a list of faults, 2 when the program never appeared on the bus.
"""
import sys
import time

import pyatspi


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def describe(element):
    try:
        return "%s %r" % (element.getRoleName(), element.name)
    except Exception:  # an element that went away during the walk
        return "(gone)"


def walk(element, path, faults, seen, depth=0):
    if element is None or depth > 40 or len(seen) > 20000:
        return
    key = (element.path if hasattr(element, "path") else id(element))
    if key in seen:
        return
    seen.add(key)
    here = path + " / " + describe(element) if path else describe(element)
    states = element.getState()
    name = (element.name or "").strip()
    role = element.getRole()
    showing = states.contains(pyatspi.STATE_SHOWING)
    if states.contains(pyatspi.STATE_FOCUSABLE) and showing and not name:
        faults.append("focusable element without a name: " + here)
    if role == pyatspi.ROLE_IMAGE and not name and showing:
        faults.append("image without a name that is showing: " + here)
    if role == pyatspi.ROLE_FRAME and depth > 1:
        faults.append("a frame inside a window (a group shown as a top-level frame): " + here)
    if role == pyatspi.ROLE_TABLE:
        try:
            table = element.queryTable()
            for column in range(table.nColumns):
                if not (table.getColumnDescription(column) or "").strip():
                    faults.append("table column %d without a header: %s" % (column, here))
                # What a screen reader asks to announce a cell with its column; the program's
                # warnings about it fail the walk.
                table.getColumnHeader(column)
            for row in range(table.nRows):
                table.getRowHeader(row)
        except NotImplementedError:
            faults.append("table without a table interface: " + here)
    for index in range(element.childCount):
        walk(element.getChildAtIndex(index), here, faults, seen, depth + 1)


def find(element, role, name, depth=0):
    if element is None or depth > 40:
        return None
    if element.getRole() == role and (name is None or element.name == name):
        return element
    for index in range(element.childCount):
        found = find(element.getChildAtIndex(index), role, name, depth + 1)
        if found is not None:
            return found
    return None


def press(element):
    actions = element.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index).lower() in ("press", "click", "toggle"):
            actions.doAction(index)
            return True
    return False


def visit(app, faults, what):
    before = len(faults)
    walk(app, "", faults, set())
    print("walked %s: %d faults" % (what, len(faults) - before))


def main():
    name, scenario = sys.argv[1], sys.argv[2]
    app = find_application(name)
    if app is None:
        print("%s never appeared on the accessibility bus" % name)
        return 2
    time.sleep(1.0)
    faults = []
    visit(app, faults, "the first window")
    if scenario == "app":
        for tab in ("Cash Flow", "Details", "Equity", "Analysis"):
            page = find(app, pyatspi.ROLE_PAGE_TAB, tab)
            if page is None:
                faults.append("no page tab named %r" % tab)
                continue
            if not press(page):
                faults.append("the page tab %r cannot be pressed" % tab)
            time.sleep(1.0)
            visit(app, faults, "the %s tab" % tab)
        # The deal form with its "More Assumptions" section open.
        edit = find(app, pyatspi.ROLE_PUSH_BUTTON, "Edit Deal")
        if edit is None or not press(edit):
            faults.append("no Edit Deal button to press")
        else:
            time.sleep(1.0)
            # A checkable tool button: a check box to a screen reader.
            more = find(app, pyatspi.ROLE_CHECK_BOX, "More Assumptions")
            if more is None or not press(more):
                faults.append("no More Assumptions button to press")
            else:
                time.sleep(1.0)
                visit(app, faults, "the Edit Deal form with More Assumptions open")
    elif scenario == "compact":
        button = find(app, pyatspi.ROLE_PUSH_BUTTON, "New Deal")
        if button is None or not press(button):
            faults.append("no New Deal button to press")
        else:
            time.sleep(1.0)
            visit(app, faults, "the New Deal form")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
