#!/usr/bin/env python3
"""Writes the texture pictures decorated text can fill its letters with (data/Textures/*.bmp).

Every picture is computed here from a fixed seed, so running the script again gives the same
bytes. 24-bit Windows bitmaps, rows from the bottom, tiling without seams.
"""
import math
import os
import random
import struct
import sys

SIZE = 64


def bmp(width, height, pixel):
    """A 24-bit bitmap file; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    row = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + b"\0" * (row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return header + info + bytes(data)


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def smooth_noise(seed, cells):
    """Value noise on a grid of cells x cells that wraps around, sampled per pixel."""
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx = x * cells / SIZE
        fy = y * cells / SIZE
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx = tx * tx * (3 - 2 * tx)
        ty = ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return top + (bottom - top) * ty

    return at


def turbulence(seed):
    layers = [smooth_noise(seed + i, cells) for i, cells in enumerate((4, 8, 16, 32))]

    def at(x, y):
        return sum(layer(x, y) / (2 ** i) for i, layer in enumerate(layers)) / 1.875

    return at


def wood():
    n = turbulence(11)

    def px(x, y):
        rings = (math.sin((x / SIZE * 8 + n(x, y) * 2.5) * math.pi) + 1) / 2
        return mix((150, 92, 42), (205, 150, 90), rings)

    return px


def marble():
    n = turbulence(23)

    def px(x, y):
        v = (math.sin((x + y) / SIZE * 4 * math.pi + n(x, y) * 9) + 1) / 2
        return mix((70, 80, 110), (235, 235, 240), v ** 0.6)

    return px


def clouds():
    n = turbulence(37)

    def px(x, y):
        return mix((40, 110, 220), (250, 250, 255), max(0.0, n(x, y) * 1.6 - 0.45))

    return px


def bricks():
    def px(x, y):
        row = y // 16
        shift = 16 if row % 2 else 0
        if y % 16 in (15,) or (x + shift) % 32 in (31,):
            return (200, 195, 185)
        shade = ((x + shift) // 32 * 7 + row * 13) % 5
        return (165 + shade * 8, 60 + shade * 4, 40)

    return px


def checks():
    def px(x, y):
        return (230, 40, 40) if (x // 8 + y // 8) % 2 else (250, 240, 210)

    return px


def stripes():
    colours = [(20, 60, 160), (250, 200, 30), (230, 60, 40), (250, 250, 250)]

    def px(x, y):
        return colours[((x + y) // 8) % 4]

    return px


def dots():
    def px(x, y):
        cx, cy = x % 16 - 7.5, y % 16 - 7.5
        return (240, 80, 150) if cx * cx + cy * cy < 20 else (255, 240, 250)

    return px


TEXTURES = {
    "Wood": wood,
    "Marble": marble,
    "Clouds": clouds,
    "Bricks": bricks,
    "Checks": checks,
    "Stripes": stripes,
    "Dots": dots,
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Textures")
    out = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(out, exist_ok=True)
    for name, make in TEXTURES.items():
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(bmp(SIZE, SIZE, make()))


if __name__ == "__main__":
    main()
