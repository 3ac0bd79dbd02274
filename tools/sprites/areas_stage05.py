"""Stage 5, the professor's study at dusk: mist and shade walls, gold light from the window.

Layout (world positions of every part) is docs/stage05.md; the backgrounds are drawn in reference pixels, and
wx / wy turn a world coordinate into them so that a part drawn here lines up with its object in the scene.
"""
import areas_items
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, Pen, f, heart_d, star_pts, write)
import index
import shapes

CAT = (SHADE, INK, MIST)  # the study's cat: charcoal with darker stripes (the ending pictures fix it)

# The clues, shared with tools/gen_stage05.py through the docs: cord order, chess squares, slider positions, time.
CORD_ORDER = ("G", "R", "R", "G", "R")
CHESS_ANSWER = {"knight": 5, "rook": 12, "bishop": 10}  # square = row * 4 + column, row 0 at the top
SLIDER_ANSWER = (2, 0, 3, 1)
TIME = (4, 40)

index.WHAT.extend([
    (r"stage05/bg_a_desk", "stage 5 view A: desk wall (start view, cord-order sampler on the wall)", "0"),
    (r"stage05/bg_b_shelf", "stage 5 view B: bookshelf and grandfather clock", "0"),
    (r"stage05/bg_c_chess", "stage 5 view C: chess board close-up (4 x 4, star corner top left)", "0"),
    (r"stage05/bg_d_clock", "stage 5 view D: grandfather clock with its two pull cords", "0"),
    (r"stage05/bg_e_mantel", "stage 5 view E: mantel clock close-up", "0"),
    (r"stage05/bg_f_lock", "stage 5 view F: the desk's slider lock", "0"),
    (r"stage05/bg_g_book", "stage 5 view G: the chess book (answer diagram)", "0"),
    (r"stage05/bg_h_card", "stage 5 view H: the slider card from the desk drawer", "0"),
    (r"stage05/cat_\w+", "stage 5 cat: awake / sleeping / happy / in the sun / with its rabbit", "30"),
    (r"stage05/piece_world_\d", "cat piece lying in the study", "20-24"),
    (r"stage05/chess_\w+_sel", "chess piece, selected look (gold ring)", "66"),
    (r"stage05/chess_(knight|rook|bishop)", "chess piece on the board, normal look", "65"),
    (r"stage05/cord_(green|red)", "pull cord of the grandfather clock (green: round knob, red: diamond knob)", "60"),
    (r"stage05/(hour|minute)_hand", "mantel clock hand (turns about the picture centre)", "61-62"),
    (r"stage05/slider_knob(_mini)?", "slider knob of the desk lock (close-up / small copy on the desk)", "60 / 22"),
    (r"stage05/night_tint", "bonus night over both walls, object BG_Main_Ex", "5"),
    (r"stage05/\w+", "stage 5 part (see docs/stage05.md)", "10-89"),
    (r"story/clear_story_05", "ClearStory05: the study cat asleep in the sun on the desk", "0"),
    (r"story/omake_story_05", "OmakeStory05: the study cat with its toy rabbit by lamplight", "0"),
])


def wx(x):
    return (x + 2.8125) * 192


def wy(y):
    return (5 - y) * 192


# --- shared pieces ---------------------------------------------------------------------------------------
def study_wall(p, gid, floor_y=1330):
    wall = p.lgrad(gid + "w", MIST, SHADE, 0, floor_y)
    p.rect(0, 0, 1080, floor_y, 0, wall, "none", 0)
    for x in range(60, 1080, 120):  # panelled wainscot lines
        p.rect(x, 0, 8, floor_y, 0, PAPER, "none", 0, opacity=0.12)
    p.rect(0, floor_y - 260, 1080, 260, 0, SHADE, "none", 0, opacity=0.5)
    p.line(0, floor_y - 260, 1080, floor_y - 260, INK, 6)
    floor = p.lgrad(gid + "f", BRICK, INK, floor_y, 2300)
    p.rect(0, floor_y, 1080, 1920 - floor_y, 0, floor, "none", 0)
    for y in (floor_y + 90, floor_y + 210, floor_y + 370, floor_y + 560):
        p.line(0, y, 1080, y, INK, 5, opacity=0.35)
    p.rect(-10, floor_y - 16, 1100, 30, 0, SHADE)


def closeup_back(p, gid, c1=SHADE, c2=INK):
    g = p.lgrad(gid, c1, c2, 0, 1920)
    p.rect(0, 0, 1080, 1920, 0, g, "none", 0)
    for x in range(0, 1080, 120):
        p.rect(x, 0, 6, 1920, 0, MIST, "none", 0, opacity=0.08)


def knight(p, cx, cy, k=1.0, fill=CREAM):
    q = p.sub(cx, cy, k)
    q.rect(-46, 44, 92, 22, 8, fill)
    q.path("M-34,44 L-30,20 C-40,0 -44,-24 -26,-44 C-16,-56 4,-64 18,-58 L26,-70 L30,-52 C42,-42 48,-26 44,-14 "
           "L36,-6 C28,-12 18,-12 10,-6 C6,6 20,20 30,44 Z", fill)
    q.circle(12, -40, 5, INK, "none", 0)
    q.path("M-22,-40 C-14,-20 -12,0 -22,20", "none", SHADE, 5)


def rook(p, cx, cy, k=1.0, fill=CREAM):
    q = p.sub(cx, cy, k)
    q.rect(-46, 44, 92, 22, 8, fill)
    q.path("M-30,44 L-24,-30 L24,-30 L30,44 Z", fill)
    q.path("M-36,-30 L-36,-64 L-22,-64 L-22,-50 L-8,-50 L-8,-64 L8,-64 L8,-50 L22,-50 L22,-64 L36,-64 "
           "L36,-30 Z", fill)
    q.line(-22, 4, 22, 4, SHADE, 5)


