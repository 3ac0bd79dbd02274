"""Stage 6, the harbour attic: pale ice planks and sea beams, teal water, red for the things that matter
(the lifebuoy, the lever knob, the boat's hull, the window seat). Skipper is the sea-blue cat of the ending.

Full-screen views are drawn in reference pixels; world (x, y) is pixel ((x + 2.8125) * 192, (5 - y) * 192).
The parts that the scene places as sprites are drawn at their own size (units × 192).
"""
import areas_items
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, Pen, f, heart_d, star_pts, write)
import index
import shapes
from areas_ending import CATS

index.WHAT.extend([
    (r"stage06/bg_a_window", "stage 6 view A: the round window wall (start view)", "0"),
    (r"stage06/bg_b_harbour", "stage 6 view B: the model harbour wall", "0"),
    (r"stage06/bg_c_chest", "stage 6 view C: the six-drawer chest close-up (symbols on the knobs)", "0"),
    (r"stage06/bg_d_crane", "stage 6 view D: the model crane and dock close-up", "0"),
    (r"stage06/bg_e_pool", "stage 6 view E: the dolphin pool close-up (five buoys)", "0"),
    (r"stage06/bg_f_birdbox", "stage 6 view F: the bird box close-up", "0"),
    (r"stage06/cat_\w+", "Skipper: awake / happy / sleeping / on the sill", "22-30"),
    (r"stage06/piece_world_\d", "cat piece lying in the room", "20-66"),
    (r"stage06/chalkboard", "the crane route clue: up, right, right, down, up", "12"),
    (r"stage06/signal_chart", "the drawer order clue: six knob symbols with 1 to 6 pips", "12"),
    (r"stage06/buoy_card", "the ring order clue: five buoy shapes with 1 to 5 pips", "65"),
    (r"stage06/boat", "the model boat; its four bird flags are the bird box order", "55"),
    (r"stage06/lever_\w+", "crane lever: socket and its five looks (middle, up, down, left, right)", "59-60"),
    (r"stage06/bird_\w+", "bird box button: a bird up (released) or down (pressed)", "56"),
    (r"stage06/sym_\w+", "drawer knob symbol on an open drawer", "63"),
    (r"stage06/bonus_bunting", "bonus bunting, object BG_Main_Ex", "45"),
    (r"stage06/\w+", "stage 6 room part (see docs/stage06.md)", "10-66"),
    (r"story/clear_story_06", "ClearStory06: Skipper in the round window watching the boats", "0"),
    (r"story/omake_story_06", "OmakeStory06: Skipper's letter in a bottle sailing out to a boat", "0"),
])

BODY, STRIPE, BELLY = CATS[6]


def W(x, y):
    return (x + 2.8125) * 192, (5 - y) * 192


# --- shared room pieces ----------------------------------------------------------------------------------
def attic(p, gid):
    """Plank wall, sloping roof beams in the top corners, floor boards."""
    wall = p.lgrad(gid + "w", PAPER, ICE, 0, 1340)
    p.rect(0, 0, 1080, 1340, 0, wall, "none", 0)
    for x in range(0, 1080, 108):
        p.line(x, 0, x, 1330, MIST, 4, opacity=0.5)
    p.poly([(0, 0), (300, 0), (0, 300)], SEA, INK)
    p.poly([(1080, 0), (780, 0), (1080, 300)], SEA, INK)
    p.line(0, 330, 330, 0, SHADE, 14)
    p.line(1080, 330, 750, 0, SHADE, 14)
    floor = p.lgrad(gid + "f", TEAL, SEA, 1330, 1920)
    p.rect(0, 1330, 1080, 590, 0, floor, "none", 0)
    for y in (1420, 1530, 1660, 1810):
        p.line(0, y, 1080, y, INK, 4, opacity=0.2)
    p.rect(-10, 1312, 1100, 30, 0, CREAM)


def cat(p, x, y, k, pose):
    shapes.cat(p.sub(x, y, k), pose, BODY, STRIPE, BELLY)


def token(p, cx, cy, k, part):
    """A cat piece lying in the room: the gold token of stage 1 with this stage's five parts."""
    if part in ("head", "body", "tail"):
        shapes.cat_token(p, cx, cy, k, part)
        return
    q = p.sub(cx, cy, k)
    q.poly(star_pts(0, 0, 56, 46, 12, -90), GOLD)
    q.circle(0, 0, 40, CREAM)
    if part == "collar":
        q.path("M-30,-8 Q0,12 30,-8 L31,6 Q0,28 -31,6 Z", RED, INK, 4)
        q.circle(0, 20, 9, GOLD, INK, 4)
    else:  # the front paws
        for x in (-15, 15):
            q.ellipse(x, 4, 14, 10, APRICOT, INK, 4)
            q.path(f"M{x - 5},0 L{x - 5},8 M{x + 5},0 L{x + 5},8", "none", INK, 3)


PIECE_PARTS = ("head", "body", "tail", "collar", "paws")


# --- symbols: drawer knobs, buoys, birds ------------------------------------------------------------------
def sym(p, name, cx, cy, s, fill=INK):
    """A knob symbol about 2s across."""
    q = p.sub(cx, cy, s / 50.0)
    if name == "anchor":
        q.circle(0, -36, 10, "none", fill, 8)
        q.path("M0,-26 L0,40 M-20,-10 L20,-10 M-36,14 C-36,40 -14,46 0,46 C14,46 36,40 36,14", "none", fill, 9)
    elif name == "fish":
        q.path("M-40,0 C-24,-26 16,-28 28,0 C16,28 -24,26 -40,0 Z", fill, fill, 2)
        q.path("M24,0 L46,-20 L46,20 Z", fill, fill, 2)
        q.circle(-24, -4, 5, CREAM, "none", 0)
    elif name == "shell":
        q.path("M0,40 L-40,-4 C-34,-40 34,-40 40,-4 Z", fill, fill, 2)
        q.path("M0,36 L-20,-26 M0,36 L0,-32 M0,36 L20,-26", "none", CREAM, 5)
    elif name == "boat":
        q.path("M-44,8 L44,8 L30,32 L-30,32 Z", fill, fill, 2)
        q.path("M-4,4 L-4,-44 L32,0 Z", fill, fill, 2)
    elif name == "star":
        q.poly(star_pts(0, 0, 44, 18, 5), fill, fill, 2)
    elif name == "wheel":
        q.circle(0, 0, 26, "none", fill, 9)
        for i in range(8):
            a = math.radians(i * 45)
            q.line(12 * math.cos(a), 12 * math.sin(a), 44 * math.cos(a), 44 * math.sin(a), fill, 8)
        q.circle(0, 0, 8, fill, "none", 0)


