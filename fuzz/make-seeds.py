#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (fuzz/corpus/TARGET/*).

The seeds are small and kept in the repository; this script shows how each
was made and makes them again after a change of the sequence encoding.
"""
import base64, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# ---- pictures ----------------------------------------------------------------

def png(width, height, color_type, depth, rows, palette=None, interlace=0):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, interlace))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + r for r in rows)))
    return out + chunk(b"IEND", b"")


def bmp(width, height, bpp, rows, palette=()):
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    data = b"".join(rows)
    offset = 54 + len(pal)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, len(data), 3780, 3780, len(palette), 0)
    return header + info + pal + data


rgb2x2 = png(2, 2, 2, 8, [bytes([255, 0, 0, 0, 255, 0]), bytes([0, 0, 255, 255, 255, 255])])
images = {
    "rgb-2x2.png": rgb2x2,
    "rgba-2x1.png": png(2, 1, 6, 8, [bytes([1, 2, 3, 128, 4, 5, 6, 255])]),
    "grey-3x1.png": png(3, 1, 0, 8, [bytes([0, 128, 255])]),
    "palette-4x1.png": png(4, 1, 3, 2, [bytes([0b00011011])], palette=[(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)]),
    "grey16-1x1.png": png(1, 1, 0, 16, [bytes([0x12, 0x34])]),
    "interlaced-3x3.png": png(3, 3, 2, 8, [bytes(range(9))] * 3, interlace=1),
    "rgb-2x2.bmp": bmp(2, 2, 24, [bytes([0, 0, 255, 0, 255, 0, 0, 0]), bytes([255, 0, 0, 255, 255, 255, 0, 0])]),
    "topdown-1x2.bmp": bmp(1, -2, 24, [bytes([1, 2, 3, 0]), bytes([4, 5, 6, 0])]),
    "paletted8-3x1.bmp": bmp(3, 1, 8, [bytes([1, 0, 1, 0])], palette=[(16, 32, 48), (255, 255, 255)]),
    "paletted1-4x1.bmp": bmp(4, 1, 1, [bytes([0b10100000, 0, 0, 0])], palette=[(0, 0, 0), (255, 255, 255)]),
    "bgra-1x1.bmp": bmp(1, 1, 32, [bytes([9, 8, 7, 6])]),
}
for name, data in images.items():
    write("image_decode", name, data)

# ---- saved forms -------------------------------------------------------------

def form(properties):
    return ('{"format": "velmora-form", "version": 1, "controls": [{"class": "Velmora1.ctlScrollbar", '
            '"name": "ctlScrollbar1", "properties": {' + properties + "}}]}\n")


pic = '{"type": "png", "data": "%s"}' % base64.b64encode(rgb2x2).decode()
bmp_pic = '{"type": "bmp", "data": "%s"}' % base64.b64encode(images["rgb-2x2.bmp"]).decode()
write("form_load", "empty-properties.json", form(""))
write("form_load", "every-property.json", form(
    '"StateOver": 2, "StateNormal": 4, "StateDown": 5, "Min": -10.5, "Max": 20.5, "Value": 3.5, '
    '"TrackColor": 255, "SmallChange": 2.5, "LargeChange": 7.0, "UsePictureUp": true, "UsePictureDown": true, '
    '"UsePictureThumb": true, "UpButtonNormal": %s, "UpButtonHover": %s, "UpButtonDown": %s, '
    '"DownButtonNormal": %s, "DownButtonHover": null, "DownButtonDown": %s, "ThumbButtonNormal": %s, '
    '"ThumbButtonHover": %s, "ThumbButtonDown": %s, "BackgroundPicture": %s, "Orientation": 1'
    % (pic, bmp_pic, pic, bmp_pic, pic, pic, bmp_pic, pic, bmp_pic)))
write("form_load", "text-and-unknown-keys.json", form(
    '"Min": "5", "Max": " 50 ", "TrackColor": "&H80000014&", "Tag": "kept out", "Extra": [1, 2], "Value": 40'))
write("form_load", "wrong-kinds.json", form('"Orientation": 4294967296, "StateOver": true, "UpButtonNormal": 3'))
write("form_load", "reversed-range.json", form('"Min": 100.0, "Max": 0.0, "Value": 250.0, "SmallChange": -3'))
write("form_load", "two-controls.json",
      '{"format": "velmora-form", "version": 1, "controls": [{"class": "Other"}, '
      '{"class": "Velmora1.ctlScrollbar", "properties": {"Max": 1e300, "Min": -1e300}}], "extra": {}}')

# ---- sequences (the reader of fuzz/sequence.cpp) -------------------------------

def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def rng(v, lo):  # Range(lo, hi) reads two bytes as lo + value % span
    return u16(v - lo)


LEFT, RIGHT = 0, 1
def size(w, h): return rng(w, 0) + rng(h, 0)
def new(w, h): return size(w, h) + b"\x01"
def over(surface, x, y): return bytes([5, surface]) + rng(x, -1) + rng(y, -1)
def move(x, y): return bytes([4]) + rng(x, -40) + rng(y, -40)
def press(b=LEFT): return bytes([7, b])
def release(b=LEFT): return bytes([8, b])
def double_click(b=LEFT): return bytes([9, b])
def wait(ms): return bytes([10]) + rng(ms, 0)
def resize(w, h): return bytes([3]) + size(w, h)
def cover(x, y, w, h): return bytes([11]) + rng(x, -20) + rng(y, -20) + rng(w, 1) + rng(h, 1)
def uncover(): return bytes([12])
def show(): return bytes([13])
def save_load(): return bytes([14, 1])
def reload(): return bytes([15, 0])
PROPS = ["Orientation", "BackgroundPicture", "UsePictureUp", "UsePictureDown", "UsePictureThumb",
         "UpButtonNormal", "UpButtonHover", "UpButtonDown", "DownButtonNormal", "DownButtonHover",
         "DownButtonDown", "ThumbButtonNormal", "ThumbButtonHover", "ThumbButtonDown", "StateOver",
         "StateNormal", "StateDown", "Value", "Min", "Max", "SmallChange", "LargeChange", "TrackColor"]
def let(name, value_bytes): return bytes([0, PROPS.index(name)]) + value_bytes + b"\x01"
def integer(v): return bytes([5]) + u16(v)
def double(v): return bytes([2]) + struct.pack("<d", v)
def special(i): return bytes([0, i])
def picture(w, h, rgb, as_bmp=False): return bytes([9, 1 if as_bmp else 0]) + struct.pack("<I", rgb) + rng(w, 1) + rng(h, 1)
def foreign(w, h, pixels): return bytes([9, 3]) + struct.pack("<IiiB", 0x123456, w, h, pixels)

write("sequence", "arrow-held.bin", new(17, 251) + over(2, 8, 8) + press() + release() + press() + wait(350)
      + release() + move(-30, -30) + wait(5))
write("sequence", "thumb-drag.bin", new(17, 251) + over(1, 8, 8) + press() + move(8, 90) + move(8, 400)
      + move(8, -30) + release() + save_load())
write("sequence", "track-paging.bin", new(17, 251) + over(3, 8, 200) + press() + wait(500) + release()
      + over(3, 8, 2) + double_click() + press(RIGHT) + wait(120) + release(RIGHT))
write("sequence", "skinned-horizontal.bin", new(251, 17) + let("Orientation", integer(1))
      + let("ThumbButtonNormal", picture(30, 12, 0x00FF00)) + let("ThumbButtonDown", picture(40, 17, 0xFF0000, True))
      + let("UsePictureThumb", integer(1)) + let("UpButtonNormal", foreign(2000, 500, 1))
      + let("UsePictureUp", integer(1)) + over(1, 5, 5) + press() + move(200, 8) + release() + resize(120, 17)
      + save_load() + reload())
write("sequence", "strange-values.bin", new(17, 120) + let("Max", special(26)) + let("Min", double(1e300))
      + let("Value", special(24)) + let("SmallChange", integer(-3)) + over(0, 8, 8) + press() + wait(300)
      + release() + let("Max", double(2e300)) + save_load() + reload() + let("Max", special(6)))
write("sequence", "covered-hover.bin", new(17, 81) + over(0, 8, 8) + wait(3) + cover(0, 0, 40, 40) + wait(3)
      + uncover() + over(2, 8, 8) + press() + cover(0, 60, 17, 30) + wait(250) + release() + show()
      + resize(0, 0) + resize(400, 400))
write("sequence", "bare-creation.bin", size(17, 81) + b"\x00" + show() + over(2, 8, 8) + press() + release()
      + save_load())
