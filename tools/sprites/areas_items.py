"""Item icons (140 px, 0.73 units), their close-up cards (700 px) and first pick-up pictures (760 px).

The pick-up picture lies over the card (the window gives it the higher order) and fades out, so it shows the
item in the same place as the card does, on a gold burst.
"""
from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, Pen, star_pts, write)
import shapes
from areas_ui import ICON_BOX

# name → (draw(pen, cx, cy, k), icon scale, card accent)
ITEMS = {
    "tutorial_key": (lambda p, x, y, k: shapes.small_key(p, x + 4 * k, y, k), 0.95, GOLD),
    "remocon": (lambda p, x, y, k: shapes.remote(p, x, y, k), 0.8, SEA),
    "pazzule": (lambda p, x, y, k: shapes.tile_bag(p, x, y + 4 * k, k), 0.95, SAGE),
    "key1": (lambda p, x, y, k: shapes.big_key(p, x + 5 * k, y - 4 * k, k), 0.9, SEA),
    "scissors": (lambda p, x, y, k: shapes.scissors(p, x + 4 * k, y, k), 1.0, BRICK),
    "milk": (lambda p, x, y, k: shapes.milk(p, x, y, k), 0.88, SEA),
    "sweet": (lambda p, x, y, k: shapes.fish_cake(p, x - 2 * k, y + 14 * k, k), 0.85, HONEY),
}


ICON = 140  # px, the icon picture's side (0.73 units)


def fit_icon(draw, k):
    """The pen with the item's icon: drawn at scale k in the middle of the picture, or, where that drawing
    would not fit the slot's ICON_BOX (outlines included), centred on the picture and made smaller until it
    does. Outlines keep their width, so the size is found in a few rounds."""
    cx = cy = ICON / 2
    for _ in range(12):
        p = Pen()
        draw(p, cx, cy, k)
        x0, y0, x1, y1 = p.bounds()
        lo, hi = (ICON - ICON_BOX) / 2, (ICON + ICON_BOX) / 2
        if x0 >= lo - 1e-6 and y0 >= lo - 1e-6 and x1 <= hi + 1e-6 and y1 <= hi + 1e-6:
            return p
        cx += ICON / 2 - (x0 + x1) / 2
        cy += ICON / 2 - (y0 + y1) / 2
        k *= min(1.0, (ICON_BOX - 0.5) / max(x1 - x0, y1 - y0))
    raise ValueError("the item icon cannot be fitted into its slot")


def write_items(root, items):
    """Writes each item's three pictures; items: name -> (draw(pen, cx, cy, k), icon scale, card accent).
    Every stage's items are drawn through this, so they all look alike. The close-up card and the pick-up
    picture keep the authored scale; only the icon is fitted to its slot."""
    for name, (draw, k, accent) in items.items():
        write(root, f"items/item_{name}", ICON, ICON, fit_icon(draw, k))

        p = Pen()
        p.rect(6, 6, 688, 688, 64, CREAM)
        p.rect(36, 36, 628, 628, 44, accent, "none", 0, opacity=0.18)
        p.circle(350, 350, 250, PAPER, "none", 0)
        draw(p, 350, 350, k * 4.0)
        write(root, f"items/item_{name}_detail", 700, 700, p)

        p = Pen()
        p.poly(star_pts(380, 380, 372, 300, 16), GOLD, "none", 0, opacity=0.55)
        p.poly(star_pts(380, 380, 330, 270, 16, -78.75), HONEY, "none", 0, opacity=0.5)
        for x, y, r in ((110, 130, 26), (650, 160, 20), (640, 620, 28), (120, 610, 18)):
            p.poly(star_pts(x, y, r, r * 0.42, 4), CREAM, "none", 0)
        # the pick-up picture is drawn over the card and fades away, so it carries the item itself
        draw(p, 380, 380, k * 4.0)
        write(root, f"items/item_{name}_get", 760, 760, p)


def build(root):
    write_items(root, ITEMS)

    p = Pen()
    shapes.cat_token(p, 70, 70, 1.15, "head")
    write(root, "items/item_cat_piece", 140, 140, p)
