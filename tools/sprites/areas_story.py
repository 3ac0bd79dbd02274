"""Story pictures of stage 1: warm, full screen, one moment each."""
from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, Pen, f, heart_d, star_pts, write)
import shapes


def build(root):
    p = Pen()  # Whisker asleep on the balcony in the sun
    sky = p.lgrad("s1", ICE, PEACH, 0, 1100)
    p.rect(0, 0, 1080, 1920, 0, sky, "none", 0)
    p.circle(800, 360, 170, GOLD)
    p.circle(800, 360, 240, CREAM, "none", 0, opacity=0.3)
    p.path("M-20,1000 C240,900 500,960 700,1010 C860,940 1000,930 1100,980 L1100,1100 L-20,1100 Z", SAGE)
    for x in range(30, 1080, 90):
        p.line(x, 820, x, 1140, CREAM, 16)
    p.line(-20, 820, 1100, 820, CREAM, 22)
    p.rect(-20, 1120, 1120, 820, 0, HONEY, INK, 6)
    for y in (1260, 1420, 1600, 1780):
        p.line(-20, y, 1100, y, INK, 4, opacity=0.2)
    p.poly([(-20, 1120), (520, 1120), (1100, 1600), (1100, 1940), (300, 1940)], CREAM, "none", 0, opacity=0.4)
    p.ellipse(540, 1520, 380, 110, SEA)
    p.ellipse(540, 1520, 330, 80, "none", ICE, 10)
    shapes.cat(p.sub(190, 1020, 2.4), "sleep")
    for x, y in ((160, 700), (220, 560), (920, 700)):
        p.poly(star_pts(x, y, 26, 10, 4), CREAM, "none", 0)
    p.ellipse(930, 1120, 80, 24, INK, "none", 0, opacity=0.15)
    p.path("M870,1120 L990,1120 L975,1000 L885,1000 Z", BRICK)
    for dx, dy, rx, ry in ((-40, -150, 30, 64), (40, -150, 30, 64), (0, -190, 32, 72)):
        p.ellipse(930 + dx, 1000 + dy + 40, rx, ry, SAGE)
    write(root, "story/clear_story_01", 1080, 1920, p)

    p = Pen()  # Whisker's birthday: the fish cake and one candle
    wall = p.lgrad("s2", PEACH, HONEY, 0, 1300)
    p.rect(0, 0, 1080, 1920, 0, wall, "none", 0)
    for x in range(45, 1080, 90):
        p.rect(x, 0, 30, 1300, 0, CREAM, "none", 0, opacity=0.22)
    cols = (HONEY, SEA, RED, MINT, PEACH, TEAL)
    p.path("M0,120 Q540,300 1080,120", "none", INK, 6)
    for i in range(14):
        t = (i + 0.5) / 14
        x, y = t * 1080, 120 + 180 * 4 * t * (1 - t) * 0.9
        p.poly([(f(x - 34), f(y)), (f(x + 34), f(y)), (f(x), f(y + 84))], cols[i % 6])
    for i in range(22):
        x = (i * 331) % 1040 + 20
        y = (i * 577) % 1000 + 300
        p.rect(x, y, 18, 10, 3, cols[i % 6], "none", 0)
    p.rect(-20, 1300, 1120, 640, 0, APRICOT, INK, 6)
    p.rect(120, 1180, 840, 60, 24, CREAM)
    p.rect(160, 1240, 40, 420, 10, CREAM)
    p.rect(880, 1240, 40, 420, 10, CREAM)
    shapes.cat(p.sub(90, 560, 2.0), "happy")
    p.ellipse(720, 1170, 200, 44, PAPER)
    shapes.fish_cake(p, 720, 1040, 2.3)
    for x, y, c in ((120, 1500, SEA), (960, 1480, RED)):
        p.rect(x - 80, y - 70, 160, 140, 16, c)
        p.rect(x - 14, y - 70, 28, 140, 0, HONEY, INK, 4)
    p.path(heart_d(300, 480, 36), RED)
    write(root, "story/omake_story_01", 1080, 1920, p)