def buoy(p, name, cx, cy, k=1.0):
    """A buoy in the pool, about 170 x 210 at k = 1: the shape is the clue, the colour only helps."""
    q = p.sub(cx, cy, k)
    q.ellipse(0, 80, 70, 18, ICE, "none", 0, opacity=0.7)
    if name == "ball":
        q.circle(0, 20, 60, RED)
        q.path("M-58,20 L58,20", "none", CREAM, 14)
    elif name == "cone":
        q.poly([(0, -70), (62, 70), (-62, 70)], GOLD)
    elif name == "can":
        q.rect(-52, -44, 104, 112, 10, SEA)
        q.rect(-52, 4, 104, 20, 0, CREAM, INK, 4)
    elif name == "bell":
        q.path("M-50,70 L-50,10 C-50,-50 50,-50 50,10 L50,70 Z", TEAL)
        q.path("M-12,70 C-12,86 12,86 12,70", "none", INK, 8)
        q.circle(0, -50, 12, GOLD)
    elif name == "spar":
        q.poly([(0, -90), (40, 0), (0, 70), (-40, 0)], PEACH)
        q.line(0, -90, 0, 70, BRICK, 8)
    q.ellipse(0, 74, 76, 14, SEA, "none", 0, opacity=0.55)


BIRD_COLOURS = {"pelican": PEACH, "gull": SEA, "puffin": RED, "tern": GOLD}


def bird(p, name, cx, cy, s, fill=None, outline=INK, eye=True):
    """A bird silhouette about 2s across; each bird has its own outline so the shape alone tells it."""
    fill = fill or BIRD_COLOURS[name]
    q = p.sub(cx, cy, s / 60.0)
    if name == "gull":     # wings spread wide in an M
        q.path("M-60,-6 C-40,-34 -16,-26 0,4 C16,-26 40,-34 60,-6 C40,-14 18,-6 0,22 C-18,-6 -40,-14 -60,-6 Z",
               fill, outline)
        if eye:
            q.circle(0, 8, 4, INK, "none", 0)
    elif name == "puffin":  # round body, a big triangle beak
        q.ellipse(-6, 10, 36, 40, fill, outline)
        q.circle(-4, -28, 24, fill, outline)
        q.poly([(16, -36), (52, -24), (16, -14)], GOLD, outline)
        if eye:
            q.circle(-4, -30, 6, CREAM, INK, 3)
    elif name == "pelican":  # long beak with its pouch
        q.ellipse(-18, 16, 40, 30, fill, outline)
        q.circle(6, -24, 18, fill, outline)
        q.path("M18,-30 L62,-18 L18,-12 Z", GOLD, outline)
        q.path("M18,-14 C34,6 52,-4 60,-16", GOLD, outline)
        if eye:
            q.circle(6, -28, 4, INK, "none", 0)
    elif name == "tern":  # slim, forked tail
        q.path("M-56,-10 L-20,0 L-56,16 L-14,10 C0,24 30,18 40,0 L58,-6 L40,-10 C26,-20 -6,-20 -20,-6 Z",
               fill, outline)
        if eye:
            q.circle(34, -4, 4, INK, "none", 0)


def pips(p, n, cx, cy, r=10, color=INK):
    shapes.pips(p, n, cx, cy, r, color)


# --- view A: the round window wall ------------------------------------------------------------------------
def bg_a(root):
    p = Pen()
    attic(p, "a")
    wx, wy = W(0, 2.3)
    p.circle(wx, wy, 268, SHADE)          # the window's deep frame; the shutter sprite sits inside
    p.circle(wx, wy, 246, INK, "none", 0)
    # window seat with its red cushion, under the window
    p.rect(400, 1040, 680, 70, 18, RED)
    p.rect(420, 1100, 660, 230, 10, SEA)
    p.line(740, 1110, 740, 1320, INK, 6)
    p.rect(470, 1140, 210, 150, 12, "none", ICE, 6)
    p.rect(800, 1140, 210, 150, 12, "none", ICE, 6)
    # a rope coil on the floor
    p.ellipse(820, 1560, 150, 46, HONEY)
    p.ellipse(820, 1560, 100, 28, "none", BRICK, 6)
    p.ellipse(820, 1560, 50, 12, "none", BRICK, 6)
    write(root, "stage06/bg_a_window", 1080, 1920, p)


def shutter(root):
    p = Pen()
    p.circle(240, 240, 236, HONEY)
    p.line(240, 8, 240, 472, INK, 6)
    for y in (110, 190, 290, 370):
        half = math.sqrt(max(0, 236 ** 2 - (y - 240) ** 2))
        p.line(240 - half + 12, y, 240 + half - 12, y, BRICK, 5)
    p.rect(196, 196, 88, 96, 14, GOLD)
    p.circle(240, 232, 12, INK, "none", 0)
    p.poly([(232, 236), (248, 236), (244, 268), (236, 268)], INK, "none", 0)
    write(root, "stage06/shutter_closed", 480, 480, p)


