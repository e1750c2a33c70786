#!/usr/bin/env python3
"""Screens of questions answered backwards and in steps, in the real window under a virtual
X server: a question that states the Burgers vector and asks the lattice parameter (the
capability's page solved for it, its answer and its figure), and a three-step answer given
as the reader's reply from a file, each at 760 and 1600 points wide in the dark and the
light theme. Saves every screen of each page, from its top to its end, and fails on any
error.

usage: backwards_screens.py PROGRAM OUT_DIR STEPS_REPLY
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import GOOD_DARK, GOOD_LIGHT, Failure, start_server  # noqa: E402
from unit_screens import session  # noqa: E402

BACKWARDS = "The Burgers vector of a BCC metal is 0.2725 nm. What lattice parameter is that?"
STEPS = "A round bar 10 mm across and 250 mm long, E = 110 GPa, carries 10 kN in tension. How long is it under load?"


def main():
    program, out_dir, steps_reply = sys.argv[1], sys.argv[2], sys.argv[3]
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    good = {"dark": GOOD_DARK, "light": GOOD_LIGHT}
    try:
        for theme in ("dark", "light"):
            # The answer's title is below the fold at 760 points: the page is taken once it settles.
            ready = (lambda colour: lambda s, page: page[2] < 1000 or s.has(colour, page))(good[theme])
            for size in ((760, 520), (1600, 1000)):
                session(program, out_dir, display, env, "backwards-%d-%s" % (size[0], theme),
                        ["--theme", theme, "--ask", BACKWARDS], size, ready)
                session(program, out_dir, display, env, "steps-%d-%s" % (size[0], theme),
                        ["--theme", theme, "--ask", STEPS, "--reply", steps_reply], size, ready)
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
