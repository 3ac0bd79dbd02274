"""Stage 4, the busy kitchen: cream and apricot walls, teal tiles and fittings, a honey cat and her kitten, and a
family of mice in the larder. Sizes are reference pixels (192 px = one world unit); docs/stage04.md has the
layout in world units."""
import areas_items
import math

from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, VIOLET, OUTLINE, Pen, f, heart_d, star_pts, write)
import index
import shapes

# The room's cat is fixed by the ending pictures (CATS[4]); her kitten is the cream one.
MOTHER = (HONEY, APRICOT, CREAM)
KITTEN = (CREAM, HONEY, PAPER)

index.WHAT.extend([
    (r"stage04/bg_a_stove", "Stage04 view A: stove wall with the cats (start view)", "0"),
    (r"stage04/bg_b_pantry", "Stage04 view B: fridge and larder wall", "0"),
    (r"stage04/bg_c_musicbox", "Stage04 view C: music box close-up (five-line staff, three note columns)", "0"),
    (r"stage04/bg_d_larder", "Stage04 view D: inside the larder, the mouse family's table", "0"),
    (r"stage04/bg_e_lock", "Stage04 view E: drawer lock close-up (egg, apple, milk marks above the dials)", "0"),
    (r"stage04/bg_f_hob", "Stage04 view F: the hob from above, six pots", "0"),
    (r"stage04/(cat|kitten)_\w+", "Stage04 cats: the honey mother and the cream kitten (awake / happy / sleeping)", "30"),
    (r"stage04/mouse_\w+", "Stage04 mouse (child / mother / father; hungry and contented looks)", "30-31"),
    (r"stage04/dish_\d", "Stage04 dish served in front of a mouse (eaten by its own animation)", "33"),
    (r"stage04/corkboard", "Stage04 cork board: the tune and the shopping list (the two clues)", "12"),
    (r"stage04/portrait", "Stage04 the mice's family picture: who eats which dish", "12"),
    (r"stage04/piece_world", "Stage04 cat piece lying in the room", "20-62"),
    (r"stage04/bonus_bunting", "Stage04 bonus bunting, object BG_Main_Ex", "45"),
    (r"stage04/\w+", "Stage04 room part (see docs/stage04.md)", "10-89"),
    (r"story/clear_story_04", "ClearStory04: the cats' dinner under the night window, the mice waving", "0"),
    (r"story/omake_story_04", "OmakeStory04: the midnight ice-cream party of cats and mice", "0"),
])


# --- the six dishes ------------------------------------------------------------------------------------------
# Each dish is a shape of its own (fish, wedge, bowl, pudding, carrot, rice ball), so the family picture, the
# pots and the bar icons match by shape alone.
def food(p, kind, cx, cy, k=1.0):
    """The food of dish `kind` (1..6) about 110 px across at k = 1, without its plate."""
    q = p.sub(cx, cy, k)
    if kind == 1:  # grilled fish
        shapes.fish(q, 0, 0, 1.15, SEA)
        q.path("M-20,-10 L-8,10 M0,-12 L12,10", "none", CREAM, 5)
    elif kind == 2:  # cheese wedge with holes
        q.poly([(-52, 30), (52, 30), (52, -14), (-52, 10)], GOLD)
        q.poly([(-52, 10), (52, -14), (30, -34)], HONEY)
        for x, y, r in ((-22, 20, 7), (12, 12, 9), (36, 20, 6)):
            q.circle(x, y, r, HONEY, INK, 4)
    elif kind == 3:  # bowl of soup
        q.path("M-54,-8 L54,-8 C52,30 30,44 0,44 C-30,44 -52,30 -54,-8 Z", TEAL)
        q.ellipse(0, -8, 54, 14, BRICK)
        q.circle(-18, -10, 6, CREAM, "none", 0)
        q.circle(14, -6, 5, SAGE, "none", 0)
        q.path("M-16,-30 C-24,-42 -8,-48 -16,-60 M14,-30 C6,-42 22,-48 14,-60", "none", MIST, 5)
    elif kind == 4:  # pudding with caramel top
        q.path("M-40,40 L40,40 L28,-22 L-28,-22 Z", HONEY)
        q.path("M-28,-22 L28,-22 C26,-34 18,-40 0,-40 C-18,-40 -26,-34 -28,-22 Z", BRICK)
        q.circle(0, -48, 8, RED)
    elif kind == 5:  # carrot with leaves
        q.path("M-46,-20 C-30,-34 20,-14 52,30 C10,20 -40,6 -46,-20 Z", APRICOT)
        q.path("M-24,-14 L-18,-6 M-2,-8 L4,2 M18,2 L22,10", "none", BRICK, 4)
        q.path("M-44,-22 C-60,-44 -54,-56 -40,-50 M-44,-22 C-52,-52 -34,-62 -28,-44 M-44,-22 C-30,-48 -14,-46 -20,-30",
               SAGE, INK, 5)
    else:  # rice ball with a band of seaweed
        q.path("M0,-46 C18,-46 54,18 48,34 C44,44 -44,44 -48,34 C-54,18 -18,-46 0,-46 Z", PAPER)
        q.rect(-22, 8, 44, 38, 6, SHADE)


def plated(p, kind, cx, cy, k=1.0):
    """A dish on its plate, seen a little from above (icons and the served dish)."""
    q = p.sub(cx, cy, k)
    q.ellipse(0, 30, 64, 20, PAPER)
    q.ellipse(0, 30, 44, 11, "none", MIST, 4)
    food(q, kind, 0, 4, 0.82)