def bishop(p, cx, cy, k=1.0, fill=CREAM):
    q = p.sub(cx, cy, k)
    q.rect(-46, 44, 92, 22, 8, fill)
    q.path("M-28,44 C-20,24 -14,16 -16,8 L16,8 C14,16 20,24 28,44 Z", fill)
    q.rect(-26, -2, 52, 14, 6, fill)
    q.path("M0,-60 C-30,-40 -30,-12 -16,-2 L16,-2 C30,-12 30,-40 0,-60 Z", fill)
    q.line(-4, -42, 10, -22, INK, 6)
    q.circle(0, -68, 9, fill)


PIECES = {"knight": knight, "rook": rook, "bishop": bishop}


def mantel_clock(p, cx, cy, r, hour=None, minute=None):
    """The mantel clock's face: a round dial in a gold arch, twelve marks, the 12 mark a triangle."""
    q = p.sub(cx, cy, r / 100.0)
    q.path("M-130,80 L-130,-20 C-130,-120 130,-120 130,-20 L130,80 Z", GOLD)
    q.rect(-150, 78, 300, 36, 12, HONEY)
    q.circle(0, -10, 100, CREAM)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x, y = 82 * math.cos(a), -10 + 82 * math.sin(a)
        if i == 0:
            q.poly([(f(x - 10), f(y - 8)), (f(x + 10), f(y - 8)), (f(x), f(y + 10))], INK, "none", 0)
        elif i % 3 == 0:
            q.rect(x - 7, y - 7, 14, 14, 2, INK, "none", 0)
        else:
            q.circle(x, y, 5, INK, "none", 0)
    if hour is not None:
        ha = math.radians(hour * 30 - 90)
        ma = math.radians(minute * 6 - 90)
        q.line(0, -10, 48 * math.cos(ha), -10 + 48 * math.sin(ha), INK, q.L(14))
        q.line(0, -10, 74 * math.cos(ma), -10 + 74 * math.sin(ma), SEA, q.L(8))
        q.circle(0, -10, 8, INK, "none", 0)


def cord_knob(p, cx, cy, kind, s=1.0):
    """Green cord: a round knob. Red cord: a diamond knob. The shape tells them apart without colour."""
    if kind == "G":
        p.circle(cx, cy, 34 * s, TEAL)
        p.circle(cx, cy, 12 * s, MINT, "none", 0)
    else:
        p.poly([(f(cx), f(cy - 40 * s)), (f(cx + 36 * s), f(cy)), (f(cx), f(cy + 40 * s)), (f(cx - 36 * s), f(cy))],
               RED)
        p.poly([(f(cx), f(cy - 14 * s)), (f(cx + 12 * s), f(cy)), (f(cx), f(cy + 14 * s)), (f(cx - 12 * s), f(cy))],
               PEACH, "none", 0)


def slider_plate(p, cx, cy, w, h, knobs=None, k=1.0):
    """The desk lock's plate: four slots with four notches each; knobs (positions 0..3) drawn when given."""
    p.rect(cx - w / 2, cy - h / 2, w, h, 24 * k, GOLD)
    p.rect(cx - w / 2 + 20 * k, cy - h / 2 + 20 * k, w - 40 * k, h - 40 * k, 16 * k, HONEY, INK, 4)
    xs = [cx + (i - 1.5) * w / 4.4 for i in range(4)]
    top, step = cy - h * 0.32, h * 0.2
    for i, x in enumerate(xs):
        p.rect(x - 16 * k, top - 20 * k, 32 * k, 3 * step + 40 * k, 14 * k, INK, "none", 0)
        for n in range(4):
            p.line(x - 40 * k, top + n * step, x - 26 * k, top + n * step, INK, 5)
        if knobs is not None:
            y = top + knobs[i] * step
            p.rect(x - 50 * k, y - 26 * k, 100 * k, 52 * k, 14 * k, SEA)
            p.line(x - 30 * k, y, x + 30 * k, y, ICE, 6)


