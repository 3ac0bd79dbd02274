"""Stage 1, the sunny living room: honey and peach walls, sea furniture, mint for small highlights."""
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, Pen, f, heart_d, star_pts, write)
import clip
import shapes


# --- shared room pieces ----------------------------------------------------------------------------------
def wall_and_floor(p, gid):
    wall = p.lgrad(gid + "w", PEACH, HONEY, 0, 1320)
    p.rect(0, 0, 1080, 1320, 0, wall, "none", 0)
    for x in range(45, 1080, 90):
        p.rect(x, 0, 30, 1300, 0, CREAM, "none", 0, opacity=0.22)
    floor = p.lgrad(gid + "f", APRICOT, BRICK, 1310, 2400)
    p.rect(0, 1310, 1080, 610, 0, floor, "none", 0)
    for y in (1400, 1510, 1640, 1790):
        p.line(0, y, 1080, y, INK, 4, opacity=0.18)
    p.rect(-10, 1290, 1100, 34, 0, CREAM)


def rug(p, cx, cy, rx, ry):
    p.ellipse(cx, cy, rx, ry, SEA)
    p.ellipse(cx, cy, rx - 36, ry - 22, "none", ICE, 8)


def plant(p, cx, base):
    for dx, dy, rx, ry in ((-40, -150, 34, 70), (40, -150, 34, 70), (0, -190, 36, 80), (-70, -90, 30, 56),
                           (70, -90, 30, 56)):
        p.ellipse(cx + dx, base + dy, rx, ry, SAGE)
    p.path(f"M{cx - 56},{base - 60} L{cx + 56},{base - 60} L{cx + 44},{base} L{cx - 44},{base} Z", BRICK)


def bg_a(root):
    p = Pen()
    wall_and_floor(p, "a")
    # balcony door casing (the door sprite sits inside), curtain rod, sunbeam on the floor
    p.rect(82, 166, 366, 1140, 18, CREAM)
    p.rect(100, 180, 330, 1120, 0, SHADE, "none", 0)
    p.poly([(100, 1300), (430, 1300), (640, 1700), (180, 1720)], CREAM, "none", 0, opacity=0.35)
    p.line(14, 160, 490, 160, INK, 14)
    p.circle(14, 160, 14, GOLD)
    p.circle(490, 160, 14, GOLD)
    # photo of Whisker above the sofa
    p.rect(615, 430, 260, 210, 20, CREAM)
    p.rect(640, 455, 210, 160, 10, ICE, INK, 4)
    shapes.cat(p.sub(665, 450, 0.55), "happy")
    # sofa
    p.rect(470, 800, 560, 300, 60, SEA)
    p.rect(448, 1030, 604, 170, 44, SEA)
    p.line(745, 1040, 745, 1190, INK, 6)
    p.rect(430, 930, 100, 300, 44, SEA)
    p.rect(970, 930, 100, 300, 44, SEA)
    p.rect(468, 1226, 40, 60, 10, INK, "none", 0)
    p.rect(992, 1226, 40, 60, 10, INK, "none", 0)
    # rug and the low side table in front of the door (its drawer is a sprite)
    rug(p, 720, 1540, 330, 110)
    p.rect(140, 1382, 340, 40, 16, CREAM)
    p.rect(166, 1420, 288, 226, 20, TEAL)
    p.rect(176, 1640, 24, 40, 8, INK, "none", 0)
    p.rect(420, 1640, 24, 40, 8, INK, "none", 0)
    write(root, "stage01/bg_a_sofa", 1080, 1920, p)


