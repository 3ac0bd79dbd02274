"""Shared drawings: stroke numerals, the cat (same build in every stage), keys and small props."""
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, heart_d, star_pts)

# Numerals drawn as rounded strokes in a box 1 wide and 1.6 high (no fonts in SVG). Each entry is a list of
# path strings in box coordinates.
DIGITS = {
    "0": ["M0.5,0 C0.05,0 0.05,0.35 0.05,0.8 C0.05,1.25 0.05,1.6 0.5,1.6 C0.95,1.6 0.95,1.25 0.95,0.8 "
          "C0.95,0.35 0.95,0 0.5,0 Z"],
    "1": ["M0.2,0.3 L0.55,0 L0.55,1.6", "M0.2,1.6 L0.9,1.6"],
    "2": ["M0.1,0.42 C0.1,-0.08 0.9,-0.08 0.9,0.42 C0.9,0.8 0.1,1.05 0.1,1.6 L0.92,1.6"],
    "3": ["M0.1,0.22 C0.3,-0.06 0.88,-0.02 0.88,0.38 C0.88,0.66 0.62,0.76 0.4,0.76 C0.66,0.76 0.94,0.9 0.94,1.18 "
          "C0.94,1.66 0.3,1.72 0.06,1.38"],
    "4": ["M0.7,1.6 L0.7,0 L0.05,1.1 L0.95,1.1"],
    "5": ["M0.86,0 L0.2,0 L0.12,0.7 C0.3,0.58 0.92,0.54 0.92,1.1 C0.92,1.66 0.3,1.72 0.06,1.38"],
    "6": ["M0.82,0.1 C0.4,-0.04 0.08,0.36 0.08,1.04 C0.08,1.44 0.32,1.6 0.52,1.6 C0.8,1.6 0.93,1.35 0.93,1.1 "
          "C0.93,0.8 0.7,0.62 0.5,0.62 C0.28,0.62 0.1,0.78 0.08,1.02"],
    "7": ["M0.06,0 L0.94,0 L0.38,1.6"],
    "8": ["M0.5,0.74 C0.12,0.74 0.12,0.02 0.5,0.02 C0.88,0.02 0.88,0.74 0.5,0.74 Z",
          "M0.5,0.74 C0.04,0.74 0.04,1.58 0.5,1.58 C0.96,1.58 0.96,0.74 0.5,0.74 Z"],
    "9": ["M0.18,1.5 C0.6,1.64 0.92,1.24 0.92,0.56 C0.92,0.16 0.68,0 0.48,0 C0.2,0 0.07,0.25 0.07,0.5 "
          "C0.07,0.8 0.3,0.98 0.5,0.98 C0.72,0.98 0.9,0.82 0.92,0.58"],
    "/": ["M0.85,0 L0.15,1.6"],
}


def numeral(pen, ch, cx, cy, height, color=INK, width=None, rim=None):
    """Draw numeral ch centred on (cx, cy), height in pen units. rim draws a contrasting halo under it."""
    s = height / 1.6
    w = width if width is not None else max(6.0, height * 0.16)
    sub = pen.sub(cx - 0.5 * s, cy - 0.8 * s, s)
    for d in DIGITS[ch]:
        if rim:
            sub.path(d, "none", rim, pen.L(w) + 2 * OUTLINE)
    for d in DIGITS[ch]:
        sub.path(d, "none", color, pen.L(w))


def number(pen, text, cx, cy, height, color=INK, gap=0.25, rim=None):
    n = len(text)
    step = height / 1.6 * (1 + gap)
    x0 = cx - step * (n - 1) / 2
    for i, ch in enumerate(text):
        numeral(pen, ch, x0 + i * step, cy, height, color, rim=rim)


def pips(pen, n, cx, cy, r, color=INK):
    """n dots in a row: a count that reads without the numeral."""
    gap = r * 2.6
    x0 = cx - gap * (n - 1) / 2
    for i in range(n):
        pen.circle(x0 + i * gap, cy, r, color, "none", 0)