# --- view A: the desk wall -------------------------------------------------------------------------------
def bg_a(root):
    p = Pen()
    study_wall(p, "a")
    # window at dusk, (-1.15, 2.3) 1.9 x 2.5
    x0, x1, y0, y1 = wx(-2.1), wx(-0.2), wy(3.55), wy(1.05)
    p.rect(x0 - 22, y0 - 22, x1 - x0 + 44, y1 - y0 + 44, 14, HONEY)
    sky = p.lgrad("asky", PEACH, APRICOT, y0, y1)
    p.rect(x0, y0, x1 - x0, y1 - y0, 0, sky, INK, 6)
    p.circle((x0 + x1) / 2 + 40, y1 - 110, 90, GOLD, "none", 0)
    p.path(f"M{x0},{y1 - 70} C{x0 + 120},{y1 - 150} {x0 + 240},{y1 - 90} {x1},{y1 - 130} L{x1},{y1} L{x0},{y1} Z",
           SAGE, "none", 0)
    p.line((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, HONEY, 16)
    p.line(x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, HONEY, 16)
    p.rect(x0 - 40, y1, x1 - x0 + 80, 40, 10, CREAM)  # sill
    # the gold light falls across the wall toward the desk
    p.poly([(x1, y0 + 60), (x1, y1), (wx(2.7), wy(-0.1)), (wx(2.7), wy(1.4))], GOLD, "none", 0, opacity=0.16)
    # cord-order sampler over the desk: round, diamond, diamond, round, diamond (left to right)
    sx0, sx1, sy0, sy1 = wx(0.2), wx(2.7), wy(3.85), wy(2.85)
    p.rect(sx0, sy0, sx1 - sx0, sy1 - sy0, 20, BRICK)
    p.rect(sx0 + 20, sy0 + 20, sx1 - sx0 - 40, sy1 - sy0 - 40, 10, CREAM, INK, 4)
    step = (sx1 - sx0 - 80) / 5
    for i, kind in enumerate(CORD_ORDER):
        cx = sx0 + 40 + step * (i + 0.5)
        cord_knob(p, cx, (sy0 + sy1) / 2 - 14, kind, 1.0)
        shapes.pips(p, i + 1, cx, sy1 - 42, 5, SHADE)
        if i < 4:
            p.path(f"M{f(cx + step / 2 - 8)},{f((sy0 + sy1) / 2 - 24)} L{f(cx + step / 2 + 4)},{f((sy0 + sy1) / 2 - 14)} "
                   f"L{f(cx + step / 2 - 8)},{f((sy0 + sy1) / 2 - 4)}", "none", SHADE, 4)
    # armchair at (-1.6, -1.8): the cat sits on its cushion
    cx = wx(-1.6)
    p.rect(cx - 210, wy(-0.5), 420, 300, 70, SEA)
    p.rect(cx - 240, wy(-1.3), 480, 190, 40, SEA)
    p.rect(cx - 270, wy(-1.0), 90, 300, 40, SEA)
    p.rect(cx + 180, wy(-1.0), 90, 300, 40, SEA)
    p.rect(cx - 200, wy(-1.2), 400, 70, 30, ICE)
    p.rect(cx - 230, wy(-2.25), 30, 80, 8, INK, "none", 0)
    p.rect(cx + 200, wy(-2.25), 30, 80, 8, INK, "none", 0)
    # the desk body under its roll-top: writing surface at y -0.1, pedestals down to the floor
    p.rect(wx(-0.75), wy(-0.05), wx(2.75) - wx(-0.75), 40, 10, BRICK)
    p.rect(wx(-0.6), wy(-0.25), wx(0.35) - wx(-0.6), wy(-2.5) - wy(-0.25), 12, BRICK)
    p.rect(wx(1.25), wy(-0.25), wx(2.65) - wx(1.25), wy(-2.5) - wy(-0.25), 12, BRICK)
    p.rect(wx(0.35), wy(-0.25), wx(1.25) - wx(0.35), 60, 0, SHADE, INK, 4)
    for y in (-0.8, -1.45, -2.05):
        p.rect(wx(-0.5), wy(y + 0.25), wx(0.25) - wx(-0.5), 100, 10, APRICOT)
        p.circle(wx(-0.125), wy(y), 10, GOLD)
    for y in (-1.45, -2.05):
        p.rect(wx(1.35), wy(y + 0.25), wx(2.55) - wx(1.35), 100, 10, APRICOT)
        p.circle(wx(1.95), wy(y), 10, GOLD)
    write(root, "stage05/bg_a_desk", 1080, 1920, p)


def roll_top(p, opened):
    """The roll-top cabinet on the desk, 634 x 250 (3.3 x 1.3 units at (1.05, 0.55))."""
    p.rect(10, 20, 614, 220, 30, BRICK)
    if opened:
        p.rect(40, 40, 554, 170, 12, SHADE)
        for i in range(6):  # pigeonholes with letters and a book
            x = 60 + i * 88
            p.rect(x, 56, 76, 60, 6, INK, "none", 0, opacity=0.5)
        p.rect(72, 66, 44, 40, 4, PAPER, INK, 4)
        p.rect(340, 70, 20, 46, 4, SEA, INK, 4)
        p.rect(364, 64, 20, 52, 4, HONEY, INK, 4)
        p.rect(40, 130, 554, 90, 10, APRICOT, INK, 4)
        # the sunny spot: a gold patch on the writing surface
        p.path("M200,220 L300,130 L600,130 L560,220 Z", GOLD, "none", 0, opacity=0.75)
        p.path("M20,34 C80,0 554,0 614,34", "none", INK, 6)
        p.rect(20, 4, 594, 34, 16, BRICK)
    else:
        p.path("M40,220 L40,80 C40,34 80,30 120,30 L514,30 C554,30 594,34 594,80 L594,220 Z", APRICOT)
        for y in range(60, 220, 26):
            p.line(44, y, 590, y, BRICK, 5)
        p.path("M260,130 L560,130 L600,100", "none", GOLD, 10, opacity=0.4)


def parts_a(root):
    p = Pen()
    p.rect(10, 6, 162, 506, 30, SEA)
    for x in (44, 88, 132):
        p.path(f"M{x},20 C{x - 14},200 {x + 14},340 {x},500", "none", INK, 4, opacity=0.5)
    p.rect(0, 0, 182, 30, 12, GOLD)
    write(root, "stage05/curtain_closed", 182, 518, p)
    p = Pen()
    p.path("M12,10 L88,10 C70,200 96,360 80,530 L20,530 C4,360 30,200 12,10 Z", SEA)
    p.rect(6, 0, 88, 24, 10, GOLD)
    write(root, "stage05/curtain_open", 100, 540, p)

    p = Pen(); roll_top(p, False); write(root, "stage05/desk_closed", 634, 250, p)
    p = Pen(); roll_top(p, True); write(root, "stage05/desk_open", 634, 250, p)
    p = Pen(); slider_plate(p, 115, 77, 224, 148, None, 0.5); write(root, "stage05/lock_plate", 230, 154, p)
    p = Pen(); p.rect(6, 6, 88, 38, 12, SEA); p.line(26, 25, 74, 25, ICE, 6)
    write(root, "stage05/slider_knob_mini", 100, 50, p)

    p = Pen()
    p.rect(8, 8, 214, 90, 14, APRICOT)
    p.circle(115, 53, 22, GOLD)
    p.path("M108,44 L122,44 L119,66 L111,66 Z", INK, "none", 0)
    p.circle(115, 44, 8, INK, "none", 0)
    write(root, "stage05/drawer_closed", 230, 106, p)
    p = Pen()
    p.path("M10,60 L374,60 L354,205 L30,205 Z", APRICOT)
    p.path("M32,70 L352,70 L340,150 L44,150 Z", SHADE, "none", 0)
    p.rect(30, 150, 324, 50, 8, APRICOT, INK, 4)
    p.circle(192, 176, 14, GOLD)
    # the card with the lock drawn on it (tap it to read it)
    p.rect(60, 22, 150, 112, 10, PAPER)
    slider_plate(p, 135, 78, 120, 84, SLIDER_ANSWER, 0.28)
    write(root, "stage05/drawer_open", 384, 211, p)

    p = Pen()
    p.path("M20,30 L134,30 L120,150 L34,150 Z", SHADE)
    for x in (50, 77, 104):
        p.line(x, 36, x - 4 + (x - 77) * 0.1, 144, INK, 4, opacity=0.6)
    p.circle(60, 26, 22, PAPER); p.circle(96, 22, 20, CREAM)
    write(root, "stage05/basket", 154, 154, p)
    p = Pen()
    p.path("M20,40 L150,14 L178,110 L40,124 Z", SHADE)
    p.circle(40, 110, 22, PAPER); p.circle(16, 96, 14, CREAM)
    write(root, "stage05/basket_tipped", 192, 130, p)

    for pose in ("awake", "sleep", "happy"):
        p = Pen(); shapes.cat(p, pose, *CAT); write(root, f"stage05/cat_{pose}", 300, 300, p)
    p = Pen()  # on the desk in the sun
    p.ellipse(150, 250, 140, 30, GOLD, "none", 0, opacity=0.6)
    shapes.cat(p, "sleep", *CAT)
    write(root, "stage05/cat_sun", 300, 300, p)
    for i, part in enumerate(("head", "body", "tail", "head", "body"), start=1):
        p = Pen(); shapes.cat_token(p, 55, 55, 0.92, part); write(root, f"stage05/piece_world_{i}", 110, 110, p)
    for name, draw in PIECES.items():
        p = Pen(); draw(p, 48, 62, 0.82); write(root, f"stage05/{name}_world", 96, 120, p)


# --- view B: the bookshelf wall --------------------------------------------------------------------------
def grandfather_clock(p, cx, top, w, h):
    p.rect(cx - w / 2, top + 40, w, h - 40, 20, BRICK)
    p.path(f"M{cx - w / 2 - 16},{top + 60} C{cx - w / 2},{top - 30} {cx + w / 2},{top - 30} {cx + w / 2 + 16},{top + 60} Z",
           APRICOT)
    mantel_clock(p, cx, top + 150, w * 0.36)
    p.rect(cx - w * 0.32, top + 330, w * 0.64, h * 0.45, 16, APRICOT)
    p.circle(cx, top + 330 + h * 0.34, 34, GOLD)
    p.line(cx, top + 350, cx, top + 300 + h * 0.32, INK, 8)
    for dx, kind in ((-0.2, "G"), (0.2, "R")):
        x = cx + dx * w
        p.line(x, top + 250, x, top + 330, INK, 6)
        cord_knob(p, x, top + 340, kind, 0.45)
    p.rect(cx - w / 2 - 14, top + h - 40, w + 28, 40, 10, APRICOT)


def bg_b(root):
    p = Pen()
    study_wall(p, "b")
    grandfather_clock(p, wx(-1.75), wy(2.8), 288, wy(-2.2) - wy(2.8))
    # bookshelf x 0.2..2.7, y -1.0..3.6, boards at 3.5, 2.3, 1.1, -0.1
    p.rect(wx(0.15), wy(3.65), wx(2.75) - wx(0.15), wy(-1.0) - wy(3.65), 16, BRICK)
    p.rect(wx(0.3), wy(3.5), wx(2.6) - wx(0.3), wy(-0.1) - wy(3.5), 6, INK, "none", 0, opacity=0.55)
    for y in (2.3, 1.1, -0.1):
        p.rect(wx(0.2), wy(y) - 12, wx(2.7) - wx(0.2), 24, 6, APRICOT)
    p.rect(wx(0.3), wy(-0.2), wx(2.6) - wx(0.3), wy(-0.95) - wy(-0.2), 8, APRICOT)
    p.line(wx(1.45), wy(-0.2), wx(1.45), wy(-0.95), INK, 6)
    books = [(0.35, 0.95, SEA), (0.5, 0.85, HONEY), (1.05, 0.9, SAGE), (1.22, 1.0, RED), (1.4, 0.8, PAPER),
             (1.58, 0.95, SEA), (1.76, 0.88, TEAL), (1.95, 1.0, HONEY), (2.14, 0.9, SAGE), (2.34, 0.96, BRICK)]
    for x, hgt, c in books:
        p.rect(wx(x), wy(2.3 + hgt), 30, hgt * 192 - 6, 6, c)
    for x, hgt, c in ((0.35, 0.9, RED), (0.53, 0.8, SAGE), (0.72, 0.95, SEA), (0.9, 0.85, HONEY)):
        p.rect(wx(x), wy(1.1 + hgt), 30, hgt * 192 - 6, 6, c)
    for x, hgt, c in ((2.3, 0.9, SEA), (2.46, 0.8, RED)):
        p.rect(wx(x), wy(-0.1 + hgt), 28, hgt * 192 - 6, 6, c)
    # chess table at (0.9, -2.3): a round top with the board on it, seen from above at a slant
    cx, cy = wx(0.9), wy(-1.75)
    p.rect(cx - 22, cy, 44, wy(-3.0) - cy, 10, BRICK)
    p.ellipse(cx, wy(-3.0), 150, 26, BRICK)
    p.ellipse(cx, cy + 12, 236, 62, BRICK)
    p.ellipse(cx, cy, 236, 62, APRICOT)

    def corner(u, v):  # board coordinates 0..4 to picture: a diamond 330 wide and 96 high
        return cx + (u - v) * 41, cy - 48 + (u + v) * 12

    for n in range(16):
        r, c = divmod(n, 4)
        pts = [corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1)]
        p.poly([(f(x), f(y)) for x, y in pts], MIST if (r + c) % 2 == 0 else SHADE, INK, 3)
    write(root, "stage05/bg_b_shelf", 1080, 1920, p)


