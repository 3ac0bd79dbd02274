#!/usr/bin/env python3
"""Writes every SVG sprite of the game's first slice into assets/sprites/, and the picture index README.md.

The drawings are code so that the palette, the outline and the sizes stay one convention; run it again after a
change and commit the SVGs. Usage: tools/make_sprites.py [output-root]
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprites"))

import areas_ui  # noqa: E402
import index  # noqa: E402
import pen  # noqa: E402


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    mods = [areas_ui]
    for extra in ("areas_items", "areas_stage01", "areas_home", "areas_story", "areas_ending"):
        try:
            mods.append(__import__(extra))
        except ModuleNotFoundError as e:
            if e.name != extra:
                raise
    # Each stage draws its room in its own module; they are found by name so that no list needs editing.
    here = os.path.dirname(os.path.abspath(__file__))
    for fn in sorted(os.listdir(os.path.join(here, "sprites"))):
        stem = fn[:-3]
        if fn.startswith("areas_stage") and fn.endswith(".py") and stem != "areas_stage01":
            mods.append(__import__(stem))
    for m in mods:
        m.build(root)
    index.write_index(root, pen.REGISTRY)
    print(f"make_sprites: wrote {len(pen.REGISTRY)} SVGs under {os.path.normpath(root)}")


if __name__ == "__main__":
    main()
