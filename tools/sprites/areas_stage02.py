"""Stage 2, the snowed-in cabin at night: sea and ice walls, gold for light (candle, lamps, fire)."""
import areas_items
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, Pen, f, heart_d, star_pts, write)
import index
import shapes

# The stage's cat is the white one of the ending pictures (areas_ending.CATS[2]).
CAT = (PAPER, MIST, CREAM)

index.WHAT.extend([
    (r"stage02/bg_a_hearth", "stage 2 view A: fireplace wall (start view; window clue, snowflake sampler)", "0"),
    (r"stage02/bg_b_tree", "stage 2 view B: tree and cabinet wall", "0"),
    (r"stage02/bg_c_doll", "stage 2 view C: nutcracker close-up", "0"),
    (r"stage02/bg_d_colorlock", "stage 2 view D: four-button colour lock close-up", "0"),
    (r"stage02/bg_e_lamps", "stage 2 view E: 3 x 3 lamp box close-up", "0"),
    (r"stage02/bg_f_chest", "stage 2 view F: chest number lock close-up (tree, star, bell marks)", "0"),
    (r"stage02/cbtn_\d", "stage 2 colour button face (TouchChangeTex): 0 blank, 1 star, 2 heart, 3 tree, 4 moon", "60"),
    (r"stage02/lamp_(on|off)", "stage 2 lamp of the lamp box: off empty ring / on gold snowflake", "60"),
    (r"stage02/btn_(row|col)", "stage 2 lamp box row / column button (arrow shows the line it flips)", "60"),
    (r"stage02/cold_tint", "stage 2 cold night tint over the fireplace wall (fades out as the room warms)", "38"),
    (r"stage02/warm_glow", "stage 2 warm candle glow (fades in as the room warms)", "37"),
    (r"stage02/cat_\w+", "stage 2 cat: awake / happy / sleeping / curled by the fire / with its new bell", "30-32"),
    (r"stage02/piece_world_\d", "stage 2 cat piece lying in the room", "20-25"),
    (r"stage02/bonus_garland", "stage 2 bonus paper-snowflake garland, object BG_Main_Ex", "45"),
    (r"stage02/\w+", "stage 2 room part (see docs/stage02.md)", "10-89"),
    (r"story/clear_story_02", "ClearStory02: the white cat asleep by the fire on a snowy night", "0"),
    (r"story/omake_story_02", "OmakeStory02: the white cat with its new bell under the starred tree", "0"),
])


# --- motifs: every clue is a shape first, its colour only helps ------------------------------------------
def tree_shape(p, cx, cy, s, fill=TEAL, stroke=INK, sw=OUTLINE, tall=1.0):
    """A fir of three tiers about 2s wide and 2.2s x tall high, centred."""
    t = s * tall
    p.rect(cx - 0.18 * s, cy + 0.75 * t, 0.36 * s, 0.35 * t, 0, BRICK, stroke, sw)
    p.poly([(f(cx), f(cy - 1.1 * t)), (f(cx + 0.62 * s), f(cy - 0.25 * t)), (f(cx - 0.62 * s), f(cy - 0.25 * t))],
           fill, stroke, sw)
    p.poly([(f(cx), f(cy - 0.65 * t)), (f(cx + 0.82 * s), f(cy + 0.3 * t)), (f(cx - 0.82 * s), f(cy + 0.3 * t))],
           fill, stroke, sw)
    p.poly([(f(cx), f(cy - 0.2 * t)), (f(cx + 1.0 * s), f(cy + 0.8 * t)), (f(cx - 1.0 * s), f(cy + 0.8 * t))],
           fill, stroke, sw)


def star_shape(p, cx, cy, s, fill=GOLD, stroke=INK, sw=OUTLINE):
    p.poly(star_pts(cx, cy, s, s * 0.45), fill, stroke, sw)


def heart_shape(p, cx, cy, s, fill=RED, stroke=INK, sw=OUTLINE):
    p.path(heart_d(cx, cy, s * 0.95), fill, stroke, sw)


def moon_shape(p, cx, cy, s, fill=ICE, stroke=INK, sw=OUTLINE):
    """A crescent opening to the right."""
    p.path(f"M{f(cx + 0.3 * s)},{f(cy - 0.95 * s)} C{f(cx - 1.3 * s)},{f(cy - 0.9 * s)} {f(cx - 1.3 * s)},"
           f"{f(cy + 0.9 * s)} {f(cx + 0.3 * s)},{f(cy + 0.95 * s)} C{f(cx - 0.5 * s)},{f(cy + 0.5 * s)} "
           f"{f(cx - 0.5 * s)},{f(cy - 0.5 * s)} {f(cx + 0.3 * s)},{f(cy - 0.95 * s)} Z", fill, stroke, sw)


