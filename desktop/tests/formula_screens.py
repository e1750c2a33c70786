#!/usr/bin/env python3
"""Screens of the model's formulas in the real window under a virtual X server: the page of
Bragg's law, with its "Find" chooser, its worked example answered, its explanation and
figures, beside the side panel whose topic tree lists the formulas with the capabilities
of their topic; and the same page with "Find" set to another quantity than its usual one
(the X-ray wavelength) and computed; at 760 and 1600 points wide in the dark and the light
theme.
Saves every screen of each page, from its top to its end, and fails on any error.

usage: formula_screens.py PROGRAM OUT_DIR [NAME_PART]
  NAME_PART: take only the screens whose name holds it
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unit_screens import session  # noqa: E402
from window_session import GOOD_DARK, GOOD_LIGHT, Failure, start_server  # noqa: E402

# Where the "Find" chooser stands on the page's first screen and where its list shows the
# wavelength, the third of the formula's quantities, for each window width.
FIND_CLICKS = {760: ((535, 503), (465, 450)), 1600: ((645, 402), (513, 479))}


def find_wavelength(width):
    """Chooses the wavelength under "Find" and computes, as a student would."""
    def steps(xdo):
        combo, entry = FIND_CLICKS[width]
        xdo("mousemove", str(combo[0]), str(combo[1]), "click", "1")
        time.sleep(1.0)
        xdo("mousemove", str(entry[0]), str(entry[1]), "click", "1")
        time.sleep(0.5)
        xdo("key", "Return")
    return steps


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    solved = {"dark": lambda s, page: s.has(GOOD_DARK, page), "light": lambda s, page: s.has(GOOD_LIGHT, page)}
    opened = lambda s, page: True
    try:
        for theme in ("dark", "light"):
            for size in ((760, 560), (1600, 1000)):
                # At 760 points the answer is below the fold: the page is taken as it settles.
                ready = solved[theme] if size[0] > 1000 else opened
                for name, before in (("braggs-law", None), ("braggs-law-find-wavelength", find_wavelength(size[0]))):
                    name = "%s-%d-%s" % (name, size[0], theme)
                    if only in name:
                        session(program, out_dir, display, env, name,
                                ["--theme", theme, "--open", "materials_science/braggs_law"], size, ready, before=before)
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
