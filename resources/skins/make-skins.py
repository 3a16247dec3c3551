#!/usr/bin/env python3
"""Writes the demo skins of the scrollbar as small RGBA PNG files.

Arrows are 16 x 16, the vertical thumb 17 x 30 and the horizontal one
30 x 17, each in a normal, a hover and a pressed look; the track tile is
10 x 10. Only the standard library is used, so the files can be made again
anywhere: python3 make-skins.py [FOLDER]
"""
import os
import struct
import sys
import zlib

# Body colours of the three looks: normal, hover (lighter), pressed (darker).
LOOKS = {
    "normal": (70, 110, 180),
    "hover": (110, 155, 225),
    "down": (40, 68, 125),
}
GLYPH = (255, 255, 255)
EDGE_DARKEN = 0.6
TRANSPARENT = (0, 0, 0, 0)


def png(width, height, pixels):
    """PNG bytes of rows of (r, g, b, a) tuples."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def shade(rgb, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in rgb)


def body(width, height, rgb):
    """A rounded tile: a darker one-pixel edge, a lit top half, transparent corners."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            corner = (x in (0, width - 1)) and (y in (0, height - 1))
            if corner:
                row.append(TRANSPARENT)
            elif x in (0, width - 1) or y in (0, height - 1):
                row.append(shade(rgb, EDGE_DARKEN) + (255,))
            else:
                row.append(shade(rgb, 1.12 if y < height // 2 else 1.0) + (255,))
        rows.append(row)
    return rows


def arrow(direction, rgb, size=16):
    """A body with a white triangle pointing up, down, left or right."""
    rows = body(size, size, rgb)
    half = 4  # the triangle's half width at its base, in pixels
    for step in range(half + 1):
        # Base row at step 0, tip at step `half`.
        along = size // 2 + half // 2 - step  # distance from the start edge
        for across in range(size // 2 - half + step, size // 2 + half - step):
            if direction == "up":
                x, y = across, along - 1
            elif direction == "down":
                x, y = across, size - along
            elif direction == "left":
                x, y = along - 1, across
            else:
                x, y = size - along, across
            rows[y][x] = GLYPH + (255,)
    return rows


def thumb(rgb, width, height):
    """A body with three grip lines across its middle."""
    rows = body(width, height, rgb)
    vertical = height > width
    length, thickness = (height, width) if vertical else (width, height)
    for k in (-3, 0, 3):
        at = length // 2 + k
        for t in range(4, thickness - 4):
            x, y = (t, at) if vertical else (at, t)
            rows[y][x] = shade(rgb, EDGE_DARKEN) + (255,)
    return rows


def track_tile():
    """A light tile with a faint diagonal, so that tiling shows."""
    base, line = (226, 230, 238), (200, 208, 222)
    return [[(line if (x + y) % 10 == 0 else base) + (255,) for x in range(10)] for y in range(10)]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    images = {}
    for look, rgb in LOOKS.items():
        for direction in ("up", "down", "left", "right"):
            images[f"{direction}-{look}.png"] = (16, 16, arrow(direction, rgb))
        images[f"thumb-{look}.png"] = (17, 30, thumb(rgb, 17, 30))
        images[f"hthumb-{look}.png"] = (30, 17, thumb(rgb, 30, 17))
    images["track-tile.png"] = (10, 10, track_tile())
    for name, (w, h, pixels) in sorted(images.items()):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(w, h, pixels))
    print(f"wrote {len(images)} skins to {folder}")


if __name__ == "__main__":
    main()
