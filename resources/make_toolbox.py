#!/usr/bin/env python3
"""Draws toolbox.bmp, the icon a form designer shows for ctlScrollbar:
a small vertical scrollbar, 16 x 15 pixels, 24 bits per pixel.

The background is the toolbox's transparent colour (light grey, taken from
the lower left pixel). Run it from anywhere; it writes beside itself.
"""
import os
import struct

COLOURS = {
    ".": (0xC0, 0xC0, 0xC0),  # background, transparent in a toolbox
    "w": (0xFF, 0xFF, 0xFF),  # bevel light
    "f": (0xD4, 0xD0, 0xC8),  # button face
    "g": (0x80, 0x80, 0x80),  # bevel shadow
    "k": (0x00, 0x00, 0x00),  # bevel dark edge and arrows
    "t": (0xEC, 0xEC, 0xEC),  # track
}

# Up arrow button, track with the thumb, down arrow button.
ROWS = [
    "...wwwwwwwwwwk..",
    "...wffffkfffgk..",
    "...wfffkkkffgk..",
    "...ggggggggggk..",
    "...kkkkkkkkkkk..",
    "...ttttttttttt..",
    "...wwwwwwwwwwk..",
    "...wffffffffgk..",
    "...ggggggggggk..",
    "...ttttttttttt..",
    "...wwwwwwwwwwk..",
    "...wfffkkkffgk..",
    "...wffffkfffgk..",
    "...ggggggggggk..",
    "...kkkkkkkkkkk..",
]
WIDTH, HEIGHT = 16, 15


def bmp(rows):
    assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows)
    stride = (WIDTH * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for ch in row:
            r, g, b = COLOURS[ch]
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolbox.bmp")
    with open(out, "wb") as f:
        f.write(bmp(ROWS))