def parts_b(root):
    p = Pen()  # the chess book sticking out of the top shelf
    p.rect(8, 6, 70, 150, 8, SHADE)
    p.rect(16, 30, 54, 40, 4, CREAM, INK, 4)
    knight(p, 43, 50, 0.22, INK)
    p.line(16, 120, 70, 120, GOLD, 6)
    write(root, "stage05/chess_book", 86, 163, p)
    p = Pen(); mantel_clock(p, 105, 110, 70); write(root, "stage05/mantel_clock", 211, 192, p)
    for name, tilted in (("globe", False), ("globe_moved", True)):
        p = Pen()
        p.path("M50,176 L122,176 L106,150 L66,150 Z", APRICOT)
        p.path("M86,150 L86,128", "none", INK, 8)
        q = p.sub(86, 74, 1.0)
        q.circle(0, 0, 62, SEA)
        q.path("M-40,-30 C-20,-40 0,-20 -10,0 C-24,10 -40,0 -40,-30 Z M10,10 C30,0 44,20 30,40 C16,44 6,30 10,10 Z",
               SAGE, INK, 4)
        q.path("M-70,20 C-40,90 60,70 70,-20" if not tilted else "M-60,40 C-20,90 70,40 62,-36", "none", GOLD, 8)
        write(root, f"stage05/{name}", 173, 192, p)


