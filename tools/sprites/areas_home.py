"""Home scene: title screen, the hallway of six doors, trophies, name plate, ending door, gallery, all-clear."""
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, VIOLET, Pen, f, heart_d, star_pts, write)
import shapes

# stage colours of the doors (warm base of each stage, so the door tells which room lies behind it)
DOOR = {1: (HONEY, PEACH), 2: (SEA, ICE), 3: (SAGE, TEAL), 4: (APRICOT, CREAM), 5: (MIST, SHADE), 6: (TEAL, SEA)}
DOOR_X = (184.8, 540.0, 895.2)
DOOR_Y = (576.0, 1065.6)
DW, DH = 278, 422


def hallway(p, gid, mood):
    wall = p.lgrad(gid + "w", PEACH, HONEY, 0, 1500)
    p.rect(0, 0, 1080, 1500, 0, wall, "none", 0)
    for x in range(45, 1080, 90):
        p.rect(x, 0, 30, 1500, 0, CREAM, "none", 0, opacity=0.22)
    floor = p.lgrad(gid + "f", APRICOT, BRICK, 1480, 1920)
    p.rect(0, 1480, 1080, 440, 0, floor, "none", 0)
    p.rect(-10, 1470, 1100, 30, 0, CREAM)
    p.ellipse(540, 1700, 420, 120, SEA)
    p.ellipse(540, 1700, 380, 96, "none", ICE, 8)
    # trophy shelves: stage trophies stand at y 230, bonus trophies at y 1373
    for y in (292, 1436):
        p.rect(40, y, 1000, 26, 10, CREAM)
        for x in (80, 1000):
            p.path(f"M{x - 20},{y + 26} L{x + 20},{y + 26} L{x},{y + 60} Z", CREAM)
    for i, x in enumerate(DOOR_X):
        for y in DOOR_Y:
            p.rect(x - DW / 2 - 18, y - DH / 2 - 18, DW + 36, DH + 30, 26, CREAM)
            p.rect(x - DW / 2 - 30, y + DH / 2 + 8, DW + 60, 18, 8, CREAM)
    if mood in ("after", "allclear"):
        cols = (HONEY, SEA, RED, MINT, PEACH, TEAL)
        for row, y0 in enumerate((20, 1000)):
            if row == 1:
                break
            p.path(f"M0,{y0 + 20} Q540,{y0 + 110} 1080,{y0 + 20}", "none", INK, 5)
            for i in range(14):
                t = (i + 0.5) / 14
                x = t * 1080
                y = y0 + 20 + 90 * 4 * t * (1 - t) * 0.9
                p.poly([(f(x - 28), f(y)), (f(x + 28), f(y)), (f(x), f(y + 64))], cols[i % 6])
    if mood == "allclear":
        for x, y, r in ((100, 140, 26), (980, 160, 30), (540, 120, 22), (300, 1560, 20), (800, 1590, 24),
                        (60, 900, 18), (1030, 860, 18)):
            p.poly(star_pts(x, y, r, r * 0.45), GOLD)


def door(p, n):
    c, light = DOOR[n]
    p.rect(3, 3, DW - 6, DH - 6, 22, c)
    p.rect(34, 120, DW - 68, 120, 14, light, INK, 5)
    p.rect(34, 262, DW - 68, 128, 14, light, INK, 5)
    p.circle(DW - 40, 250, 14, GOLD)
    p.circle(DW / 2, 62, 46, CREAM)
    shapes.numeral(p, str(n), DW / 2, 58, 50, INK, 9)
    shapes.pips(p, n, DW / 2, 98, 4.5, INK)


def door_open(p, n):
    c, light = DOOR[n]
    g = p.lgrad(f"do{n}", light, c, 0, DH)
    p.rect(3, 3, DW - 6, DH - 6, 22, g)
    p.poly(star_pts(DW / 2, 150, 40, 18, 4), CREAM, "none", 0, opacity=0.8)
    p.ellipse(DW / 2, DH - 40, 90, 20, CREAM, "none", 0, opacity=0.6)
    p.path(f"M3,20 L52,46 L52,{DH - 10} L3,{DH - 3} Z", c)
    p.circle(40, 250, 8, GOLD)