def bell_shape(p, cx, cy, s, fill=GOLD, stroke=INK, sw=OUTLINE):
    p.path(f"M{f(cx - 0.9 * s)},{f(cy + 0.6 * s)} C{f(cx - 0.7 * s)},{f(cy + 0.3 * s)} {f(cx - 0.75 * s)},"
           f"{f(cy - 0.9 * s)} {f(cx)},{f(cy - 0.9 * s)} C{f(cx + 0.75 * s)},{f(cy - 0.9 * s)} {f(cx + 0.7 * s)},"
           f"{f(cy + 0.3 * s)} {f(cx + 0.9 * s)},{f(cy + 0.6 * s)} Z", fill, stroke, sw)
    p.circle(cx, cy + 0.78 * s, 0.2 * s, fill, stroke, sw)
    p.circle(cx, cy - 1.0 * s, 0.14 * s, fill, stroke, sw)


def snowflake(p, cx, cy, r, color=PAPER, w=10):
    for a in (0, 60, 120):
        t = math.radians(a)
        dx, dy = r * math.cos(t), r * math.sin(t)
        p.line(cx - dx, cy - dy, cx + dx, cy + dy, color, w)
    for a in range(0, 360, 60):
        t = math.radians(a)
        bx, by = cx + 0.6 * r * math.cos(t), cy + 0.6 * r * math.sin(t)
        for side in (-35, 35):
            u = math.radians(a + 180 + side)
            p.line(bx, by, bx + 0.32 * r * math.cos(u), by + 0.32 * r * math.sin(u), color, w * 0.7)


MOTIFS = {"star": star_shape, "heart": heart_shape, "tree": tree_shape, "moon": moon_shape, "bell": bell_shape}
# Colour-button faces in order; the window's paper cut-outs read tree, star, moon, heart (3 1 4 2).
BUTTON_FACES = [None, "star", "heart", "tree", "moon"]
WINDOW_CLUE = ["tree", "star", "moon", "heart"]
# The snowflake sampler: lamps on in an X (rows 1 and 3 and column 2 flipped from all off).
LAMP_PATTERN = [1, 0, 1, 0, 1, 0, 1, 0, 1]
# The walnut's note: bell 4, tree 2, star 7; the chest's dials are marked tree, star, bell (2 7 4).
NOTE_ROWS = [("bell", 4), ("tree", 2), ("star", 7)]
CHEST_MARKS = ["tree", "star", "bell"]


def motif(p, name, cx, cy, s, sw=OUTLINE):
    scale = {"tree": 0.85, "star": 1.0, "heart": 0.95, "moon": 0.95, "bell": 0.85}[name]
    MOTIFS[name](p, cx, cy, s * scale, sw=sw)


# --- shared room pieces ----------------------------------------------------------------------------------
def cabin_wall(p, gid, floor_y=1480):
    wall = p.lgrad(gid + "w", SEA, SHADE, 0, floor_y)
    p.rect(0, 0, 1080, floor_y, 0, wall, "none", 0)
    for y in range(120, floor_y, 120):          # log planks
        p.line(0, y, 1080, y, INK, 5, opacity=0.3)
        p.line(0, y + 8, 1080, y + 8, ICE, 3, opacity=0.12)
    floor = p.lgrad(gid + "f", SHADE, INK, floor_y, 1920)
    p.rect(0, floor_y, 1080, 1920 - floor_y, 0, floor, "none", 0)
    for x in range(-200, 1300, 160):
        p.line(540 + (x - 540) * 0.55, floor_y, x, 1920, INK, 4, opacity=0.35)
    p.rect(-10, floor_y - 16, 1100, 26, 0, MIST)


def bg_a(root):
    p = Pen()
    cabin_wall(p, "a")
    # the four-pane window: night, snow, a paper cut-out on every pane (the colour lock's order)
    p.rect(36, 160, 528, 356, 18, MIST)
    sky = p.lgrad("asky", INK, SEA, 180, 500)
    for i in range(4):
        x = 52 + i * 128
        p.rect(x, 178, 120, 320, 8, sky, INK, 4)
        for k in range(5):
            p.circle(x + 14 + (k * 37 + i * 19) % 92, 196 + (k * 61 + i * 29) % 120, 5, CREAM, "none", 0)
        p.path(f"M{x + 2},{470} Q{x + 60},{440} {x + 118},{468} L{x + 118},{496} L{x + 2},{496} Z", PAPER, "none", 0)
        motif(p, WINDOW_CLUE[i], x + 60, 330, 50)
    p.rect(24, 506, 552, 30, 10, MIST)
    # the snowflake sampler in its wooden frame: the lamp box's pattern
    p.rect(632, 150, 392, 400, 22, HONEY)
    p.rect(656, 174, 344, 352, 10, CREAM)
    for k in range(9):
        r, c = divmod(k, 3)
        cx, cy = 728 + c * 100, 250 + r * 100
        if LAMP_PATTERN[k]:
            snowflake(p, cx, cy, 38, SEA, 9)
        else:
            p.circle(cx, cy, 9, MIST, "none", 0)
    p.rect(656, 174, 344, 352, 10, "none", BRICK, 6)
    # the stone fireplace; the hearth opening is dark until logs and fire are added
    p.rect(70, 750, 780, 54, 14, HONEY)                       # mantel shelf
    p.rect(120, 800, 680, 700, 10, MIST)
    for r in range(7):
        for c in range(5):
            x = 120 + c * 140 + (70 if r % 2 else 0)
            if x >= 800:
                continue
            p.rect(x + 6, 806 + r * 100, min(128, 794 - x), 88, 14, PAPER, SHADE, 4)
    p.path("M250,1500 L250,1130 C250,960 670,960 670,1130 L670,1500 Z", INK, SHADE, 8)
    p.rect(70, 1490, 780, 70, 14, SHADE)                      # hearth slab
    p.ellipse(640, 1650, 430, 58, SEA)                        # rug
    p.ellipse(640, 1650, 380, 40, "none", ICE, 8)
    write(root, "stage02/bg_a_hearth", 1080, 1920, p)