def harbour_view(p, cx, cy, r, gid, bottle=False):
    """The harbour seen through a round opening of radius r (drawn inside the circle only)."""
    # sky, sea and a far shore drawn as bands clipped to a circle by hand: chord shapes
    def band(y0, y1, fill):
        pts = []
        for i in range(25):
            yy = y0 + (y1 - y0) * i / 24
            dx = math.sqrt(max(0.0, r * r - (yy - cy) ** 2))
            pts.append((f(cx + dx), f(yy)))
        for i in range(24, -1, -1):
            yy = y0 + (y1 - y0) * i / 24
            dx = math.sqrt(max(0.0, r * r - (yy - cy) ** 2))
            pts.append((f(cx - dx), f(yy)))
        p.poly(pts, fill, "none", 0)
    band(cy - r, cy + 0.15 * r, ICE)
    band(cy + 0.15 * r, cy + r, TEAL)
    p.circle(cx + 0.45 * r, cy - 0.45 * r, 0.16 * r, GOLD, "none", 0)
    # lighthouse on the left shore, two boats
    p.path(f"M{cx - 0.95 * r},{cy + 0.16 * r} Q{cx - 0.6 * r},{cy - 0.05 * r} {cx - 0.25 * r},{cy + 0.16 * r} Z",
           SAGE, INK, 4)
    p.path(f"M{cx - 0.66 * r},{cy + 0.05 * r} L{cx - 0.6 * r},{cy - 0.45 * r} L{cx - 0.5 * r},{cy - 0.45 * r} "
           f"L{cx - 0.44 * r},{cy + 0.05 * r} Z", CREAM, INK, 4)
    p.rect(cx - 0.6 * r, cy - 0.3 * r, 0.1 * r, 0.08 * r, 0, RED, "none", 0)
    p.poly([(cx - 0.62 * r, cy - 0.45 * r), (cx - 0.48 * r, cy - 0.45 * r), (cx - 0.55 * r, cy - 0.55 * r)], RED, INK, 4)
    for bx, by, s in ((cx + 0.1 * r, cy + 0.42 * r, 1.0), (cx + 0.6 * r, cy + 0.25 * r, 0.6)):
        k = s * r / 240
        p.path(f"M{bx - 70 * k},{by} L{bx + 70 * k},{by} L{bx + 50 * k},{by + 26 * k} L{bx - 50 * k},{by + 26 * k} Z",
               RED, INK, 4)
        p.path(f"M{bx - 4 * k},{by - 4 * k} L{bx - 4 * k},{by - 80 * k} L{bx + 50 * k},{by - 10 * k} Z", CREAM, INK, 4)
    for gx, gy in ((cx - 0.2 * r, cy - 0.6 * r), (cx + 0.05 * r, cy - 0.7 * r)):
        p.path(f"M{gx - 18},{gy} Q{gx - 9},{gy - 10} {gx},{gy} Q{gx + 9},{gy - 10} {gx + 18},{gy}", "none", INK, 4)
    for i in range(3):
        y = cy + (0.3 + 0.2 * i) * r
        p.path(f"M{cx - 0.7 * r},{y} Q{cx - 0.6 * r},{y - 8} {cx - 0.5 * r},{y}", "none", ICE, 4)


def window_open(root):
    p = Pen()
    harbour_view(p, 240, 240, 222, "wo")
    p.circle(240, 240, 226, "none", HONEY, 18)
    p.circle(240, 240, 236, "none", INK, 6)
    p.line(240, 18, 240, 70, INK, 6, opacity=0.0)
    write(root, "stage06/window_open", 480, 480, p)


def cat_on_sill(root):
    """Skipper seen from behind, sitting in the window and looking out."""
    p = Pen()
    p.thick("M170,210 C236,214 240,150 214,120", BODY, 22)
    p.ellipse(125, 160, 66, 72, BODY)
    p.path("M100,110 Q112,130 104,150 M150,112 Q140,130 148,150", "none", STRIPE, 8)
    p.poly([(80, 78), (76, 14), (112, 50)], BODY)
    p.poly([(170, 78), (174, 14), (138, 50)], BODY)
    p.circle(125, 84, 56, BODY)
    p.path("M110,40 L112,62 M125,36 L125,60 M140,40 L138,62", "none", STRIPE, 7)
    p.path(heart_d(210, 40, 18), RED)
    write(root, "stage06/cat_on_sill", 250, 250, p)


def birdbox_small(root, opened):
    p = Pen()
    p.poly([(115, 6), (226, 70), (4, 70)], BRICK)
    p.rect(14, 64, 202, 236, 14, HONEY)
    if opened:
        p.rect(50, 86, 130, 80, 10, INK)
        p.rect(8, 86, 44, 80, 8, CREAM)
    else:
        p.rect(50, 86, 130, 80, 10, CREAM)
        p.circle(115, 126, 10, GOLD)
    for i, name in enumerate(("pelican", "gull", "puffin", "tern")):
        bird(p, name, 40 + i * 50, 222, 20)
    p.rect(24, 256, 182, 28, 8, SEA)
    write(root, "stage06/birdbox_small_open" if opened else "stage06/birdbox_small", 230, 307, p)


def raincoat(root, aside):
    p = Pen()
    if aside:
        p.circle(55, 24, 14, GOLD)
        p.path("M55,30 C20,60 10,150 14,400 L96,400 C100,150 90,60 55,30 Z", GOLD)
        p.path("M30,120 L30,380 M70,120 L70,380", "none", HONEY, 8)
        write(root, "stage06/raincoat_aside", 110, 422, p)
        return
    p.circle(96, 24, 14, GOLD)
    p.path("M96,30 C60,40 30,60 24,110 L10,400 L182,400 L168,110 C162,60 132,40 96,30 Z", GOLD)
    p.poly([(64, 62), (96, 122), (128, 62), (112, 56), (96, 92), (80, 56)], HONEY)  # the collar
    p.line(96, 110, 96, 398, INK, 6)
    for y in (170, 240, 310):
        p.circle(112, y, 9, INK, "none", 0)
    p.rect(30, 250, 50, 40, 8, HONEY)
    p.rect(112, 250, 50, 40, 8, HONEY)
    write(root, "stage06/raincoat", 192, 422, p)


def chest_small(root):
    p = Pen()
    p.rect(10, 20, 402, 400, 22, SEA)
    p.rect(0, 6, 422, 36, 12, TEAL)
    for r in range(3):
        for c in range(2):
            x, y = 30 + c * 186, 58 + r * 118
            p.rect(x, y, 176, 104, 12, ICE)
            sym(p, ("anchor", "fish", "shell", "boat", "star", "wheel")[r * 2 + c], x + 88, y + 52, 24)
    p.rect(30, 420, 40, 36, 8, INK, "none", 0)
    p.rect(352, 420, 40, 36, 8, INK, "none", 0)
    write(root, "stage06/chest_small", 422, 461, p)


