"""Ending, all-clear and gallery pictures: the six cats of the six rooms together, the celebration, the frames."""
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, VIOLET, Pen, f, heart_d, star_pts, write)
import areas_home
import index
import shapes

# One cat per room: body, stripes, belly. Stage 1 is Whisker, the apricot tabby of the living room.
CATS = {1: (APRICOT, BRICK, CREAM), 2: (PAPER, MIST, CREAM), 3: (MIST, SHADE, PAPER),
        4: (HONEY, APRICOT, CREAM), 5: (SHADE, INK, MIST), 6: (SEA, SHADE, ICE)}
TROPHY = {1: "yarn", 2: "globe", 3: "pot", 4: "cup", 5: "book", 6: "ship"}

# Gallery frames: a window for the scaled scene picture and a plaque under it.
SMALL = dict(w=164, win_w=144, win_h=256, plaque=50)   # stories: picture at scale 144 / 1080
BIG = dict(w=263, win_w=243, win_h=432, plaque=58)     # ending and all-clear: picture at scale 0.225

index.WHAT.extend([
    (r"ending/ending_0\d", "Ending: the six cats of the six rooms (1: rooms 1-3, 2: rooms 4-6, 3: all six)", "0-2"),
    (r"ending/ending_sparkle", "Ending: twinkling stars over the last picture", "3"),
    (r"allclear/allclear_bg", "AllClear: the six cats cheering under fireworks", "0"),
    (r"allclear/allclear_medal", "AllClear: the big paw medal (pulses)", "10"),
    (r"allclear/allclear_confetti", "AllClear: falling confetti layer (two copies scroll)", "20"),
    (r"gallery/gallery_bg", "CGGallery: the gallery wall", "0"),
    (r"gallery/frame_(stage|bonus)_\d+", "CGGallery: story frame with the stage plaque (bonus: gold star)", "10"),
    (r"gallery/frame_(ending|allclear)", "CGGallery: large frame of the ending / all-clear entry", "10"),
    (r"gallery/thumb_locked(_big)?", "CGGallery: cover of an entry whose scene is not there yet", "11"),
    (r"gallery/btn_back", "CGGallery: back-home button (house and arrow)", "10"),
])


def room_window(p, n, x, y, w, h):
    """An arched window onto room n's light, in the stage colours of art.md."""
    top = y + w / 2
    d = (f"M{x},{y + h} L{x},{top} C{x},{y - w * 0.16} {x + w},{y - w * 0.16} {x + w},{top} L{x + w},{y + h} Z")
    bg = {1: (HONEY, PEACH), 2: (SEA, ICE), 3: (TEAL, SAGE), 4: (CREAM, APRICOT), 5: (SHADE, MIST), 6: (SEA, TEAL)}[n]
    g = p.lgrad(f"rw{n}_{int(x)}", bg[0], bg[1], y, y + h)
    p.path(d, g, INK, 6)
    cx = x + w / 2
    if n == 1:  # the sunny living room: sun and curtain
        p.circle(cx + w * 0.15, y + h * 0.3, w * 0.18, GOLD, "none", 0)
        p.path(f"M{x + 8},{top} C{x + w * 0.3},{y + h * 0.5} {x + w * 0.1},{y + h * 0.8} {x + w * 0.25},{y + h - 4} "
               f"L{x + 8},{y + h - 4} Z", BRICK, "none", 0)
    elif n == 2:  # winter night: gold star and snow
        p.poly(star_pts(cx, y + h * 0.28, w * 0.16, w * 0.07), GOLD, "none", 0)
        for i in range(9):
            p.circle(x + 20 + (i * 53) % (w - 40), y + h * 0.45 + (i * 71) % (h * 0.45), 7, CREAM, "none", 0)
    elif n == 3:  # the garden: hedge and a brick-red flower
        p.path(f"M{x + 4},{y + h * 0.7} C{x + w * 0.3},{y + h * 0.55} {x + w * 0.7},{y + h * 0.62} {x + w - 4},"
               f"{y + h * 0.58} L{x + w - 4},{y + h - 4} L{x + 4},{y + h - 4} Z", SAGE, "none", 0)
        p.circle(cx, y + h * 0.45, w * 0.1, BRICK, "none", 0)
        p.circle(cx, y + h * 0.45, w * 0.04, GOLD, "none", 0)
    elif n == 4:  # the kitchen: teal tiles
        for r in range(3):
            for c in range(3):
                p.rect(x + w * 0.12 + c * w * 0.27, y + h * 0.38 + r * h * 0.16, w * 0.22, h * 0.12, 6, TEAL,
                       "none", 0, opacity=0.7)
    elif n == 5:  # the study: a gold lamp
        p.path(f"M{cx - w * 0.2},{y + h * 0.45} L{cx + w * 0.2},{y + h * 0.45} L{cx + w * 0.1},{y + h * 0.3} "
               f"L{cx - w * 0.1},{y + h * 0.3} Z", GOLD, "none", 0)
        p.circle(cx, y + h * 0.55, w * 0.22, GOLD, "none", 0, opacity=0.3)
    else:  # the harbour: sea and a red boat
        p.rect(x + 4, y + h * 0.62, w - 8, h * 0.38 - 4, 0, SEA, "none", 0)
        p.path(f"M{cx - w * 0.22},{y + h * 0.62} L{cx + w * 0.22},{y + h * 0.62} L{cx + w * 0.14},{y + h * 0.7} "
               f"L{cx - w * 0.14},{y + h * 0.7} Z", RED, "none", 0)
        p.path(f"M{cx},{y + h * 0.6} L{cx},{y + h * 0.42} L{cx + w * 0.16},{y + h * 0.58} Z", CREAM, "none", 0)
    p.path(d, "none", INK, 6)
    p.line(cx, top - w * 0.3, cx, y + h, INK, 6, opacity=0.5)