# --- view C: the chess board -----------------------------------------------------------------------------
BOARD_C = (0.0, 1.3)
SQUARE = 0.85


def square_centre(n):
    r, c = divmod(n, 4)
    return BOARD_C[0] + (c - 1.5) * SQUARE, BOARD_C[1] + (1.5 - r) * SQUARE


def board(p, x0, y0, s, star=True):
    """A 4 x 4 board with its top-left corner at (x0, y0) and squares s pixels; a gold star marks the top left."""
    p.rect(x0 - 30, y0 - 30, 4 * s + 60, 4 * s + 60, 18, BRICK)
    for n in range(16):
        r, c = divmod(n, 4)
        p.rect(x0 + c * s, y0 + r * s, s, s, 0, MIST if (r + c) % 2 == 0 else SHADE, INK, 3)
    if star:
        p.poly(star_pts(x0 - 4, y0 - 4, 24, 10), GOLD, INK, 4)


def bg_c(root):
    p = Pen()
    closeup_back(p, "c", BRICK, INK)
    s = SQUARE * 192
    board(p, wx(BOARD_C[0] - 2 * SQUARE), wy(BOARD_C[1] + 2 * SQUARE), s)
    # the tray under the board
    p.rect(wx(-1.95), wy(-0.45), wx(1.95) - wx(-1.95), wy(-1.55) - wy(-0.45), 24, APRICOT)
    p.rect(wx(-1.85), wy(-0.55), wx(1.85) - wx(-1.85), wy(-1.45) - wy(-0.55), 16, SHADE, INK, 4)
    # the table's front below, where its drawer is
    p.rect(wx(-2.0), wy(-1.75), wx(2.0) - wx(-2.0), wy(-2.8) - wy(-1.75), 20, BRICK)
    write(root, "stage05/bg_c_chess", 1080, 1920, p)


def parts_c(root):
    for name, draw in PIECES.items():
        p = Pen(); p.ellipse(77, 160, 56, 12, INK, "none", 0, opacity=0.35); draw(p, 77, 92, 1.05)
        write(root, f"stage05/chess_{name}", 154, 173, p)
        p = Pen()
        p.circle(77, 92, 74, GOLD, "none", 0, opacity=0.55)
        p.circle(77, 92, 74, "none", GOLD, 10)
        draw(p, 77, 88, 1.05)
        write(root, f"stage05/chess_{name}_sel", 154, 173, p)
    p = Pen()  # dashed outlines of the three pieces in the tray (hidden when the set is complete)
    for i, draw in enumerate(PIECES.values()):
        draw(p, 124 + i * 250, 96, 1.0, "none")
    write(root, "stage05/tray_outlines", 749, 192, p)
    p = Pen()  # the finished position, shown in place of the pieces once the board is solved
    s = SQUARE * 192
    for name, sq in CHESS_ANSWER.items():
        r, c = divmod(sq, 4)
        PIECES[name](p, c * s + s / 2, r * s + s / 2 - 6, 0.8)
    write(root, "stage05/chess_solved", round(4 * s), round(4 * s), p)
    for name, opened in (("chess_drawer_closed", False), ("chess_drawer_open", True)):
        p = Pen()
        if opened:
            p.path("M10,40 L604,40 L580,186 L34,186 Z", APRICOT)
            p.path("M36,52 L578,52 L566,130 L48,130 Z", INK, "none", 0)
            p.rect(30, 130, 554, 52, 10, APRICOT, INK, 4)
            p.circle(307, 156, 14, GOLD)
        else:
            p.rect(20, 30, 574, 110, 14, APRICOT)
            p.circle(307, 85, 18, GOLD)
        write(root, f"stage05/{name}", 614, 192, p)


# --- view D: the grandfather clock's cords ----------------------------------------------------------------
def bg_d(root):
    p = Pen()
    closeup_back(p, "d", SHADE, INK)
    p.rect(wx(-2.3), wy(4.3), wx(2.3) - wx(-2.3), wy(-2.95) - wy(4.3), 40, BRICK)
    p.rect(wx(-2.1), wy(-0.55), wx(2.1) - wx(-2.1), wy(-2.85) - wy(-0.55), 24, INK, "none", 0, opacity=0.6)
    mantel_clock(p, wx(0), wy(2.75), 130)
    for x in (-0.7, 0.7):
        p.circle(wx(x), wy(1.5), 18, GOLD)
    write(root, "stage05/bg_d_clock", 1080, 1920, p)