def trophy(p, kind, bonus):
    if bonus:
        p.poly(star_pts(57.5, 60, 54, 30, 5), GOLD, INK, 4, opacity=0.9)
    k = 0.75 if bonus else 1.0
    q = p.sub(57.5 - 57.5 * k, 60 - 60 * k, k)
    if kind == "yarn":
        q.circle(57, 62, 44, PEACH)
        q.path("M22,50 Q57,20 92,50 M18,70 Q57,40 96,70 M30,92 Q57,66 86,94", "none", BRICK, 5)
    elif kind == "globe":
        q.rect(24, 84, 66, 26, 8, SEA)
        q.circle(57, 52, 40, ICE)
        for x, y in ((40, 40), (64, 30), (74, 60), (48, 66)):
            q.circle(x, y, 5, CREAM, "none", 0)
    elif kind == "pot":
        q.path("M28,66 L86,66 L78,110 L36,110 Z", BRICK)
        q.ellipse(40, 40, 14, 24, SAGE)
        q.ellipse(74, 40, 14, 24, SAGE)
        q.circle(57, 30, 16, RED)
        q.circle(57, 30, 6, GOLD, "none", 0)
    elif kind == "cup":
        q.ellipse(57, 100, 48, 12, TEAL)
        q.path("M20,50 L94,50 C92,84 80,98 57,98 C34,98 22,84 20,50 Z", CREAM)
        q.path("M92,58 C112,58 112,84 88,84", "none", INK, 6)
        q.path("M44,38 C36,26 52,20 44,8 M66,38 C58,26 74,20 66,8", "none", MIST, 5)
    elif kind == "book":
        q.rect(18, 26, 78, 84, 8, MIST)
        q.rect(26, 26, 62, 84, 4, PAPER, INK, 4)
        q.path("M70,26 L70,60 L78,52 L86,60 L86,26", GOLD, INK, 4)
    elif kind == "ship":
        q.path("M34,24 L80,24 L80,40 C104,48 104,108 80,110 L34,110 C10,108 10,48 34,40 Z", ICE)
        q.path("M28,90 L86,90 L78,100 L36,100 Z", BRICK)
        q.path("M58,88 L58,48 L80,84 Z", RED)
        q.rect(40, 14, 34, 14, 4, APRICOT)
    elif kind == "cake":
        shapes.fish_cake(q, 57, 74, 0.7)
    elif kind == "bell":
        q.path("M57,18 C84,18 86,48 88,80 L98,92 L16,92 L26,80 C28,48 30,18 57,18 Z", GOLD)
        q.circle(57, 100, 9, BRICK)
    elif kind == "can":
        q.rect(28, 50, 56, 56, 10, TEAL)
        q.path("M84,62 L108,40 L112,46 L88,72", TEAL)
        q.path("M36,50 C36,24 76,24 76,50", "none", INK, 7)
    elif kind == "cupcake":
        q.path("M28,66 L86,66 L76,108 L38,108 Z", PEACH)
        q.path("M22,68 C20,40 40,32 57,34 C76,32 96,40 92,68 Z", CREAM)
        q.circle(57, 28, 10, RED)
    elif kind == "lamp":
        q.path("M34,26 L80,26 L94,70 L20,70 Z", GOLD)
        q.rect(52, 70, 10, 30, 2, SHADE)
        q.rect(32, 98, 50, 12, 6, SHADE)
    elif kind == "anchor":
        q.circle(57, 20, 12, "none", SEA, 0)
        q.circle(57, 22, 12, CREAM, SEA, 8)
        q.path("M57,34 L57,104 M36,50 L78,50 M20,74 C24,100 44,106 57,104 C70,106 90,100 94,74", "none", SEA, 12)


