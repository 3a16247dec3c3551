#!/usr/bin/env python3
"""Writes the gallery skins, each in a folder of its own beside this script:

  slate/     dark and flat: no bevel, no gradient, an accent when pressed
  pebble/    rounded and modern: a pill thumb and round arrow buttons on a
             grooved track, drawn for a vertical bar only, so that a
             horizontal bar shows them turned
  contrast/  high contrast: black and white with yellow, thick outlines

Only the standard library is used: python3 make-gallery.py [FOLDER]
(FOLDER holds the three skin folders; this script's own by default).
"""
import importlib.util
import json
import math
import os
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_skins", os.path.join(_here, "make-skins.py"))
_make_skins = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_make_skins)
png = _make_skins.png

LOOKS = ("normal", "hover", "down")
DIRECTIONS = ("up", "down", "left", "right")


def opaque(rgb):
    return tuple(rgb) + (255,)


def filled(width, height, colour):
    return [[colour for _ in range(width)] for _ in range(height)]


def triangle(rows, direction, colour, half, centre=None):
    """A solid triangle pointing in the direction, its base `half` pixels
    either side of the centre line and as deep as `half`."""
    size_x, size_y = len(rows[0]), len(rows)
    cx, cy = centre if centre else (size_x // 2, size_y // 2)
    for step in range(half):
        # Step 0 is the tip, each step a row nearer the base and wider.
        along = step - half // 2
        for across in range(-step, step + 1):
            if direction == "up":
                x, y = cx + across, cy + along
            elif direction == "down":
                x, y = cx + across, cy - along
            elif direction == "left":
                x, y = cx + along, cy + across
            else:
                x, y = cx - along, cy + across
            if 0 <= x < size_x and 0 <= y < size_y:
                rows[y][x] = colour
    return rows


# ---- slate: dark and flat ------------------------------------------------

SLATE_BODY = {"normal": (58, 63, 72), "hover": (78, 85, 97), "down": (74, 136, 204)}
SLATE_GLYPH = {"normal": (190, 196, 206), "hover": (235, 238, 242), "down": (255, 255, 255)}
SLATE_TRACK = (36, 39, 45)


def slate():
    images = {}
    for look in LOOKS:
        body, glyph = opaque(SLATE_BODY[look]), opaque(SLATE_GLYPH[look])
        for direction in DIRECTIONS:
            images[f"{direction}-{look}.png"] = triangle(filled(17, 17, body), direction, glyph, 5, (8, 8))
        # The thumb stands one pixel clear of the track on each side, so that
        # the flat body reads against the flat track.
        vertical = filled(17, 34, opaque(SLATE_TRACK))
        for y in range(34):
            for x in range(2, 15):
                vertical[y][x] = body
        images[f"thumb-{look}.png"] = vertical
        images[f"hthumb-{look}.png"] = [[vertical[x][16 - y] for x in range(34)] for y in range(17)]
    images["track-tile.png"] = filled(8, 8, opaque(SLATE_TRACK))
    return images, {"name": "Slate"}


# ---- pebble: rounded, vertical only ---------------------------------------

PEBBLE_BODY = {"normal": (132, 142, 160), "hover": (98, 118, 190), "down": (60, 84, 170)}
PEBBLE_GLYPH = (255, 255, 255)
PEBBLE_TRACK = (232, 234, 240)
PEBBLE_GROOVE = (214, 218, 228)


def coverage(inside, x, y, samples=4):
    """The share of a pixel that lies inside the shape, by sub-samples."""
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def shape(width, height, inside, rgb, under):
    """The shape blended over what lies under it at each column (the track):
    a part's surface is not see-through, so a clear pixel would show the
    host's surface colour instead of the track."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            share = coverage(inside, x, y)
            row.append(opaque(round(c * share + b * (1 - share)) for c, b in zip(rgb, under(x))))
        rows.append(row)
    return rows


def pebble_track(x):
    return PEBBLE_GROOVE if x in (7, 8, 9) else PEBBLE_TRACK


def pill(width, height, inset):
    radius = (width - 2 * inset) / 2

    def inside(x, y):
        cx = width / 2
        top, bottom = inset + radius, height - inset - radius
        cy = min(max(y, top), bottom)
        return math.hypot(x - cx, y - cy) <= radius

    return inside


def pebble():
    images = {}
    for look in LOOKS:
        rgb = PEBBLE_BODY[look]
        for direction in ("up", "down"):
            button = shape(17, 17, lambda x, y: math.hypot(x - 8.5, y - 8.5) <= 7.0, rgb, lambda x: PEBBLE_TRACK)
            images[f"{direction}-{look}.png"] = triangle(button, direction, opaque(PEBBLE_GLYPH), 4, (8, 8))
        images[f"thumb-{look}.png"] = shape(17, 36, pill(17, 36, 3), rgb, pebble_track)
    # A groove down the middle of the track, tiled along it.
    images["track-tile.png"] = [[opaque(pebble_track(x)) for x in range(17)] for _ in range(4)]
    return images, {"name": "Pebble"}


# ---- contrast: high contrast ----------------------------------------------

BLACK, WHITE, YELLOW = (0, 0, 0), (255, 255, 255), (255, 221, 0)
CONTRAST = {"normal": (BLACK, WHITE, WHITE), "hover": (YELLOW, BLACK, BLACK), "down": (WHITE, BLACK, BLACK)}


def outlined(width, height, body, outline, thickness=2):
    rows = filled(width, height, opaque(body))
    for y in range(height):
        for x in range(width):
            if min(x, y, width - 1 - x, height - 1 - y) < thickness:
                rows[y][x] = opaque(outline)
    return rows


def contrast():
    images = {}
    for look in LOOKS:
        body, outline, glyph = CONTRAST[look]
        for direction in DIRECTIONS:
            images[f"{direction}-{look}.png"] = triangle(outlined(17, 17, body, outline), direction, opaque(glyph), 5,
                                                         (8, 8))
        images[f"thumb-{look}.png"] = outlined(17, 32, body, outline)
        images[f"hthumb-{look}.png"] = outlined(32, 17, body, outline)
    # One tile serves both orientations, so it is plain.
    images["track-tile.png"] = filled(8, 8, opaque(BLACK))
    return images, {"name": "High contrast"}


def write(folder, name, images, manifest):
    target = os.path.join(folder, name)
    os.makedirs(target, exist_ok=True)
    for file, rows in sorted(images.items()):
        with open(os.path.join(target, file), "wb") as f:
            f.write(png(len(rows[0]), len(rows), rows))
    with open(os.path.join(target, "skin.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    print(f"wrote {len(images)} pictures to {target}")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else _here
    for name, make in (("slate", slate), ("pebble", pebble), ("contrast", contrast)):
        images, manifest = make()
        write(folder, name, images, manifest)


if __name__ == "__main__":
    main()
