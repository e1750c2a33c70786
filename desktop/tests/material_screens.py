#!/usr/bin/env python3
"""Screens of inputs filled from built-in material data, in the real window under a
virtual X server, at 760 and 1600 points wide in the dark and the light theme: a question
that names a material and states none of its data, answered with its "from built-in data"
lines; a capability page whose inputs the Material box filled; the same page after the
filled radius was edited (no line may still call it the data's, nor the others the worked
example's); and after Reset (the worked example again, the Material box empty). Saves every
screen of each page from its top down and fails on any error.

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

# Where the theoretical density page's boxes sit at each width, in a window 1000 points tall:
# the Material box on the page as it opens, the radius's value box and Reset once nickel
# filled it (its line and the longer instruction move them), Reset again once the radius
# was edited (its mark gone).
PLACES = {760: {"box": (480, 468), "radius": (430, 790), "reset": (428, 823)},
          1600: {"box": (610, 430), "radius": (1290, 533), "reset": (543, 600)}}


def fill_material_box(where):
    """Clicks into the Material box at `where` (x, y in the window), types the material and
    presses Enter."""
    def steps(xdo):
        xdo("mousemove", str(where[0]), str(where[1]), "click", "1")
        xdo("type", "--delay", "20", MATERIAL)
        xdo("key", "Return")
    return steps


def edit_radius(where, width):
    """Types another radius over the one the data filled, then leaves the box."""
    def steps(xdo):
        xdo("mousemove", str(where[0]), str(where[1]), "click", "1")
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "20", "1.25")
        xdo("mousemove", str(width - 188), "22", "click", "1")
    return steps


def press(where):
    def steps(xdo):
        xdo("mousemove", str(where[0]), str(where[1]), "click", "1")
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
    try:
        for theme in ("dark", "light"):
            for width, height in ((760, 560), (1600, 1000)):
                suffix = "%d-%s" % (width, theme)
                places = PLACES[width]
                page = ["--theme", theme, "--open", "materials_science/theoretical_density"]
                session(program, out_dir, display, env, "asked-" + suffix, ["--theme", theme, "--ask", QUESTION],
                        (width, height), opened, pages=4)
                fill = fill_material_box(places["box"])
                edit = edit_radius(places["radius"], width)
                session(program, out_dir, display, env, "material-box-" + suffix, page, (width, 1000), opened, pages=2,
                        before=fill)
                session(program, out_dir, display, env, "material-edited-" + suffix, page, (width, 1000), opened,
                        pages=2, before=[fill, edit])
                session(program, out_dir, display, env, "material-reset-" + suffix, page, (width, 1000), opened,
                        pages=2, before=[fill, edit, press(places["reset"])])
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