# --- items ---------------------------------------------------------------------------------------------------
def matches(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.rect(-50, -26, 100, 56, 10, BRICK)
    q.rect(-50, -26, 100, 16, 6, GOLD, INK, 4)
    for x in (-26, 0, 26):
        q.line(x, -10, x + 6, -48, CREAM, 8)
        q.circle(x + 6, -52, 8, RED, INK, 4)
    q.poly(star_pts(0, 12, 14, 6, 5), GOLD, INK, 3)


def pantry_key(p, cx, cy, k=1.0):
    """The larder key: a teal bow with a cheese-shaped hole."""
    q = p.sub(cx, cy, k)
    q.path("M-6,-9 L60,-9 L60,24 L48,24 L48,9 L38,9 L38,20 L26,20 L26,9 L-6,9 Z", GOLD)
    q.circle(-34, 0, 32, TEAL)
    q.poly([(-48, 10), (-20, 10), (-20, -12)], CREAM, "none", 0)


def fish_tin(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.rect(-54, -30, 108, 64, 16, TEAL)
    q.ellipse(0, -30, 54, 14, MIST)
    q.ellipse(0, -30, 40, 8, "none", SHADE, 4)
    q.rect(-54, -6, 108, 26, 0, CREAM, INK, 4)
    shapes.fish(q, 0, 7, 0.42, APRICOT)


def scoop(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.thick("M-52,40 L6,-2", TEAL, 16)
    q.path("M0,-4 C0,-44 60,-44 60,-4 Z", MIST)
    q.circle(30, -22, 8, PAPER, "none", 0)


def corkscrew(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.rect(-56, -46, 112, 24, 12, BRICK)
    q.line(0, -22, 0, -4, INK, 10)
    q.path("M0,-4 C24,2 24,12 0,16 C-24,20 -24,30 0,34 C24,38 24,48 0,52", "none", MIST, 10)
    q.path("M0,-4 C24,2 24,12 0,16 C-24,20 -24,30 0,34 C24,38 24,48 0,52", "none", INK, 3)


def ice_cream(p, cx, cy, k=1.0):
    q = p.sub(cx, cy, k)
    q.path("M-44,8 L44,8 L30,50 L-30,50 Z", TEAL)
    q.circle(-18, -8, 26, PEACH)
    q.circle(18, -8, 26, CREAM)
    q.circle(0, -30, 26, APRICOT)
    q.circle(6, -58, 9, RED)


ITEMS = {
    # stem: (draw(pen, cx, cy, k), icon scale, card accent)
    "kitchen_key": (lambda p, x, y, k: pantry_key(p, x + 6 * k, y, k), 0.95, TEAL),
    "kitchen_matches": (lambda p, x, y, k: matches(p, x, y + 10 * k, k), 0.9, BRICK),
    "kitchen_fish_tin": (lambda p, x, y, k: fish_tin(p, x, y, k), 0.95, TEAL),
    "kitchen_scoop": (lambda p, x, y, k: scoop(p, x - 4 * k, y + 4 * k, k), 1.0, TEAL),
    "kitchen_corkscrew": (lambda p, x, y, k: corkscrew(p, x, y - 2 * k, k), 0.95, BRICK),
    "kitchen_ice_cream": (lambda p, x, y, k: ice_cream(p, x, y + 6 * k, k), 0.95, APRICOT),
}
for _n in range(1, 7):
    ITEMS[f"kitchen_dish{_n}"] = (lambda p, x, y, k, n=_n: plated(p, n, x, y - 6 * k, k), 0.95, APRICOT)


def items(root):
    areas_items.write_items(root, ITEMS)


# --- room pieces shared by the walls ---------------------------------------------------------------------------
def kitchen_wall(p, gid, floor_y=1420):
    wall = p.lgrad(gid + "w", CREAM, PEACH, 0, floor_y)
    p.rect(0, 0, 1080, floor_y, 0, wall, "none", 0)
    floor = p.lgrad(gid + "f", APRICOT, BRICK, floor_y, 2300)
    p.rect(0, floor_y, 1080, 1920 - floor_y, 0, floor, "none", 0)
    for i, y in enumerate(range(floor_y + 60, 1920, 110)):
        for x in range(-60 + (i % 2) * 90, 1080, 180):
            p.rect(x, y, 90, 55, 0, PEACH, "none", 0, opacity=0.25)
    p.rect(-10, floor_y - 20, 1100, 30, 0, CREAM)


def splashback(p, x, y, w, h):
    p.rect(x, y, w, h, 0, ICE, "none", 0)
    for yy in range(int(y), int(y + h), 60):
        p.line(x, yy, x + w, yy, CREAM, 4)
    for xx in range(int(x), int(x + w), 60):
        p.line(xx, y, xx, y + h, CREAM, 4)


def piece_token(root):
    p = Pen()
    shapes.cat_token(p, 55, 55, 0.92, "head")
    write(root, "stage04/piece_world", 110, 110, p)


# --- view A: the stove wall --------------------------------------------------------------------------------------
def bg_a(root):
    p = Pen()
    kitchen_wall(p, "a")
    splashback(p, 0, 780, 560, 300)
    # wall shelf with jars between the window and the cats
    p.rect(640, 880, 400, 26, 10, TEAL)
    for x, h, c in ((660, 110, HONEY), (760, 80, BRICK), (850, 130, SAGE), (950, 96, PEACH)):
        p.rect(x, 880 - h, 76, h, 14, c)
        p.rect(x + 6, 880 - h - 18, 64, 22, 8, SHADE)
    # hood over the stove
    p.path("M70,480 L430,480 L500,600 L0,600 Z", MIST)
    p.rect(180, 0, 140, 480, 0, MIST)
    # stove body: hob at the top, oven, drawer
    p.rect(20, 1060, 520, 70, 14, SHADE)                 # hob top (pots stand here, a sprite)
    p.rect(30, 1126, 500, 620, 24, TEAL)
    p.rect(70, 1190, 420, 300, 24, SHADE)                # oven window
    p.rect(100, 1220, 360, 240, 16, INK, "none", 0, opacity=0.6)
    p.line(110, 1170, 450, 1170, PAPER, 16)              # oven handle (the towel hangs on it)
    p.rect(50, 1760, 40, 40, 8, INK, "none", 0)
    p.rect(470, 1760, 40, 40, 8, INK, "none", 0)
    # counter end and the cats' corner
    p.rect(540, 1060, 80, 700, 14, CREAM)
    p.ellipse(800, 1850, 300, 60, INK, "none", 0, opacity=0.12)
    # window frame (the view outside is a sprite that changes at dinner time)
    p.rect(530, 280, 420, 350, 20, CREAM)
    p.rect(520, 630, 440, 30, 10, TEAL)
    write(root, "stage04/bg_a_stove", 1080, 1920, p)


def window(root):
    for name, night in (("window_day", False), ("window_night", True)):
        p = Pen()
        sky = p.lgrad("s", SEA, VIOLET, 0, 307) if night else p.lgrad("s", ICE, CREAM, 0, 307)
        p.rect(8, 8, 368, 291, 12, sky)
        if night:
            p.circle(270, 90, 44, CREAM)
            p.circle(290, 76, 40, SEA, "none", 0)
            for x, y, r in ((70, 70, 12), (150, 130, 9), (210, 50, 8), (90, 200, 7)):
                p.poly(star_pts(x, y, r, r * 0.45, 4), GOLD, "none", 0)
            for x in (50, 130, 210, 290):
                p.rect(x, 240, 50, 60, 4, GOLD, "none", 0, opacity=0.8)
        else:
            p.circle(290, 90, 40, GOLD)
            p.ellipse(110, 110, 60, 24, PAPER, "none", 0)
            p.path("M8,230 C90,190 170,210 240,230 C300,200 340,200 376,220 L376,299 L8,299 Z", SAGE, "none", 0)
        p.line(192, 8, 192, 299, CREAM, 14)
        p.line(8, 154, 376, 154, CREAM, 14)
        p.rect(8, 8, 368, 291, 12, "none", INK, 6)
        write(root, f"stage04/{name}", 384, 307, p)


def hob_front(root):
    # three pots with lids on the hob, seen from the front; the steam is a separate layer
    p = Pen()
    for x, w, c in ((90, 130, BRICK), (240, 150, TEAL), (390, 120, SEA)):
        p.rect(x - w / 2, 40, w, 96, 20, c)
        p.path(f"M{x - w / 2 - 6},44 C{x - w / 3},14 {x + w / 3},14 {x + w / 2 + 6},44 Z", MIST)
        p.circle(x, 18, 10, SHADE)
        p.rect(x - w / 2 - 22, 62, 24, 14, 6, SHADE)
        p.rect(x + w / 2 - 2, 62, 24, 14, 6, SHADE)
    write(root, "stage04/hob_front", 480, 150, p)
    p = Pen()
    for x in (90, 240, 390):
        p.path(f"M{x - 14},30 C{x - 34},10 {x + 6},-4 {x - 14},-24", "none", PAPER, 10, opacity=0.85)
        p.path(f"M{x + 16},28 C{x - 4},8 {x + 36},-6 {x + 16},-26", "none", PAPER, 10, opacity=0.85)
    for x in (60, 240, 420):
        p.ellipse(x, 140, 40, 8, GOLD, "none", 0, opacity=0.9)
    write(root, "stage04/hob_steam", 480, 150, p)


def tea_towel(root):
    p = Pen()
    p.path("M20,10 L134,10 L140,186 L14,186 Z", CREAM)
    for y in (50, 90, 130):
        p.line(18, y, 138, y, TEAL, 10)
    p.rect(10, 2, 134, 24, 10, TEAL)
    write(root, "stage04/tea_towel", 154, 192, p)


def drawer(root):
    p = Pen()
    p.rect(3, 3, 282, 100, 16, PEACH)
    p.rect(100, 22, 88, 62, 12, GOLD)              # the dial lock on the front
    for x in (119, 144, 169):
        p.rect(x - 8, 38, 16, 30, 4, CREAM, INK, 3)
    write(root, "stage04/drawer_closed", 288, 106, p)
    p = Pen()
    p.path("M30,10 L258,10 L284,70 L4,70 Z", SHADE)
    p.rect(3, 64, 282, 82, 16, PEACH)
    p.rect(110, 84, 68, 42, 10, GOLD)
    write(root, "stage04/drawer_open", 288, 150, p)
    p = Pen()
    matches(p, 67, 52, 0.85)
    write(root, "stage04/matches_world", 134, 86, p)


def cats(root):
    for pose in ("awake", "happy", "sleep"):
        p = Pen()
        shapes.cat(p.sub(0, 0, 288 / 300), pose, *MOTHER)
        write(root, f"stage04/cat_{pose}", 288, 288, p)
        p = Pen()
        shapes.cat(p.sub(0, 0, 182 / 300), pose, *KITTEN)
        write(root, f"stage04/kitten_{pose}", 182, 182, p)
    p = Pen()  # hearts and sparkles over the two cats at dinner
    for x, y, s in ((120, 70, 26), (330, 100, 20), (420, 40, 16)):
        p.path(heart_d(x, y, s), RED)
    for x, y in ((60, 140), (230, 40), (470, 140)):
        p.poly(star_pts(x, y, 18, 7, 4), GOLD, "none", 0)
    write(root, "stage04/dinner_hearts", 480, 180, p)


def bowls(root):
    for name, full in (("bowls_empty", False), ("bowls_full", True)):
        p = Pen()
        for x, w, c in ((10, 170, TEAL), (196, 120, BRICK)):
            p.path(f"M{x},30 L{x + w},30 C{x + w - 6},76 {x + w - 30},90 {x + w / 2},90 "
                   f"C{x + 30},90 {x + 6},76 {x},30 Z", c)
            p.ellipse(x + w / 2, 30, w / 2, 14, APRICOT if full else SHADE)
            if full:
                p.ellipse(x + w / 2 - 10, 24, 14, 8, PEACH, "none", 0)
                p.ellipse(x + w / 2 + 14, 26, 12, 7, BRICK, "none", 0)
        write(root, f"stage04/{name}", 326, 96, p)


# --- view B: fridge and larder -----------------------------------------------------------------------------------
def bg_b(root):
    p = Pen()
    kitchen_wall(p, "b")
    p.rect(10, 340, 464, 1080, 30, PEACH, "none", 0, opacity=0.5)    # fridge alcove
    # the shelf for the music box and the bread box
    p.rect(580, 730, 480, 26, 10, TEAL)
    p.path("M620,756 L650,820 M1020,756 L990,820", "none", INK, 8)
    write(root, "stage04/bg_b_pantry", 1080, 1920, p)


def fridge(root):
    p = Pen()
    p.rect(4, 4, 414, 952, 40, PAPER)
    p.line(4, 330, 418, 330, INK, 6)
    p.rect(340, 80, 28, 180, 12, MIST)
    p.rect(340, 390, 28, 260, 12, MIST)
    # magnets
    p.circle(120, 120, 22, APRICOT)
    p.poly(star_pts(200, 200, 26, 12, 5), TEAL)
    p.rect(90, 470, 120, 150, 8, CREAM)                # a child's drawing of a cat
    shapes.cat(p.sub(100, 480, 0.33), "awake", *MOTHER)
    write(root, "stage04/fridge_closed", 422, 960, p)
    p = Pen()
    p.rect(4, 4, 414, 952, 40, PAPER)
    p.rect(30, 30, 362, 280, 24, ICE)                  # freezer
    p.rect(30, 350, 362, 570, 24, ICE)
    for y in (520, 700):
        p.rect(34, y, 354, 14, 4, CREAM, INK, 4)
    # milk, eggs and an apple on the shelves
    shapes.milk(p, 110, 440, 0.75)
    for x in (220, 260, 300):
        p.ellipse(x, 500, 18, 22, CREAM)
    p.circle(300, 660, 36, RED)
    p.path("M300,626 L306,606", "none", INK, 6)
    p.rect(70, 860, 280, 50, 16, SAGE)                 # crisper drawer
    p.rect(60, 70, 150, 100, 16, MIST)                 # ice tray
    write(root, "stage04/fridge_open", 422, 960, p)


def corkboard(root):
    """The two clues of the room: a tune on a five-line staff, and the shopping list (picture, then dots)."""
    p = Pen()
    p.rect(4, 4, 492, 280, 20, HONEY)
    p.rect(20, 20, 460, 248, 12, APRICOT, "none", 0, opacity=0.35)
    # the tune: three notes, lines counted from the top: bottom line, top line, fourth line
    p.rect(30, 30, 220, 230, 8, PAPER)
    ys = [80, 110, 140, 170, 200]
    for y in ys:
        p.line(44, y, 236, y, INK, 4)
    for x, line in ((90, 4), (150, 0), (210, 3)):
        y = ys[line]
        p.ellipse(x, y, 17, 13, INK, "none", 0)
        p.line(x + 15, y, x + 15, y - 56, INK, 5)
    p.circle(44, 44, 10, RED)
    # the shopping list: milk 2, egg 5, apple 3
    p.rect(272, 24, 200, 240, 8, CREAM)
    rows = (("milk", 2), ("egg", 5), ("apple", 3))
    for i, (kind, n) in enumerate(rows):
        y = 70 + i * 72
        mark(p, kind, 306, y, 0.36 if kind != "milk" else 0.44)
        shapes.pips(p, n, 398, y, 8)
    p.circle(372, 34, 10, TEAL)
    write(root, "stage04/corkboard", 500, 288, p)


def mark(p, kind, cx, cy, k):
    """The three marks of the drawer lock: egg, apple, milk bottle; a shape each."""
    q = p.sub(cx, cy, k)
    if kind == "egg":
        q.path("M0,-70 C40,-70 56,-4 56,20 C56,56 30,74 0,74 C-30,74 -56,56 -56,20 C-56,-4 -40,-70 0,-70 Z", CREAM)
    elif kind == "apple":
        q.path("M0,-40 C30,-70 74,-44 66,6 C60,50 30,76 0,62 C-30,76 -60,50 -66,6 C-74,-44 -30,-70 0,-40 Z", RED)
        q.path("M0,-40 L8,-74", "none", INK, 8)
        q.path("M8,-60 C30,-86 52,-70 44,-58 C34,-50 20,-52 8,-60 Z", SAGE, INK, 5)
    else:
        shapes.milk(q, 0, 0, 1.0)


def music_box(root):
    p = Pen()
    p.rect(10, 40, 172, 104, 16, TEAL)
    p.path("M4,48 L188,48 L176,14 L16,14 Z", SEA)
    p.rect(66, 80, 60, 30, 8, GOLD)
    for x in (36, 156):
        p.circle(x, 95, 8, GOLD, INK, 4)
    p.rect(172, 76, 18, 14, 4, GOLD, INK, 3)          # the winding key
    write(root, "stage04/music_box", 192, 154, p)


def breadbox(root):
    for name, open_ in (("breadbox_closed", False), ("breadbox_open", True)):
        p = Pen()
        p.rect(8, 40, 157, 90, 18, BRICK)
        if open_:
            p.rect(16, 48, 141, 50, 12, SHADE, "none", 0)
            p.path("M8,44 C8,-6 165,-6 165,44 L150,40 C150,6 24,6 24,40 Z", BRICK)
        else:
            p.path("M8,70 C8,10 165,10 165,70 Z", BRICK)
            p.rect(70, 50, 34, 12, 6, CREAM)
        write(root, f"stage04/{name}", 173, 134, p)


def pantry(root):
    p = Pen()
    p.rect(4, 4, 376, 530, 20, HONEY)
    p.rect(30, 30, 324, 478, 12, "none", APRICOT, 10)
    p.circle(320, 280, 18, GOLD)
    p.rect(312, 284, 16, 30, 4, INK, "none", 0)
    write(root, "stage04/pantry_door", 384, 538, p)
    p = Pen()
    p.rect(4, 4, 376, 530, 20, SHADE)
    p.rect(20, 20, 344, 498, 10, INK, "none", 0, opacity=0.35)
    for y in (170, 330):
        p.rect(14, y, 356, 18, 4, HONEY)
    for x, c in ((60, SAGE), (130, GOLD), (290, BRICK)):
        p.rect(x, 90, 54, 80, 10, c)
    p.rect(200, 240, 120, 90, 14, CREAM)
    write(root, "stage04/pantry_open", 384, 538, p)
    for name, happy in (("mice_small", False), ("mice_happy_small", True)):
        p = Pen()
        for x, s, who in ((80, 0.55, "child"), (190, 0.7, "mother"), (300, 0.82, "father")):
            mouse(p.sub(x - 100 * s, 190 - 190 * s, s), who, happy)
        write(root, f"stage04/{name}", 384, 200, p)


# --- the mice --------------------------------------------------------------------------------------------------
def mouse(p, who, happy):
    """One mouse in a 200 x 200 box, sitting. child: small with a bib; mother: a flower on the ear; father:
    round glasses. Contented: eyes closed, a round belly and a heart."""
    body = MIST if who != "father" else SHADE
    p.thick("M150,170 C200,170 200,110 176,96", PEACH, 8)
    belly_rx = 46 if happy else 38
    p.ellipse(100, 132, 62, 60, body)
    p.ellipse(100, 142, belly_rx, 40, PAPER, "none", 0)
    for ex in (52, 148):
        p.circle(ex, 44, 30, body)
        p.circle(ex, 44, 17, PEACH, "none", 0)
    p.circle(100, 72, 44, body)
    if happy:
        p.path("M74,68 Q84,58 94,68 M106,68 Q116,58 126,68", "none", INK, 5)
        p.path(heart_d(168, 24, 14), RED)
    else:
        for ex in (84, 116):
            p.circle(ex, 66, 7, INK, "none", 0)
            p.circle(ex + 2, 63, 2.5, CREAM, "none", 0)
    p.circle(100, 88, 8, PEACH, INK, 4)
    p.path("M92,90 L60,84 M92,94 L60,100 M108,90 L140,84 M108,94 L140,100", "none", INK, 3)
    p.ellipse(74, 188, 20, 10, PEACH)
    p.ellipse(126, 188, 20, 10, PEACH)
    if who == "child":
        p.path("M74,112 L126,112 L116,150 L84,150 Z", ICE)
    elif who == "mother":
        for a in range(0, 360, 72):
            r = math.radians(a)
            p.circle(40 + 13 * math.cos(r), 22 + 13 * math.sin(r), 9, APRICOT, INK, 3)
        p.circle(40, 22, 7, GOLD, INK, 3)
    else:
        for ex in (84, 116):
            p.circle(ex, 66, 14, "none", INK, 5)
        p.line(98, 66, 102, 66, INK, 5)


def mice(root):
    for who, size in (("child", 173), ("mother", 230), ("father", 269)):
        for happy in (False, True):
            p = Pen()
            mouse(p.sub(0, 0, size / 200), who, happy)
            write(root, f"stage04/mouse_{who}{'_full' if happy else ''}", size, size, p)
    p = Pen()
    p.ellipse(125, 44, 118, 28, BRICK)
    p.ellipse(125, 36, 106, 22, APRICOT, "none", 0)
    p.path("M40,36 Q125,24 210,36", "none", PEACH, 6)
    write(root, "stage04/mouse_seat", 250, 77, p)
    for n in range(1, 7):
        p = Pen()
        plated(p, n, 70, 64, 0.95)
        write(root, f"stage04/dish_{n}", 140, 140, p)
    p = Pen()
    fish_tin(p, 67, 64, 1.0)
    write(root, "stage04/tin_world", 134, 120, p)


def portrait(root):
    """The family picture: each mouse with its favourite dish beside it (the left-right order is not the
    table's)."""
    p = Pen()
    p.rect(4, 4, 683, 299, 24, HONEY)
    p.rect(26, 26, 639, 255, 12, CREAM)
    for x, who, s, dish in ((120, "father", 0.9, 2), (345, "child", 0.62, 4), (570, "mother", 0.78, 5)):
        mouse(p.sub(x - 40 - 100 * s, 262 - 200 * s, s), who, False)
        p.circle(x + 50, 200, 52, PAPER, INK, 4)
        food(p, dish, x + 50, 200, 0.72)
    write(root, "stage04/portrait", 691, 307, p)


def bg_d(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SHADE, "none", 0)
    wall = p.lgrad("dw", HONEY, APRICOT, 0, 1250)
    p.rect(40, 40, 1000, 1200, 30, wall)
    for x in range(90, 1040, 110):
        p.line(x, 60, x, 1220, BRICK, 4, opacity=0.25)
    p.rect(20, 1200, 1040, 60, 10, CREAM)                # the larder's floor board
    p.rect(20, 1260, 1040, 640, 0, BRICK, INK, 6)
    p.rect(80, 1300, 920, 380, 24, APRICOT, "none", 0, opacity=0.45)
    # jars and sacks on the floor behind the table
    for x, w, h, c in ((70, 120, 170, TEAL), (880, 130, 200, SAGE)):
        p.rect(x, 1200 - h, w, h, 26, c)
    # the mice's table: a long plank with a checked cloth hanging from it
    d = "M50,1262 L1030,1262 L1030,1470"
    for x in range(1030, 50, -98):
        d += f" Q{x - 49},1525 {x - 98},1470"
    p.path(d + " Z", CREAM)
    for row, y in enumerate(range(1290, 1440, 60)):
        for x in range(80 + (row % 2) * 60, 1000, 120):
            p.rect(x, y, 60, 60, 0, TEAL, "none", 0, opacity=0.3)
    p.rect(60, 1230, 960, 40, 12, PEACH)
    write(root, "stage04/bg_d_larder", 1080, 1920, p)


# --- view C: the music box ---------------------------------------------------------------------------------------
STAFF_Y = [537.6, 633.6, 729.6, 825.6, 921.6]   # world y 2.2, 1.7, 1.2, 0.7, 0.2


def bg_c(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, SEA, "none", 0)
    p.path("M60,180 L1020,180 L980,1100 L100,1100 Z", TEAL)      # the open lid
    p.rect(140, 330, 800, 700, 24, PAPER)
    for y in STAFF_Y:
        p.line(170, y, 910, y, INK, 6)
    for x in (270, 540, 810):                                    # the three note columns
        p.rect(x - 70, 470, 140, 520, 30, "none", MIST, 6)
    p.rect(50, 1100, 980, 640, 40, TEAL)                         # the box body
    p.rect(90, 1140, 900, 560, 30, "none", ICE, 8)
    for x in (140, 940):
        p.circle(x, 1190, 14, GOLD)
    write(root, "stage04/bg_c_musicbox", 1080, 1920, p)


def score_parts(root):
    p = Pen()
    p.ellipse(48, 70, 34, 25, INK, "none", 0)
    p.line(78, 70, 78, 6, INK, 9)
    p.path("M78,8 C96,16 108,30 100,48", "none", INK, 7)
    write(root, "stage04/note", 115, 96, p)
    for name, up in (("btn_up", True), ("btn_down", False)):
        p = Pen()
        p.rect(4, 4, 146, 98, 24, HONEY)
        pts = [(77, 22), (118, 80), (36, 80)] if up else [(77, 84), (118, 26), (36, 26)]
        p.poly(pts, CREAM)
        write(root, f"stage04/{name}", 154, 106, p)
    p = Pen()
    p.rect(4, 4, 645, 184, 24, SEA)
    p.rect(280, 70, 92, 40, 14, GOLD)
    write(root, "stage04/mbox_drawer_closed", 653, 192, p)
    p = Pen()
    p.path("M40,8 L613,8 L645,90 L8,90 Z", SHADE)
    p.rect(4, 84, 645, 162, 24, SEA)
    p.rect(280, 160, 92, 40, 14, GOLD)
    write(root, "stage04/mbox_drawer_open", 653, 250, p)
    p = Pen()
    pantry_key(p, 72, 36, 0.95)
    write(root, "stage04/key_world", 140, 77, p)


# --- view E: the drawer lock --------------------------------------------------------------------------------------
def bg_e(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, TEAL, "none", 0)
    p.rect(40, 400, 1000, 1100, 50, PEACH)
    p.rect(80, 440, 920, 1020, 36, "none", APRICOT, 10)
    p.rect(140, 560, 800, 760, 70, GOLD)
    p.rect(170, 590, 740, 700, 50, "none", HONEY, 10)
    p.rect(186, 860, 708, 300, 30, INK, "none", 0)
    for kind, x in (("egg", 300), ("apple", 540), ("milk", 780)):
        mark(p, kind, x, 730, 0.95)
    for x in (300, 540, 780):
        p.poly([(x - 16, 1176), (x + 16, 1176), (x, 1196)], INK, "none", 0)
    write(root, "stage04/bg_e_lock", 1080, 1920, p)


# --- view F: the hob from above -----------------------------------------------------------------------------------
POTS = [(252, 556.8), (540, 556.8), (828, 556.8), (252, 902.4), (540, 902.4), (828, 902.4)]


def bg_f(root):
    p = Pen()
    p.rect(0, 0, 1080, 1920, 0, ICE, "none", 0)
    splashback(p, 0, 0, 1080, 260)
    p.rect(40, 250, 1000, 1000, 50, SHADE)
    p.rect(70, 280, 940, 940, 36, INK, "none", 0, opacity=0.35)
    colours = (BRICK, TEAL, SEA, SEA, BRICK, TEAL)
    for i, (x, y) in enumerate(POTS):
        for r in (150, 118):
            p.circle(x, y, r, "none", MIST, 8)
        p.circle(x, y, 128, colours[i])
        p.circle(x, y, 104, PEACH if i != 2 else CREAM)
        p.rect(x + 118, y - 16, 70, 32, 12, colours[i])
        food(p, i + 1, x, y, 1.3)
    # knobs on the hob's front edge, and the counter for the plates
    p.rect(40, 1250, 1000, 120, 30, TEAL)
    for i, x in enumerate((150, 294, 438, 642, 786, 930)):
        p.circle(x, 1310, 34, PAPER)
        p.line(x, 1310, x, 1282, INK, 8)
    p.rect(0, 1370, 1080, 550, 0, CREAM, INK, 6)
    p.rect(60, 1420, 960, 240, 30, PEACH, "none", 0, opacity=0.6)
    write(root, "stage04/bg_f_hob", 1080, 1920, p)


def hob_parts(root):
    # the lids of the six cold pots, in one picture centred on the pots' middle (world 0, 1.2): 900 x 700
    ox, oy = 540 - 450, 729.6 - 350
    p = Pen()
    for x, y in POTS:
        cx, cy = x - ox, y - oy
        p.circle(cx, cy, 132, MIST)
        p.circle(cx, cy, 96, "none", PAPER, 8)
        p.circle(cx, cy, 26, SHADE)
    write(root, "stage04/hob_lids", 900, 700, p)
    p = Pen()
    for x, y in POTS:
        cx, cy = x - ox, y - oy
        for a in (200, 250, 300, 340, 20):
            r = math.radians(a)
            p.poly([(f(cx + 146 * math.cos(r)), f(cy + 146 * math.sin(r))),
                    (f(cx + 170 * math.cos(r - 0.12)), f(cy + 170 * math.sin(r - 0.12))),
                    (f(cx + 182 * math.cos(r)), f(cy + 182 * math.sin(r)))], GOLD, "none", 0, opacity=0.9)
        p.path(f"M{cx - 30},{cy - 60} C{cx - 60},{cy - 100} {cx},{cy - 120} {cx - 30},{cy - 160}", "none", PAPER, 12,
               opacity=0.7)
    write(root, "stage04/hob_flames", 900, 700, p)
    p = Pen()
    p.ellipse(96, 48, 88, 36, PAPER)
    p.ellipse(96, 48, 60, 22, "none", MIST, 5)
    write(root, "stage04/plate_empty", 192, 96, p)


# --- bonus -------------------------------------------------------------------------------------------------------
def bonus(root):
    p = Pen()
    p.path("M0,30 Q270,90 540,40 Q810,90 1080,30", "none", INK, 6)
    cols = (TEAL, APRICOT, CREAM, HONEY, SEA, PEACH)
    for i in range(12):
        t = (i + 0.5) / 12
        x = t * 1080
        seg = (t * 2) % 1
        y = 30 + 50 * 4 * seg * (1 - seg) * 0.9 + (5 if t > 0.5 else 0)
        p.path(f"M{f(x - 34)},{f(y)} L{f(x + 34)},{f(y)} L{f(x + 34)},{f(y + 70)} L{f(x)},{f(y + 50)} "
               f"L{f(x - 34)},{f(y + 70)} Z", cols[i % len(cols)])
    write(root, "stage04/bonus_bunting", 1080, 150, p)
    for name, open_ in (("bottle", False), ("bottle_open", True)):
        p = Pen()
        p.path("M34,60 L34,40 L62,40 L62,60 C84,72 88,90 88,110 L88,160 C88,168 82,170 76,170 L20,170 "
               "C14,170 8,168 8,160 L8,110 C8,90 12,72 34,60 Z", VIOLET)
        p.rect(8, 106, 80, 36, 0, CREAM, INK, 4)
        p.path(heart_d(48, 124, 9), RED, "none", 0)
        if open_:
            for x, y in ((30, 20), (66, 14), (48, 4)):
                p.circle(x, y, 6, ICE, INK, 3)
        else:
            p.rect(36, 16, 24, 28, 6, HONEY)
        write(root, f"stage04/{name}", 96, 173, p)
    p = Pen()
    p.ellipse(163, 70, 156, 60, TEAL)
    p.ellipse(163, 70, 124, 42, "none", ICE, 6)
    write(root, "stage04/party_mat", 326, 134, p)
    p = Pen()
    p.ellipse(163, 150, 140, 34, PAPER)
    ice_cream(p, 120, 90, 1.1)
    p.rect(210, 80, 40, 70, 8, ICE)
    p.rect(214, 96, 32, 50, 6, VIOLET, "none", 0)
    write(root, "stage04/sundae_on_mat", 326, 192, p)
    for name, open_ in (("tub_closed", False), ("tub_open", True)):
        p = Pen()
        p.path("M16,40 L157,40 L144,126 L29,126 Z", CREAM)
        p.path(heart_d(86, 86, 16), APRICOT, "none", 0)
        if open_:
            p.ellipse(86, 40, 70, 14, PEACH)
            p.ellipse(70, 34, 26, 10, CREAM, "none", 0)
        else:
            p.rect(8, 20, 157, 30, 12, TEAL)
        write(root, f"stage04/{name}", 173, 134, p)


# --- stories -------------------------------------------------------------------------------------------------------
def stories(root):
    p = Pen()  # dinner at last: both cats at full bowls, the night window, the mice waving from their hole
    kitchen_wall(p, "s1", 1200)
    p.rect(270, 180, 540, 460, 24, CREAM)
    sky = p.lgrad("s1n", SEA, VIOLET, 200, 620)
    p.rect(296, 206, 488, 408, 12, sky)
    p.circle(650, 320, 60, CREAM)
    p.circle(676, 300, 54, SEA, "none", 0)
    for x, y in ((360, 280), (460, 420), (560, 260), (700, 520)):
        p.poly(star_pts(x, y, 16, 7, 4), GOLD, "none", 0)
    p.line(540, 206, 540, 614, CREAM, 16)
    p.rect(250, 640, 580, 34, 12, TEAL)
    p.path("M740,1200 L740,1030 C740,900 1030,900 1030,1030 L1030,1200 Z", INK)     # the mouse hole
    for x, who, s in ((800, "child", 0.5), (885, "mother", 0.6), (975, "father", 0.68)):
        mouse(p.sub(x - 100 * s, 1190 - 200 * s, s), who, True)
    shapes.cat(p.sub(120, 1000, 1.9), "happy", *MOTHER)
    shapes.cat(p.sub(560, 1250, 1.1), "happy", *KITTEN)
    bw = Pen(p.out, 0, 0, 1, p.defs)
    for x, w, c in ((200, 380, TEAL), (600, 260, BRICK)):
        bw.path(f"M{x},1620 L{x + w},1620 C{x + w - 10},1720 {x + w - 60},1750 {x + w / 2},1750 "
                f"C{x + 60},1750 {x + 10},1720 {x},1620 Z", c)
        bw.ellipse(x + w / 2, 1620, w / 2, 30, APRICOT)
        shapes.fish(bw, x + w / 2 - w / 8, 1606, w / 400, PEACH)
        shapes.fish(bw, x + w / 2 + w / 6, 1612, w / 520, BRICK)
    for x, y, s in ((200, 880, 34), (760, 1150, 26), (980, 900, 22)):
        p.path(heart_d(x, y, s), RED)
    write(root, "story/clear_story_04", 1080, 1920, p)

    p = Pen()  # the midnight party: cats and mice around one big sundae
    wall = p.lgrad("s2", SEA, VIOLET, 0, 1300)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    for x, y in ((120, 200), (300, 120), (520, 260), (760, 150), (960, 300), (200, 520), (880, 560)):
        p.poly(star_pts(x, y, 22, 9, 4), GOLD, "none", 0)
    cols = (TEAL, APRICOT, CREAM, HONEY, SEA, PEACH)
    p.path("M0,620 Q540,800 1080,620", "none", INK, 6)
    for i in range(12):
        t = (i + 0.5) / 12
        x, y = t * 1080, 620 + 180 * 4 * t * (1 - t) * 0.9
        p.poly([(f(x - 34), f(y)), (f(x + 34), f(y)), (f(x), f(y + 80))], cols[i % 6])
    p.rect(-20, 1300, 1120, 640, 0, APRICOT, INK, 6)
    p.ellipse(540, 1520, 470, 150, TEAL)
    p.ellipse(540, 1520, 420, 120, "none", ICE, 10)
    shapes.cat(p.sub(20, 900, 1.6), "happy", *MOTHER)
    shapes.cat(p.sub(770, 1080, 1.0), "happy", *KITTEN)
    p.ellipse(540, 1500, 150, 40, PAPER)
    ice_cream(p, 540, 1370, 2.6)
    for x, who, s in ((380, "child", 0.55), (700, "mother", 0.65), (860, "father", 0.75)):
        mouse(p.sub(x - 100 * s, 1640 - 200 * s, s), who, True)
    write(root, "story/omake_story_04", 1080, 1920, p)


def build(root):
    items(root)
    piece_token(root)
    bg_a(root); window(root); hob_front(root); tea_towel(root); drawer(root); cats(root); bowls(root)
    bg_b(root); fridge(root); corkboard(root); music_box(root); breadbox(root); pantry(root)
    bg_c(root); score_parts(root)
    bg_d(root); mice(root); portrait(root)
    bg_e(root)
    bg_f(root); hob_parts(root)
    bonus(root)
    stories(root)
