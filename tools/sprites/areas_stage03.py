"""Stage 3, the walled garden: sage lawn and hedges, teal water and shade, brick for the walls and pots.

Parts that the scene places over a view are laid out in LAYOUT (reference pixels of the 1080 x 1920 view: centre
x, centre y, width, height); tools/gen_stage03.py reads the same table, so a picture and its object cannot drift.
"""
import areas_items
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, Pen, f, heart_d, star_pts, write)
import index
import shapes

# The garden cat is grey (the ending pictures fix each room's cat).
CAT = (MIST, SHADE, PAPER)

LAYOUT = {
    # view A: the garden gate
    "gate": (780, 720, 420, 640),
    "swing": (330, 430, 220, 520),        # anchor on the branch (top centre of the picture)
    "sprinkler": (260, 1440, 200, 160),
    "cat": (470, 1250, 300, 300),
    "litter": (800, 1440, 400, 200),
    "leaf1": (680, 1400, 130, 100), "leaf2": (800, 1380, 130, 100), "leaf3": (920, 1410, 130, 100),
    "leaf4": (740, 1490, 130, 100), "leaf5": (870, 1495, 130, 100),
    "shed_key": (740, 1450, 140, 90), "piece1": (880, 1450, 110, 110),
    "piece4": (200, 1230, 110, 110),
    "birdbath": (780, 870, 200, 200),
    "cat_at_bath": (660, 930, 150, 150),
    # view B: the shed corner
    "shed_door": (300, 880, 260, 560),
    "can": (240, 680, 150, 120), "trowel": (372, 676, 100, 140),
    "broom": (620, 950, 120, 480),
    "bench": (860, 930, 380, 200),
    "minis": [(720, 890), (800, 890), (880, 890), (960, 890)],
    "mini": (70, 110),
    "pond": (760, 1400, 440, 240),
    "feeder": (620, 500, 200, 300),
    # view C: the gate close-up
    "ivy1": (320, 620, 420, 420), "ivy2": (760, 900, 460, 460), "ivy3": (400, 1320, 440, 420),
    "stems": (540, 960, 900, 1400),
    "lock": (540, 1000, 200, 240),
    # view D: the potting bench close-up
    "pots": [(210, 1000), (430, 1000), (650, 1000), (870, 1000)],
    "pot": (200, 340),
    "drawer": (540, 1380, 700, 200),
    "shears": (440, 1380, 200, 120), "piece2": (700, 1380, 110, 110),
    # view E: the pond close-up
    "rabbit": (250, 1130, 280, 300), "frog": (560, 1330, 240, 200), "duck": (850, 1110, 300, 260),
    "soil": (250, 1300, 280, 110), "rabbit_aside": (240, 760, 220, 240),
    "gate_key": (190, 1300, 140, 90), "piece3": (320, 1300, 110, 110),
    # bonus
    "picnic": (820, 1420, 420, 220),
    "cherry_on_blanket": (820, 1400, 120, 110),
}

PLANTS = ("tulip", "cactus", "sunflower", "fern")

index.WHAT.extend([
    (r"stage03/bg_a_gate", "stage 3 view A: the garden wall with the gate (start view)", "0"),
    (r"stage03/bg_b_shed", "stage 3 view B: the shed corner with bench and pond", "0"),
    (r"stage03/bg_c_gate", "stage 3 view C: the gate close-up (grown into view)", "50"),
    (r"stage03/bg_d_bench", "stage 3 view D: the potting bench close-up (plant shadows above the places)", "50"),
    (r"stage03/bg_e_pond", "stage 3 view E: the pond close-up", "50"),
    (r"stage03/pot_\w+", "stage 3 flower pot of the close-up (GimmickFlowerPot)", "60"),
    (r"stage03/mini_\w+", "stage 3 small flower pot on the bench (the puzzle's small copy)", "21"),
    (r"stage03/ivy_\d", "stage 3 ivy tangle (CheckIvy, cut with the shears)", "60-62"),
    (r"stage03/(rabbit|frog|duck)\w*", "stage 3 pond animal (GimmickAnimal)", "60"),
    (r"stage03/cat_\w+", "stage 3 garden cat: awake / happy / sleeping", "30"),
    (r"stage03/piece_world", "stage 3 cat piece lying in the garden", "20-62"),
    (r"stage03/bonus_bunting", "stage 3 bonus bunting, object BG_Main_Ex", "45"),
    (r"stage03/\w+", "stage 3 garden part (see docs/stage03.md)", "10-89"),
    (r"story/clear_story_03", "ClearStory03: the grey cat at the bird bath with the birds", "0"),
    (r"story/omake_story_03", "OmakeStory03: the garden picnic with the birds", "0"),
])


def size(key):
    return LAYOUT[key][2], LAYOUT[key][3]


# --- shared scenery --------------------------------------------------------------------------------------
def sky_and_lawn(p, gid, lawn_top=1150):
    sky = p.lgrad(gid + "s", ICE, PAPER, 0, 700)
    p.rect(0, 0, 1080, lawn_top, 0, sky, "none", 0)
    lawn = p.lgrad(gid + "l", SAGE, TEAL, lawn_top, 2300)
    p.rect(0, lawn_top, 1080, 1920 - lawn_top, 0, lawn, "none", 0)
    for y in (1260, 1420, 1620, 1860):
        p.path(f"M0,{y} Q540,{y - 40} 1080,{y}", "none", CREAM, 8, opacity=0.18)