def parts_d(root):
    for name, kind in (("cord_green", "G"), ("cord_red", "R")):
        p = Pen()
        p.line(48, 0, 48, 290, INK, 18)
        p.line(48, 0, 48, 290, TEAL if kind == "G" else RED, 8)
        cord_knob(p, 48, 316, kind, 1.25)
        write(root, f"stage05/{name}", 96, 365, p)
    p = Pen()
    p.rect(10, 10, 402, 402, 30, APRICOT)
    p.rect(50, 50, 322, 322, 20, ICE, INK, 4, opacity=0.6)
    p.circle(211, 300, 50, GOLD)
    p.line(211, 40, 211, 250, INK, 10)
    p.circle(370, 211, 16, GOLD)
    write(root, "stage05/door_closed", 422, 422, p)
    p = Pen()  # the door swung open: the pendulum and the time card pinned inside
    p.rect(10, 10, 402, 402, 30, SHADE)
    p.line(262, 20, 262, 200, INK, 10)
    p.circle(262, 236, 44, GOLD)
    p.rect(24, 20, 204, 204, 12, PAPER)
    mantel_clock(p, 126, 134, 72, *TIME)
    p.circle(126, 32, 8, RED)
    p.path("M412,20 L470,50 L470,380 L412,410 Z", APRICOT)
    write(root, "stage05/door_open", 480, 422, p)


# --- view E: the mantel clock -------------------------------------------------------------------------------
MANTEL_E_R = 230  # the close-up face's size (the small clock on the shelf wall is 70, the hands are drawn for 150)


def bg_e(root):
    p = Pen()
    closeup_back(p, "e", MIST, SHADE)
    p.rect(wx(-2.4), wy(0.3), wx(2.4) - wx(-2.4), wy(-2.95) - wy(0.3), 30, BRICK)
    p.rect(wx(-2.2), wy(0.1), wx(2.2) - wx(-2.2), wy(-1.7) - wy(0.1), 20, APRICOT, INK, 4)
    mantel_clock(p, wx(0), wy(1.6), MANTEL_E_R)
    write(root, "stage05/bg_e_mantel", 1080, 1920, p)


def parts_e(root):
    p = Pen()  # hour hand: short and broad, pivot at the picture centre (100 px from the top)
    p.path("M38,118 L24,52 L38,10 L52,52 Z", INK, INK, 4)
    p.circle(38, 100, 14, INK, "none", 0)
    write(root, "stage05/hour_hand", 77, 200, p)
    p = Pen()  # minute hand: long and thin, pivot at the picture centre (150 px from the top)
    p.path("M29,168 L21,50 L29,14 L37,50 Z", SEA, INK, 4)
    p.circle(29, 150, 11, INK, "none", 0)
    write(root, "stage05/minute_hand", 58, 300, p)
    for name, short in (("hour_button", True), ("minute_button", False)):
        # Each button shows its own hand as it is on the dial: short, broad and dark, or long, thin and blue.
        p = Pen()
        p.rect(10, 20, 210, 140, 30, HONEY)
        p.rect(26, 34, 178, 110, 22, CREAM, INK, 4)
        p.circle(82, 89, 46, PAPER)
        if short:
            p.path("M82,96 L70,74 L82,50 L94,74 Z", INK, INK, 4)
        else:
            p.path("M82,96 L76,60 L82,30 L88,60 Z", SEA, INK, 4)
        p.circle(82, 89, 7, INK, "none", 0)
        p.path("M160,70 L160,108 M141,89 L179,89", "none", INK, 10)
        write(root, f"stage05/{name}", 230, 173, p)
    p = Pen()
    p.circle(57, 57, 44, GOLD)
    p.circle(57, 57, 20, INK, "none", 0)
    write(root, "stage05/keyhole", 115, 115, p)
    p = Pen()
    p.circle(57, 57, 44, GOLD)
    clock_key(p, 57, 40, 0.5)
    write(root, "stage05/key_in_hole", 115, 115, p)
    for name, opened in (("mantel_drawer_closed", False), ("mantel_drawer_open", True)):
        p = Pen()
        if opened:
            p.path("M10,40 L412,40 L392,166 L30,166 Z", APRICOT)
            p.path("M34,50 L388,50 L378,116 L44,116 Z", INK, "none", 0)
            p.rect(30, 116, 362, 46, 8, APRICOT, INK, 4)
        else:
            p.rect(26, 40, 370, 100, 14, APRICOT)
            p.circle(211, 90, 16, INK, "none", 0)
        write(root, f"stage05/{name}", 422, 173, p)


# --- view F: the desk's slider lock ----------------------------------------------------------------------
SLIDERS_Y = 0.9  # the sliders' parent; knobs sit at local y 0.555 .. -1.395 (0.65 apart)
# The plate's notches (top at cy - 0.32 h, 0.2 h apart) line up with the knob positions.
PLATE_F_H = 0.65 * 192 / 0.2
PLATE_F_Y = SLIDERS_Y + 0.555 - 0.32 * PLATE_F_H / 192


def bg_f(root):
    p = Pen()
    closeup_back(p, "f", APRICOT, BRICK)
    for y in range(300, 1900, 120):
        p.line(0, y, 1080, y, BRICK, 6, opacity=0.5)
    slider_plate(p, wx(0), wy(PLATE_F_Y), 880, PLATE_F_H, None, 1.0)
    write(root, "stage05/bg_f_lock", 1080, 1920, p)


def parts_f(root):
    p = Pen()
    p.rect(8, 8, 138, 80, 22, SEA)
    p.line(40, 48, 114, 48, ICE, 10)
    write(root, "stage05/slider_knob", 154, 96, p)
    for name, opened in (("latch_closed", False), ("latch_open", True)):
        p = Pen()
        p.rect(60, 80, 280, 90, 20, GOLD)
        if opened:
            p.path("M110,90 L110,40 C110,0 200,0 200,40", "none", INK, 28)
            p.path("M110,90 L110,40 C110,0 200,0 200,40", "none", MIST, 14)
        else:
            p.path("M110,90 L110,40 C110,0 290,0 290,40 L290,90", "none", INK, 28)
            p.path("M110,90 L110,40 C110,0 290,0 290,40 L290,90", "none", MIST, 14)
        p.circle(200, 125, 18, INK, "none", 0)
        write(root, f"stage05/{name}", 400, 180, p)


