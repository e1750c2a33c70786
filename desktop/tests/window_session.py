#!/usr/bin/env python3
"""Drives the real window under a virtual X server, as a user would: search, open a
capability, type an input in another unit, compute, read an answer's figures in the
largest and the smallest window, ask a long question there and another in words, switch
the theme, open About and close. Saves a screenshot of every step and fails on any error.

usage: window_session.py PROGRAM OUT_DIR

Each step waits, by polling screenshots, until the window shows what the step must
bring (a colour of the theme in the right place) and has stopped changing; waits are
generous and nothing relies on a fixed sleep.
"""
import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Seconds any one step may take on a slow machine; a sanitizer build, several times slower,
# sets QUORLEN_WINDOW_STEP_SECONDS higher.
TIMEOUT = float(os.environ.get("QUORLEN_WINDOW_STEP_SECONDS", "25"))
POLL = 0.1

# Colours of the dark and light themes.
PANEL_DARK = (0x17, 0x16, 0x1D)
PAGE_DARK = (0x12, 0x11, 0x17)
PAGE_LIGHT = (0xF5, 0xF4, 0xF8)
COMPUTE_FILL = (224, 48, 111)
GOOD_DARK = (0x3D, 0xD6, 0x9B)
GOOD_LIGHT = (0x12, 0x8A, 0x5E)
BAD_DARK = (0xFF, 0x8A, 0x7A)
# The highlighted search result: the accent at 0.22 over the panel.
HIGHLIGHT_DARK = (74, 37, 55)