def brick_wall(p, x0, x1, top, bottom):
    p.rect(x0, top, x1 - x0, bottom - top, 0, BRICK, "none", 0)
    row = 0
    for y in range(top + 50, bottom, 50):
        p.line(x0, y, x1, y, INK, 4, opacity=0.25)
        off = 0 if row % 2 else 60
        for x in range(x0 + off, x1, 120):
            p.line(x, y - 50, x, y, INK, 4, opacity=0.25)
        row += 1
    p.rect(x0 - 10, top - 30, x1 - x0 + 20, 40, 10, MIST)
    p.line(x0, bottom, x1, bottom, INK, 6)


def bush(p, cx, cy, r, fill=SAGE):
    for dx, dy, k in ((-0.8, 0.2, 0.7), (0.8, 0.2, 0.7), (0, -0.25, 0.85), (-0.35, 0.3, 0.8), (0.4, 0.3, 0.8)):
        p.circle(cx + dx * r, cy + dy * r, r * k, fill)


def leaf_shape(p, cx, cy, k, rot, fill):
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        r = 1.0 if i % 2 == 0 else 0.82
        x, y = math.cos(a) * 56 * r, math.sin(a) * 34 * r
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts.append((f(cx + k * (x * c - y * s)), f(cy + k * (x * s + y * c))))
    p.poly(pts, fill)
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    p.line(cx - k * 50 * c, cy - k * 50 * s, cx + k * 50 * c, cy + k * 50 * s, INK, 4)


def token(p, cx, cy, k=1.0):
    """A cat piece as found in the garden: a gold token with a paw print."""
    q = p.sub(cx, cy, k)
    q.poly(star_pts(0, 0, 54, 44, 12, -90), GOLD)
    q.circle(0, 0, 38, CREAM)
    paw(q, 0, 4, 1.0, INK)


def paw(p, cx, cy, k, color):
    q = p.sub(cx, cy, k)
    q.ellipse(0, 8, 16, 13, color, "none", 0)
    for dx, dy in ((-17, -10), (-6, -20), (6, -20), (17, -10)):
        q.circle(dx, dy, 6.5, color, "none", 0)


def ivy_leaf(p, cx, cy, k, fill=TEAL):
    q = p.sub(cx, cy, k)
    q.path("M0,-30 L14,-14 L30,-16 L22,4 L30,22 L0,16 L-30,22 L-22,4 L-30,-16 L-14,-14 Z", fill)
    q.line(0, 16, 0, -20, INK, 3)


def gate_planks(p, x, y, w, h):
    p.path(f"M{x},{y + 0.22 * w} Q{x + w / 2},{y - 0.12 * w} {x + w},{y + 0.22 * w} L{x + w},{y + h} L{x},{y + h} Z",
           APRICOT)
    n = 5
    for i in range(1, n):
        xx = x + w * i / n
        p.line(xx, y + 0.05 * w, xx, y + h, INK, 4, opacity=0.4)
    for yy in (y + 0.35 * h, y + 0.78 * h):
        p.rect(x + 10, yy, w - 20, 26, 6, SHADE)


def birdbath(p, cx, cy, k, full):
    q = p.sub(cx, cy, k)
    q.rect(-16, -10, 32, 80, 6, MIST)
    q.path("M-44,80 L44,80 L34,64 L-34,64 Z", MIST)
    q.path("M-80,-30 L80,-30 C70,0 40,10 0,10 C-40,10 -70,0 -80,-30 Z", PAPER)
    q.ellipse(0, -30, 80, 16, ICE if full else SHADE)
    if full:
        q.path("M-40,-32 Q-20,-40 0,-32 M10,-28 Q30,-36 50,-28", "none", CREAM, 5)


def bird(p, cx, cy, k, fill=SEA, flip=False):
    q = p.sub(cx, cy, k)
    s = -1 if flip else 1
    q.ellipse(0, 0, 30, 22, fill)
    q.circle(s * 24, -16, 14, fill)
    q.poly([(s * 36, -18), (s * 50, -14), (s * 36, -10)], GOLD, INK, 3)
    q.circle(s * 27, -19, 3.5, INK, "none", 0)
    q.path(f"M{-s * 6},-4 Q{-s * 20},-22 {-s * 30},-4", "none", INK, 4)
    q.path(f"M{-s * 28},4 L{-s * 46},0 L{-s * 40},12 Z", fill)