def room_cat(p, n, x, y, k, pose):
    body, stripe, belly = CATS[n]
    shapes.cat(p.sub(x, y, k), pose, body, stripe, belly)


def three_rooms(p, rooms, gid):
    """Picture 1 or 2: three cats on the window bench, each under the window of its own room."""
    wall = p.lgrad(gid + "w", PEACH, HONEY, 0, 1300)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    for x in range(45, 1080, 90):
        p.rect(x, 0, 30, 1300, 0, CREAM, "none", 0, opacity=0.2)
    for i, n in enumerate(rooms):
        room_window(p, n, 50 + i * 340, 260, 300, 760)
    p.rect(-10, 1010, 1100, 70, 20, CREAM)
    floor = p.lgrad(gid + "f", APRICOT, BRICK, 1080, 1920)
    p.rect(-10, 1080, 1100, 860, 0, floor, INK, 6)
    p.ellipse(540, 1640, 480, 170, SEA)
    p.ellipse(540, 1640, 430, 136, "none", ICE, 10)
    for i, n in enumerate(rooms):
        cx = 200 + i * 340
        room_cat(p, n, cx - 165, 1180, 1.1, "happy" if i == 1 else "awake")
        areas_home.trophy(p.sub(cx - 86, 1560, 1.5), TROPHY[n], False)
    for x, y in ((120, 150), (540, 110), (960, 150)):
        p.path(heart_d(x, y, 30), RED)


def ending_all(p):
    """Picture 3: night in the home hall, all six cats together on the big rug."""
    sky = p.lgrad("e3s", SEA, SHADE, 0, 1100)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    p.circle(540, 470, 330, ICE, "none", 0, opacity=0.25)
    p.circle(540, 470, 300, SEA)
    p.circle(540, 470, 300, "none", CREAM, 18)
    p.line(540, 170, 540, 770, CREAM, 14)
    p.line(240, 470, 840, 470, CREAM, 14)
    p.circle(640, 380, 70, GOLD, "none", 0)
    p.circle(610, 360, 60, SEA, "none", 0)
    cols = (HONEY, SEA, RED, MINT, PEACH, TEAL)
    p.path("M0,60 Q540,190 1080,60", "none", INK, 5)
    for i in range(14):
        t = (i + 0.5) / 14
        x, y = t * 1080, 60 + 130 * 4 * t * (1 - t) * 0.9
        p.poly([(f(x - 30), f(y)), (f(x + 30), f(y)), (f(x), f(y + 70))], cols[i % 6])
    floor = p.lgrad("e3f", APRICOT, BRICK, 1000, 1920)
    p.rect(-10, 1000, 1100, 940, 0, floor, INK, 6)
    p.ellipse(540, 1480, 540, 330, HONEY)
    p.ellipse(540, 1480, 490, 290, "none", PEACH, 12)
    for i, n in enumerate((2, 4, 6)):  # back row sits and smiles
        room_cat(p, n, 60 + i * 330, 940, 1.05, "happy")
    for i, n in enumerate((1, 3, 5)):  # front row has fallen asleep
        room_cat(p, n, 10 + i * 350, 1330, 1.2, "sleep")
    for x, y in ((180, 900), (900, 880), (540, 860)):
        p.path(heart_d(x, y, 26), RED)