def bg_b(root):
    p = Pen()
    cabin_wall(p, "b", 1420)
    # the fir tree in its pot (the empty hook and the lights are separate pictures)
    tree_shape(p, 260, 780, 220, SAGE, INK, 8, tall=2.2)
    for x, y, c in ((200, 560, RED), (330, 700, ICE), (140, 980, GOLD), (380, 1040, RED), (250, 1120, ICE),
                    (150, 1130, RED), (400, 1140, GOLD)):
        p.circle(x, y, 22, c)
    p.rect(170, 1290, 180, 130, 18, BRICK)
    p.circle(260, 310, 18, MIST, INK, 4)                       # the bare tree top
    # the window frame of the lamp box and the cabinet are separate pictures; a shelf line behind them
    p.rect(560, 1390, 480, 40, 10, SHADE, "none", 0, opacity=0.6)
    write(root, "stage02/bg_b_tree", 1080, 1920, p)


def bg_c(root):
    """The mantel seen close: stone wall, the shelf across the picture."""
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, MIST, "none", 0)
    for r in range(12):
        for c in range(5):
            x = -60 + c * 260 + (130 if r % 2 else 0)
            p.rect(x + 8, 20 + r * 104, 244, 92, 18, PAPER, SHADE, 4)
    p.rect(-10, 1250, 1100, 110, 20, HONEY)
    p.rect(-10, 1350, 1100, 570, 0, SHADE, "none", 0)
    p.rect(-10, 1350, 1100, 40, 0, INK, "none", 0, opacity=0.3)
    write(root, "stage02/bg_c_doll", 1080, 1920, p)


def bg_d(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, BRICK, "none", 0)             # the cabinet door, close
    for x in range(0, 1080, 120):
        p.line(x, 0, x, 1920, INK, 4, opacity=0.2)
    p.rect(70, 440, 940, 960, 40, HONEY)
    p.rect(96, 466, 888, 908, 28, "none", GOLD, 10)
    for x in (166, 416, 665, 914):
        p.rect(x - 118, 727, 236, 236, 28, INK, "none", 0, opacity=0.5)
    p.rect(330, 520, 420, 140, 30, SHADE)                      # the latch housing
    write(root, "stage02/bg_d_colorlock", 1080, 1920, p)


def bg_e(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SEA, "none", 0)
    for y in range(120, 1920, 120):
        p.line(0, y, 1080, y, INK, 5, opacity=0.3)
    p.rect(40, 210, 1000, 1440, 50, MIST)
    p.rect(70, 240, 940, 1380, 36, SHADE)
    for c in range(3):                                           # the lamp wells
        for r in range(3):
            p.circle(396 + c * 221, 527 + r * 221, 108, INK, "none", 0, opacity=0.6)
    p.rect(190, 1320, 700, 220, 30, MIST)                        # the drawer, shut
    p.rect(480, 1410, 120, 40, 16, SHADE)
    write(root, "stage02/bg_e_lamps", 1080, 1920, p)


def bg_f(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, APRICOT, "none", 0)             # the chest's front, close
    for y in range(0, 1920, 150):
        p.line(0, y, 1080, y, BRICK, 6, opacity=0.35)
    for x in (90, 990):
        p.rect(x - 40, 0, 80, 1920, 0, SHADE)
    p.rect(140, 600, 800, 700, 60, GOLD)
    p.rect(170, 630, 740, 640, 44, "none", HONEY, 10)
    for i, name in enumerate(CHEST_MARKS):
        x = 300 + i * 240
        p.circle(x, 740, 62, CREAM, INK, 4)
        motif(p, name, x, 742, 44, 5)
        p.rect(x - 100, 856, 200, 308, 24, INK, "none", 0)
    write(root, "stage02/bg_f_chest", 1080, 1920, p)