# --- the animals (used in the pond view and its chart) ---------------------------------------------------
def rabbit(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.ellipse(-28, -110, 18, 54, PAPER)
    q.ellipse(28, -110, 18, 54, PAPER)
    q.ellipse(-28, -108, 8, 38, PEACH, "none", 0)
    q.ellipse(28, -108, 8, 38, PEACH, "none", 0)
    q.ellipse(0, 50, 80, 70, PAPER)
    q.circle(70, 76, 18, CREAM)
    q.circle(0, -40, 54, PAPER)
    q.circle(-20, -46, 7, INK, "none", 0)
    q.circle(20, -46, 7, INK, "none", 0)
    q.poly([(-8, -28), (8, -28), (0, -20)], RED, INK, 3)
    q.ellipse(-40, 112, 28, 14, PAPER)
    q.ellipse(40, 112, 28, 14, PAPER)


def frog(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.ellipse(0, 30, 96, 56, SAGE)
    q.circle(-46, -24, 30, SAGE)
    q.circle(46, -24, 30, SAGE)
    q.circle(-46, -26, 14, CREAM)
    q.circle(46, -26, 14, CREAM)
    q.circle(-46, -26, 7, INK, "none", 0)
    q.circle(46, -26, 7, INK, "none", 0)
    q.path("M-40,24 Q0,52 40,24", "none", INK, 5)
    q.ellipse(-84, 74, 32, 14, SAGE)
    q.ellipse(84, 74, 32, 14, SAGE)


def duck(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.path("M-110,30 C-110,-20 -40,-24 0,10 C40,-10 100,0 110,40 C100,90 -80,100 -110,30 Z", CREAM)
    q.path("M-40,20 C-10,0 30,4 50,30", "none", MIST, 8)
    q.circle(70, -50, 40, CREAM)
    q.path("M100,-52 L146,-42 L100,-30 Z", GOLD)
    q.circle(76, -60, 7, INK, "none", 0)
    q.path("M-110,30 L-140,6 L-124,40 Z", CREAM)


# --- view A: the garden gate ----------------------------------------------------------------------------
def bg_a(root):
    p = Pen()
    sky_and_lawn(p, "a")
    brick_wall(p, 0, 1080, 330, 1150)
    gx, gy, gw, gh = LAYOUT["gate"]
    # arch of the gateway around the gate picture
    p.path(f"M{gx - gw / 2 - 40},{gy + gh / 2 + 10} L{gx - gw / 2 - 40},{gy - gh / 2 + 60} "
           f"Q{gx},{gy - gh / 2 - 120} {gx + gw / 2 + 40},{gy - gh / 2 + 60} L{gx + gw / 2 + 40},{gy + gh / 2 + 10} Z",
           MIST)
    # stone path from the gate
    for i, (x, y, rx) in enumerate(((780, 1190, 120), (760, 1290, 110), (720, 1390, 100))):
        p.ellipse(x, y, rx, 34, PAPER, INK, 5, opacity=0.9 if i < 2 else 0.0)
    # the old tree and its branch for the swing
    p.path("M110,1160 C130,900 120,600 150,380 L210,380 C200,640 220,900 230,1160 Z", SHADE)
    p.path("M170,430 C260,410 360,420 470,440", "none", INK, 40)
    p.path("M170,430 C260,410 360,420 470,440", "none", SHADE, 28)
    bush(p, 170, 260, 150, SAGE)
    bush(p, 360, 300, 110, TEAL)
    bush(p, 60, 420, 100, TEAL)
    # flower bed along the wall on the right
    bush(p, 1040, 1120, 70, SAGE)
    for x, y in ((1000, 1080), (1050, 1060)):
        p.circle(x, y, 14, PEACH)
    write(root, "stage03/bg_a_gate", 1080, 1920, p)


def parts_a(root):
    gw, gh = size("gate")
    p = Pen()
    gate_planks(p, 10, 10, gw - 20, gh - 20)
    p.rect(gw - 90, gh * 0.55, 44, 70, 10, GOLD)
    p.ellipse(gw - 68, gh * 0.55 + 28, 7, 10, INK, "none", 0)
    write(root, "stage03/gate_closed", gw, gh, p)

    p = Pen()  # ivy grown over the gate (removed once all three tangles of the close-up are cut)
    for cx, cy, r in ((120, 140, 110), (300, 290, 120), (150, 480, 110)):
        p.path(f"M{cx - r},{cy} C{cx - r / 2},{cy - r} {cx + r / 2},{cy + r} {cx + r},{cy}", "none", SHADE, 8)
        for i in range(9):
            a = i * 0.7
            ivy_leaf(p, cx + math.cos(a) * r * 0.7, cy + math.sin(a * 1.3) * r * 0.6, 1.3)
    write(root, "stage03/gate_ivy", gw, gh, p)

    p = Pen()  # the open gate: the far lawn, with the bird bath in the middle
    p.path(f"M10,{10 + 0.22 * (gw - 20)} Q{gw / 2},{10 - 0.12 * (gw - 20)} {gw - 10},{10 + 0.22 * (gw - 20)} "
           f"L{gw - 10},{gh - 10} L10,{gh - 10} Z", ICE)
    p.rect(12, gh * 0.55, gw - 24, gh * 0.45 - 12, 0, SAGE, "none", 0)
    bush(p, 105, gh * 0.53, 52, TEAL)
    bush(p, gw - 100, gh * 0.52, 46, SAGE)
    p.path(f"M10,{10 + 0.22 * (gw - 20)} Q{gw / 2},{10 - 0.12 * (gw - 20)} {gw - 10},{10 + 0.22 * (gw - 20)} "
           f"L{gw - 10},{gh - 10} L10,{gh - 10} Z", "none", INK, 6)
    p.path(f"M{gw - 10},{gh * 0.2} L{gw - 70},{gh * 0.16} L{gw - 70},{gh - 40} L{gw - 10},{gh - 10} Z", APRICOT)
    write(root, "stage03/gate_open", gw, gh, p)

    w, h = size("birdbath")
    for name, full in (("birdbath_dry", False), ("birdbath_full", True)):
        p = Pen(); birdbath(p, w / 2, 80, 1.0, full); write(root, f"stage03/{name}", w, h, p)
    p = Pen()
    bird(p, 60, 40, 0.9, SEA)
    bird(p, 150, 36, 0.8, HONEY, flip=True)
    write(root, "stage03/birds", w, 80, p)

    # the swing: ropes from the branch (top of the picture) to the seat
    w, h = size("swing")
    p = Pen()
    p.line(40, 0, 40, h - 50, INK, 12)
    p.line(40, 0, 40, h - 50, HONEY, 6)
    p.line(w - 40, 0, w - 40, h - 50, INK, 12)
    p.line(w - 40, 0, w - 40, h - 50, HONEY, 6)
    p.rect(10, h - 64, w - 20, 40, 12, BRICK)
    write(root, "stage03/swing", w, h, p)

    w, h = size("sprinkler")
    p = Pen()
    p.ellipse(100, 140, 80, 14, INK, "none", 0, opacity=0.2)
    p.path("M60,140 L140,140 L124,100 L76,100 Z", SEA)
    p.rect(90, 60, 20, 44, 6, MIST)
    p.rect(56, 46, 88, 22, 10, SEA)
    write(root, "stage03/sprinkler", w, h, p)
    p = Pen()  # the spray: drops in a fan above the head
    for i in range(9):
        a = math.radians(-160 + i * 17.5)
        for r in (60, 110, 150):
            p.circle(200 + math.cos(a) * r, 200 + math.sin(a) * r * 0.8, 9 - r / 40, ICE, SEA, 3)
    write(root, "stage03/spray", 400, 220, p)

    w, h = size("litter")
    p = Pen()
    p.path(f"M10,{h - 20} C20,40 120,20 200,30 C280,20 390,40 {w - 10},{h - 20} Z", HONEY)
    for i in range(16):
        x = 40 + (i * 97) % (w - 80)
        y = 60 + (i * 53) % (h - 90)
        leaf_shape(p, x, y, 0.45, i * 37 % 180, (APRICOT, BRICK, GOLD)[i % 3])
    write(root, "stage03/leaf_litter", w, h, p)
    for i, (fill, rot) in enumerate(((BRICK, 20), (GOLD, -30), (APRICOT, 60)), 1):
        p = Pen(); leaf_shape(p, 65, 50, 1.0, rot, fill); write(root, f"stage03/leaf_{i}", 130, 100, p)

    p = Pen()
    p.ellipse(70, 76, 56, 9, INK, "none", 0, opacity=0.2)
    shapes.small_key(p, 76, 44, 0.9, SEA)
    write(root, "stage03/shed_key_world", 140, 90, p)
    p = Pen(); token(p, 55, 55, 0.95); write(root, "stage03/piece_world", 110, 110, p)

    for pose in ("awake", "happy", "sleep"):
        p = Pen(); shapes.cat(p, pose, *CAT); write(root, f"stage03/cat_{pose}", 300, 300, p)


# --- view B: the shed corner ----------------------------------------------------------------------------
def chart(p, x, y, w, h):
    """The pond friends' chart pinned inside the shed door: each animal and the pats (paw prints) it wants."""
    p.rect(x, y, w, h, 12, PAPER)
    p.circle(x + w / 2, y + 10, 9, RED)
    rows = ((rabbit, 2, 0.3, 14), (frog, 3, 0.36, 0), (duck, 1, 0.29, 6))
    step = (h - 20) / 3
    for i, (draw, n, k, dy) in enumerate(rows):
        top = y + 20 + i * step
        if i:
            p.line(x + 12, top, x + w - 12, top, MIST, 4)
        draw(p, x + 50, top + step / 2 + dy, k)
        for j in range(n):
            paw(p, x + 118 + j * 44, top + step / 2, 0.9, INK)


def bg_b(root):
    p = Pen()
    sky_and_lawn(p, "b")
    # hedge behind
    p.rect(0, 520, 1080, 640, 0, TEAL, "none", 0)
    for x in range(0, 1140, 120):
        p.circle(x, 540, 80, TEAL)
    for i in range(30):
        ivy_leaf(p, (i * 173) % 1080, 620 + (i * 211) % 480, 0.9, SAGE)
    p.line(0, 1150, 1080, 1150, INK, 6)
    # the shed: body, roof, window
    p.rect(40, 330, 520, 850, 10, SEA)
    for x in range(70, 560, 60):
        p.line(x, 340, x, 1170, INK, 4, opacity=0.25)
    p.poly([(10, 350), (300, 170), (590, 350)], BRICK)
    # doorway (the door picture sits in it)
    dx, dy, dw, dh = LAYOUT["shed_door"]
    p.rect(dx - dw / 2 - 16, dy - dh / 2 - 16, dw + 32, dh + 24, 8, CREAM)
    # bench with room for the small pots
    bx, by, bw, bh = LAYOUT["bench"]
    p.rect(bx - bw / 2, by + 20, bw, 34, 8, APRICOT)
    p.rect(bx - bw / 2 + 20, by + 54, 24, 180, 6, APRICOT)
    p.rect(bx + bw / 2 - 44, by + 54, 24, 180, 6, APRICOT)
    # the pond with the three animals small on its bank
    px, py, pw, ph = LAYOUT["pond"]
    p.ellipse(px, py + 20, pw / 2, ph / 2 - 20, SEA)
    p.ellipse(px, py + 20, pw / 2 - 30, ph / 2 - 44, "none", ICE, 6)
    p.ellipse(px + 80, py + 40, 40, 16, SAGE)
    rabbit(p, px - 170, py - 40, 0.36)
    frog(p, px + 60, py + 30, 0.34)
    duck(p, px + 140, py - 10, 0.32)
    for x in (px - 230, px + 220):
        p.path(f"M{x},{py + 40} L{x - 10},{py - 80} M{x + 16},{py + 40} L{x + 20},{py - 60}", "none", SHADE, 8)
    write(root, "stage03/bg_b_shed", 1080, 1920, p)


def parts_b(root):
    w, h = size("shed_door")
    p = Pen()
    p.rect(4, 4, w - 8, h - 8, 10, HONEY)
    for yy in (60, h / 2 - 20, h - 100):
        p.rect(20, yy, w - 40, 40, 6, APRICOT)
    p.path(f"M30,{h / 2 + 40} L{w - 30},{h - 110}", "none", APRICOT, 20)
    p.rect(w - 60, h / 2 - 10, 30, 60, 8, GOLD)
    p.ellipse(w - 45, h / 2 + 30, 5, 8, INK, "none", 0)
    write(root, "stage03/shed_door_closed", w, h, p)

    p = Pen()  # the open door: the dark inside, a shelf, and the chart on the back of the door leaf
    p.rect(4, 4, w - 8, h - 8, 6, SHADE)
    p.rect(14, 150, w - 28, 16, 4, APRICOT)
    chart(p, 14, 180, w - 28, 360)
    write(root, "stage03/shed_open", w, h, p)

    w, h = size("can")
    p = Pen().sub(0, 0, 0.92)
    p.path("M30,40 L110,40 L116,120 L24,120 Z", TEAL)
    p.path("M110,60 L150,20 L156,28 L116,80", TEAL)
    p.path("M40,40 C40,6 100,6 100,40", "none", INK, 10)
    p.ellipse(152, 22, 8, 12, MIST)
    write(root, "stage03/can_world", w, h, p)

    w, h = size("trowel")
    p = Pen().sub(-6, -4, 0.94)
    p.path("M60,70 C20,80 20,130 60,146 C100,130 100,80 60,70 Z", MIST)
    p.rect(54, 40, 12, 34, 4, SHADE)
    p.rect(46, 4, 28, 44, 10, BRICK)
    write(root, "stage03/trowel_world", w, h, p)

    w, h = size("broom")
    p = Pen()
    p.rect(52, 4, 16, h - 130, 6, APRICOT)
    p.path(f"M30,{h - 134} L90,{h - 134} L114,{h - 6} L6,{h - 6} Z", HONEY)
    for x in (30, 50, 70, 90):
        p.line(x, h - 120, x + (x - 60) * 0.4, h - 14, APRICOT, 5)
    p.rect(30, h - 150, 60, 24, 6, BRICK)
    write(root, "stage03/broom_world", w, h, p)

    w, h = LAYOUT["mini"]
    for j, plant in enumerate(PLANTS):
        p = Pen(); pot(p, w / 2, h, h / 345, plant); write(root, f"stage03/mini_{plant}", w, h, p)

    w, h = size("feeder")
    for name, full in (("feeder_empty", False), ("feeder_full", True)):
        p = Pen()  # hung from a bracket on the shed's corner post
        p.rect(26, 6, 16, 70, 4, SHADE)
        p.path(f"M34,24 L{w / 2},24", "none", SHADE, 12)
        p.line(w / 2, 24, w / 2, 96, INK, 6)
        p.poly([(16, 146), (w / 2, 92), (w - 16, 146)], BRICK)
        p.rect(34, 146, w - 68, 104, 8, ICE)
        if full:
            for i in range(18):
                p.circle(50 + (i * 23) % (w - 100), 196 + (i * 13) % 44, 7, HONEY, INK, 3)
        p.rect(16, 246, w - 32, 28, 10, APRICOT)
        write(root, f"stage03/{name}", w, h, p)


# --- view C: the gate close-up --------------------------------------------------------------------------
def bg_c(root):
    p = Pen()
    brick_wall(p, 0, 1080, 60, 1920)
    gate_planks(p, 90, 250, 900, 1400)
    write(root, "stage03/bg_c_gate", 1080, 1920, p)


def parts_c(root):
    for i in (1, 2, 3):
        w, h = size(f"ivy{i}")
        p = Pen()
        for j in range(4):
            a = j * 1.6 + i
            p.path(f"M{w / 2},{h / 2} C{w / 2 + math.cos(a) * w * 0.5},{h / 2 + math.sin(a) * h * 0.2} "
                   f"{w / 2 + math.cos(a + 1) * w * 0.2},{h / 2 + math.sin(a + 1) * h * 0.5} "
                   f"{w / 2 + math.cos(a + 0.5) * w * 0.42},{h / 2 + math.sin(a + 0.5) * h * 0.42}", "none", SHADE, 10)
        for j in range(22):
            a = j * 2.4
            r = (0.15 + 0.3 * ((j * 7) % 10) / 10) * min(w, h)
            ivy_leaf(p, w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r, 1.7, (TEAL, SAGE)[j % 2])
        write(root, f"stage03/ivy_{i}", w, h, p)

    w, h = size("stems")
    p = Pen()  # the stems that hold the tangles to the gate; they go when the last tangle is cut
    for x0, y0, x1, y1 in ((40, 120, 860, 1320), (860, 140, 80, 1300), (450, 20, 450, 1380), (20, 700, 880, 760)):
        p.path(f"M{x0},{y0} Q{(x0 + x1) / 2 + 120},{(y0 + y1) / 2 - 80} {x1},{y1}", "none", SHADE, 14)
    write(root, "stage03/ivy_stems", w, h, p)

    w, h = size("lock")
    p = Pen()
    p.path("M50,110 L50,70 C50,10 150,10 150,70 L150,110", "none", MIST, 22)
    p.rect(20, 100, 160, 130, 24, GOLD)
    p.circle(100, 150, 18, INK, "none", 0)
    p.rect(92, 156, 16, 44, 4, INK, "none", 0)
    write(root, "stage03/gate_lock", w, h, p)

    p = Pen()  # the gate swung open, the far lawn and the dry bird bath seen close
    brick_wall(p, 0, 1080, 60, 1920)
    p.path("M90,448 Q540,142 990,448 L990,1650 L90,1650 Z", ICE)
    p.rect(92, 1000, 896, 648, 0, SAGE, "none", 0)
    bush(p, 200, 980, 130, TEAL)
    bush(p, 900, 960, 120, SAGE)
    birdbath(p, 540, 1120, 2.4, False)
    p.path("M90,448 Q540,142 990,448 L990,1650 L90,1650 Z", "none", INK, 6)
    p.path("M990,420 L1060,380 L1060,1700 L990,1650 Z", APRICOT)
    write(root, "stage03/gate_open_close", 1080, 1920, p)


# --- view D: the potting bench close-up ----------------------------------------------------------------
def plant_top(p, cx, base, k, plant, fill=None, outline=INK):
    """The plant above its pot; fill overrides every colour (the shadows on the wall)."""
    q = p.sub(cx, base, k)

    def c(col):
        return fill or col
    if plant == "tulip":
        q.path("M0,0 L0,-170", "none", outline if fill else TEAL, 10)
        q.path("M0,-60 C-50,-80 -60,-130 -50,-150 C-30,-120 -10,-100 0,-70 Z", c(SAGE), outline)
        q.path("M-36,-190 L-36,-250 L-18,-220 L0,-256 L18,-220 L36,-250 L36,-190 C36,-150 -36,-150 -36,-190 Z",
               c(RED), outline)
    elif plant == "cactus":
        q.rect(-30, -190, 60, 190, 30, c(SAGE), outline)
        q.path("M-30,-90 L-64,-90 L-64,-150", "none", outline, 34)
        q.path("M-30,-90 L-64,-90 L-64,-150", "none", c(SAGE), 22)
        q.path("M30,-120 L64,-120 L64,-170", "none", outline, 34)
        q.path("M30,-120 L64,-120 L64,-170", "none", c(SAGE), 22)
        if not fill:
            for y in (-160, -110, -60):
                q.line(-8, y, 8, y - 12, INK, 3)
    elif plant == "sunflower":
        q.path("M0,0 L0,-150", "none", outline if fill else SAGE, 12)
        for i in range(12):
            a = math.radians(i * 30)
            q.ellipse(math.cos(a) * 50, -200 + math.sin(a) * 50, 22, 22, c(GOLD), outline)
        q.circle(0, -200, 38, c(SHADE), outline)
    else:  # fern
        for i, a in enumerate((-70, -45, -20, 20, 45, 70)):
            r = math.radians(a - 90)
            x, y = math.cos(r) * 105, math.sin(r) * 170
            q.path(f"M0,0 Q{x * 0.3},{y * 0.7} {x},{y}", "none", outline, 20)
            q.path(f"M0,0 Q{x * 0.3},{y * 0.7} {x},{y}", "none", c(TEAL), 10)


def pot(p, cx, base, k, plant):
    q = p.sub(cx, base, k)
    plant_top(q, 0, -120, 0.85, plant)
    q.path("M-80,-130 L80,-130 L62,-8 L-62,-8 Z", BRICK)
    q.rect(-90, -150, 180, 30, 8, BRICK)


def bg_d(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SEA, "none", 0)
    for x in range(0, 1080, 90):
        p.line(x, 0, x, 1920, INK, 4, opacity=0.25)
    # shadows of the plants painted above the places: where each plant belongs
    for (x, y), plant in zip(LAYOUT["pots"], PLANTS):
        p.rect(x - 96, 300, 192, 330, 20, PAPER, INK, 6, opacity=0.85)
        plant_top(p, x, 600, 1.0, plant, fill=SHADE, outline=SHADE)
        p.line(x, 640, x, 720, CREAM, 8, opacity=0.6)
    # the shelf board the pots stand on, and the bench below
    p.rect(20, 1170, 1040, 40, 10, APRICOT)
    p.rect(60, 1210, 960, 420, 16, HONEY)
    p.rect(60, 1650, 40, 200, 8, HONEY)
    p.rect(980, 1650, 40, 200, 8, HONEY)
    write(root, "stage03/bg_d_bench", 1080, 1920, p)


def parts_d(root):
    w, h = LAYOUT["pot"]
    for plant in PLANTS:
        p = Pen(); pot(p, w / 2, h, 1.0, plant); write(root, f"stage03/pot_{plant}", w, h, p)
    w, h = size("drawer")
    p = Pen()
    p.rect(4, 4, w - 8, h - 8, 16, APRICOT)
    p.rect(w / 2 - 60, h / 2 - 20, 120, 40, 14, GOLD)
    write(root, "stage03/drawer_closed", w, h, p)
    p = Pen()
    p.rect(4, 4, w - 8, h - 8, 16, SHADE)
    p.rect(4, h - 70, w - 8, 66, 12, APRICOT)
    p.rect(w / 2 - 60, h - 56, 120, 36, 14, GOLD)
    write(root, "stage03/drawer_open", w, h, p)
    w, h = size("shears")
    p = Pen(); shears(p, w / 2, h / 2, 1.0); write(root, "stage03/shears_world", w, h, p)


def shears(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.path("M0,-6 L86,-30 L90,-18 L4,8 Z", MIST)
    q.path("M0,6 L86,30 L90,18 L4,-8 Z", MIST)
    q.circle(2, 0, 7, INK, "none", 0)
    q.rect(-84, -34, 80, 26, 12, TEAL)
    q.rect(-84, 8, 80, 26, 12, TEAL)


# --- view E: the pond close-up ---------------------------------------------------------------------------
def bg_e(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SAGE, "none", 0)
    bush(p, 120, 200, 160, TEAL)
    bush(p, 960, 240, 150, TEAL)
    p.ellipse(580, 1250, 560, 360, SEA)
    p.ellipse(580, 1250, 500, 300, "none", ICE, 8)
    for x, y, r in ((560, 1380, 120), (860, 1190, 150), (380, 1560, 90)):
        p.path(f"M{x - r},{y} C{x - r},{y - r * 0.6} {x + r},{y - r * 0.6} {x + r},{y} "
               f"C{x + r},{y + r * 0.5} {x - r},{y + r * 0.5} {x - r},{y} Z", SAGE)
    # the bank where the rabbit sits
    p.path("M0,900 C200,880 380,960 400,1120 C420,1300 300,1420 0,1440 Z", HONEY)
    for x in (760, 800, 1000):
        p.path(f"M{x},1000 L{x - 20},760 M{x + 24},1000 L{x + 30},800", "none", SHADE, 10)
        p.ellipse(x - 20, 760, 12, 40, APRICOT)
    write(root, "stage03/bg_e_pond", 1080, 1920, p)


def parts_e(root):
    for name, draw, k in (("rabbit", rabbit, 1.0), ("frog", frog, 0.95), ("duck", duck, 1.0)):
        w, h = size(name)
        p = Pen(); draw(p, w / 2, h / 2 + 10, k); write(root, f"stage03/{name}", w, h, p)
    w, h = size("rabbit_aside")
    p = Pen(); rabbit(p, w / 2, h / 2 + 10, 0.75); p.path(heart_d(w - 40, 40, 18), RED); \
        write(root, "stage03/rabbit_aside", w, h, p)
    w, h = size("soil")
    p = Pen()
    p.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, APRICOT)
    for i in range(7):
        p.circle(40 + i * 32, h / 2 + ((i * 17) % 20) - 10, 9, BRICK, "none", 0)
    write(root, "stage03/soil_patch", w, h, p)
    p = Pen()
    p.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, SHADE)
    p.ellipse(w / 2, h / 2, w / 2 - 40, h / 2 - 26, INK, "none", 0, opacity=0.5)
    write(root, "stage03/soil_dug", w, h, p)
    p = Pen()
    p.ellipse(70, 76, 56, 9, INK, "none", 0, opacity=0.2)
    shapes.big_key(p, 78, 40, 0.85, BRICK)
    write(root, "stage03/gate_key_world", 140, 90, p)


# --- bonus ------------------------------------------------------------------------------------------------
def bonus(root):
    w, h = size("picnic")
    p = Pen()  # the empty lawn spot marked by a ring of daisies
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = w / 2 + math.cos(a) * (w / 2 - 30), h / 2 + math.sin(a) * (h / 2 - 24)
        for j in range(5):
            b = a + j * 1.256
            p.circle(x + math.cos(b) * 9, y + math.sin(b) * 9, 7, PAPER, INK, 3)
        p.circle(x, y, 6, GOLD, "none", 0)
    write(root, "stage03/picnic_spot", w, h, p)
    p = Pen()
    p.path(f"M30,{h / 2} L{w / 2},20 L{w - 30},{h / 2} L{w / 2},{h - 20} Z", CREAM)
    for i in range(1, 4):
        t = i / 4
        p.line(30 + (w / 2 - 30) * t, h / 2 - (h / 2 - 20) * t, w / 2 + (w / 2 - 30) * t, h - 20 - (h / 2 - 20) * t,
               RED, 10)
        p.line(30 + (w / 2 - 30) * t, h / 2 + (h / 2 - 20) * t, w / 2 + (w / 2 - 30) * t, 20 + (h / 2 - 20) * t,
               RED, 10)
    p.path(f"M30,{h / 2} L{w / 2},20 L{w - 30},{h / 2} L{w / 2},{h - 20} Z", "none", INK, 6)
    basket(p, w - 90, h / 2 - 20, 0.8)
    write(root, "stage03/blanket", w, h, p)
    w, h = size("cherry_on_blanket")
    p = Pen(); cherries(p, w / 2, h / 2 + 10, 1.0); write(root, "stage03/cherry_on_blanket", w, h, p)

    p = Pen()
    p.path("M0,24 Q270,84 540,34 Q810,84 1080,24", "none", INK, 6)
    cols = (BRICK, SAGE, HONEY, TEAL, CREAM)
    for i in range(12):
        t = (i + 0.5) / 12
        x = t * 1080
        seg = (t * 2) % 1
        y = 24 + 50 * 4 * seg * (1 - seg) * 0.9 + (5 if t > 0.5 else 0)
        p.poly([(f(x - 34), f(y)), (f(x + 34), f(y)), (f(x), f(y + 80))], cols[i % len(cols)])
    write(root, "stage03/bonus_bunting", 1080, 150, p)


def basket(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.path("M-60,-10 C-60,-70 60,-70 60,-10", "none", INK, 12)
    q.path("M-60,-10 C-60,-70 60,-70 60,-10", "none", HONEY, 6)
    q.path("M-74,-10 L74,-10 L60,60 L-60,60 Z", APRICOT)
    for y in (10, 34):
        q.line(-66, y, 66, y, INK, 4, opacity=0.5)
    q.rect(-80, -20, 160, 20, 8, RED)


def cherries(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.path("M-22,0 C-18,-40 0,-60 10,-70 M22,-4 C20,-40 14,-60 10,-70", "none", SHADE, 6)
    q.ellipse(16, -70, 18, 8, SAGE)
    q.circle(-24, 10, 24, RED)
    q.circle(24, 6, 24, RED)
    q.circle(-30, 2, 6, CREAM, "none", 0)
    q.circle(18, -2, 6, CREAM, "none", 0)


# --- items ------------------------------------------------------------------------------------------------
def seed_bag(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.path("M-44,-50 L44,-50 L50,60 L-50,60 Z", PAPER)
    q.path("M-44,-50 L-34,-66 L34,-66 L44,-50", "none", INK, 6)
    q.circle(0, 10, 26, GOLD)
    q.circle(0, 10, 11, SHADE, "none", 0)
    for i in range(5):
        q.circle(-30 + i * 15, 46, 5, HONEY, INK, 2)


ITEMS = {
    "garden_broom": (lambda p, x, y, k: (lambda q: (q.rect(-6, -60, 12, 80, 4, APRICOT),
                                                    q.path("M-20,16 L20,16 L34,64 L-34,64 Z", HONEY),
                                                    q.rect(-20, 8, 40, 14, 4, BRICK)))(p.sub(x, y - 4 * k, k)),
                     0.9, HONEY),
    "garden_shed_key": (lambda p, x, y, k: shapes.small_key(p, x + 4 * k, y, k, SEA), 0.95, SEA),
    "garden_shears": (lambda p, x, y, k: shears(p, x, y, k * 0.62), 1.0, TEAL),
    "garden_trowel": (lambda p, x, y, k: (lambda q: (q.path("M0,-4 C-34,6 -34,48 0,62 C34,48 34,6 0,-4 Z", MIST),
                                                     q.rect(-5, -30, 10, 30, 3, SHADE),
                                                     q.rect(-12, -62, 24, 36, 8, BRICK)))(p.sub(x, y, k)),
                      0.9, BRICK),
    "garden_gate_key": (lambda p, x, y, k: shapes.big_key(p, x + 5 * k, y - 4 * k, k, BRICK), 0.9, BRICK),
    "garden_can": (lambda p, x, y, k: (lambda q: (q.path("M-40,-20 L30,-20 L34,44 L-44,44 Z", TEAL),
                                                  q.path("M30,-2 L62,-38 L68,-30 L34,14", TEAL),
                                                  q.path("M-30,-20 C-30,-54 20,-54 20,-20", "none", INK, 9)))
                   (p.sub(x - 6 * k, y + 4 * k, k)), 0.95, TEAL),
    "garden_basket": (lambda p, x, y, k: basket(p, x, y + 6 * k, k * 0.8), 0.95, HONEY),
    "garden_seeds": (lambda p, x, y, k: seed_bag(p, x, y, k * 0.9), 0.95, GOLD),
    "garden_cherry": (lambda p, x, y, k: cherries(p, x, y + 12 * k, k * 1.1), 0.95, RED),
}


def items(root):
    areas_items.write_items(root, ITEMS)


# --- stories ------------------------------------------------------------------------------------------------
def stories(root):
    p = Pen()  # the grey cat beside the full bird bath, the birds bathing, the gate open behind
    sky = p.lgrad("c3s", ICE, PAPER, 0, 900)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    p.circle(860, 260, 120, GOLD)
    brick_wall(p, 0, 1080, 520, 960)
    p.path("M120,960 L120,640 Q300,500 480,640 L480,960 Z", ICE)
    p.path("M480,640 L560,600 L560,1000 L480,960 Z", APRICOT)
    p.rect(0, 960, 1080, 960, 0, SAGE, "none", 0)
    for y in (1100, 1300, 1560):
        p.path(f"M0,{y} Q540,{y - 50} 1080,{y}", "none", CREAM, 10, opacity=0.2)
    bush(p, 980, 940, 130, TEAL)
    birdbath(p, 700, 1250, 3.0, True)
    bird(p, 560, 1100, 2.0, SEA)
    bird(p, 820, 1090, 1.8, HONEY, flip=True)
    bird(p, 720, 640, 1.6, SEA, flip=True)
    shapes.cat(p.sub(60, 1140, 1.9), "happy", *CAT)
    for x, y in ((220, 760), (920, 620), (600, 480)):
        p.poly(star_pts(x, y, 24, 9, 4), CREAM, "none", 0)
    write(root, "story/clear_story_03", 1080, 1920, p)

    p = Pen()  # the picnic: blanket, basket, cherries, the cat and the birds
    sky = p.lgrad("o3s", ICE, PAPER, 0, 900)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    p.path("M0,60 Q270,150 540,80 Q810,150 1080,60", "none", INK, 6)
    cols = (BRICK, SAGE, HONEY, TEAL, CREAM)
    for i in range(12):
        t = (i + 0.5) / 12
        x = t * 1080
        seg = (t * 2) % 1
        y = 60 + 70 * 4 * seg * (1 - seg) * 0.9
        p.poly([(f(x - 36), f(y)), (f(x + 36), f(y)), (f(x), f(y + 86))], cols[i % len(cols)])
    p.rect(0, 900, 1080, 1020, 0, SAGE, "none", 0)
    bush(p, 120, 900, 140, TEAL)
    bush(p, 980, 880, 130, TEAL)
    p.path("M60,1400 L540,1080 L1020,1400 L540,1720 Z", CREAM)
    for i in range(1, 4):
        t = i / 4
        p.line(60 + 480 * t, 1400 - 320 * t, 540 + 480 * t, 1720 - 320 * t, RED, 14)
        p.line(60 + 480 * t, 1400 + 320 * t, 540 + 480 * t, 1080 + 320 * t, RED, 14)
    p.path("M60,1400 L540,1080 L1020,1400 L540,1720 Z", "none", INK, 6)
    basket(p, 760, 1260, 2.0)
    cherries(p, 480, 1420, 2.2)
    cherries(p, 620, 1500, 1.6)
    shapes.cat(p.sub(140, 980, 1.7), "happy", *CAT)
    bird(p, 720, 1060, 1.8, SEA, flip=True)
    bird(p, 900, 1140, 1.6, HONEY, flip=True)
    p.path(heart_d(540, 700, 40), RED)
    write(root, "story/omake_story_03", 1080, 1920, p)


def build(root):
    bg_a(root); parts_a(root)
    bg_b(root); parts_b(root)
    bg_c(root); parts_c(root)
    bg_d(root); parts_d(root)
    bg_e(root); parts_e(root)
    bonus(root); items(root); stories(root)
