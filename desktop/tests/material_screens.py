#!/usr/bin/env python3
"""Screens of inputs filled from built-in material data, in the real window under a
virtual X server, at 760 and 1600 points wide in the dark and the light theme: a question
that names a material and states none of its data, answered with its "from built-in data"
lines, and a capability page whose inputs the Material box filled. Saves every screen of
each page from its top down and fails on any error.

usage: material_screens.py PROGRAM OUT_DIR
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unit_screens import session  # noqa: E402
from window_session import Failure, start_server  # noqa: E402

QUESTION = "Compute the theoretical density of copper."
MATERIAL = "nickel"


def fill_material_box(where):
    """Clicks into the Material box at `where` (x, y in the window), types the material and
    presses Enter."""
    def steps(xdo):
        xdo("mousemove", str(where[0]), str(where[1]), "click", "1")
        xdo("type", "--delay", "20", MATERIAL)
        xdo("key", "Return")
    return steps


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    opened = lambda s, page: True
    # Where the Material box sits on the theoretical density page at each width.
    box = {760: (530, 541), 1600: (610, 430)}
    try:
        for theme in ("dark", "light"):
            for width, height in ((760, 560), (1600, 1000)):
                suffix = "%d-%s" % (width, theme)
                session(program, out_dir, display, env, "asked-" + suffix, ["--theme", theme, "--ask", QUESTION],
                        (width, height), opened, pages=4)
                session(program, out_dir, display, env, "material-box-" + suffix,
                        ["--theme", theme, "--open", "materials_science/theoretical_density"], (width, height),
                        opened, pages=4, before=fill_material_box(box[width]))
    finally:
        server.terminate()
        server.wait()
    print("screenshots in " + out_dir)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED: " + str(failure))
        sys.exit(1)