def bg_b(root):
    p = Pen()
    wall_and_floor(p, "b")
    # bookshelf on the left: boards at 300, 500, 800, 1050, 1330; the loose book stands on the 800 board
    p.rect(28, 270, 240, 1066, 20, CREAM)
    p.rect(48, 300, 200, 1020, 6, SEA, "none", 0, opacity=0.55)
    for y in (500, 800, 1050):
        p.rect(34, y - 10, 228, 20, 6, CREAM)
    books = [(54, 400, 34, 90, RED), (92, 420, 30, 70, HONEY), (196, 380, 40, 110, SAGE),
             (54, 640, 38, 150, HONEY), (210, 660, 34, 130, SAGE),
             (56, 880, 40, 160, SEA), (100, 900, 34, 140, APRICOT), (138, 870, 44, 170, ICE), (186, 910, 36, 130, RED)]
    for x, y, w, h, c in books:
        p.rect(x, y, w, h, 8, c)
    p.circle(150, 440, 40, PEACH)                   # ball of yarn on the top shelf
    p.path("M118,430 Q150,400 182,430 M114,452 Q150,420 186,452", "none", BRICK, 5)
    p.rect(60, 1130, 180, 150, 24, HONEY)            # basket
    p.path("M60,1180 L240,1180 M60,1230 L240,1230", "none", INK, 4)
    # shadow behind the frame, wall clock on the right
    p.rect(503, 287, 330, 330, 24, INK, "none", 0, opacity=0.15)
    p.circle(960, 420, 76, CREAM)
    p.line(960, 420, 960, 370, INK, 8)
    p.line(960, 420, 996, 436, INK, 8)
    p.circle(960, 420, 8, INK, "none", 0)
    for a in range(0, 360, 30):
        r = math.radians(a)
        p.circle(960 + 58 * math.cos(r), 420 + 58 * math.sin(r), 4, SHADE, "none", 0)
    rug(p, 640, 1560, 300, 100)
    write(root, "stage01/bg_b_shelf", 1080, 1920, p)


def bg_c(root):
    """The padlock seen close: marks above the dial windows are shapes with ink rims, not colours alone."""
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SEA, "none", 0)                # the cabinet body around its door
    p.rect(50, 110, 980, 1600, 60, CREAM)                       # the right door, seen close
    p.rect(90, 150, 900, 1520, 40, "none", PEACH, 10)
    p.rect(60, 1400, 960, 70, 20, MIST)                         # the hasp plate
    p.thick("M300,700 L300,460 C300,260 780,260 780,460 L780,700", MIST, 64)
    p.rect(140, 660, 800, 720, 70, GOLD)
    p.rect(170, 690, 740, 660, 50, "none", HONEY, 10)
    p.rect(186, 860, 708, 300, 30, INK, "none", 0)
    p.circle(300, 770, 46, SEA)
    p.poly([(540, 722), (592, 812), (488, 812)], BRICK)
    p.rect(736, 726, 88, 88, 12, HONEY)
    for x in (300, 540, 780):
        p.poly([(x - 16, 1176), (x + 16, 1176), (x, 1196)], INK, "none", 0)
    p.circle(540, 1260, 30, SHADE)
    p.rect(532, 1260, 16, 44, 6, SHADE, "none", 0)
    write(root, "stage01/bg_c_padlock", 1080, 1920, p)