def sparkle(p):
    for i, (x, y, r) in enumerate(((140, 300, 26), (930, 260, 30), (120, 700, 18), (960, 640, 22), (300, 120, 16),
                                   (790, 110, 18), (60, 980, 14), (1020, 960, 14))):
        p.poly(star_pts(x, y, r, r * 0.42, 4), CREAM if i % 2 else GOLD, "none", 0)


def allclear_bg(p):
    sky = p.lgrad("acs", VIOLET, SEA, 0, 1300)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    for cx, cy, r, c in ((220, 330, 150, GOLD), (860, 300, 170, MINT), (540, 140, 110, RED), (900, 820, 120, GOLD),
                         (170, 840, 110, PEACH)):  # fireworks: rays and a ring of dots
        for i in range(12):
            a = i * 30
            x1, y1 = cx + r * 0.35 * math.cos(math.radians(a)), cy + r * 0.35 * math.sin(math.radians(a))
            x2, y2 = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
            p.line(x1, y1, x2, y2, c, 10)
            p.circle(cx + r * 1.15 * math.cos(math.radians(a + 15)), cy + r * 1.15 * math.sin(math.radians(a + 15)),
                     8, c, "none", 0)
    p.path("M-20,1240 C200,1160 420,1200 600,1240 C800,1170 980,1160 1100,1210 L1100,1940 L-20,1940 Z", SAGE)
    p.rect(-10, 1380, 1100, 560, 0, HONEY, INK, 6)
    p.rect(60, 1330, 960, 70, 20, CREAM)
    for i, n in enumerate((1, 2, 3, 4, 5, 6)):
        row, col = divmod(i, 3)
        x = 40 + col * 340 + (row * 0)
        y = 1070 + row * 400
        room_cat(p, n, x, y, 1.0 if row == 0 else 1.05, "happy")
    for i in range(12):  # the twelve trophies along the stage front
        kinds = ("yarn", "globe", "pot", "cup", "book", "ship", "cake", "bell", "can", "cupcake", "lamp", "anchor")
        areas_home.trophy(p.sub(22 + i * 87, 1806, 0.72), kinds[i], i >= 6)


def allclear_medal(p):
    p.poly(star_pts(300, 300, 290, 200, 12), GOLD)
    p.poly(star_pts(300, 300, 235, 180, 12, -75), HONEY, "none", 0)
    p.circle(300, 300, 160, CREAM)
    p.ellipse(300, 336, 56, 44, BRICK, INK, 6)
    for dx, dy in ((-70, -26), (-26, -74), (26, -74), (70, -26)):
        p.ellipse(300 + dx, 300 + dy, 24, 28, BRICK, INK, 6)
    p.path("M200,560 L240,470 L300,500 L360,470 L400,560 L340,540 L300,590 L260,540 Z", RED)


def confetti(p):
    cols = (RED, GOLD, MINT, ICE, PEACH, VIOLET, CREAM)
    for i in range(46):
        x = (i * 331 + 40) % 1040 + 20
        y = (i * 587 + 90) % 1880 + 20
        c = cols[i % len(cols)]
        if i % 3 == 0:
            p.circle(x, y, 12, c, INK, 4)
        elif i % 3 == 1:
            p.rect(x - 10, y - 18, 20, 36, 4, c, INK, 4)
        else:
            p.poly(star_pts(x, y, 18, 8, 4), c, INK, 4)


def frame(p, size, face, rim, plaque):
    w, ww, wh, ph = size["w"], size["win_w"], size["win_h"], size["plaque"]
    h = 10 + wh + 10 + ph + 10
    p.rect(3, 3, w - 6, h - 6, 18, face, INK, 6)
    p.rect(10, 10, ww, wh, 0, INK, INK, 6)
    p.rect(18, 10 + wh + 8, w - 36, ph - 4, 12, rim, INK, 4)
    plaque(p, w / 2, 10 + wh + 6 + ph / 2)
    return h