# --- parts of the fireplace wall -------------------------------------------------------------------------
def parts_a(root):
    p = Pen()  # frost over the four panes: opaque enough to hide the cut-outs
    for i in range(4):
        x = 16 + i * 128
        p.rect(x, 18, 120, 320, 8, ICE, INK, 4)
        for k in range(3):
            snowflake(p, x + 30 + (k * 31) % 60, 70 + k * 95, 26, PAPER, 6)
        p.path(f"M{x + 4},{60} Q{x + 60},{110} {x + 116},{50}", "none", PAPER, 8, opacity=0.8)
    write(root, "stage02/frost", 528, 356, p)

    p = Pen()  # the thawed glass: drops on the panes
    for i in range(4):
        x = 16 + i * 128
        for k in range(4):
            dx, dy = 20 + (k * 41 + i * 13) % 84, 40 + k * 70
            p.path(f"M{x + dx},{dy} C{x + dx - 10},{dy + 16} {x + dx - 8},{dy + 26} {x + dx},{dy + 26} "
                   f"C{x + dx + 8},{dy + 26} {x + dx + 10},{dy + 16} {x + dx},{dy} Z", ICE, "none", 0, opacity=0.7)
    write(root, "stage02/thaw_drops", 528, 356, p)

    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.42)
    write(root, "stage02/cold_tint", 1080, 1920, p)

    p = Pen()
    # flat steps of light round the candle (radial gradients do not draw on every platform)
    p.rect(0, 0, 1080, 1920, 0, PEACH, "none", 0, opacity=0.08)
    for r, o in ((720, 0.08), (500, 0.1), (300, 0.12)):
        p.circle(700, 560, r, HONEY, "none", 0, opacity=o)
    write(root, "stage02/warm_glow", 1080, 1920, p)

    def doll(p, cx, cy, k, bite=False):
        """The nutcracker: tall hat, big jaw. 420 x 840 at k = 1, centred."""
        q = p.sub(cx, cy, k)
        q.rect(-150, 200, 300, 200, 30, SEA)                 # boots and legs
        q.rect(-60, 230, 10, 170, 0, INK, "none", 0)
        q.rect(-170, -150, 340, 370, 50, RED)                # coat
        q.path("M-170,-60 L170,-60", "none", GOLD, 14)
        for y in (-100, 0, 100):
            q.circle(0, y, 16, GOLD)
        q.rect(-205, -140, 60, 260, 30, RED)                 # arms
        q.rect(145, -140, 60, 260, 30, RED)
        q.rect(-130, -390, 260, 260, 60, PEACH)              # head
        q.ellipse(-50, -290, 16, 20, INK, "none", 0)
        q.ellipse(50, -290, 16, 20, INK, "none", 0)
        q.path("M-100,-320 Q-50,-345 -20,-320 M20,-320 Q50,-345 100,-320", "none", INK, 8)
        q.rect(-110, -410, 220, 40, 14, PAPER)                # hair
        q.rect(-120, -560, 240, 170, 30, INK)                # tall hat
        q.rect(-130, -420, 260, 30, 10, GOLD)
        q.poly(star_pts(0, -490, 34, 15), GOLD, "none", 0)
        if bite:
            q.rect(-90, -230, 180, 40, 14, PAPER)            # the jaw shut
            q.path("M-90,-210 L90,-210", "none", INK, 6)
        else:
            q.rect(-90, -250, 180, 110, 30, INK)             # the open mouth
            q.rect(-90, -150, 180, 50, 14, PAPER)            # the lowered jaw
    p = Pen(); doll(p, 210, 486, 0.86); write(root, "stage02/doll_big", 420, 840, p)
    p = Pen(); doll(p, 210, 486, 0.86, True); write(root, "stage02/doll_bite", 420, 840, p)
    p = Pen(); doll(p, 75, 138, 0.24); p.poly(star_pts(128, 30, 20, 8, 4), CREAM, "none", 0)
    write(root, "stage02/doll_small", 150, 240, p)

    def holder(p):
        p.ellipse(75, 280, 66, 16, GOLD)
        p.rect(52, 200, 46, 80, 10, GOLD)
        p.ellipse(75, 200, 46, 14, GOLD)
    p = Pen(); holder(p); write(root, "stage02/candle_holder", 150, 300, p)
    p = Pen(); holder(p); p.rect(54, 70, 42, 136, 10, CREAM); p.line(75, 50, 75, 72, INK, 5)
    write(root, "stage02/candle_unlit", 150, 300, p)
    p = Pen(); holder(p); p.rect(54, 70, 42, 136, 10, CREAM); p.line(75, 50, 75, 72, INK, 5)
    p.circle(75, 36, 40, GOLD, "none", 0, opacity=0.35)
    p.path("M75,62 C52,44 62,22 75,6 C88,22 98,44 75,62 Z", GOLD, INK, 4)
    p.path("M75,56 C66,46 70,34 75,26 C80,34 84,46 75,56 Z", CREAM, "none", 0)
    write(root, "stage02/candle_lit", 150, 300, p)

    def grate(p):
        p.rect(30, 160, 360, 24, 10, SHADE)
        for x in (60, 360):
            p.rect(x - 10, 150, 20, 50, 6, SHADE)
    p = Pen(); grate(p)
    p.ellipse(210, 156, 150, 20, MIST, "none", 0, opacity=0.6)
    write(root, "stage02/hearth_ash", 420, 200, p)
    p = Pen(); grate(p)
    logs(p, 210, 128, 1.0)
    write(root, "stage02/hearth_logs", 420, 200, p)

    p = Pen()  # the fire on the logs, 420 x 440, logs at the bottom like hearth_logs
    p.circle(210, 260, 200, GOLD, "none", 0, opacity=0.25)
    p.path("M70,370 C40,260 120,200 110,110 C170,160 170,60 210,10 C250,80 240,150 300,110 C300,200 380,260 "
           "350,370 Z", BRICK, INK, 6)
    p.path("M120,370 C100,290 160,260 160,190 C200,230 200,150 220,110 C250,170 250,220 280,200 C290,260 320,300 "
           "300,370 Z", GOLD, "none", 0)
    p.path("M170,370 C160,320 190,300 200,260 C220,300 240,320 240,370 Z", CREAM, "none", 0)
    g = Pen(p.out, 0, 240, 1.0, p.defs)
    grate(g)
    logs(g, 210, 128, 1.0)
    write(root, "stage02/fire", 420, 440, p)

    b, s, c = CAT
    for pose in ("awake", "happy", "sleep"):
        p = Pen(); shapes.cat(p, pose, b, s, c); write(root, f"stage02/cat_{pose}", 300, 300, p)
    p = Pen()
    shapes.cat(p, "sleep", b, s, c)
    p.path(heart_d(250, 70, 22), RED)
    write(root, "stage02/cat_by_fire", 300, 300, p)
    p = Pen()
    shapes.cat(p, "happy", b, s, c)
    p.path("M100,168 Q150,194 200,168", "none", RED, 14)
    bell_shape(p, 150, 196, 16, sw=4)
    write(root, "stage02/cat_bell", 300, 300, p)