# --- views G and H: the chess book and the slider card -----------------------------------------------------
def bg_g(root):
    p = Pen()
    closeup_back(p, "g", SHADE, INK)
    p.rect(60, 300, 960, 1160, 40, SHADE)
    p.rect(90, 320, 440, 1110, 20, CREAM)
    p.rect(550, 320, 440, 1110, 20, CREAM)
    p.line(540, 320, 540, 1430, INK, 10)
    s = 90
    x0, y0 = 130, 560
    board(p, x0, y0, s)
    for name, sq in CHESS_ANSWER.items():
        r, c = divmod(sq, 4)
        PIECES[name](p, x0 + c * s + s / 2, y0 + r * s + s / 2, 0.62, PAPER)
    # the other page: the cat asleep in the sun on the desk, why the study matters
    p.rect(600, 520, 340, 260, 16, PAPER, INK, 4)
    p.path("M620,760 L700,540 L920,540 L920,760 Z", GOLD, "none", 0, opacity=0.5)
    shapes.cat(p.sub(650, 560, 0.7), "sleep", *CAT)
    p.rect(610, 770, 320, 26, 8, BRICK)
    for y in (880, 960, 1040, 1120, 1200):
        p.line(620, y, 920, y, MIST, 8)
    write(root, "stage05/bg_g_book", 1080, 1920, p)


def bg_h(root):
    p = Pen()
    closeup_back(p, "h", SHADE, INK)
    p.rect(120, 420, 840, 1000, 30, PAPER)
    p.rect(150, 450, 780, 940, 20, CREAM, INK, 4)
    slider_plate(p, 540, 920, 700, 640, SLIDER_ANSWER, 1.0)
    write(root, "stage05/bg_h_card", 1080, 1920, p)


# --- items --------------------------------------------------------------------------------------------------
def clock_key(pen, cx, cy, k=1.0):
    """A winding key: butterfly bow, short barrel."""
    p = pen.sub(cx, cy, k)
    p.path("M-8,-6 L-60,-40 C-76,-30 -76,-6 -62,0 C-76,6 -76,30 -60,40 L-8,6 Z", GOLD)
    p.rect(-10, -12, 60, 24, 6, GOLD)
    p.rect(46, -16, 24, 32, 6, HONEY)


def knight_key(pen, cx, cy, k=1.0):
    """A long key whose bow is a knight's head."""
    p = pen.sub(cx, cy, k)
    p.path("M-4,-9 L62,-9 L62,26 L50,26 L50,10 L40,10 L40,22 L28,22 L28,9 L-4,9 Z", SEA)
    p.circle(-30, 0, 34, SEA)
    knight(p, -30, 0, 0.42, CREAM)