def bg_d(root):
    p = Pen()
    wall = p.lgrad("dw", PEACH, HONEY, 0, 1920)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    for x in range(45, 1080, 90):
        p.rect(x, 0, 30, 1920, 0, CREAM, "none", 0, opacity=0.22)
    p.rect(80, 440, 920, 920, 50, HONEY)
    p.rect(104, 464, 872, 872, 34, "none", APRICOT, 12)
    p.rect(130, 490, 820, 820, 16, SHADE)
    for k in range(9):
        x, y = 140 + (k % 3) * 270, 500 + (k // 3) * 270
        p.rect(x + 10, y + 10, 240, 240, 12, INK, "none", 0, opacity=0.25)
    write(root, "stage01/bg_d_tiles", 1080, 1920, p)


# --- parts of the sofa wall ------------------------------------------------------------------------------
def parts_a(root):
    p = Pen()
    p.path("M10,6 L140,6 L140,1080 C120,1110 100,1080 75,1110 C50,1080 30,1110 10,1080 Z", TEAL)
    for x in (42, 75, 108):
        p.line(x, 20, x, 1070, INK, 5, opacity=0.25)
    p.rect(4, 0, 142, 26, 10, HONEY)
    write(root, "stage01/curtain_closed", 150, 1120, p)

    p = Pen()
    p.path("M8,6 L84,6 C70,300 60,520 70,600 C84,720 90,900 78,1014 L12,1014 C4,900 10,720 24,600 C30,520 8,300 8,6 Z",
           TEAL)
    p.rect(6, 560, 82, 44, 16, HONEY)
    p.rect(4, 0, 84, 26, 10, HONEY)
    write(root, "stage01/curtain_open", 90, 1020, p)

    p = Pen()  # closed glass door onto the balcony
    p.rect(4, 4, 322, 1112, 14, CREAM)
    for cx in (24, 172):
        for row in range(4):
            y = 28 + row * 240
            p.rect(cx, y, 134, 220, 8, ICE)
            p.line(cx + 24, y + 150, cx + 90, y + 40, CREAM, 10, opacity=0.7)
    p.line(24, 760, 306, 760, INK, 6, opacity=0.35)
    p.rect(288, 560, 30, 110, 10, GOLD)
    p.ellipse(303, 640, 6, 10, INK, "none", 0)
    write(root, "stage01/balcony_door_closed", 330, 1120, p)

    p = Pen()  # open door: the sunny balcony, the door leaf folded to the left
    p.rect(0, 0, 330, 1120, 0, ICE, "none", 0)
    p.circle(230, 200, 70, GOLD)
    p.rect(0, 760, 330, 360, 0, SAGE, "none", 0)
    for x in range(20, 330, 50):
        p.line(x, 640, x, 800, CREAM, 10)
    p.line(0, 640, 330, 640, CREAM, 14)
    p.ellipse(200, 900, 90, 30, PEACH, "none", 0, opacity=0.8)
    plant(p, 270, 1000)
    p.path("M0,0 L66,40 L66,1080 L0,1120 Z", CREAM)
    p.rect(4, 4, 322, 1112, 0, "none", INK, 6)
    write(root, "stage01/balcony_door_open", 330, 1120, p)

    p = Pen()
    p.path("M20,40 C60,10 140,10 180,40 C200,80 200,110 180,130 C140,150 60,150 20,130 C0,110 0,80 20,40 Z", HONEY)
    p.path("M30,75 C80,60 120,60 170,75", "none", CREAM, 8)
    for x, y in ((14, 36), (186, 36), (14, 134), (186, 134)):
        p.circle(x, y, 9, BRICK, INK, 4)
    write(root, "stage01/cushion", 200, 150, p)

    p = Pen()
    p.ellipse(70, 82, 60, 10, INK, "none", 0, opacity=0.2)
    shapes.small_key(p, 74, 50, 0.95)
    write(root, "stage01/key_small_world", 140, 100, p)

    for pose in ("awake", "happy", "sleep"):
        p = Pen(); shapes.cat(p, pose); write(root, f"stage01/cat_{pose}", 300, 300, p)

    p = Pen()
    p.rect(3, 3, 254, 104, 16, PEACH)
    p.rect(100, 34, 60, 42, 10, GOLD)
    p.ellipse(130, 50, 7, 9, INK, "none", 0)
    p.rect(127, 52, 6, 14, 2, INK, "none", 0)
    write(root, "stage01/drawer_closed", 260, 110, p)

    p = Pen()
    p.path("M30,10 L260,10 L284,70 L6,70 Z", SHADE)
    p.rect(3, 66, 284, 100, 16, PEACH)
    p.rect(114, 96, 60, 42, 10, GOLD)
    write(root, "stage01/drawer_open", 290, 170, p)
    # The open drawer's front alone, drawn over what lies inside the drawer.
    p = Pen()
    p.rect(3, 66, 284, 100, 16, PEACH)
    p.rect(114, 96, 60, 42, 10, GOLD)
    write(root, "stage01/drawer_open_front", 290, 170, p)

    p = Pen(); shapes.remote(p, 90, 48, 1.0); write(root, "stage01/remote_world", 180, 96, p)

    for i, part in enumerate(("head", "body", "tail"), 1):
        p = Pen(); shapes.cat_token(p, 55, 55, 0.92, part); write(root, f"stage01/piece_world_{i}", 110, 110, p)


# --- parts of the shelf wall -----------------------------------------------------------------------------
def tv(p, on):
    p.rect(4, 4, 412, 248, 30, SHADE)
    if on:
        p.rect(28, 24, 364, 208, 14, PAPER)
        # the clue: circle three fish, triangle one, square five
        rows = (("circle", 3), ("triangle", 1), ("square", 5))
        for r, (shape, n) in enumerate(rows):
            y = 60 + r * 68
            if shape == "circle":
                p.circle(66, y, 24, SEA)
            elif shape == "triangle":
                p.poly([(66, y - 26), (92, y + 22), (40, y + 22)], BRICK)
            else:
                p.rect(44, y - 22, 44, 44, 6, HONEY)
            for i in range(n):
                shapes.fish(p, 136 + i * 54, y, 0.5, SEA if r != 1 else TEAL)
        p.rect(28, 24, 364, 208, 14, "none", MINT, 4, opacity=0.6)
        p.circle(388, 240, 7, MINT, "none", 0)
    else:
        p.rect(28, 24, 364, 208, 14, INK)
        p.line(70, 200, 150, 60, SHADE, 12, opacity=0.8)
        p.circle(388, 240, 7, RED, "none", 0)
    p.rect(150, 252, 120, 24, 8, SHADE)
    p.rect(110, 272, 200, 22, 10, SHADE)


def parts_b(root):
    p = Pen()
    p.rect(8, 4, 84, 162, 10, RED)
    p.rect(8, 30, 84, 16, 0, GOLD, INK, 4)
    p.rect(8, 124, 84, 16, 0, GOLD, INK, 4)
    p.path(heart_d(50, 86, 12), CREAM, "none", 0)
    write(root, "stage01/book_loose", 100, 170, p)

    def frame(p):
        p.rect(4, 4, 322, 322, 26, HONEY)
        p.rect(20, 20, 290, 290, 14, "none", APRICOT, 8)
        p.rect(9, 140, 12, 50, 4, GOLD, INK, 3)

    p = Pen()
    frame(p)
    p.rect(24, 24, 282, 282, 10, PAPER)
    for k in range(9):
        x, y = 24 + (k % 3) * 96, 24 + (k // 3) * 96
        p.rect(x + 6, y + 6, 78, 78, 8, "none", MIST, 4)
    write(root, "stage01/frame_empty", 330, 330, p)

    p = Pen(); frame(p); p.rect(24, 24, 282, 282, 10, SHADE); write(root, "stage01/frame_back", 330, 330, p)

    p = Pen()
    p.rect(4, 4, 322, 322, 26, HONEY)
    p.rect(30, 30, 270, 270, 14, SHADE)
    p.rect(30, 200, 270, 16, 0, CREAM, INK, 4)
    p.path("M0,20 L44,0 L44,330 L0,310 Z", HONEY)
    write(root, "stage01/frame_open", 330, 330, p)

    p = Pen()
    p.ellipse(70, 84, 62, 10, INK, "none", 0, opacity=0.2)
    shapes.big_key(p, 76, 46, 0.88)
    write(root, "stage01/key1_world", 140, 100, p)

    p = Pen(); tv(p, False); write(root, "stage01/tv_off", 420, 300, p)
    p = Pen(); tv(p, True); write(root, "stage01/tv_on", 420, 300, p)

    def cabinet(p, open_right):
        p.rect(6, 6, 708, 28, 12, CREAM)
        p.rect(16, 30, 688, 240, 18, SEA)
        p.rect(34, 50, 316, 200, 14, CREAM)
        p.circle(326, 150, 10, GOLD)
        if open_right:
            p.rect(370, 50, 316, 200, 10, SHADE)
            p.rect(370, 170, 316, 12, 0, CREAM, INK, 3)
            p.path("M686,40 L716,24 L716,276 L686,260 Z", CREAM)
        else:
            p.rect(370, 50, 316, 200, 14, CREAM)
            p.circle(394, 150, 10, GOLD)
            p.rect(520, 120, 40, 20, 6, MIST, INK, 4)
        p.rect(40, 268, 30, 26, 8, INK, "none", 0)
        p.rect(650, 268, 30, 26, 8, INK, "none", 0)

    p = Pen(); cabinet(p, False); write(root, "stage01/cabinet_closed", 720, 300, p)
    p = Pen(); cabinet(p, True); write(root, "stage01/cabinet_open", 720, 300, p)

    p = Pen()
    p.thick("M36,64 L36,40 C36,6 84,6 84,40 L84,64", MIST, 14)
    p.rect(14, 60, 92, 80, 18, GOLD)
    for x in (36, 60, 84):
        p.line(x, 84, x, 116, INK, 6)
    write(root, "stage01/padlock", 120, 150, p)

    def box_body(p):
        p.rect(20, 96, 200, 100, 18, BRICK)
        for x, y in ((60, 130), (120, 160), (180, 128)):
            p.poly(star_pts(x, y, 16, 7), HONEY, INK, 3)

    p = Pen(); box_body(p); p.rect(12, 72, 216, 40, 14, APRICOT); p.rect(104, 100, 32, 20, 6, GOLD, INK, 4)
    write(root, "stage01/box_closed", 240, 200, p)
    p = Pen()
    p.path("M22,84 L50,10 L236,34 L218,96 Z", APRICOT)
    p.rect(24, 84, 192, 30, 10, SHADE)
    box_body(p)
    write(root, "stage01/box_open", 240, 200, p)
    p = Pen()
    for i, (x, y, ch) in enumerate(((60, 62, "1"), (104, 54, "2"), (148, 64, "3"))):
        p.rect(x - 22, y - 22, 44, 44, 6, HONEY if i % 2 == 0 else PEACH)
        shapes.numeral(p, ch, x, y, 26, INK, 5)
    write(root, "stage01/box_tiles", 240, 200, p)


# --- the tile picture: Whisker asleep in a sunbeam on a teal cushion ------------------------------------------
def tile_picture():
    """Shapes of the 800 x 800 picture: (points, fill, opacity, outline)."""
    S = []
    S.append(([(0, 0), (800, 0), (800, 800), (0, 800)], PEACH, None, False))
    for x in range(30, 800, 100):
        S.append(([(x, 0), (x + 36, 0), (x + 36, 800), (x, 800)], CREAM, 0.3, False))
    S.append((clip.rrect_pts(50, 50, 390, 370, 20), CREAM, None, True))
    S.append((clip.rrect_pts(76, 76, 364, 344, 8), ICE, None, True))
    S.append((clip.ellipse_pts(292, 150, 46, 46), GOLD, None, True))
    S.append(([(76, 344), (364, 344), (790, 800), (220, 800)], CREAM, 0.55, False))
    S.append((clip.rrect_pts(520, 120, 740, 150, 12), CREAM, None, True))            # wall shelf
    S.append(([(560, 120), (700, 120), (686, 40), (574, 40)], BRICK, None, True))   # pot
    for cx, cy, rx, ry in ((600, 0, 30, 50), (660, 0, 30, 50), (630, -10, 26, 46)):
        S.append((clip.ellipse_pts(cx, cy + 30, rx, ry), SAGE, None, True))
    S.append((clip.rrect_pts(60, 560, 760, 790, 90), TEAL, None, True))
    S.append((clip.ellipse_pts(410, 600, 300, 40, 60, 200, 340), CREAM, 0.5, False))
    tail = clip.bezier((650, 600), (760, 720), (380, 720), 30)
    S.append((clip.band(tail, 64, 40), APRICOT, None, True))
    S.append((clip.ellipse_pts(450, 560, 240, 118), APRICOT, None, True))
    S.append((clip.ellipse_pts(470, 640, 160, 36), CREAM, None, False))
    for x in (420, 500, 580):
        S.append(([(x - 10, 450), (x + 10, 450), (x + 20, 540), (x, 540)], BRICK, None, False))
    S.append(([(160, 520), (150, 380), (238, 456)], APRICOT, None, True))
    S.append(([(300, 452), (362, 390), (370, 520)], APRICOT, None, True))
    S.append((clip.ellipse_pts(262, 540, 110, 104), APRICOT, None, True))
    S.append((clip.ellipse_pts(262, 590, 58, 36), CREAM, None, False))
    S.append(([(252, 572), (272, 572), (262, 586)], BRICK, None, True))
    for cx, cy, r in ((420, 370, 16), (470, 320, 22), (530, 262, 28)):
        S.append((clip.ellipse_pts(cx, cy, r, r), ICE, None, True))
    lines = [clip.bezier((196, 540), (218, 560), (240, 540), 8), clip.bezier((284, 540), (306, 560), (328, 540), 8),
             [(220, 600), (140, 590)], [(220, 612), (146, 624)], [(304, 600), (384, 590)], [(304, 612), (378, 624)],
             [(220, 76), (220, 344)], [(76, 210), (364, 210)]]
    return S, lines


def draw_tile_region(p, x0, y0, x1, y1, dx, dy):
    shapes_, lines = tile_picture()
    for pts, fill, op, outline in shapes_:
        c = clip.clip_poly(pts, x0, y0, x1, y1)
        if len(c) >= 3:
            p.poly([(f(x + dx), f(y + dy)) for x, y in c], fill, "none", 0, opacity=op)
    for pts, fill, op, outline in shapes_:
        if not outline:
            continue
        segs = []
        for i in range(len(pts)):
            s = clip.clip_seg(pts[i - 1], pts[i], x0, y0, x1, y1)
            if s:
                segs.append(s)
        if segs:
            d = " ".join(f"M{f(a[0] + dx)},{f(a[1] + dy)} L{f(b[0] + dx)},{f(b[1] + dy)}" for a, b in segs)
            p.path(d, "none", INK, OUTLINE)
    for pl in lines:
        segs = [clip.clip_seg(pl[i - 1], pl[i], x0, y0, x1, y1) for i in range(1, len(pl))]
        d = " ".join(f"M{f(a[0] + dx)},{f(a[1] + dy)} L{f(b[0] + dx)},{f(b[1] + dy)}" for a, b in filter(None, segs))
        if d:
            p.path(d, "none", INK, 7)


def tiles(root):
    for i in range(8):
        x0, y0 = (i % 3) * 270, (i // 3) * 270
        p = Pen()
        draw_tile_region(p, x0, y0, x0 + 260, y0 + 260, -x0, -y0)
        p.rect(3, 3, 254, 254, 4, "none", INK, 6)
        p.circle(46, 46, 34, CREAM, INK, 5)
        shapes.numeral(p, str(i + 1), 46, 46, 40, INK, 8)
        write(root, f"stage01/tile_{i + 1}", 260, 260, p)
    p = Pen()
    draw_tile_region(p, 0, 0, 800, 800, 0, 0)
    p.rect(3, 3, 794, 794, 16, "none", INK, 6)
    write(root, "stage01/tiles_full", 800, 800, p)


def dials(root):
    for d in range(10):
        p = Pen()
        p.rect(4, 4, 172, 252, 30, CREAM)
        p.rect(4, 4, 172, 44, 0, PAPER, "none", 0)
        p.rect(4, 212, 172, 44, 0, PAPER, "none", 0)
        p.line(4, 48, 176, 48, MIST, 4)
        p.line(4, 212, 176, 212, MIST, 4)
        p.rect(4, 4, 172, 252, 30, "none", INK, 6)
        shapes.numeral(p, str(d), 90, 130, 132, INK, 18)
        write(root, f"stage01/dial_{d}", 180, 260, p)


def bonus(root):
    def present_box(p):
        p.rect(30, 92, 180, 104, 14, SEA)
        p.rect(106, 92, 28, 104, 0, HONEY, INK, 4)

    p = Pen()
    present_box(p)
    p.rect(20, 70, 200, 40, 12, SEA)
    p.rect(106, 70, 28, 40, 0, HONEY, INK, 4)
    p.path("M120,70 C80,20 60,60 120,70 C180,60 160,20 120,70 Z", HONEY)
    write(root, "stage01/present_wrapped", 240, 200, p)
    p = Pen()
    p.path("M16,70 L40,10 L232,40 L216,96 Z", SEA)
    p.rect(36, 80, 168, 24, 8, SHADE)
    present_box(p)
    p.path("M40,196 L40,160 M200,196 L200,160", "none", HONEY, 6)
    write(root, "stage01/present_open", 240, 200, p)

    for name, filled in (("bowl_empty", False), ("bowl_milk", True)):
        p = Pen()
        p.path("M10,34 L190,34 C186,80 160,104 100,104 C40,104 14,80 10,34 Z", RED)
        p.ellipse(100, 34, 90, 16, PAPER if filled else SHADE)
        p.path("M60,70 Q100,84 140,70", "none", CREAM, 6)
        write(root, f"stage01/{name}", 200, 110, p)

    p = Pen()
    p.ellipse(140, 70, 134, 64, SEA)
    p.ellipse(140, 70, 104, 44, "none", ICE, 6)
    write(root, "stage01/placemat", 280, 140, p)
    p = Pen()
    p.ellipse(100, 126, 92, 28, PAPER)
    shapes.fish_cake(p, 96, 104, 0.95)
    write(root, "stage01/cake_on_mat", 200, 160, p)

    p = Pen()
    p.path("M0,30 Q270,90 540,40 Q810,90 1080,30", "none", INK, 6)
    cols = (HONEY, SEA, RED, MINT, PEACH, TEAL)
    for i in range(12):
        t = (i + 0.5) / 12
        x = t * 1080
        seg = (t * 2) % 1
        y = 30 + 50 * 4 * seg * (1 - seg) * 0.9 + (5 if t > 0.5 else 0)
        p.poly([(f(x - 34), f(y)), (f(x + 34), f(y)), (f(x), f(y + 80))], cols[i % len(cols)])
    write(root, "stage01/bonus_garland", 1080, 150, p)


def build(root):
    bg_a(root); bg_b(root); bg_c(root); bg_d(root)
    parts_a(root); parts_b(root); tiles(root); dials(root); bonus(root)