class Failure(Exception):
    pass


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class X11Grab:
    """One connection to the X server, kept for every grab of a session."""

    def __init__(self, display_name):
        self.display = None
        try:
            x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        except OSError:
            return
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if self.display:
            self.root = x11.XDefaultRootWindow(self.display)
            self.size = (x11.XDisplayWidth(self.display, 0), x11.XDisplayHeight(self.display, 0))

    def grab(self):
        """The screen as RGB bytes; None where the server gives no 32-bit true-colour image."""
        if not self.display:
            return None
        width, height = self.size
        image = self.x11.XGetImage(self.display, self.root, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0 or im.red_mask != 0xFF0000 or im.blue_mask != 0xFF:
                return None
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            if im.bytes_per_line != width * 4:
                raw = b"".join(raw[y * im.bytes_per_line:y * im.bytes_per_line + width * 4] for y in range(height))
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(image)
        # Little-endian BGRX to RGB.
        pixels = bytearray(width * height * 3)
        pixels[0::3] = raw[2::4]
        pixels[1::3] = raw[1::4]
        pixels[2::3] = raw[0::4]
        return Shot(width, height, bytes(pixels))


class Screen:
    def __init__(self, env, out_dir):
        self.env = env
        self.out_dir = out_dir
        self.raw = os.path.join(out_dir, "current.ppm")
        self.window = None
        self.x11 = None

    def grab(self):
        """The whole screen, read from the X server in this process: starting a program
        for every poll (ImageMagick's import) took seconds on a loaded machine, longer than
        a step may wait for the screen to stay the same ten polls running."""
        if self.x11 is None:
            self.x11 = X11Grab(self.env["DISPLAY"])
        shot = self.x11.grab()
        if shot is not None:
            return shot
        subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:" + self.raw], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        with open(self.raw, "rb") as f:
            data = f.read()
        # Binary PPM: "P6\n<w> <h>\n<max>\n" then RGB triples.
        parts = data.split(maxsplit=4)
        width, height = int(parts[1]), int(parts[2])
        pixels = data[len(data) - width * height * 3:]
        return Shot(width, height, pixels)

    def save(self, name):
        """The window alone once it is known, else the whole screen."""
        path = os.path.join(self.out_dir, name + ".png")
        target = str(self.window) if self.window is not None else "root"
        subprocess.run(["import", "-window", target, path], env=self.env, check=True, timeout=30)
        return path


class Shot:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def has(self, colour, box, tolerance=3, step=2):
        """Whether a pixel of the box, on every `step`-th row, is within `tolerance` of the
        colour in each channel; each row is searched by a regular expression, not pixel by
        pixel in Python, which took most of a second for a wide page."""
        x0, y0, x1, y1 = box
        x0, x1 = max(0, x0), min(self.width, x1)
        if x0 >= x1:
            return False
        pattern = re.compile(b"(?=" + b"".join(
            b"[\\x%02x-\\x%02x]" % (max(0, c - tolerance), min(255, c + tolerance)) for c in colour) + b")")
        for y in range(max(0, y0), min(self.height, y1), step):
            start = (y * self.width + x0) * 3
            for m in pattern.finditer(self.pixels, start, start + (x1 - x0) * 3):
                if (m.start() - start) % 3 == 0:
                    return True
        return False

    def same(self, other):
        return other is not None and self.pixels == other.pixels


def wait_for(screen, what, condition, before=None):
    """Polls until `condition(shot)` holds on a screen that differs from `before` and
    stays the same over two polls."""
    deadline = time.monotonic() + TIMEOUT
    last = None
    steady = 0
    while time.monotonic() < deadline:
        shot = screen.grab()
        if condition(shot) and not shot.same(before):
            steady = steady + 1 if shot.same(last) else 1
            if steady >= 2:
                return shot
        else:
            steady = 0
        last = shot
        time.sleep(POLL)
    raise Failure("timed out waiting for " + what)


def settle(screen, what, condition=lambda s: True):
    """Polls until `condition` holds on a screen that stays the same for a second: long
    enough for figures drawn again for a new width to have arrived."""
    deadline = time.monotonic() + TIMEOUT
    last = None
    steady = 0
    while time.monotonic() < deadline:
        shot = screen.grab()
        steady = steady + 1 if condition(shot) and shot.same(last) else 0
        if steady >= 10:
            return shot
        last = shot
        time.sleep(POLL)
    raise Failure("timed out waiting for " + what)


def close_window(display_name, window_id):
    """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise Failure("cannot open the display to close the window")
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window_id
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def start_server():
    """Starts Xvfb on a display it picks itself; returns the process and the name.

    -noreset: by default the server resets when its last client leaves, and a program
    that connects during the reset is refused ("Failed to open display"); the screen
    tests start one program after another, so they would race it."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1680x1050x24", "-nolisten", "tcp",
                               "-noreset"],
                              pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline and not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.strip():
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number.decode().strip()


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise Failure(tool + " is not installed (scripts/install-deps installs it)")
    os.makedirs(out_dir, exist_ok=True)
    server, display = start_server()
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    log = tempfile.TemporaryFile()
    app = None
    screen = None
    try:
        app = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        screen = Screen(env, out_dir)

        def xdo(*args):
            subprocess.run(["xdotool", *args], env=env, check=True, timeout=30)

        # The window opens on the home page in the dark theme.
        window = None
        deadline = time.monotonic() + TIMEOUT
        while window is None and time.monotonic() < deadline:
            if app.poll() is not None:
                raise Failure("the program ended before its window opened")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "quorlen-materials-science"],
                                   env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
            ids = found.stdout.split()
            window = int(ids[0]) if ids else None
            if window is None:
                time.sleep(POLL)
        if window is None:
            raise Failure("no window appeared")
        screen.window = window
        shot = wait_for(screen, "the home page",
                        lambda s: s.at(5, 300) == PANEL_DARK and s.at(336, 600) == PAGE_DARK)
        screen.save("01-home")

        # Search. Each step waits for what it must bring; a search that finds nothing
        # leaves the panel without a highlighted row.
        side = (0, 50, 320, 400)
        xdo("mousemove", "150", "68", "click", "1")
        xdo("type", "--delay", "15", "bragg")
        shot = wait_for(screen, "the search", lambda s: True, shot)
        screen.save("02-search")
        page = (330, 50, 1320, 860)
        if shot.has(HIGHLIGHT_DARK, side):
            # Enter opens the highlighted result and computes its worked example at once.
            xdo("key", "Return")
            shot = wait_for(screen, "the first result's page", lambda s: s.has(COMPUTE_FILL, page), shot)
            screen.save("02-bragg")
            xdo("mousemove", "150", "68", "click", "1")
        else:
            print("no capability matches 'bragg' in this build")

        # The capability whose page the next steps know: the first result, opened by Enter,
        # computes its worked example at once.
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "15", "angle between lattice planes")
        shot = wait_for(screen, "search results", lambda s: s.has(HIGHLIGHT_DARK, side), shot)
        xdo("key", "Return")
        shot = wait_for(screen, "the capability page", lambda s: s.has(COMPUTE_FILL, page), shot)
        screen.save("03-capability")

        # A value in another unit: the cell edge a as 0.5 nm (the example gives metres).
        xdo("mousemove", "540", "475", "click", "1")
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "15", "0.5")
        xdo("mousemove", "760", "475", "click", "1")
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "15", "nm")
        shot = wait_for(screen, "the typed input", lambda s: True, shot)
        screen.save("04-typed")

        # Enter in the box computes; the answer is at the page's end.
        xdo("key", "Return")
        xdo("mousemove", "800", "500")
        for _ in range(3):
            xdo("click", "--repeat", "10", "5")
        # The answer's figures follow it: back up from the page's end to the answer.
        xdo("click", "--repeat", "4", "4")
        shot = wait_for(screen, "the answer",
                        lambda s: s.has(GOOD_DARK, page) and not s.has(BAD_DARK, page) and s.has(COMPUTE_FILL, page),
                        shot)
        screen.save("05-computed")

        # An answer with figures read in the largest and in the smallest window: every
        # screen of the page from its top to its end.
        xdo("mousemove", "150", "68", "click", "1")
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "15", "theoretical density of a metal")
        shot = wait_for(screen, "search results", lambda s: s.has(HIGHLIGHT_DARK, side), shot)
        xdo("key", "Return")
        shot = wait_for(screen, "the density page", lambda s: s.has(GOOD_DARK, page), shot)
        outside = lambda s, x, y: s.at(x, y) not in (PANEL_DARK, PAGE_DARK)
        resized = {(1600, 1000): lambda s: s.at(5, 980) == PANEL_DARK,
                   (760, 520): lambda s: s.at(5, 500) == PANEL_DARK and outside(s, 770, 10)}
        for (width, height), condition in resized.items():
            xdo("windowsize", str(window), str(width), str(height))
            settle(screen, "the window at %dx%d" % (width, height), condition)
            xdo("mousemove", str(width - 60), str(height // 2))
            xdo("click", "--repeat", "40", "4")
            shot = settle(screen, "the page's top")
            for n in range(1, 16):
                screen.save("06-figures-%dx%d-%02d" % (width, height, n))
                xdo("click", "--repeat", "5" if height < 600 else "8", "5")
                moved = settle(screen, "the page scrolled")
                if moved.same(shot):
                    break
                shot = moved

        # A question long enough to wrap in the smallest window: the italic line that
        # repeats it in the card leans every letter alike, descenders included.
        xdo("mousemove", "300", "22", "click", "1")
        xdo("type", "--delay", "15", "A 3 kg object moves at 4 m/s along a straight frictionless track in the "
            "laboratory. What is its kinetic energy in joules?")
        xdo("key", "Return")
        # A click on the bar between Ask and the theme switch leaves the box: its blinking
        # caret would keep the screen from staying the same over two polls, and on a
        # loaded machine a grab can take longer than half a blink.
        xdo("mousemove", "570", "22", "click", "1")
        # The page opens at the input the question lacks; the card is at its top, with
        # what the reader missed in the theme's colour for faults. Scrolled up until it
        # shows, as the page may open after a first scroll.
        card = lambda s: s.has(BAD_DARK, (330, 50, 760, 520))
        xdo("mousemove", "700", "300")
        deadline = time.monotonic() + TIMEOUT
        while not card(screen.grab()):
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for the long question's card")
            xdo("click", "--repeat", "40", "4")
            time.sleep(POLL)
        shot = wait_for(screen, "the long question's card", card, shot)
        screen.save("06-asked-760x520")

        xdo("windowsize", str(window), "1320", "860")
        shot = settle(screen, "the window at 1320x860", lambda s: s.at(5, 840) == PANEL_DARK and outside(s, 1330, 10))

        # A question in words.
        xdo("mousemove", "400", "22", "click", "1")
        xdo("key", "ctrl+a")
        xdo("type", "--delay", "15", "Planar density: structure = FCC, h = 1, k = 1, l = 1, a = 0.4 nm")
        xdo("key", "Return")
        shot = wait_for(screen, "the question's page", lambda s: s.has(COMPUTE_FILL, page), shot)
        screen.save("06-asked")

        # The theme switch, left of About at the right end of the top bar.
        xdo("mousemove", "1196", "22", "click", "1")
        shot = wait_for(screen, "the light theme", lambda s: s.at(336, 600) == PAGE_LIGHT, shot)
        screen.save("07-light")

        xdo("mousemove", "1273", "22", "click", "1")
        shot = wait_for(screen, "the About window", lambda s: True, shot)
        screen.save("08-about")

        close_window(display, window)
        try:
            code = app.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after its window was closed")
        if code != 0:
            raise Failure("the program ended with exit code %d" % code)
        app = None
    except Failure:
        # What the window showed when the step gave up says more than the step's name.
        try:
            screen.save("failed")
        except Exception:
            pass
        raise
    finally:
        if app is not None:
            app.kill()
            app.wait()
        server.terminate()
        server.wait()
        log.seek(0)
        output = log.read().decode(errors="replace")
        if output.strip():
            print("program output:\n" + output)
    if output.strip():
        raise Failure("the program wrote to its output streams")
    print("screenshots in " + out_dir)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED: " + str(failure))
        sys.exit(1)