def parts_a(root):
    shutter(root)
    window_open(root)
    cat_on_sill(root)
    birdbox_small(root, False)
    birdbox_small(root, True)
    raincoat(root, False)
    raincoat(root, True)
    chest_small(root)
    for pose in ("awake", "happy", "sleep"):
        p = Pen()
        cat(p, 0, 0, 1.0, pose)
        write(root, f"stage06/cat_{pose}", 300, 300, p)
    for i, part in enumerate(PIECE_PARTS, 1):
        p = Pen()
        token(p, 57, 57, 0.95, part)
        write(root, f"stage06/piece_world_{i}", 115, 115, p)


# --- view B: the model harbour wall -----------------------------------------------------------------------
def bg_b(root):
    p = Pen()
    attic(p, "b")
    # the dark nook at the right (the lit lantern shows its chart); a hook for the lantern
    nx, ny = W(1.45, 2.05)
    p.rect(nx - 230, ny - 270, 460, 540, 30, SHADE)
    p.line(nx, 120, nx, 180, INK, 6)
    # the lifebuoy's hook
    p.circle(*W(0.1, 1.35), 12, GOLD)
    # the long table of the model harbour
    p.rect(40, 1150, 1000, 50, 14, HONEY)
    p.rect(60, 1196, 960, 300, 16, BRICK)
    for x in (90, 960):
        p.rect(x, 1490, 34, 220, 10, BRICK)
    p.rect(70, 1090, 940, 70, 10, TEAL)
    p.path("M90,1110 Q160,1096 230,1110 Q300,1124 370,1110 Q440,1096 510,1110 Q580,1124 650,1110 "
           "Q720,1096 790,1110 Q860,1124 930,1110", "none", ICE, 5)
    write(root, "stage06/bg_b_harbour", 1080, 1920, p)