def build(root):
    # --- title -------------------------------------------------------------------------------------------
    p = Pen()
    sky = p.lgrad("ts", HONEY, PEACH, 0, 1300)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    p.circle(820, 420, 150, GOLD, "none", 0, opacity=0.9)
    p.path("M-20,1300 C200,1180 420,1220 620,1300 C800,1200 980,1180 1100,1260 L1100,1940 L-20,1940 Z", SAGE)
    p.rect(250, 1000, 580, 560, 20, CREAM)
    p.path("M200,1020 L540,760 L880,1020 Z", SEA)
    for x in (340, 620):
        p.rect(x, 1100, 120, 140, 14, HONEY)
        p.line(x + 60, 1100, x + 60, 1240, INK, 5)
    shapes.cat(p.sub(360, 1140, 0.3), "awake")
    p.rect(480, 1320, 120, 240, 14, BRICK)
    p.circle(580, 1450, 8, GOLD)
    p.path("M-20,1560 L1100,1560 L1100,1940 L-20,1940 Z", APRICOT)
    p.line(-20, 1560, 1100, 1560, INK, 6)
    write(root, "home/title_bg", 1080, 1920, p)

    p = Pen()
    for x, y, r in ((130, 160, 40), (740, 140, 34), (90, 420, 26), (780, 430, 30)):
        p.poly(star_pts(x, y, r, r * 0.45), GOLD)
    p.circle(432, 250, 220, CREAM)
    p.circle(432, 250, 190, ICE)
    p.line(432, 60, 432, 440, CREAM, 16)
    p.line(242, 250, 622, 250, CREAM, 16)
    p.circle(432, 250, 190, "none", INK, 6)
    shapes.cat(p.sub(282, 170, 1.0), "happy")
    p.path("M150,470 L714,470 L680,540 L714,600 L150,600 L184,540 Z", SEA)
    for x in (270, 360, 450, 540, 630):
        p.path(heart_d(x, 534, 14), CREAM, "none", 0)
    write(root, "home/title_logo", 864, 620, p)

    for name, face in (("title_start", HONEY), ("title_start_on", PEACH)):
        p = Pen()
        dy = 6 if face == PEACH else 0
        if face == HONEY:
            p.rect(6, 14, 468, 172, 86, APRICOT)
        p.rect(6, 6 + dy, 468, 166, 83, face)
        p.path(f"M204,{56 + dy} L300,{89 + dy} L204,{122 + dy} Z", INK)
        for x, y, r in ((110, 78, 18), (150, 62, 16), (384, 62, 16), (424, 78, 18)):
            p.circle(x, y + dy, r * 0.7, CREAM, INK, 4)
        p.ellipse(130, 110 + dy, 26, 20, CREAM, INK, 4)
        p.ellipse(404, 110 + dy, 26, 20, CREAM, INK, 4)
        write(root, f"home/{name}", 480, 192, p)

    # --- the room --------------------------------------------------------------------------------------------
    for name, mood in (("home_room_bg", "normal"), ("home_room_after_bg", "after"),
                       ("home_room_allclear_bg", "allclear")):
        p = Pen(); hallway(p, name[:6], mood); write(root, f"home/{name}", 1080, 1920, p)

    p = Pen()
    for i in range(26):
        x = (i * 397) % 1040 + 20
        y = (i * 733) % 1860 + 30
        r = 10 + (i * 7) % 14
        p.poly(star_pts(x, y, r, r * 0.4, 4), CREAM if i % 3 else GOLD, "none", 0, opacity=0.7)
    write(root, "home/home_clear_effect", 1080, 1920, p)

    for n in range(1, 7):
        p = Pen(); door(p, n); write(root, f"home/door_closed_{n:02d}", DW, DH, p)
        p = Pen(); door_open(p, n); write(root, f"home/door_open_{n:02d}", DW, DH, p)
    p = Pen()
    p.path(f"M{DW / 2 - 40},90 L{DW / 2},150 L{DW / 2 + 40},90", "none", RED, 16)
    p.circle(DW / 2, 200, 60, GOLD)
    p.circle(DW / 2, 200, 44, "none", HONEY, 6)
    p.ellipse(DW / 2, 216, 18, 14, INK, "none", 0)
    for dx, dy in ((-22, -8), (-8, -20), (8, -20), (22, -8)):
        p.circle(DW / 2 + dx, 200 + dy, 7, INK, "none", 0)
    write(root, "home/door_clear", DW, DH, p)

    kinds = ("yarn", "globe", "pot", "cup", "book", "ship")
    bonus = ("cake", "bell", "can", "cupcake", "lamp", "anchor")
    for i in range(6):
        p = Pen(); trophy(p, kinds[i], False); write(root, f"home/trophy_{i + 1:02d}", 115, 115, p)
        p = Pen(); trophy(p, bonus[i], True); write(root, f"home/trophy_bonus_{i + 1:02d}", 115, 115, p)

    p = Pen()
    p.rect(4, 10, 606, 146, 30, HONEY)
    p.rect(20, 24, 574, 118, 22, "none", APRICOT, 6)
    for x in (30, 584):
        p.circle(x, 83, 8, SHADE, "none", 0)
    write(root, "home/name_plate", 614, 163, p)
    p = Pen()
    p.circle(57.5, 57.5, 52, MINT)
    p.path("M40,32 L78,57.5 L40,83 Z", CREAM)
    write(root, "home/name_plate_enter", 115, 115, p)

    def arch(p, fill):
        p.path("M6,263 L6,100 C6,40 50,6 105.5,6 C161,6 205,40 205,100 L205,263 Z", fill)

    p = Pen()
    arch(p, SHADE)
    p.poly(star_pts(105.5, 110, 44, 20), GOLD)
    p.path("M20,170 L191,210 M20,210 L191,170", "none", MIST, 12)
    p.rect(88, 172, 35, 40, 8, MIST)
    write(root, "home/ending_door_closed", 211, 269, p)
    p = Pen()
    g = p.lgrad("edo", GOLD, HONEY, 0, 269)
    arch(p, g)
    p.poly(star_pts(105.5, 120, 54, 24), CREAM)
    for x, y in ((40, 60), (170, 70), (60, 220), (160, 200)):
        p.poly(star_pts(x, y, 14, 6, 4), CREAM, "none", 0)
    write(root, "home/ending_door_open", 211, 269, p)

    p = Pen()
    p.path("M40,266 L96,40 M171,266 L115,40 M105,30 L105,266", "none", SHADE, 12)
    p.rect(20, 40, 171, 150, 12, HONEY)
    p.rect(36, 56, 139, 118, 6, ICE)
    shapes.cat(p.sub(60, 64, 0.34), "happy")
    p.rect(10, 188, 191, 18, 6, CREAM)
    write(root, "home/gallery_entrance", 211, 269, p)

    p = Pen()
    q = p.sub(134, 0, 1.0)
    # the pointer of the tutorial, turned to point at the door above and to the left
    p.out.append('<g transform="rotate(-35 67 67)">')
    hand = Pen(p.out, 12, 0, 1.0)
    hand.path("M40,8 C52,8 56,16 56,26 L56,64 L78,60 C92,58 100,66 100,78 L98,112 C96,126 86,132 72,132 L44,132 "
              "C30,132 24,124 20,112 L10,84 C6,72 16,64 26,70 L26,26 C26,16 30,8 40,8 Z", CREAM)
    p.out.append("</g>")
    write(root, "home/home_touch_hand", 134, 134, p)

    p = Pen()
    p.poly(star_pts(384, 384, 370, 250, 12), GOLD)
    p.poly(star_pts(384, 384, 300, 220, 12, -75), HONEY, "none", 0)
    p.circle(384, 384, 200, CREAM)
    shapes.cat(p.sub(234, 234, 1.0), "happy")
    for x, y in ((120, 120), (650, 130), (130, 650), (640, 640)):
        p.path(heart_d(x, y, 30), RED)
    write(root, "home/allclear_logo", 768, 768, p)