# --- the cat -----------------------------------------------------------------------------------------------
def cat(pen, pose, body=APRICOT, stripe=BRICK, belly=CREAM):
    """The cat in a 300 x 300 box. pose: 'awake' (tail curled to the side), 'happy' (closed eyes, heart, tail up),
    'sleep' (curled up, tail wrapped round)."""
    if pose == "sleep":
        pen.thick("M262,236 C300,280 170,296 80,276", body, 30)
        pen.ellipse(165, 218, 118, 64, body)
        pen.path("M150,166 Q160,190 150,212 M190,164 Q200,190 190,214 M230,174 Q238,196 228,218",
                 "none", stripe, 10)
        pen.ellipse(170, 258, 70, 18, belly, "none", 0)
        _head(pen, 98, 196, 60, body, stripe, belly, "sleep")
        for i, (x, y, r) in enumerate(((168, 116, 10), (192, 88, 13), (222, 56, 16))):
            pen.circle(x, y, r, ICE)
        return
    tail = ("M224,262 C292,262 296,176 258,150" if pose == "awake" else "M222,258 C262,246 266,150 250,94")
    pen.thick(tail, body, 26)
    pen.ellipse(150, 206, 78, 80, body)
    pen.ellipse(150, 222, 44, 54, belly, "none", 0)
    pen.ellipse(118, 280, 24, 13, belly)
    pen.ellipse(182, 280, 24, 13, belly)
    _head(pen, 150, 112, 70, body, stripe, belly, pose)
    if pose == "happy":
        pen.path(heart_d(238, 46, 20), RED)


def _head(pen, cx, cy, r, body, stripe, belly, pose):
    k = r / 70.0
    h = pen.sub(cx, cy, k)  # head space: centre 0,0, radius 70
    h.poly([(-62, -20), (-64, -96), (-14, -58)], body)
    h.poly([(62, -20), (64, -96), (14, -58)], body)
    h.poly([(-52, -34), (-54, -76), (-26, -54)], PEACH, "none", 0)
    h.poly([(52, -34), (54, -76), (26, -54)], PEACH, "none", 0)
    h.circle(0, 0, 70, body)
    h.path("M-14,-66 L-10,-46 M0,-70 L0,-48 M14,-66 L10,-46", "none", stripe, 8 * k)
    h.ellipse(0, 26, 34, 22, belly, "none", 0)
    if pose == "awake":
        for ex in (-26, 26):
            h.ellipse(ex, -2, 10, 14, INK, "none", 0)
            h.circle(ex + 3, -7, 4, CREAM, "none", 0)
    elif pose == "happy":
        h.path("M-38,0 Q-26,-16 -14,0 M14,0 Q26,-16 38,0", "none", INK, 7)
        h.ellipse(-44, 18, 10, 6, PEACH, "none", 0)
        h.ellipse(44, 18, 10, 6, PEACH, "none", 0)
    else:
        h.path("M-38,-4 Q-26,8 -14,-4 M14,-4 Q26,8 38,-4", "none", INK, 7)
    h.poly([(-8, 12), (8, 12), (0, 21)], BRICK, INK, 4)
    h.path("M0,21 Q-8,34 -16,28 M0,21 Q8,34 16,28", "none", INK, 4)
    h.path("M-36,22 L-76,14 M-36,30 L-76,34 M36,22 L76,14 M36,30 L76,34", "none", INK, 4)


def cat_silhouette_parts(pen):
    """The cat of the piece display in a 112 box: head, body, tail as separate shapes (for the pieces)."""
    return {
        "head": lambda p, fill, stroke: (p.poly([(30, 34), (28, 8), (46, 24)], fill, stroke),
                                         p.poly([(82, 34), (84, 8), (66, 24)], fill, stroke),
                                         p.circle(56, 40, 26, fill, stroke)),
        "body": lambda p, fill, stroke: p.path("M30,104 C22,76 34,62 56,62 C78,62 90,76 82,104 Z", fill, stroke),
        "tail": lambda p, fill, stroke: p.path("M80,104 C112,102 116,70 102,56 C95,49 83,54 88,65 C94,76 92,88 78,90 Z",
                                               fill, stroke),
    }


# --- keys and small props -------------------------------------------------------------------------------
def small_key(pen, cx, cy, k=1.0, color=GOLD):
    """Small round-bowed key about 130 x 70 at k = 1, pointing right."""
    p = pen.sub(cx, cy, k)
    p.path("M-10,-10 L56,-10 L56,4 L46,4 L46,18 L34,18 L34,4 L-10,4 Z", color)
    p.circle(-36, -3, 28, color)
    p.circle(-36, -3, 11, CREAM)


