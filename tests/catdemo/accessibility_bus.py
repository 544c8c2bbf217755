#!/usr/bin/python3
"""catdemo as a screen reader meets it: the program runs under Xvfb with a window manager
and the accessibility bus, and this script reads the category tab's tree from outside the
process, checks roles, names and states, presses a button and folds a category.

Run inside a session bus of its own: dbus-run-session -- accessibility_bus.py CATDEMO
Prints the tree as the bus reports it."""
import os
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 60  # seconds for anything to show up

# The categories of the description, in order: caption, number of buttons, folded.
EXPECTED_CATEGORIES = [
    ("dfasdfad", 31, False),
    ("dasdas", 7, True),
    ("dfasdfasdf", 4, False),
    ("Test", 0, False),
]


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.2)


class Session:
    """The display, window manager and program; everything it starts ends with it."""

    def __init__(self, program):
        self.processes = []
        self.work = tempfile.mkdtemp()
        display_file = os.path.join(self.work, "display")
        with open(display_file, "w") as out:
            # A free display number, chosen by the server itself.
            self.start(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1280x900x24",
                        "-nolisten", "tcp"], pass_fds=(out.fileno(),))
        number = wait_for("the X server", lambda: open(display_file).read().strip())
        os.environ["DISPLAY"] = ":" + number
        self.start(["openbox"])
        time.sleep(1)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)  # the suite runs offscreen; this test needs X
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.app = self.start([program], env=env)
        self.window = wait_for("the program's window", lambda: self.xdotool(
            "search", "--onlyvisible", "--pid", str(self.app.pid)).split())[0]

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   **kwargs)
        self.processes.append(process)
        return process

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def state_names(node):
    import pyatspi
    names = []
    for state in node.getState().getStates():
        name = pyatspi.stateToString(state)
        if name in ("expandable", "expanded", "collapsed", "selected", "focused", "checked",
                    "showing", "visible", "pressed", "active"):
            names.append(name)
    return sorted(names)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise AssertionError("%s offers no action %r" % (node.name, name))


def dump(node, depth=0):
    import pyatspi
    line = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
    if node.description:
        line += " description=%r" % node.description
    line += " states=%s actions=%s" % (",".join(state_names(node)), ",".join(action_names(node)))
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line += " rect=(%d,%d %dx%d)" % (extents.x, extents.y, extents.width, extents.height)
    except NotImplementedError:
        pass  # not placed
    print(line)
    for child in node:
        dump(child, depth + 1)


def find(node, predicate):
    if predicate(node):
        return node
    for child in node:
        found = find(child, predicate)
        if found:
            return found
    return None


def main(program):
    session = Session(program)
    try:
        # The category control sits on the second tab, right of the first one.
        session.xdotool("mousemove", "--window", session.window, "150", "10", "click", "1")
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("catdemo on the accessibility bus", lambda: next(
            (a for a in desktop if a is not None and a.name == os.path.basename(program)), None))
        is_tree = lambda n: n.getRole() == pyatspi.ROLE_TREE
        tree = wait_for("the category tree", lambda: find(app, is_tree))
        wait_for("the tree showing", lambda: "showing" in state_names(tree))

        print("Accessible tree of the category tab:")
        dump(tree)

        categories = list(tree)
        assert [c.name for c in categories] == [e[0] for e in EXPECTED_CATEGORIES], \
            [c.name for c in categories]
        for category, (name, buttons, folded) in zip(categories, EXPECTED_CATEGORIES):
            # Qt's bridge reports tree items as the cells of a tree table.
            assert category.getRole() in (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL), \
                category.getRoleName()
            assert category.childCount == buttons, (name, category.childCount)
            states = state_names(category)
            if buttons:
                assert "expandable" in states, (name, states)
                assert ("collapsed" if folded else "expanded") in states, (name, states)
                assert action_names(category) == ["expand", "collapse"], action_names(category)
            else:
                assert "expandable" not in states, (name, states)
            for button in category:
                assert button.getRole() == pyatspi.ROLE_PUSH_BUTTON, button.getRoleName()
                assert ("showing" in state_names(button)) != folded, (button.name, folded)

        first = categories[0][0]
        assert first.name == "adfdfa", first.name
        assert categories[0].description == "dsadDAs", categories[0].description
        # Press: the button becomes the selected one, as after a click.
        assert "selected" not in state_names(first)
        do_action(first, "Press")
        wait_for("the pressed button selected", lambda: "selected" in state_names(first))

        # Collapse: the category folds and its buttons leave the screen.
        do_action(categories[0], "collapse")
        wait_for("the category collapsed", lambda: "collapsed" in state_names(categories[0]))
        assert "expanded" not in state_names(categories[0])
        assert all("showing" not in state_names(b) for b in categories[0])
        # And expands again through the bus.
        do_action(categories[1], "expand")
        wait_for("the folded category expanded", lambda: "expanded" in state_names(categories[1]))
        assert all("showing" in state_names(b) for b in categories[1])

        print("After pressing %r, collapsing %r and expanding %r:" % (
            first.name, categories[0].name, categories[1].name))
        dump(tree)
        assert session.app.poll() is None, "catdemo ended during the test"
        # Closed as a user closes it, with its items' interfaces alive, it ends cleanly.
        session.xdotool("windowactivate", "--sync", session.window, "key", "--clearmodifiers",
                        "alt+F4")
        status = session.app.wait(TIMEOUT)
        assert status == 0, "catdemo ended with status %d" % status
    finally:
        session.close()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: accessibility_bus.py CATDEMO")
    main(sys.argv[1])
