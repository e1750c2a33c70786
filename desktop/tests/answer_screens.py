#!/usr/bin/env python3
"""Screens of what a student reads first, in the real window under a virtual X server, at
760 and 1600 points wide in the dark and the light theme: the ask box with its example
question, an answer whose values are written as powers of ten with a unit to a power
(the intrinsic carrier concentration), one whose units carry superscript powers (the
theoretical density), and the page after a question no capability reads, typed over an
open capability, and the answer to a question that asks a capability's second output
(the survival probability of the Weibull failure probability); in the dark theme the pages of capabilities fitted to measured data
(Hall–Petch, Avrami, the Arrhenius diffusion fit, the offset yield strength) with their fit
figures, and at 760 points those of the Weibull modulus and the creep parameters, whose figures
must stay legible there; and in the light theme at 1600 points
the lever rule asked with its phases named (the liquid and α), which the page names so; and in
the light theme at 760 points the theoretical density's page after its radius was edited, whose
answer card must say it answers the inputs before the edit. Saves
every screen of each page from its top down and fails on any error.

usage: answer_screens.py PROGRAM OUT_DIR [NAME_PART]
  NAME_PART: take only the screens whose name holds it
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unit_screens import session  # noqa: E402
from window_session import GOOD_DARK, GOOD_LIGHT, Failure, start_server  # noqa: E402

UNREAD = "zzzz qqqq wwww"
SURVIVAL = ("What percentage of the specimens survive a stress of 300 MPa if the Weibull modulus is 10 and the "
            "characteristic strength is 400 MPa?")
FITTED = ("hall_petch", "avrami_kinetics", "diffusion_arrhenius_fit", "offset_yield_strength")
FITTED_NARROW = ("weibull_modulus_fit", "creep_parameters_fit")
LEVER = ("A Cu-Ni alloy of 35 wt% Ni is at 1250 °C, where the liquid has 31.5 wt% Ni and the α phase has 42.5 wt% "
         "Ni. What are the mass fractions of the two phases?")


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    opened = lambda s, page: True
    good = {"dark": GOOD_DARK, "light": GOOD_LIGHT}

    def take(name, *args, **kwargs):
        if only in name:
            session(program, out_dir, display, env, name, *args, **kwargs)

    def ask_unread(width):
        """Types a question no capability reads into the ask box and sends it."""
        def steps(xdo):
            xdo("mousemove", "300", "22", "click", "1")
            xdo("type", "--delay", "20", UNREAD)
            xdo("key", "Return")
        return steps

    def scroll_down(xdo):
        xdo("mousemove", "700", "300")
        xdo("click", "--repeat", "5", "5")

    def edit_radius(xdo):
        """Adds a digit to the radius after the answer came: the card must say it answers
        the inputs before the edit."""
        xdo("mousemove", "430", "286", "click", "1")
        xdo("key", "End")
        xdo("type", "5")

    try:
        for theme in ("dark", "light"):
            for width, height in ((760, 560), (1600, 1000)):
                size = (width, height)
                # At 760 points the answer is below the fold: the page is taken as it settles
                # (the busy spinner keeps it from settling before the answer came).
                solved = opened if width < 1000 else (lambda s, page, theme=theme: s.has(good[theme], page))
                suffix = "%d-%s" % (width, theme)
                take("hint-" + suffix, ["--theme", theme], size, opened, pages=1)
                keys = ("intrinsic_carrier_concentration", "theoretical_density")
                fitted = (FITTED + (FITTED_NARROW if width < 1000 else ())) if theme == "dark" else ()
                for key in keys + fitted:
                    take("%s-%s" % (key, suffix), ["--theme", theme, "--open", "materials_science/" + key], size,
                         solved)
                take("survival-" + suffix, ["--theme", theme, "--ask", SURVIVAL], size, solved)
                if theme == "light" and width >= 1000:
                    take("lever-" + suffix, ["--theme", theme, "--ask", LEVER], size, solved)
                if theme == "light" and width < 1000:
                    take("edited-" + suffix, ["--theme", theme, "--open", "materials_science/theoretical_density"],
                         size, solved, pages=3, before=[scroll_down, edit_radius])
                take("unread-" + suffix, ["--theme", theme, "--open", "materials_science/theoretical_density"], size,
                     solved, before=ask_unread(width))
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