def bulb(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.circle(0, -16, 40, GOLD)
    p.path("M-12,-6 L0,-24 L12,-6", "none", INK, 5)
    p.rect(-22, 20, 44, 34, 6, MIST)
    p.line(-22, 32, 22, 32, INK, 4)
    p.line(-22, 44, 22, 44, INK, 4)


def toy_rabbit(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    for dx in (-16, 16):
        p.ellipse(dx, -44, 12, 30, PAPER)
        p.ellipse(dx, -44, 5, 18, PEACH, "none", 0)
    p.ellipse(0, 26, 40, 32, PAPER)
    p.circle(0, -6, 30, PAPER)
    p.circle(-10, -10, 4, INK, "none", 0)
    p.circle(10, -10, 4, INK, "none", 0)
    p.path(heart_d(0, 30, 9), RED, "none", 0)


def fish_treat(pen, cx, cy, k=1.0):
    p = pen.sub(cx, cy, k)
    p.path("M-50,0 C-34,-30 20,-32 34,0 C20,32 -34,30 -50,0 Z", HONEY)
    p.path("M30,0 L54,-22 L54,22 Z", HONEY)
    for x in (-24, -6, 12):
        p.circle(x, 0, 5, BRICK, "none", 0)
    p.circle(-36, -4, 4, INK, "none", 0)


ITEMS = {
    "chess_knight": (lambda p, x, y, k: knight(p, x, y + 2 * k, k * 0.86), 1.0, GOLD),
    "chess_rook": (lambda p, x, y, k: rook(p, x, y + 2 * k, k * 0.86), 1.0, GOLD),
    "chess_bishop": (lambda p, x, y, k: bishop(p, x, y + 4 * k, k * 0.86), 1.0, GOLD),
    "clock_key": (lambda p, x, y, k: clock_key(p, x, y, k), 0.85, HONEY),
    "knight_key": (lambda p, x, y, k: knight_key(p, x + 2 * k, y, k), 0.9, SEA),
    "lamp_bulb": (lambda p, x, y, k: bulb(p, x, y + 4 * k, k), 0.95, GOLD),
    "globe_key": (lambda p, x, y, k: shapes.small_key(p, x + 4 * k, y, k, TEAL), 0.95, TEAL),
    "toy_rabbit": (lambda p, x, y, k: toy_rabbit(p, x, y + 8 * k, k), 0.9, PEACH),
    "fish_treat": (lambda p, x, y, k: fish_treat(p, x, y, k), 1.0, HONEY),
}


def items(root):
    areas_items.write_items(root, ITEMS)


# --- bonus: night in the study ---------------------------------------------------------------------------
def bonus(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.38)
    write(root, "stage05/night_tint", 1080, 1920, p)
    p = Pen()  # the window's panes at night (over the dusk of the background picture)
    p.rect(0, 0, 365, 480, 0, SEA, INK, 6)
    p.circle(250, 120, 52, CREAM, "none", 0)
    p.circle(276, 104, 46, SEA, "none", 0)
    for x, y in ((70, 80), (150, 210), (300, 300), (90, 360), (200, 420)):
        p.poly(star_pts(x, y, 14, 5, 4), CREAM, "none", 0)
    p.line(182, 0, 182, 480, HONEY, 16)
    p.line(0, 240, 365, 240, HONEY, 16)
    write(root, "stage05/night_window", 365, 480, p)
    for name, lit in (("lamp_off", False), ("lamp_lit", True)):
        p = Pen()
        if lit:
            p.circle(77, 100, 70, GOLD, "none", 0, opacity=0.45)
        p.path("M20,90 L134,90 L110,20 L44,20 Z", GOLD if lit else SEA)
        p.circle(77, 100, 16, CREAM if lit else MIST)
        p.line(77, 110, 77, 200, INK, 10)
        p.rect(30, 196, 94, 26, 10, SEA)
        write(root, f"stage05/{name}", 154, 230, p)
    p = Pen()
    p.ellipse(346, 250, 340, 240, GOLD, "none", 0, opacity=0.25)
    write(root, "stage05/lamp_glow", 691, 499, p)
    p = Pen(); toy_rabbit(p, 58, 66, 0.9); write(root, "stage05/rabbit_world", 115, 115, p)
    for name, full in (("dish_empty", False), ("dish_full", True)):
        p = Pen()
        if full:
            fish_treat(p, 86, 40, 0.8)
        p.path("M10,50 L162,50 C156,80 130,90 86,90 C42,90 16,80 10,50 Z", TEAL)
        p.ellipse(86, 50, 76, 12, SHADE)
        write(root, f"stage05/{name}", 173, 96, p)
    p = Pen()
    shapes.cat(p, "happy", *CAT)
    toy_rabbit(p, 230, 230, 0.8)
    write(root, "stage05/cat_hug", 300, 300, p)
    for name, opened in (("globe_shut", False), ("globe_open", True)):
        p = Pen()
        p.path("M50,176 L122,176 L106,150 L66,150 Z", APRICOT)
        p.path("M86,150 L86,128", "none", INK, 8)
        q = p.sub(86, 74, 1.0)
        if opened:
            q.path("M-62,0 C-62,40 -30,62 0,62 C30,62 62,40 62,0 Z", SEA)
            q.path("M-62,0 L62,0", "none", GOLD, 8)
            q.path("M-62,-4 C-70,-60 -10,-90 40,-70 L-62,-4 Z", SEA, INK, 6)
        else:
            q.circle(0, 0, 62, SEA)
            q.path("M-62,0 L62,0", "none", GOLD, 8)
            q.rect(-10, -8, 20, 16, 4, GOLD)
        write(root, f"stage05/{name}", 173, 192, p)


# --- stories ---------------------------------------------------------------------------------------------
def stories(root):
    p = Pen()  # the cat asleep in the sunny spot on the open desk
    wall = p.lgrad("s5w", MIST, SHADE, 0, 1200)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    p.rect(90, 140, 420, 560, 16, HONEY)
    sky = p.lgrad("s5s", PEACH, APRICOT, 160, 680)
    p.rect(110, 160, 380, 520, 0, sky, INK, 6)
    p.circle(330, 560, 90, GOLD, "none", 0)
    p.line(300, 160, 300, 680, HONEY, 14)
    p.poly([(490, 200), (490, 690), (1080, 1300), (1080, 700)], GOLD, "none", 0, opacity=0.22)
    p.rect(-20, 1040, 1120, 900, 0, BRICK, INK, 6)
    p.rect(40, 820, 1000, 240, 30, BRICK)
    p.rect(70, 840, 940, 120, 12, SHADE)
    p.rect(-20, 1030, 1120, 60, 14, APRICOT)
    p.path("M300,1040 L460,900 L1080,900 L1080,1040 Z", GOLD, "none", 0, opacity=0.6)
    shapes.cat(p.sub(430, 640, 1.9), "sleep", *CAT)
    for i, (x, y) in enumerate(((150, 1300), (860, 1350), (520, 1600))):
        p.rect(x - 90, y - 60, 180, 120, 12, (SEA, HONEY, SAGE)[i])
        p.line(x - 60, y - 20, x + 60, y - 20, CREAM, 8)
    knight(p, 880, 960, 1.3)
    write(root, "story/clear_story_05", 1080, 1920, p)

    p = Pen()  # night: the cat hugs its toy rabbit in the lamplight, a treat beside it
    p.rect(0, 0, 1080, 1920, 0, INK, "none", 0)
    p.rect(80, 140, 400, 520, 16, SHADE)
    p.rect(100, 160, 360, 480, 0, SEA, INK, 6)
    p.circle(360, 290, 60, CREAM, "none", 0)
    p.circle(385, 270, 50, SEA, "none", 0)
    for x, y in ((160, 220), (230, 420), (420, 520), (170, 560)):
        p.poly(star_pts(x, y, 16, 6, 4), CREAM, "none", 0)
    p.ellipse(700, 1000, 520, 420, GOLD, "none", 0, opacity=0.28)
    p.rect(-20, 1160, 1120, 800, 0, SHADE, INK, 6)
    p.rect(-20, 1150, 1120, 60, 14, BRICK)
    p.path("M760,1150 L760,760", "none", INK, 14)
    p.path("M640,760 L880,760 L830,620 L690,620 Z", GOLD)
    p.circle(760, 780, 26, CREAM)
    shapes.cat(p.sub(170, 560, 2.1), "happy", *CAT)
    toy_rabbit(p, 620, 1080, 1.8)
    p.ellipse(860, 1150, 130, 24, TEAL)
    fish_treat(p, 860, 1110, 1.5)
    p.path(heart_d(520, 560, 34), RED)
    write(root, "story/omake_story_05", 1080, 1920, p)


def build(root):
    bg_a(root); bg_b(root); bg_c(root); bg_d(root); bg_e(root); bg_f(root); bg_g(root); bg_h(root)
    parts_a(root); parts_b(root); parts_c(root); parts_d(root); parts_e(root); parts_f(root)
    items(root); bonus(root); stories(root)
