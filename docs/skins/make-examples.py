#!/usr/bin/env python3
"""Writes the example skins docs/skins.md shows beside their sheets: the
demo skin with a thumb the bar cannot show as drawn.

  examples/wide-thumb/  a vertical thumb 23 px wide: a 17-px bar cuts off 6
  examples/long-thumb/  a vertical thumb 100 px long: a 120-px bar lengthens

Only the standard library is used: python3 make-examples.py
"""
import importlib.util
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
skins = os.path.join(here, "..", "..", "resources", "skins")
loader_spec = importlib.util.spec_from_file_location("make_skins", os.path.join(skins, "make-skins.py"))
make_skins = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(make_skins)


def example(name, width, height):
    folder = os.path.join(here, "examples", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for file in os.listdir(skins):
        if file.endswith(".png") and not file.startswith("thumb-"):
            shutil.copy(os.path.join(skins, file), folder)
    for look, rgb in make_skins.LOOKS.items():
        with open(os.path.join(folder, f"thumb-{look}.png"), "wb") as f:
            f.write(make_skins.png(width, height, make_skins.thumb(rgb, width, height)))
    print(f"wrote {folder}")


example("wide-thumb", 23, 30)
example("long-thumb", 17, 100)