def log_bundle(p, cx, cy, k):
    """Three logs seen end on, tied with a cord: about 200 x 150 at k = 1."""
    q = p.sub(cx, cy, k)
    for x, y in ((-50, 30), (50, 30), (0, -42)):
        q.circle(x, y, 48, BRICK)
        q.circle(x, y, 34, PEACH, "none", 0)
        q.circle(x, y, 18, "none", APRICOT, 5)
    q.path("M-100,-4 C-40,24 40,24 100,-4", "none", SAGE, 10)


def logs(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    for dx, dy, rot in ((-70, 10, 0), (70, 10, 0), (0, -26, 0)):
        q.rect(dx - 110, dy - 22, 220, 44, 22, BRICK)
        q.circle(dx + 100, dy, 20, PEACH)
        q.circle(dx + 100, dy, 8, "none", BRICK, 4)


# --- parts of the tree and cabinet wall ------------------------------------------------------------------
def parts_b(root):
    p = Pen()  # the empty hook: a gold hook in a dashed ring, clearly waiting for something
    p.circle(60, 64, 50, "none", CREAM, 6, opacity=0.9)
    p.path("M60,14 L60,40 C60,58 80,58 80,44", "none", GOLD, 8)
    for a in range(0, 360, 45):
        t = math.radians(a)
        p.circle(60 + 50 * math.cos(t), 64 + 50 * math.sin(t), 6, GOLD, "none", 0)
    write(root, "stage02/tree_hook", 120, 120, p)
    p = Pen(); p.path("M60,8 L60,34", "none", GOLD, 8); ornament(p, 60, 72, 1.0); write(root, "stage02/orb_on_tree", 120, 120, p)

    p = Pen()  # the tree's lights, over the tree picture (440 x 1080, tree centre at 220, 500)
    for i, (x, y) in enumerate(((160, 190), (280, 250), (120, 430), (320, 470), (240, 650), (80, 700),
                                (360, 720), (200, 840), (300, 860), (90, 830), (380, 800))):
        p.circle(x, y, 30, GOLD, "none", 0, opacity=0.35)
        p.circle(x, y, 13, [GOLD, CREAM, HONEY][i % 3], INK, 4)
    write(root, "stage02/tree_lit", 440, 1080, p)

    p = Pen()  # the lamp box on the wall, shut: nine dark lamps
    p.rect(8, 8, 364, 264, 30, MIST)
    p.rect(30, 30, 320, 220, 20, SHADE)
    for k in range(9):
        r, c = divmod(k, 3)
        p.circle(130 + c * 60, 80 + r * 60, 20, INK, MIST, 4)
    p.rect(290, 110, 40, 60, 10, SEA)
    write(root, "stage02/lampbox", 380, 280, p)
    p = Pen()
    p.rect(8, 8, 364, 264, 30, MIST)
    p.rect(30, 30, 320, 220, 20, SHADE)
    for k in range(9):
        r, c = divmod(k, 3)
        if LAMP_PATTERN[k]:
            p.circle(130 + c * 60, 80 + r * 60, 22, GOLD, INK, 4)
        else:
            p.circle(130 + c * 60, 80 + r * 60, 20, INK, MIST, 4)
    write(root, "stage02/lampbox_lit", 380, 280, p)

    def cabinet(p, open_):
        p.rect(10, 10, 440, 820, 30, BRICK)
        p.rect(0, 0, 460, 40, 14, HONEY)
        p.rect(30, 560, 400, 240, 16, "none", INK, 6)
        p.circle(230, 680, 16, GOLD)
        if open_:
            p.rect(40, 60, 380, 470, 16, INK)
            p.rect(40, 300, 380, 16, 4, SHADE, "none", 0)
            p.rect(-2, 60, 44, 470, 10, APRICOT)
            p.rect(418, 60, 44, 470, 10, APRICOT)
        else:
            p.rect(40, 60, 186, 470, 16, APRICOT)
            p.rect(234, 60, 186, 470, 16, APRICOT)
            p.rect(140, 240, 180, 130, 20, HONEY)            # the lock panel with its four buttons
            for i, name in enumerate(BUTTON_FACES[1:]):
                p.circle(168 + i * 41, 305, 16, INK, "none", 0)
    p = Pen(); cabinet(p, False); write(root, "stage02/cabinet_closed", 460, 840, p)
    p = Pen(); cabinet(p, True); write(root, "stage02/cabinet_open", 460, 840, p)
    p = Pen(); log_bundle(p, 150, 84, 0.78); write(root, "stage02/firewood_world", 300, 160, p)

    def chest_body(p, y0):
        p.rect(10, y0, 600, 240 - 10, 24, BRICK)
        for x in (80, 540):
            p.rect(x - 22, y0, 44, 230, 0, SHADE)
        p.rect(10, y0, 600, 230, 24, "none", INK, 6)
    p = Pen()
    chest_body(p, 0)
    p.rect(10, 0, 600, 70, 24, APRICOT)
    p.rect(240, 60, 140, 110, 20, GOLD)
    for i in range(3):
        p.rect(262 + i * 36, 90, 26, 50, 6, INK, "none", 0)
    write(root, "stage02/chest_closed", 620, 240, p)
    p = Pen()
    p.path("M20,170 L50,20 L570,20 L600,170 Z", APRICOT)             # the lid thrown back
    p.rect(20, 150, 580, 40, 0, INK, "none", 0)
    chest_body(p, 160)
    write(root, "stage02/chest_open", 620, 400, p)
    p = Pen(); p.ellipse(65, 178, 56, 14, GOLD); candle_item(p, 65, 96, 0.95); write(root, "stage02/candle_world", 130, 200, p)

    for i in range(1, 5):
        p = Pen(); piece_token(p, 55, 55, 0.92, i); write(root, f"stage02/piece_world_{i}", 110, 110, p)


def ornament(p, cx, cy, k):
    """A gold glass bauble with a star band, about 90 across at k = 1."""
    q = p.sub(cx, cy, k)
    q.rect(-14, -52, 28, 18, 4, MIST)
    q.circle(0, 0, 40, GOLD)
    q.path("M-38,-8 Q0,8 38,-8", "none", CREAM, 8)
    q.poly(star_pts(0, 14, 12, 5), CREAM, "none", 0)
    q.circle(-14, -16, 7, CREAM, "none", 0)


def candle_item(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.rect(-22, -60, 44, 140, 10, CREAM)
    q.line(0, -80, 0, -60, INK, 5)
    q.path("M-22,-34 Q0,-20 22,-34", "none", ICE, 6)


def piece_token(p, cx, cy, k, n):
    """A cat piece as found in this room: the shared gold token with its part, and n pips under it."""
    part = {1: "head", 2: "body", 3: "tail", 4: "head"}[n]
    shapes.cat_token(p, cx, cy, k, part)
    shapes.pips(p.sub(cx, cy, k), n, 0, 34, 5, SEA)


# --- close-up parts ---------------------------------------------------------------------------------------
def parts_closeups(root):
    p = Pen(); ornament(p, 70, 76, 1.35); write(root, "stage02/orb_mouth", 140, 140, p)
    p = Pen(); walnut(p, 70, 70, 1.0); write(root, "stage02/walnut_mouth", 140, 140, p)

    def dish(p, n):
        p.ellipse(140, 100, 130, 32, PAPER)
        p.path("M14,96 C30,140 250,140 266,96", PAPER)
        for i in range(n):
            walnut(p, 140 + (i - (n - 1) / 2) * 70, 78, 0.55)
    p = Pen(); dish(p, 3); write(root, "stage02/dish_full", 280, 140, p)
    p = Pen(); dish(p, 2); write(root, "stage02/dish_empty", 280, 140, p)

    p = Pen()  # the note from the walnut: a shape and its count on every row; the shells below
    p.path("M20,30 L420,14 L428,470 L14,486 Z", CREAM)
    for i, (name, n) in enumerate(NOTE_ROWS):
        y = 100 + i * 130
        motif(p, name, 78, y, 46, 5)
        shapes.pips(p, n, 280, y, 13, INK)
    p.path("M40,510 C40,470 120,470 120,510 Z", APRICOT)
    p.path("M330,510 C330,470 410,470 410,510 Z", APRICOT)
    write(root, "stage02/note_code", 440, 520, p)

    for i, name in enumerate(BUTTON_FACES):
        p = Pen()
        p.rect(10, 10, 180, 180, 36, CREAM if name else MIST)
        p.rect(24, 24, 152, 152, 28, "none", GOLD, 6)
        if name:
            motif(p, name, 100, 104, 62)
        write(root, f"stage02/cbtn_{i}", 200, 200, p)
    p = Pen()
    p.rect(10, 10, 400, 120, 30, SHADE)
    p.rect(40, 40, 340, 60, 20, INK)
    p.rect(150, 30, 120, 80, 16, GOLD)
    write(root, "stage02/latch_closed", 420, 140, p)
    p = Pen()
    p.rect(10, 10, 400, 120, 30, SHADE)
    p.rect(40, 40, 340, 60, 20, MINT, INK, 6)
    p.rect(300, 30, 100, 80, 16, GOLD)
    p.path("M150,70 L190,100 L260,40", "none", CREAM, 16)
    write(root, "stage02/latch_open", 420, 140, p)

    p = Pen()
    p.circle(96, 96, 84, INK, MIST, 8)
    p.circle(96, 96, 34, SHADE, "none", 0)
    write(root, "stage02/lamp_off", 192, 192, p)
    p = Pen()
    p.circle(96, 96, 92, GOLD, "none", 0, opacity=0.35)
    p.circle(96, 96, 84, GOLD, INK, 8)
    snowflake(p, 96, 96, 52, INK, 10)
    write(root, "stage02/lamp_on", 192, 192, p)
    for name, pts in (("row", [(56, 44), (112, 77), (56, 110)]), ("col", [(44, 106), (77, 50), (110, 106)])):
        p = Pen()
        p.rect(8, 8, 138, 138, 30, HONEY)
        p.poly(pts, INK, "none", 0)
        write(root, f"stage02/btn_{name}", 154, 154, p)

    p = Pen()
    p.rect(10, 10, 680, 200, 30, MIST)
    p.rect(34, 34, 632, 152, 20, INK)
    write(root, "stage02/compartment_open", 700, 220, p)
    p = Pen(); match_box(p, 90, 60, 0.9); write(root, "stage02/match_world", 180, 120, p)


def walnut(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.ellipse(0, 0, 52, 44, APRICOT)
    q.path("M0,-44 C-12,-20 12,20 0,44", "none", BRICK, 6)
    q.path("M-30,-20 Q-20,0 -30,20 M30,-20 Q20,0 30,20", "none", BRICK, 5)


def match_box(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.rect(-80, -44, 160, 88, 12, SEA)
    q.rect(-80, -44, 160, 22, 8, BRICK)
    q.poly(star_pts(0, 10, 22, 9), GOLD, "none", 0)
    for dx in (-26, 26):
        q.rect(dx - 5, -76, 10, 44, 4, PEACH, INK, 3)
        q.circle(dx, -78, 9, RED, INK, 3)


# --- bonus: a gift for the cat ----------------------------------------------------------------------------
def paper_star(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.poly(star_pts(0, 0, 60, 26), PAPER)
    for a in range(-90, 270, 72):
        t = math.radians(a)
        q.line(0, 0, 56 * math.cos(t), 56 * math.sin(t), MIST, 4)


def snowman_cookie(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.circle(0, 26, 40, HONEY)
    q.circle(0, -32, 28, HONEY)
    q.circle(0, 26, 30, CREAM, "none", 0)
    q.circle(0, -32, 20, CREAM, "none", 0)
    for y in (10, 34):
        q.circle(0, y, 5, BRICK, "none", 0)
    q.circle(-7, -36, 4, INK, "none", 0)
    q.circle(7, -36, 4, INK, "none", 0)
    q.poly([(-3, -28), (3, -28), (0, -20)], APRICOT, "none", 0)


def bell_item(p, cx, cy, k):
    q = p.sub(cx, cy, k)
    q.path("M-60,-40 Q0,-10 60,-40", "none", RED, 14)
    bell_shape(q, 0, 14, 36)


def parts_bonus(root):
    p = Pen(); paper_star(p, 70, 70, 1.0); write(root, "stage02/tree_star", 140, 140, p)

    def present(p, open_):
        p.rect(20, 70, 200, 120, 12, TEAL)
        p.rect(106, 70, 28, 120, 0, GOLD, INK, 4)
        if open_:
            p.rect(12, 10, 216, 40, 12, TEAL)
            p.rect(20, 60, 200, 20, 0, INK, "none", 0)
        else:
            p.rect(12, 50, 216, 40, 12, TEAL)
            p.rect(106, 50, 28, 40, 0, GOLD, INK, 4)
            p.path("M120,50 C80,10 60,40 120,50 C160,10 180,40 120,50 Z", GOLD)
    p = Pen(); present(p, False); write(root, "stage02/present_wrapped", 240, 200, p)
    p = Pen(); present(p, True); write(root, "stage02/present_open", 240, 200, p)

    p = Pen(); p.ellipse(110, 70, 100, 30, PAPER); p.ellipse(110, 66, 70, 18, "none", ICE, 6)
    write(root, "stage02/plate", 220, 130, p)
    p = Pen(); p.ellipse(110, 100, 100, 26, PAPER); snowman_cookie(p, 110, 60, 0.7)
    write(root, "stage02/cookie_on_plate", 220, 150, p)

    p = Pen()
    p.path("M0,20 Q540,120 1080,20", "none", PAPER, 6)
    for i in range(11):
        t = (i + 0.5) / 11
        x, y = t * 1080, 20 + 100 * 4 * t * (1 - t) * 0.9
        snowflake(p, x, y + 34, 28, PAPER if i % 2 else ICE, 7)
    write(root, "stage02/bonus_garland", 1080, 150, p)


# --- items ------------------------------------------------------------------------------------------------
ITEMS = {
    "candle": (lambda p, x, y, k: candle_item(p, x, y + 6 * k, k * 0.75), 1.0, ICE),
    "match": (lambda p, x, y, k: match_box(p, x, y + 10 * k, k * 0.72), 1.0, BRICK),
    "orb": (lambda p, x, y, k: ornament(p, x, y + 4 * k, k * 1.2), 1.0, GOLD),
    "firewood": (lambda p, x, y, k: log_bundle(p, x, y + 4 * k, k * 0.5), 1.0, SAGE),
    "origami": (lambda p, x, y, k: paper_star(p, x, y, k * 0.95), 1.0, ICE),
    "snowman": (lambda p, x, y, k: snowman_cookie(p, x, y + 4 * k, k * 0.85), 1.0, HONEY),
    "bell": (lambda p, x, y, k: bell_item(p, x, y, k * 0.85), 1.0, RED),
}


def items(root):
    areas_items.write_items(root, ITEMS)


# --- stories ----------------------------------------------------------------------------------------------
def stories(root):
    b, s, c = CAT
    p = Pen()  # asleep by the fire while the snow falls outside
    cabin_wall(p, "s2a", 1300)
    p.rect(620, 200, 400, 440, 20, MIST)
    sky = p.lgrad("s2sky", INK, SEA, 220, 620)
    p.rect(644, 224, 352, 392, 10, sky, INK, 4)
    for k in range(14):
        p.circle(660 + (k * 83) % 330, 240 + (k * 131) % 360, 7, CREAM, "none", 0)
    p.path("M644,560 Q820,520 996,570 L996,616 L644,616 Z", PAPER, "none", 0)
    p.rect(40, 560, 520, 50, 14, HONEY)
    p.rect(80, 610, 440, 690, 10, MIST)
    p.path("M160,1300 L160,900 C160,760 440,760 440,900 L440,1300 Z", INK, SHADE, 8)
    f_ = Pen(p.out, 90, 860, 1.0, p.defs)
    for r, o in ((440, 0.08), (300, 0.1)):
        p.circle(300, 1080, r, HONEY, "none", 0, opacity=o)
    f_.path("M70,370 C40,260 120,200 110,110 C170,160 170,60 210,10 C250,80 240,150 300,110 C300,200 380,260 "
            "350,370 Z", BRICK, INK, 6)
    f_.path("M120,370 C100,290 160,260 160,190 C200,230 200,150 220,110 C250,170 250,220 280,200 C290,260 320,300 "
            "300,370 Z", GOLD, "none", 0)
    logs(p, 300, 1250, 0.9)
    p.rect(20, 1300, 600, 60, 14, SHADE)
    p.ellipse(600, 1620, 470, 120, SEA)
    p.ellipse(600, 1620, 410, 90, "none", ICE, 10)
    shapes.cat(p.sub(300, 1200, 2.0), "sleep", b, s, c)
    write(root, "story/clear_story_02", 1080, 1920, p)

    p = Pen()  # the new bell, the starred tree and the last crumbs of the snowman cookie
    cabin_wall(p, "s2b", 1350)
    for r, o in ((620, 0.06), (420, 0.08)):
        p.circle(720, 760, r, HONEY, "none", 0, opacity=o)
    tree_shape(p, 720, 780, 250, SAGE, INK, 8, tall=2.0)
    for x, y, col in ((640, 500, RED), (800, 640, GOLD), (600, 900, ICE), (860, 1000, RED), (720, 1120, GOLD)):
        p.circle(x, y, 26, col)
    paper_star(p, 720, 230, 1.6)
    p.rect(630, 1300, 180, 140, 18, BRICK)
    p.path("M0,60 Q540,180 1080,60", "none", PAPER, 6)
    for i in range(9):
        t = (i + 0.5) / 9
        snowflake(p, t * 1080, 60 + 120 * 4 * t * (1 - t) * 0.9 + 30, 30, PAPER if i % 2 else ICE, 7)
    shapes.cat(p.sub(40, 1000, 2.1), "happy", b, s, c)
    p.path("M180,1340 Q355,1420 530,1340", "none", RED, 26)
    bell_shape(p, 355, 1420, 40)
    p.ellipse(860, 1640, 150, 40, PAPER)
    for x, y in ((820, 1630), (870, 1646), (905, 1628)):
        p.circle(x, y, 9, HONEY, "none", 0)
    p.rect(300, 1540, 200, 150, 16, TEAL)
    p.rect(385, 1540, 30, 150, 0, GOLD, INK, 4)
    write(root, "story/omake_story_02", 1080, 1920, p)


def build(root):
    bg_a(root)
    bg_b(root)
    bg_c(root)
    bg_d(root)
    bg_e(root)
    bg_f(root)
    parts_a(root)
    parts_b(root)
    parts_closeups(root)
    parts_bonus(root)
    items(root)
    stories(root)