def big_key(pen, cx, cy, k=1.0, color=SEA):
    """Balcony key: long shaft, bow with a paw-print hole, about 140 x 80."""
    p = pen.sub(cx, cy, k)
    p.path("M-4,-9 L62,-9 L62,26 L50,26 L50,10 L40,10 L40,22 L28,22 L28,9 L-4,9 Z", color)
    p.circle(-36, 0, 36, color)
    p.circle(-36, 6, 12, CREAM, "none", 0)
    for dx, dy in ((-50, -12), (-40, -20), (-28, -20), (-20, -10)):
        p.circle(-36 + dx + 36, dy, 5.5, CREAM, "none", 0)


def fish(pen, cx, cy, k=1.0, color=SEA):
    """A plain fish about 90 x 50, facing left; used to count on the TV clue."""
    p = pen.sub(cx, cy, k)
    p.path("M-44,0 C-30,-26 16,-28 30,0 C16,28 -30,26 -44,0 Z", color)
    p.path("M26,0 L48,-20 L48,20 Z", color)
    p.circle(-26, -4, 5, INK, "none", 0)


def remote(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.rect(-80, -36, 160, 72, 24, SHADE)
    p.circle(-52, 0, 13, RED)
    p.rect(-26, -20, 34, 16, 6, HONEY, INK, 4)
    p.rect(-26, 4, 34, 16, 6, HONEY, INK, 4)
    for x in (26, 52):
        for y in (-12, 12):
            p.circle(x, y, 8, PAPER, INK, 4)


def tile_bag(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.rect(-44, -58, 40, 40, 6, HONEY)
    p.rect(0, -62, 40, 40, 6, PEACH)
    p.path("M-58,-20 C-64,40 -50,62 0,62 C50,62 64,40 58,-20 Z", SAGE)
    p.path("M-58,-20 L58,-20", "none", INK, 6)
    p.path("M-30,-20 C-20,-4 20,-4 30,-20", "none", BRICK, 8)
    numeral(p, "1", -24, -38, 24, INK, 5)
    numeral(p, "2", 20, -42, 24, INK, 5)


def scissors(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.path("M-6,-4 L60,-28 L62,-20 L0,6 Z", MIST)
    p.path("M-6,4 L60,28 L62,20 L0,-6 Z", MIST)
    p.circle(0, 0, 6, INK, "none", 0)
    p.ellipse(-36, -22, 24, 16, BRICK)
    p.ellipse(-36, -22, 11, 6, CREAM)
    p.ellipse(-36, 22, 24, 16, BRICK)
    p.ellipse(-36, 22, 11, 6, CREAM)


def milk(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.path("M-20,-56 L20,-56 L20,-36 C38,-24 40,-12 40,0 L40,54 C40,62 34,66 26,66 L-26,66 C-34,66 -40,62 -40,54 "
           "L-40,0 C-40,-12 -38,-24 -20,-36 Z", PAPER)
    p.rect(-24, -70, 48, 20, 8, SEA)
    p.rect(-40, 8, 80, 34, 0, ICE, INK, 6)
    p.path(heart_d(0, 25, 9), SEA, "none", 0)


def fish_cake(pen, cx, cy, k=1.0):
    """Birthday fish cake with a candle."""
    p = pen.sub(cx, cy, k)
    p.path("M-62,10 C-44,-30 30,-34 44,8 C30,48 -44,46 -62,10 Z", PEACH)
    p.path("M40,8 L70,-16 L70,32 Z", PEACH)
    p.path("M-50,-2 C-30,-22 20,-24 36,0", "none", CREAM, 12)
    p.circle(-40, 6, 6, INK, "none", 0)
    p.rect(-8, -58, 14, 40, 4, SEA)
    p.path("M-1,-62 C-12,-74 -4,-86 -1,-92 C2,-86 12,-74 -1,-62 Z", GOLD, INK, 4)


def cat_token(pen, cx, cy, k=1.0, part="head"):
    """A cat piece as found in the room: a gold token with its part of the cat on it (about 110 across)."""
    p = pen.sub(cx, cy, k)
    p.poly(star_pts(0, 0, 56, 46, 12, -90), GOLD)
    p.circle(0, 0, 40, CREAM)
    parts = cat_silhouette_parts(p)
    # each part is centred on the token and drawn as large as the token allows
    cx, cy, k = {"head": (56, 37, 0.82), "body": (56, 83, 0.95), "tail": (96, 80, 1.05)}[part]
    q = p.sub(-cx * k, -cy * k, k)
    parts[part](q, APRICOT, INK)
