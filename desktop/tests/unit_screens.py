#!/usr/bin/env python3
"""Screens of units as a user meets them, in the real window under a virtual X server:
a question whose radius carries its uncertainty ("R = 0.1278(2) nm") at 760 and 1600 points wide,
in the dark and the light theme, and the answers of two worked examples whose values
carry the unit their names spell (rho_gcc, t_hours). Saves every screen of each page,
from its top to its end, and fails on any error.

usage: unit_screens.py PROGRAM OUT_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import (GOOD_DARK, GOOD_LIGHT, POLL, TIMEOUT, Failure, Screen,  # noqa: E402
                            close_window, settle, start_server, wait_for)

QUESTION = "theoretical density of copper: FCC, R = 0.1278(2) nm, A = 63.55 g/mol"


def session(program, out_dir, display, env, name, args, size, ready, pages=11, before=None):
    """Opens the program with `args`, sizes its window, waits until `ready` holds, runs
    `before` (given the xdotool caller) when there is one and saves each screen of the page
    from its top down, `pages` of them at most. `before` may be a list of steps: each one
    after the one before it has brought its screen (a step leaves no text box focused, whose
    blinking caret would keep the screen from settling)."""
    log = tempfile.TemporaryFile()
    app = subprocess.Popen([program, *args], env=env, stdout=log, stderr=subprocess.STDOUT)
    screen = Screen(env, out_dir)

    def xdo(*a):
        subprocess.run(["xdotool", *a], env=env, check=True, timeout=30)

    try:
        window = None
        deadline = time.monotonic() + TIMEOUT
        while window is None and time.monotonic() < deadline:
            if app.poll() is not None:
                raise Failure(name + ": the program ended before its window opened")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "quorlen-materials-science"],
                                   env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
            ids = found.stdout.split()
            window = int(ids[0]) if ids else None
            if window is None:
                time.sleep(POLL)
        if window is None:
            raise Failure(name + ": no window appeared")
        screen.window = window
        width, height = size
        xdo("windowsize", str(window), str(width), str(height))
        page = (330, 50, width, height)
        shot = wait_for(screen, name + ": the page", lambda s: ready(s, page))
        steps = before if isinstance(before, (list, tuple)) else [before] if before is not None else []
        for k, step in enumerate(steps):
            if k > 0:
                settle(screen, "%s: step %d" % (name, k))
            step(xdo)
        # A click on the bar between Ask and the theme switch takes the keyboard focus from
        # the input the question lacks, whose blinking caret would keep the screen from
        # settling.
        xdo("mousemove", str(width - 188), "22", "click", "1")
        xdo("mousemove", str(width - 60), str(height // 2))
        xdo("click", "--repeat", "40", "4")
        shot = settle(screen, name + ": the page's top")
        saved = []
        for n in range(1, pages + 1):
            saved.append(screen.save("%s-%02d" % (name, n)))
            if n == pages:
                break
            xdo("click", "--repeat", "5" if height < 600 else "8", "5")
            moved = settle(screen, name + ": the page scrolled")
            if moved.same(shot):
                break
            shot = moved
        close_window(display, window)
        code = app.wait(timeout=TIMEOUT)
        app = None
        if code != 0:
            raise Failure("%s: the program ended with exit code %d" % (name, code))
        return saved
    finally:
        if app is not None:
            app.kill()
            app.wait()
        log.seek(0)
        output = log.read().decode(errors="replace")
        if output.strip():
            raise Failure(name + ": the program wrote to its output streams:\n" + output)


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    # At 760 points the answer's outcome is below the fold, so the question's page is taken
    # as it settles; the screens then scroll through it down to the answer.
    opened = lambda s, page: True
    solved = {"dark": lambda s, page: s.has(GOOD_DARK, page), "light": lambda s, page: s.has(GOOD_LIGHT, page)}
    try:
        for theme in ("dark", "light"):
            for size in ((760, 520), (1600, 1000)):
                session(program, out_dir, display, env, "asked-%d-%s" % (size[0], theme),
                        ["--theme", theme, "--ask", QUESTION], size, opened)
        for key in ("theoretical_density", "diffusion_time_to_concentration"):
            session(program, out_dir, display, env, key + "-1320-dark",
                    ["--theme", "dark", "--open", "materials_science/" + key], (1320, 860), solved["dark"])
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