def build(root):
    for n, rooms in ((1, (1, 2, 3)), (2, (4, 5, 6))):
        p = Pen(); three_rooms(p, rooms, f"e{n}"); write(root, f"ending/ending_0{n}", 1080, 1920, p)
    p = Pen(); ending_all(p); write(root, "ending/ending_03", 1080, 1920, p)
    p = Pen(); sparkle(p); write(root, "ending/ending_sparkle", 1080, 1920, p)

    p = Pen(); allclear_bg(p); write(root, "allclear/allclear_bg", 1080, 1920, p)
    p = Pen(); allclear_medal(p); write(root, "allclear/allclear_medal", 600, 600, p)
    p = Pen(); confetti(p); write(root, "allclear/allclear_confetti", 1080, 1920, p)

    p = Pen()
    wall = p.lgrad("gw", ICE, PAPER, 0, 1500)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    for x in range(60, 1080, 120):
        p.rect(x, 0, 40, 1520, 0, CREAM, "none", 0, opacity=0.35)
    p.rect(-10, 140, 1100, 24, 0, HONEY, INK, 6)  # picture rail under the header
    p.rect(300, 30, 480, 96, 40, SEA)  # header: palette, brush and a paw, no words
    p.ellipse(420, 78, 70, 38, CREAM, INK, 5)
    for dx, c in ((-34, RED), (-8, GOLD), (18, MINT), (40, VIOLET)):
        p.circle(420 + dx, 70, 10, c, "none", 0)
    p.line(520, 100, 590, 50, BRICK, 12)
    p.ellipse(680, 84, 22, 18, CREAM, "none", 0)
    for dx, dy in ((-26, -14), (-10, -30), (10, -30), (26, -14)):
        p.circle(680 + dx, 80 + dy, 9, CREAM, "none", 0)
    floor = p.lgrad("gf", SEA, SHADE, 1500, 1920)
    p.rect(-10, 1500, 1100, 440, 0, floor, INK, 6)
    p.rect(-10, 1490, 1100, 24, 0, CREAM, INK, 6)
    write(root, "gallery/gallery_bg", 1080, 1920, p)

    for n in range(1, 7):
        face = areas_home.DOOR[n][0]
        for kind in ("stage", "bonus"):
            def plaque(q, cx, cy, n=n, kind=kind):
                if kind == "bonus":
                    q.poly(star_pts(cx - 34, cy, 20, 9), GOLD, INK, 4)
                    shapes.numeral(q, str(n), cx + 14, cy - 2, 30, INK, 7)
                    shapes.pips(q, n, cx + 14, cy + 19, 2.5, INK)
                else:
                    shapes.numeral(q, str(n), cx, cy - 4, 30, INK, 7)
                    shapes.pips(q, n, cx, cy + 17, 2.5, INK)
            p = Pen()
            h = frame(p, SMALL, GOLD if kind == "bonus" else face, CREAM, plaque)
            write(root, f"gallery/frame_{kind}_{n:02d}", SMALL["w"], h, p)

    def ending_plaque(q, cx, cy):
        q.path(heart_d(cx, cy, 16), RED, INK, 4)
        q.path(heart_d(cx - 44, cy + 2, 10), RED, INK, 4)
        q.path(heart_d(cx + 44, cy + 2, 10), RED, INK, 4)

    def allclear_plaque(q, cx, cy):
        for dx in (-50, 0, 50):
            q.poly(star_pts(cx + dx, cy, 18 if dx else 24, 8 if dx else 10), GOLD, INK, 4)

    for name, face, plaque in (("ending", HONEY, ending_plaque), ("allclear", VIOLET, allclear_plaque)):
        p = Pen()
        h = frame(p, BIG, face, CREAM, plaque)
        write(root, f"gallery/frame_{name}", BIG["w"], h, p)

    for name, size in (("thumb_locked", SMALL), ("thumb_locked_big", BIG)):
        ww, wh = size["win_w"], size["win_h"]
        p = Pen()
        p.rect(0, 0, ww, wh, 0, MIST, "none", 0)
        for i in range(-wh, ww, 36):
            p.line(i, wh, i + wh, 0, SHADE, 10, opacity=0.25)
        k = ww / 144
        q = p.sub(ww / 2, wh / 2, k)
        q.path("M-28,-8 L-28,-34 C-28,-62 28,-62 28,-34 L28,-8", "none", SHADE, 14)
        q.rect(-44, -10, 88, 70, 12, SHADE, INK, 6)
        q.circle(0, 16, 10, INK, "none", 0)
        q.rect(-4, 18, 8, 24, 2, INK, "none", 0)
        write(root, f"gallery/{name}", ww, wh, p)

    p = Pen()
    p.rect(6, 14, 295, 140, 60, APRICOT)
    p.rect(6, 6, 295, 134, 60, HONEY)
    p.path("M190,48 L230,80 L222,80 L222,118 L158,118 L158,80 L150,80 Z", CREAM)  # a house ...
    p.rect(180, 92, 20, 26, 4, BRICK, INK, 4)
    p.path("M122,73 L62,73 M86,49 L60,73 L86,97", "none", INK, 14)  # ... and the way back to it
    write(root, "gallery/btn_back", 307, 154, p)
