"""The sprite pen's drawn box, and item icons that stay inside their item-bar slot.

Run by CTest as tools.sprites (python3 -m unittest)."""
import json
import os
import re
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "sprites"))

import areas_items  # noqa: E402
from areas_ui import ICON_BOX, SLOT_FRAME  # noqa: E402
from pen import INK, Pen, path_extent  # noqa: E402


def svg_box(file):
    """The drawn box of one of our SVG files (the subset pen.py writes), outlines included."""
    xs0, ys0, xs1, ys1 = [], [], [], []
    for el in ET.parse(file).getroot().iter():
        tag = el.tag.split("}")[-1]
        a = {k: float(v) for k, v in el.attrib.items() if re.fullmatch(r"-?[\d.]+(e-?\d+)?", v)}
        h = a.get("stroke-width", 0) / 2 if el.get("stroke", "none") != "none" else 0
        if tag == "rect":
            box = (a["x"], a["y"], a["x"] + a["width"], a["y"] + a["height"])
        elif tag == "circle":
            box = (a["cx"] - a["r"], a["cy"] - a["r"], a["cx"] + a["r"], a["cy"] + a["r"])
        elif tag == "ellipse":
            box = (a["cx"] - a["rx"], a["cy"] - a["ry"], a["cx"] + a["rx"], a["cy"] + a["ry"])
        elif tag == "line":
            box = (min(a["x1"], a["x2"]), min(a["y1"], a["y2"]), max(a["x1"], a["x2"]), max(a["y1"], a["y2"]))
        elif tag == "path":
            segments = []
            for cmd, nums in re.findall(r"([MLCQZ])([^MLCQZ]*)", el.get("d")):
                vals = [float(v) for v in re.findall(r"-?\d*\.?\d+", nums)]
                segments.append((cmd, list(zip(vals[0::2], vals[1::2]))))
            xs, ys = path_extent(segments)
            box = (min(xs), min(ys), max(xs), max(ys))
        else:
            continue
        xs0.append(box[0] - h); ys0.append(box[1] - h); xs1.append(box[2] + h); ys1.append(box[3] + h)
    return min(xs0), min(ys0), max(xs1), max(ys1)


def bar_icons():
    """(prefab, sprite file) of every item that can enter the item bar (cat pieces never do)."""
    out = []
    folder = os.path.join(ROOT, "assets", "prefabs", "Items")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as fh:
            obj = json.load(fh)["object"]
        comps = {c["type"]: c for c in obj.get("components", [])}
        item = comps.get("ItemData")
        if not item or item.get("m_Type", "").startswith("CAT_PIECE") or "SpriteRenderer" not in comps:
            continue
        out.append((name, os.path.join(ROOT, "assets", comps["SpriteRenderer"]["sprite"] + ".svg")))
    return out


class PenBoundsTest(unittest.TestCase):
    def test_each_shape_adds_its_box_with_half_its_outline(self):
        cases = [
            ("rect with outline", lambda p: p.rect(10, 20, 100, 50), (7, 17, 113, 73)),
            ("circle without outline", lambda p: p.circle(50, 50, 20, INK, "none", 0), (30, 30, 70, 70)),
            ("ellipse", lambda p: p.ellipse(50, 40, 30, 10, sw=4), (18, 28, 82, 52)),
            ("line with round caps", lambda p: p.line(10, 90, 60, 20, sw=10), (5, 15, 65, 95)),
            # the curve turns at y 37.5, far inside its control points at y 0
            ("cubic curve", lambda p: p.path("M0,50 C0,0 100,0 100,50", sw=0), (0, 12.5, 100, 50)),
            ("quadratic curve", lambda p: p.path("M0,50 Q50,0 100,50", sw=0), (0, 25, 100, 50)),
            ("sub-pen, scaled", lambda p: p.sub(100, 100, 2).rect(0, 0, 10, 10, sw=0), (100, 100, 120, 120)),
        ]
        for what, draw, expected in cases:
            with self.subTest(what):
                p = Pen()
                draw(p)
                for got, want in zip(p.bounds(), expected):
                    self.assertAlmostEqual(got, want, places=6)

    def test_a_pen_that_drew_nothing_has_no_box(self):
        self.assertIsNone(Pen().bounds())


class ItemIconFitTest(unittest.TestCase):
    def test_an_icon_too_large_for_its_slot_is_centred_and_made_smaller(self):
        def wide(p, x, y, k):  # 200 px wide, off to the right
            p.rect(x - 60 * k, y - 20 * k, 200 * k, 40 * k)
        lo, hi = (areas_items.ICON - ICON_BOX) / 2, (areas_items.ICON + ICON_BOX) / 2
        x0, y0, x1, y1 = areas_items.fit_icon(wide, 1.0).bounds()
        self.assertGreaterEqual(x0, lo - 1e-6)
        self.assertLessEqual(x1, hi + 1e-6)
        self.assertGreater(x1 - x0, ICON_BOX - 2, "as large as the slot allows")
        self.assertAlmostEqual((x0 + x1) / 2, areas_items.ICON / 2, delta=0.5)
        self.assertAlmostEqual((y0 + y1) / 2, areas_items.ICON / 2, delta=0.5)

    def test_an_icon_that_fits_is_drawn_as_authored(self):
        def small(p, x, y, k):
            p.circle(x + 5, y, 30 * k)
        authored = Pen()
        small(authored, 70, 70, 1.0)
        self.assertEqual(areas_items.fit_icon(small, 1.0).out, authored.out)

    def test_the_close_up_card_keeps_the_authored_scale(self):
        def wide(p, x, y, k):
            p.rect(x - 100 * k, y - 10 * k, 200 * k, 20 * k, sw=0)
        with tempfile.TemporaryDirectory() as out:
            areas_items.write_items(out, {"wide": (wide, 1.0, INK)})
            card = svg_box(os.path.join(out, "items", "item_wide_detail.svg"))
            icon = svg_box(os.path.join(out, "items", "item_wide.svg"))
        self.assertAlmostEqual(card[2] - card[0], 800, places=3)  # the card draws at 4 times the icon scale
        self.assertLessEqual(icon[2] - icon[0], ICON_BOX)

    def test_every_item_icon_in_the_game_fits_its_slot(self):
        icons = bar_icons()
        self.assertTrue(icons, "no item prefab found")
        lo, hi = (140 - ICON_BOX) / 2, (140 + ICON_BOX) / 2
        for prefab, file in icons:
            with self.subTest(prefab):
                x0, y0, x1, y1 = svg_box(file)
                self.assertTrue(lo - 0.05 <= x0 and x1 <= hi + 0.05 and lo - 0.05 <= y0 and y1 <= hi + 0.05,
                                f"{os.path.relpath(file, ROOT)} draws over ({x0:.1f}, {y0:.1f})-({x1:.1f}, {y1:.1f}); "
                                f"a {SLOT_FRAME} px slot holds an icon inside ({lo}, {lo})-({hi}, {hi})")


if __name__ == "__main__":
    unittest.main()