def chalkboard(root):
    """The crane route: a crane and five arrow cards, each with its 1 to 5 pips."""
    p = Pen()
    p.rect(6, 6, 449, 334, 20, HONEY)
    p.rect(24, 24, 413, 298, 10, INK, "none", 0)
    # a little crane in chalk
    p.path("M46,200 L46,60 L180,60 M46,60 L70,40 M60,200 L32,200", "none", PAPER, 6)
    p.line(150, 60, 150, 100, PAPER, 4)
    p.path("M142,100 L158,100 L150,112 Z", PAPER, "none", 0)
    dirs = ("up", "right", "right", "down", "up")
    for i, d in enumerate(dirs):
        cx, cy = 210 + (i % 3) * 80, 120 + (i // 3) * 120
        if i >= 3:
            cx = 250 + (i - 3) * 80
        p.rect(cx - 32, cy - 40, 64, 64, 10, CREAM)
        a = {"up": "M0,-22 L18,4 L6,4 L6,20 L-6,20 L-6,4 L-18,4 Z",
             "down": "M0,22 L18,-4 L6,-4 L6,-20 L-6,-20 L-6,-4 L-18,-4 Z",
             "right": "M22,0 L-4,18 L-4,6 L-20,6 L-20,-6 L-4,-6 L-4,-18 Z"}[d]
        q = p.sub(cx, cy - 8, 1.0)
        q.path(a, RED, INK, 4)
        pips(p, i + 1, cx, cy + 36, 5, PAPER)
    write(root, "stage06/chalkboard", 461, 346, p)


def signal_chart(root):
    """The drawer order: the six knob symbols in reading order, each under its count of pips."""
    p = Pen()
    p.rect(6, 6, 372, 300, 18, CREAM)
    order = ("star", "fish", "wheel", "anchor", "shell", "boat")
    for i, s in enumerate(order):
        cx, cy = 70 + (i % 3) * 122, 96 + (i // 3) * 132
        p.rect(cx - 52, cy - 64, 104, 120, 12, ICE, INK, 4)
        sym(p, s, cx, cy - 12, 30)
        pips(p, i + 1, cx, cy + 40, 6, RED if s == "boat" else INK)
    write(root, "stage06/signal_chart", 384, 312, p)


def nook_dark(root):
    p = Pen()
    p.rect(0, 0, 442, 500, 30, INK, "none", 0)
    for x, y in ((80, 120), (330, 380), (260, 90)):
        p.circle(x, y, 6, SHADE, "none", 0)
    write(root, "stage06/nook_dark", 442, 500, p)


def lantern(root, lit):
    p = Pen()
    if lit:
        p.circle(77, 110, 76, GOLD, "none", 0, opacity=0.35)
    p.path("M77,6 C60,6 56,24 77,24 C98,24 94,6 77,6 Z", "none", INK, 6)
    p.rect(37, 24, 80, 24, 8, SHADE)
    p.rect(42, 48, 70, 100, 14, HONEY if lit else MIST)
    if lit:
        p.path("M77,124 C60,104 70,80 77,70 C84,80 94,104 77,124 Z", RED, INK, 4)
    p.line(60, 50, 60, 146, INK, 5)
    p.line(94, 50, 94, 146, INK, 5)
    p.rect(32, 146, 90, 30, 10, SHADE)
    write(root, "stage06/lantern_on" if lit else "stage06/lantern_off", 154, 192, p)


def lifebuoy(root):
    p = Pen()
    p.circle(105, 105, 96, CREAM)
    p.circle(105, 105, 46, PAPER)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        x1, y1 = 105 + 50 * math.cos(r), 105 + 50 * math.sin(r)
        x2, y2 = 105 + 92 * math.cos(r), 105 + 92 * math.sin(r)
        p.line(x1, y1, x2, y2, RED, 40)
    p.circle(105, 105, 96, "none", INK, 6)
    p.circle(105, 105, 46, "none", INK, 6)
    write(root, "stage06/lifebuoy", 211, 211, p)


def ship_bell(root):
    p = Pen()
    p.rect(20, 6, 94, 22, 8, SHADE)
    p.line(67, 28, 67, 44, INK, 8)
    p.path("M22,150 L22,100 C22,40 112,40 112,100 L112,150 Z", GOLD)
    p.rect(10, 144, 114, 14, 6, HONEY)
    p.circle(67, 162, 10, SHADE)
    write(root, "stage06/ship_bell", 134, 173, p)


def crane_small(root):
    p = Pen()
    p.rect(30, 360, 240, 56, 10, SHADE)        # the dock block
    p.path("M70,360 L70,60 L110,60 L110,360", "none", RED, 10)
    for y in range(90, 360, 50):
        p.line(70, y, 110, y + 40, RED, 6)
    p.rect(40, 40, 250, 26, 6, RED)
    p.line(240, 66, 240, 200, INK, 4)
    p.path("M232,200 L248,200 L240,214 Z", INK, "none", 0)
    p.rect(140, 300, 90, 56, 10, CREAM)          # the control box with its lever
    p.line(185, 300, 185, 262, INK, 8)
    p.circle(185, 258, 14, RED)
    write(root, "stage06/crane_small", 307, 422, p)


def pool_small(root, leap):
    p = Pen()
    p.rect(6, 40, 410, 200, 30, CREAM)
    p.rect(30, 62, 362, 156, 20, TEAL)
    for x, s in ((90, "ball"), (160, "cone"), (330, "can")):
        buoy(p, s, x, 130, 0.35)
    if leap:
        p.path("M180,120 C200,40 280,10 320,60 C290,50 240,70 220,130 Z", SEA)
        p.path("M300,48 L330,30 L322,64 Z", SEA)
        p.circle(290, 60, 5, INK, "none", 0)
        for x in (190, 230, 260):
            p.circle(x, 150, 12, ICE)
    else:
        p.path("M190,150 C220,110 280,110 300,150 Z", SEA)
        p.path("M240,118 L256,96 L266,122 Z", SEA)
    write(root, "stage06/pool_small_leap" if leap else "stage06/pool_small", 422, 250, p)


def parts_b(root):
    chalkboard(root)
    signal_chart(root)
    nook_dark(root)
    lantern(root, False)
    lantern(root, True)
    lifebuoy(root)
    ship_bell(root)
    crane_small(root)
    pool_small(root, False)
    pool_small(root, True)


# --- view C: the chest ------------------------------------------------------------------------------------
DRAWERS = {"anchor": (-1.25, 1.9), "fish": (1.25, 1.9), "shell": (-1.25, 0.5), "boat": (1.25, 0.5),
           "star": (-1.25, -0.9), "wheel": (1.25, -0.9)}


def bg_c(root):
    p = Pen()
    attic(p, "c")
    x0, y0 = W(-2.6, 2.85)
    x1, y1 = W(2.6, -1.75)
    p.rect(x0, y0, x1 - x0, y1 - y0, 30, SEA)
    p.rect(x0 - 16, y0 - 30, x1 - x0 + 32, 44, 14, TEAL)
    for s, (x, y) in DRAWERS.items():
        cx, cy = W(x, y)
        p.rect(cx - 215, cy - 105, 430, 210, 18, ICE)
        p.rect(cx - 190, cy - 84, 380, 168, 12, "none", MIST, 4)
        p.circle(cx, cy, 66, CREAM)
        sym(p, s, cx, cy, 40)
    for x in (x0 + 30, x1 - 90):
        p.rect(x, y1, 60, 60, 10, INK, "none", 0)
    write(root, "stage06/bg_c_chest", 1080, 1920, p)


def drawer_open(root):
    """A drawer pulled out: its front a little lower and larger, the inside seen above it."""
    p = Pen()
    p.poly([(40, 10), (440, 10), (470, 120), (10, 120)], SHADE)
    p.poly([(60, 24), (420, 24), (444, 116), (36, 116)], HONEY, "none", 0)
    p.rect(6, 114, 468, 230, 20, ICE)
    p.rect(30, 136, 420, 186, 12, "none", MIST, 4)
    p.circle(240, 229, 72, CREAM)
    write(root, "stage06/drawer_open", 480, 365, p)


def parts_c(root):
    drawer_open(root)
    for s in DRAWERS:
        p = Pen()
        sym(p, s, 55, 55, 40)
        write(root, f"stage06/sym_{s}", 110, 110, p)
    p = Pen()  # matches in their box
    p.rect(10, 20, 150, 60, 10, RED)
    p.rect(30, 34, 110, 32, 6, CREAM, INK, 4)
    for i in range(4):
        p.line(40 + i * 24, 50, 40 + i * 24, 8, HONEY, 8)
        p.circle(40 + i * 24, 10, 8, RED)
    write(root, "stage06/matches_world", 173, 96, p)
    p = Pen()  # the ring show card, standing up in the drawer: five buoys in order with their pips
    p.rect(6, 6, 448, 180, 16, PAPER)
    p.rect(20, 20, 420, 152, 10, "none", SEA, 4)
    for i, s in enumerate(("cone", "ball", "bell", "can", "spar")):
        cx = 62 + i * 84
        buoy(p, s, cx, 80, 0.48)
        pips(p, i + 1, cx, 156, 6)
    write(root, "stage06/buoy_card", 461, 192, p)
    p = Pen()  # three rope rings
    for i in range(3):
        p.ellipse(60 + i * 55, 55, 50, 30, "none", INK, 22)
        p.ellipse(60 + i * 55, 55, 50, 30, "none", RED if i % 2 == 0 else CREAM, 12)
    write(root, "stage06/rings_world", 230, 106, p)


# --- view D: the crane on the model dock ------------------------------------------------------------------
def bg_d(root):
    p = Pen()
    sky = p.lgrad("dsky", PAPER, ICE, 0, 900)
    p.rect(0, 0, 1080, 1100, 0, sky, "none", 0)
    water = p.lgrad("dsea", TEAL, SEA, 900, 1900)
    p.rect(0, 900, 1080, 1020, 0, water, "none", 0)
    for y in (980, 1060, 1160):
        for x in range(420, 1080, 150):
            p.path(f"M{x},{y} Q{x + 30},{y - 14} {x + 60},{y}", "none", ICE, 5)
    # the dock on the left
    p.rect(-10, 1010, 500, 120, 0, HONEY)
    p.rect(-10, 1120, 500, 260, 0, BRICK)
    for x in (60, 240, 420):
        p.rect(x, 1120, 40, 300, 8, SHADE)
    # the crane: tower on the dock, jib along the top
    tx = 90
    p.path(f"M{tx},1010 L{tx},200 L{tx + 80},200 L{tx + 80},1010", "none", RED, 14)
    for y in range(230, 1010, 90):
        p.line(tx, y, tx + 80, y + 80, RED, 8)
    p.rect(tx - 30, 980, 140, 40, 8, SHADE)
    write(root, "stage06/bg_d_crane", 1080, 1920, p)


def boat(root):
    """The model boat (460 x 500): red hull, a mast with four bird flags top to bottom (the bird box
    order: puffin, tern, gull, pelican), the crate sits on the deck at the bow (a separate sprite)."""
    p = Pen()
    mx = 230 - 0.45 * 192       # mast x
    deck = 250 + 0.6 * 192      # deck y
    p.path(f"M20,{deck} L440,{deck} L390,{deck + 120} L70,{deck + 120} Z", RED)
    p.rect(30, deck - 10, 400, 22, 6, CREAM)
    p.line(mx, deck, mx, 10, INK, 10)
    flags = ("puffin", "tern", "gull", "pelican")
    for i, b in enumerate(flags):
        fy = 20 + i * 88
        p.rect(mx + 6, fy, 120, 80, 6, PAPER)
        bird(p, b, mx + 66, fy + 44, 30, fill=BIRD_COLOURS[b])
    p.ellipse(230, deck + 130, 230, 18, ICE, "none", 0, opacity=0.6)
    write(root, "stage06/boat", 460, 500, p)


def parts_d(root):
    boat(root)
    p = Pen()  # the crate with a gold paw badge
    p.rect(6, 6, 94, 94, 8, HONEY)
    p.line(6, 6, 100, 100, BRICK, 6)
    p.line(100, 6, 6, 100, BRICK, 6)
    write(root, "stage06/crate", 106, 106, p)
    p = Pen()  # the hook on its rope: the hook point is 56 px above the bottom
    p.line(30, 0, 30, 840, SHADE, 6)
    p.rect(14, 836, 32, 20, 6, SHADE)
    p.path("M30,856 L30,884 C30,904 8,904 8,886", "none", INK, 8)
    write(root, "stage06/hook_rope", 60, 920, p)
    p = Pen()  # the roof beam across the top and the crane's jib under it; the rope hangs behind both
    p.rect(-10, 0, 1100, 150, 0, SHADE, "none", 0)
    p.rect(-10, 130, 1100, 20, 0, INK, "none", 0)
    p.rect(40, 190, 1060, 50, 10, RED)
    for x in range(90, 1080, 80):
        p.line(x, 192, x + 40, 238, CREAM, 5)
    write(root, "stage06/top_beam", 1080, 260, p)
    # the control panel in front: four arrow plates around the lever
    p = Pen()
    p.rect(120, 10, 840, 420, 40, MIST)
    p.rect(150, 40, 780, 360, 30, PAPER, INK, 4)
    cx, cy = 540, 0.15 * 192 + 10 + 200
    for dx, dy, d in ((0, -125, "M0,-26 L24,8 L-24,8 Z"), (0, 125, "M0,26 L24,-8 L-24,-8 Z"),
                      (-144, 0, "M-26,0 L8,24 L8,-24 Z"), (144, 0, "M26,0 L-8,24 L-8,-24 Z")):
        p.circle(cx + dx, cy + dy, 48, CREAM)
        p.sub(cx + dx, cy + dy).path(d, INK, INK, 2)
    write(root, "stage06/control_panel", 1080, 461, p)
    p = Pen()  # the empty socket, before the knob is fitted
    p.circle(134, 134, 70, SHADE)
    p.circle(134, 134, 30, INK, "none", 0)
    p.circle(134, 134, 120, "none", MIST, 4, opacity=0.6)
    write(root, "stage06/lever_socket", 269, 269, p)
    for name, ang in (("mid", 0), ("up", 0), ("down", 180), ("left", -90), ("right", 90)):
        p = Pen()
        p.circle(115, 115, 46, SHADE)
        r = math.radians(ang)
        length = 30 if name == "mid" else 84
        # the middle look points at the viewer: a short stick; the tilted ones lean its way
        ex, ey = 115 + length * math.sin(r), 115 - length * math.cos(r)
        if name == "mid":
            ex, ey = 115, 95
        p.line(115, 115, ex, ey, INK, 16)
        p.circle(ex, ey, 30, RED)
        p.circle(ex - 8, ey - 8, 8, CREAM, "none", 0)
        write(root, f"stage06/lever_{name}", 230, 230, p)


# --- view E: the dolphin pool -----------------------------------------------------------------------------
BUOYS = {"ball": (-1.7, 1.7), "cone": (0.0, 2.5), "can": (1.7, 1.7), "bell": (-1.2, 0.1), "spar": (1.2, 0.1)}


def bg_e(root):
    p = Pen()
    attic(p, "e")
    x0, y0 = W(-2.7, 3.6)
    x1, y1 = W(2.7, -1.9)
    p.rect(x0 - 20, y0 - 20, x1 - x0 + 40, y1 - y0 + 40, 50, CREAM)
    water = p.lgrad("epool", ICE, TEAL, y0, y1)
    p.rect(x0, y0, x1 - x0, y1 - y0, 36, water, INK)
    for i in range(6):
        y = y0 + 80 + i * 170
        for x in range(int(x0) + 60, int(x1) - 60, 180):
            p.path(f"M{x},{y} Q{x + 30},{y - 14} {x + 60},{y}", "none", PAPER, 5, opacity=0.7)
    for s, (x, y) in BUOYS.items():
        buoy(p, s, *W(x, y), 1.0)
    # the throwing mat at the front
    p.rect(*W(-1.2, -1.9), 2.4 * 192, 1.0 * 192, 20, SAGE)
    write(root, "stage06/bg_e_pool", 1080, 1920, p)


def dolphin(p, cx, cy, k, jump=False):
    q = p.sub(cx, cy, k)
    if jump:
        # arched in mid-leap: tail low at the left, the head and beak up at the right
        q.path("M-70,70 C-60,-10 0,-66 70,-62 C88,-60 100,-54 116,-44 L88,-34 C56,-30 10,-6 -40,84 Z", SEA)
        q.path("M-22,-30 L-2,-72 L14,-40 Z", SEA)
        q.path("M-50,80 L-108,74 L-74,112 Z", SEA)
        q.circle(72, -50, 7, INK, "none", 0)
        q.path("M-34,52 C-14,8 24,-24 70,-40", "none", ICE, 8)
        for x, y, r in ((-84, 118, 18), (-44, 128, 13), (-112, 100, 11), (-8, 120, 14)):
            q.circle(x, y, r, ICE)
    else:
        q.path("M-110,20 C-70,-50 60,-60 110,0 C70,30 -60,40 -110,20 Z", SEA)
        q.path("M-10,-36 L10,-72 L24,-34 Z", SEA)
        q.path("M-104,16 L-130,-14 L-126,30 Z", SEA)
        q.circle(80, -6, 7, INK, "none", 0)
        q.path("M90,10 Q100,14 110,4", "none", INK, 4)
        q.ellipse(0, 40, 130, 16, ICE, "none", 0, opacity=0.7)


def parts_e(root):
    p = Pen()  # a ring falls into the water
    p.ellipse(57, 40, 50, 16, "none", PAPER, 8)
    for x, y, r in ((22, 22, 9), (57, 10, 11), (92, 22, 9)):
        p.circle(x, y, r, ICE)
    write(root, "stage06/splash", 115, 58, p)
    p = Pen()
    dolphin(p, 134, 96, 1.0)
    write(root, "stage06/dolphin", 269, 192, p)
    p = Pen()
    dolphin(p, 150, 150, 1.1, jump=True)
    write(root, "stage06/dolphin_jump", 300, 300, p)
    p = Pen()
    p.ellipse(57, 33, 48, 24, "none", INK, 20)
    p.ellipse(57, 33, 48, 24, "none", RED, 10)
    write(root, "stage06/ring", 115, 67, p)
    for pile in (False, True):
        p = Pen()
        p.rect(95, 20, 40, 150, 10, HONEY)
        p.ellipse(115, 170, 100, 20, SHADE)
        if pile:
            for i in range(3):
                p.ellipse(115, 150 - i * 26, 70, 22, "none", INK, 20)
                p.ellipse(115, 150 - i * 26, 70, 22, "none", RED if i % 2 == 0 else CREAM, 10)
        write(root, "stage06/ring_pile" if pile else "stage06/ring_peg", 230, 192, p)
    p = Pen()
    knob(p, 77, 77, 1.0)
    write(root, "stage06/knob_world", 154, 154, p)


def knob(p, cx, cy, k):
    """The crane lever's red knob on its short threaded stem."""
    q = p.sub(cx, cy, k)
    q.rect(-12, 0, 24, 60, 6, MIST)
    for y in (12, 26, 40):
        q.line(-12, y, 12, y + 6, INK, 4)
    q.circle(0, -16, 44, RED)
    q.circle(-14, -30, 12, CREAM, "none", 0)


# --- view F: the bird box ---------------------------------------------------------------------------------
BIRD_X = {"pelican": -1.95, "gull": -0.65, "puffin": 0.65, "tern": 1.95}


def bg_f(root):
    p = Pen()
    attic(p, "f")
    x0, y0 = W(-2.75, 4.1)
    x1, y1 = W(2.75, -1.7)
    p.poly([(540, y0 - 160), (x1 + 20, y0 + 10), (x0 - 20, y0 + 10)], BRICK)
    p.rect(x0, y0, x1 - x0, y1 - y0, 30, HONEY)
    p.rect(x0 + 30, W(0, -0.4)[1] - 180, x1 - x0 - 60, 360, 20, PEACH, INK, 4)
    for name, x in BIRD_X.items():
        cx, cy = W(x, -0.4)
        p.rect(cx - 100, cy - 130, 200, 260, 20, CREAM)
        p.rect(cx - 90, cy + 96, 180, 24, 8, MIST, "none", 0)
    write(root, "stage06/bg_f_birdbox", 1080, 1920, p)


def parts_f(root):
    for name in BIRD_X:
        for down in (False, True):
            p = Pen()
            y = 140 if not down else 190
            p.rect(30, 240, 160, 40, 10, SHADE)                  # the button's post
            if not down:
                p.rect(80, y + 40, 60, 200 - y, 8, MIST)
            bird(p, name, 110, y, 84 if not down else 74)
            write(root, f"stage06/bird_{name}_{'down' if down else 'up'}", 220, 288, p)
    for opened in (False, True):
        p = Pen()
        p.rect(6, 6, 564, 372, 26, BRICK)
        if opened:
            p.rect(30, 30, 516, 324, 18, INK, "none", 0)
            p.rect(30, 30, 60, 324, 10, HONEY)
        else:
            p.rect(30, 30, 516, 324, 18, HONEY)
            for i, name in enumerate(("pelican", "gull", "puffin", "tern")):
                bird(p, name, 120 + i * 112, 130, 34, fill=CREAM, eye=False)
            p.rect(240, 250, 96, 70, 12, GOLD)
            p.circle(288, 280, 10, INK, "none", 0)
        write(root, "stage06/box_open" if opened else "stage06/box_door", 576, 384, p)
    p = Pen()
    brass_key(p, 86, 58, 1.0)
    write(root, "stage06/brass_key_world", 173, 115, p)


def brass_key(p, cx, cy, k):
    """The window key: a round bow with an anchor cut-out, a long shaft, two teeth."""
    q = p.sub(cx, cy, k)
    q.path("M-10,-9 L66,-9 L66,24 L56,24 L56,9 L46,9 L46,20 L36,20 L36,9 L-10,9 Z", GOLD)
    q.circle(-40, 0, 34, GOLD)
    q.circle(-40, 0, 16, CREAM, "none", 0)
    sym(q, "anchor", -40, 0, 11)


# --- bonus ------------------------------------------------------------------------------------------------
def bottle(p, cx, cy, k, letter=False):
    q = p.sub(cx, cy, k)
    q.path("M-10,-62 L10,-62 L10,-36 C30,-26 34,-10 34,4 L34,56 C34,64 28,68 20,68 L-20,68 C-28,68 -34,64 -34,56 "
           "L-34,4 C-34,-10 -30,-26 -10,-36 Z", ICE)
    q.rect(-12, -76, 24, 18, 6, BRICK)
    if letter:
        q.rect(-18, -4, 36, 56, 6, CREAM, INK, 4)
        q.path(heart_d(0, 22, 8), RED, "none", 0)


def bonus(root):
    p = Pen()
    p.path("M0,20 Q540,150 1080,20", "none", INK, 6)
    cols = (RED, PAPER, SEA, GOLD, TEAL, CREAM)
    for i in range(14):
        t = (i + 0.5) / 14
        x, y = t * 1080, 20 + 130 * 4 * t * (1 - t) * 0.95
        p.poly([(f(x - 32), f(y)), (f(x + 32), f(y)), (f(x), f(y + 78))], cols[i % 6])
    write(root, "stage06/bonus_bunting", 1080, 150, p)
    p = Pen()
    bottle(p, 77, 96, 1.1)
    write(root, "stage06/bottle_on_sill", 154, 173, p)
    p = Pen()
    p.ellipse(77, 86, 70, 14, ICE, "none", 0)
    q = p.sub(77, 60, 0.7)
    bottle(q, 0, 0, 1.0, letter=True)
    write(root, "stage06/bottle_at_sea", 154, 115, p)


# --- items: icon 140, card 700, pick-up picture 760 --------------------------------------------------------
def draw_matches(p, x, y, k):
    q = p.sub(x, y, k)
    q.rect(-56, -10, 112, 50, 10, RED)
    q.rect(-40, 2, 80, 26, 6, CREAM, INK, 4)
    for i in range(3):
        q.line(-20 + i * 20, 0, -30 + i * 20, -50, HONEY, 8)
        q.circle(-30 + i * 20, -52, 8, RED)


def draw_rings(p, x, y, k):
    q = p.sub(x, y, k)
    for i in range(3):
        q.ellipse(-36 + i * 36, 0, 34, 20, "none", INK, 18)
        q.ellipse(-36 + i * 36, 0, 34, 20, "none", RED if i % 2 == 0 else CREAM, 9)


def draw_letter(p, x, y, k):
    q = p.sub(x, y, k)
    q.rect(-52, -34, 104, 68, 8, PAPER)
    q.path("M-52,-34 L0,6 L52,-34", "none", INK, 5)
    q.path(heart_d(0, 16, 10), RED, "none", 0)


def draw_sardine(p, x, y, k):
    q = p.sub(x, y, k)
    q.path("M-56,0 C-36,-24 24,-24 40,0 C24,24 -36,24 -56,0 Z", MIST)
    q.path("M36,0 L60,-18 L60,18 Z", MIST)
    q.path("M-30,-8 C-10,-14 10,-14 26,-6", "none", SEA, 6)
    q.circle(-38, -3, 5, INK, "none", 0)


ITEMS = {
    "s06_matches": (draw_matches, 0.95, RED),
    "s06_rings": (draw_rings, 0.95, RED),
    "s06_knob": (lambda p, x, y, k: knob(p, x, y + 4 * k, k * 0.9), 1.0, RED),
    "s06_brass_key": (lambda p, x, y, k: brass_key(p, x + 8 * k, y, k * 0.85), 1.0, GOLD),
    "s06_letter": (draw_letter, 1.0, SEA),
    "s06_sardine": (draw_sardine, 0.95, SEA),
    "s06_bottle": (lambda p, x, y, k: bottle(p, x, y + 4 * k, k * 0.8), 0.95, TEAL),
}


def items(root):
    areas_items.write_items(root, ITEMS)


# --- stories ----------------------------------------------------------------------------------------------
def stories(root):
    p = Pen()  # Skipper in the round window, the harbour at sunset
    attic(p, "s1")
    harbour_view(p, 540, 760, 470, "s1v")
    p.circle(540, 760, 480, "none", HONEY, 30)
    p.circle(540, 760, 496, "none", INK, 6)
    p.rect(60, 1220, 960, 80, 20, RED)
    p.thick("M700,1200 C820,1200 840,1100 800,1060", BODY, 40)
    p.ellipse(560, 1110, 150, 150, BODY)
    p.circle(560, 960, 120, BODY)
    p.poly([(462, 900), (446, 790), (536, 852)], BODY)
    p.poly([(658, 900), (674, 790), (584, 852)], BODY)
    p.path("M520,860 L524,900 M560,850 L560,894 M600,860 L596,900", "none", STRIPE, 12)
    p.path(heart_d(720, 820, 40), RED)
    for gx, gy in ((300, 500), (380, 460), (760, 520)):
        p.path(f"M{gx - 30},{gy} Q{gx - 15},{gy - 18} {gx},{gy} Q{gx + 15},{gy - 18} {gx + 30},{gy}", "none", INK, 6)
    write(root, "story/clear_story_06", 1080, 1920, p)

    p = Pen()  # the bottle with Skipper's letter sails out toward a boat
    sky = p.lgrad("s2", ICE, PEACH, 0, 1000)
    p.rect(0, 0, 1080, 1000, 0, sky, "none", 0)
    sea = p.lgrad("s2s", TEAL, SEA, 1000, 1920)
    p.rect(0, 980, 1080, 940, 0, sea, "none", 0)
    p.circle(760, 760, 150, GOLD, "none", 0)
    p.rect(-10, 970, 1100, 20, 0, ICE, "none", 0, opacity=0.7)
    for y in (1100, 1250, 1420, 1600):
        for x in range(40, 1080, 200):
            p.path(f"M{x},{y} Q{x + 40},{y - 20} {x + 80},{y}", "none", ICE, 6)
    # the boat on the horizon and the lighthouse
    p.path("M180,960 L380,960 L340,1010 L220,1010 Z", RED, INK, 6)
    p.path("M270,950 L270,800 L360,940 Z", CREAM, INK, 6)
    p.path("M900,990 L915,700 L975,700 L990,990 Z", CREAM, INK, 6)
    p.rect(905, 820, 80, 50, 0, RED, "none", 0)
    p.poly([(905, 700), (985, 700), (945, 640)], RED, INK, 6)
    bottle(p, 540, 1400, 3.0, letter=True)
    p.ellipse(540, 1600, 260, 40, ICE, "none", 0, opacity=0.6)
    # Skipper waving from the bottom corner, happy
    cat(p, -20, 1500, 1.5, "happy")
    for gx, gy in ((420, 400), (520, 360)):
        p.path(f"M{gx - 30},{gy} Q{gx - 15},{gy - 18} {gx},{gy} Q{gx + 15},{gy - 18} {gx + 30},{gy}", "none", INK, 6)
    write(root, "story/omake_story_06", 1080, 1920, p)


def build(root):
    bg_a(root); parts_a(root)
    bg_b(root); parts_b(root)
    bg_c(root); parts_c(root)
    bg_d(root); parts_d(root)
    bg_e(root); parts_e(root)
    bg_f(root); parts_f(root)
    bonus(root)
    items(root)
    stories(root)
