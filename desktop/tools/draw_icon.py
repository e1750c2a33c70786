#!/usr/bin/env python3
"""Draws the window icon: a unit cell (a cube with an atom at each corner) in white on a
rounded square of the accent colour, 256 x 256 RGBA. Run once; the PNG is committed and
built into the program.

usage: draw_icon.py OUT.png
"""
import math
import struct
import sys
import zlib

SIZE = 256
SAMPLES = 3  # per axis, for smooth edges


def lerp(a, b, t):
    return a + (b - a) * t


def rounded_square(x, y, margin=10.0, radius=58.0):
    # Signed distance to a rounded square; negative inside.
    cx = cy = SIZE / 2
    half = SIZE / 2 - margin
    qx = abs(x - cx) - (half - radius)
    qy = abs(y - cy) - (half - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


# The cube seen from above and to the right: front face, back face offset up and right.
S = 92.0
OX, OY = 70.0, 92.0  # front face top-left
DX, DY = 40.0, -30.0  # depth offset
front = [(OX, OY), (OX + S, OY), (OX + S, OY + S), (OX, OY + S)]
back = [(x + DX, y + DY) for x, y in front]
front_edges = [(front[i], front[(i + 1) % 4]) for i in range(4)]
back_edges = [(back[i], back[(i + 1) % 4]) for i in range(4)]
depth_edges = [(front[i], back[i]) for i in range(4)]
# The hidden corner (back bottom-left) and its edges are drawn faint.
hidden = back[3]
solid = front_edges + [e for e in back_edges + depth_edges if hidden not in e]
faint = [e for e in back_edges + depth_edges if hidden in e]
atoms = front + [p for p in back if p != hidden]
centre_atom = (OX + S / 2 + DX / 2, OY + S / 2 + DY / 2)


def shade(x, y):
    """Colour (r, g, b, a) in 0..1 at a sample point."""
    if rounded_square(x, y) > 0:
        return (0.0, 0.0, 0.0, 0.0)
    t = y / SIZE
    r, g, b = lerp(1.0, 0.78, t), lerp(0.36, 0.12, t), lerp(0.58, 0.40, t)
    white = 0.0
    for (a, c) in faint:
        if segment_distance(x, y, *a, *c) < 3.0:
            white = max(white, 0.45)
    if math.hypot(x - hidden[0], y - hidden[1]) < 11.0:
        white = max(white, 0.45)
    if math.hypot(x - centre_atom[0], y - centre_atom[1]) < 13.0:
        white = max(white, 0.8)
    for (a, c) in solid:
        if segment_distance(x, y, *a, *c) < 5.0:
            white = 1.0
    for (ax, ay) in atoms:
        if math.hypot(x - ax, y - ay) < 17.0:
            white = 1.0
    return (lerp(r, 1.0, white), lerp(g, 1.0, white), lerp(b, 1.0, white), 1.0)


def main(out):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                colour = [round(255 * acc[i] / acc[3]) for i in range(3)]
            else:
                colour = [0, 0, 0]
            row += bytes(colour + [round(255 * alpha)])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
