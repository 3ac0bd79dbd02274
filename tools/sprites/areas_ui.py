"""Item bar, close-up window, arrows, piece display, number sprites, common pictures, option and dialogs."""
from pen import (APRICOT, BRICK, CREAM, GOLD, HONEY, ICE, INK, MIST, PAPER, PEACH, RED, SEA, SHADE, TEAL, MINT,
                 SAGE, OUTLINE, Pen, heart_d, star_pts, write)
from shapes import cat_silhouette_parts, number, numeral, cat, pips
import shapes


# A slot frame of the item bar's strip (px); an item icon is drawn centred on it and fitted inside ICON_BOX,
# which keeps 5 px of cream between the icon and the frame's outline.
SLOT_FRAME = 136
ICON_BOX = SLOT_FRAME - OUTLINE - 10


def arrow(pen, cx, cy, size, direction, fill=CREAM, rim=SEA):
    """A round button with a chevron; direction 'left', 'right', 'down'."""
    r = size / 2 - 5
    pen.circle(cx, cy, r, fill)
    pen.circle(cx, cy, r - 10, rim, "none", 0, opacity=0.25)
    a = size * 0.18
    if direction == "right":
        d = f"M{cx - a * 0.6},{cy - a} L{cx + a * 0.7},{cy} L{cx - a * 0.6},{cy + a}"
    elif direction == "left":
        d = f"M{cx + a * 0.6},{cy - a} L{cx - a * 0.7},{cy} L{cx + a * 0.6},{cy + a}"
    else:
        d = f"M{cx - a},{cy - a * 0.5} L{cx},{cy + a * 0.7} L{cx + a},{cy - a * 0.5}"
    pen.path(d, "none", INK, size * 0.11)


def build(root):
    # --- room navigation -------------------------------------------------------------------------------
    for name, direction in (("arrow_left", "left"), ("arrow_right", "right")):
        p = Pen(); arrow(p, 55, 55, 110, direction); write(root, f"ui/{name}", 110, 110, p)
    p = Pen()
    p.rect(3, 3, 154, 104, 40, CREAM)
    p.path("M50,40 L80,70 L110,40", "none", INK, 14)
    write(root, "ui/back_button", 160, 110, p)

    # --- item bar --------------------------------------------------------------------------------------
    p = Pen()
    g = p.lgrad("bar", SEA, SHADE, 0, 230)
    p.rect(0, 0, 1080, 230, 0, g, "none", 0)
    p.rect(0, 0, 1080, 10, 0, INK, "none", 0)
    p.rect(150, 22, 780, 186, 40, INK, "none", 0, opacity=0.25)
    write(root, "ui/itembar_frame", 1080, 230, p)

    p = Pen()
    p.rect(0, 0, 768, 230, 0, INK, "none", 0)
    write(root, "ui/itembar_mask", 768, 230, p)

    # strip background: ten slot frames 0.8 units (153.6 px) apart, 8 units long
    p = Pen()
    for k in range(10):
        cx = 76.8 + 153.6 * k
        p.rect(cx - SLOT_FRAME / 2, 17, SLOT_FRAME, SLOT_FRAME, 30, CREAM)
        p.rect(cx - 56, 29, 112, 112, 22, PEACH, "none", 0, opacity=0.6)
    write(root, "ui/itembar_strip", 1536, 170, p)

    p = Pen()
    p.rect(8, 8, 148, 148, 36, "none", GOLD, 12)
    p.rect(8, 8, 148, 148, 36, "none", INK, 4)
    p.poly([(62, 164), (102, 164), (82, 148)], GOLD, INK, 4)
    write(root, "ui/slot_cursor", 164, 164, p)

    p = Pen()
    p.circle(48, 48, 42, CREAM)
    p.path("M48,14 C70,14 82,30 82,48", "none", MINT, 12)
    p.circle(48, 48, 12, MINT, INK, 4)
    write(root, "ui/press_indicator", 96, 96, p)

    for name, direction in (("itembar_arrow_back", "left"), ("itembar_arrow_next", "right")):
        p = Pen()
        p.rect(3, 3, 90, 138, 30, CREAM)
        a = 20
        cx, cy = 48, 72
        d = (f"M{cx + 10},{cy - a} L{cx - 12},{cy} L{cx + 10},{cy + a}" if direction == "left"
             else f"M{cx - 10},{cy - a} L{cx + 12},{cy} L{cx - 10},{cy + a}")
        p.path(d, "none", INK, 12)
        write(root, f"ui/{name}", 96, 144, p)

    # --- cat piece display (112 px box, top-left corner of the screen) -------------------------------------
    p = Pen()
    p.circle(56, 56, 54, CREAM, INK, 4)
    parts = cat_silhouette_parts(p)
    for part in ("tail", "body", "head"):
        parts[part](p, PAPER, MIST)
    write(root, "ui/catpiece_base", 112, 112, p)
    for i, part in enumerate(("head", "body", "tail"), 1):
        p = Pen()
        cat_silhouette_parts(p)[part](p, APRICOT, INK)
        if part == "head":
            p.path("M44,40 Q49,35 54,40 M58,40 Q63,35 68,40", "none", INK, 4)
        write(root, f"ui/catpiece_{i}", 112, 112, p)
    # Stages with four or five pieces add a collar and the front paws over the same cat. With five pieces
    # piece number 3 is the collar without its bell: the bell comes with the paws, so each piece shows.
    collar = "M34,60 Q56,72 78,60 L79,68 Q56,81 33,68 Z"
    p = Pen(); p.path(collar, RED, INK, 4); p.circle(56, 76, 7, GOLD, INK, 4); write(root, "ui/catpiece_4", 112, 112, p)
    p = Pen(); p.path(collar, RED, INK, 4); p.circle(56, 71, 4, CREAM, INK, 3); write(root, "ui/catpiece_4of5", 112, 112, p)
    p = Pen()
    for x in (42, 70):
        p.ellipse(x, 100, 11, 7, APRICOT, INK, 4)
        p.path(f"M{x - 4},97 L{x - 4},103 M{x + 4},97 L{x + 4},103", "none", INK, 2)
    p.circle(56, 76, 7, GOLD, INK, 4)
    write(root, "ui/catpiece_5", 112, 112, p)

    # number sprites for the piece counter: ink numerals with a cream halo, readable on any wall
    for ch in "0123456789":
        p = Pen(); numeral(p, ch, 32, 48, 72, INK, 11, rim=CREAM); write(root, f"ui/num_{ch}", 64, 96, p)
    p = Pen(); numeral(p, "/", 32, 48, 72, INK, 11, rim=CREAM); write(root, "ui/num_slash", 64, 96, p)

    p = Pen()
    p.poly(star_pts(120, 120, 116, 70, 8), GOLD, INK, 6, opacity=0.9)
    shapes.cat_token(p, 120, 120, 1.4, "head")
    write(root, "ui/piece_get_effect", 240, 240, p)

    p = Pen()
    for i in range(8):
        import math
        a = math.radians(i * 45)
        x, y = 180 + 130 * math.cos(a), 180 + 130 * math.sin(a)
        if i % 2:
            p.path(heart_d(x, y, 20), RED)
        else:
            p.poly(star_pts(x, y, 28, 12), GOLD)
    p.circle(180, 180, 70, "none", MINT, 10)
    write(root, "ui/piece_all_effect", 360, 360, p)

    # close-up window: dim behind the card (a child of each close-up card)
    p = Pen(); p.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.6); write(root, "ui/window_dim", 1080, 1920, p)

    # tutorial pointer
    p = Pen()
    p.path("M40,8 C52,8 56,16 56,26 L56,64 L78,60 C92,58 100,66 100,78 L98,112 C96,126 86,132 72,132 L44,132 "
           "C30,132 24,124 20,112 L10,84 C6,72 16,64 26,70 L26,26 C26,16 30,8 40,8 Z", CREAM)
    p.path("M56,64 L56,90 M78,60 L78,90", "none", INK, 4)
    write(root, "ui/tutorial_hand", 110, 140, p)

    # stage title card band
    p = Pen()
    p.rect(0, 40, 1080, 440, 0, CREAM, "none", 0, opacity=0.92)
    p.rect(-10, 40, 1100, 16, 0, SEA, "none", 0)
    p.rect(-10, 464, 1100, 16, 0, SEA, "none", 0)
    for x in (120, 960):
        p.path(heart_d(x, 260, 18), HONEY)
    write(root, "ui/title_card_band", 1080, 520, p)

    # --- common (state object template) ---------------------------------------------------------------
    for name, face in (("option_button", CREAM), ("option_button_on", PEACH)):
        p = Pen()
        import math
        pts = []
        for i in range(16):
            r = 50 if i % 2 == 0 else 40
            a = math.radians(i * 22.5 - 11.25 * 0)
            pts.append((round(56 + r * math.cos(a), 2), round(56 + r * math.sin(a), 2)))
        p.poly(pts, face)
        p.circle(56, 56, 17, SEA)
        write(root, f"common/{name}", 112, 112, p)
    p = Pen(); p.rect(0, 0, 1080, 1920, 0, PAPER.replace(PAPER, CREAM), "none", 0)
    p.out[-1] = p.out[-1].replace(CREAM, CREAM)
    write(root, "common/fade_board", 1080, 1920, p)
    # the board must be pure white so the renderer colour alone sets white or black
    import os
    fb = os.path.join(root, "common/fade_board.svg")
    with open(fb, encoding="utf-8") as fh:
        s = fh.read()
    with open(fb, "w", encoding="utf-8") as fh:
        fh.write(s.replace(f'fill="{CREAM}"', 'fill="#ffffff"'))

    for name, badge in (("consent_panel_main", "shield"), ("consent_panel_decline", "info"),
                        ("consent_panel_details", "page")):
        p = Pen()
        p.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.55)
        p.rect(60, 170, 960, 1500, 56, CREAM)
        p.rect(84, 194, 912, 1452, 40, "none", SEA, 4, opacity=0.5)
        if badge == "shield":
            p.path("M540,230 L620,262 C620,340 590,384 540,408 C490,384 460,340 460,262 Z", SEA)
            p.path("M505,318 L532,345 L578,292", "none", CREAM, 12)
        elif badge == "info":
            p.circle(540, 318, 86, HONEY)
            p.rect(528, 300, 24, 76, 10, INK, "none", 0)
            p.circle(540, 270, 14, INK, "none", 0)
        else:
            p.rect(478, 236, 124, 160, 16, PAPER)
            for y in (276, 306, 336, 366):
                p.line(502, y, 578, y, MIST, 8)
        write(root, f"common/{name}", 1080, 1920, p)

    # --- option scene ------------------------------------------------------------------------------------
    p = Pen(); p.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.55); write(root, "option/option_dim", 1080, 1920, p)
    dialog_dim = Pen(); dialog_dim.rect(0, 0, 1080, 1920, 0, INK, "none", 0, opacity=0.45)
    write(root, "dialogs/dialog_dim", 1080, 1920, dialog_dim)
    p = Pen()
    p.rect(4, 4, 952, 1336, 64, CREAM)
    p.rect(4, 4, 952, 150, 64, SEA)
    p.rect(4, 90, 952, 64, 0, SEA, "none", 0)
    p.line(4, 154, 956, 154, INK, 6)
    cx = 480
    import math
    pts = []
    for i in range(16):
        r = 48 if i % 2 == 0 else 38
        a = math.radians(i * 22.5)
        pts.append((round(cx + r * math.cos(a), 2), round(80 + r * math.sin(a), 2)))
    p.poly(pts, CREAM)
    p.circle(cx, 80, 16, SEA)
    write(root, "option/option_panel", 960, 1344, p)
    p = Pen(); p.rect(3, 3, 694, 34, 17, PAPER); write(root, "option/slider_track", 700, 40, p)
    p = Pen(); p.rect(3, 3, 694, 34, 17, SEA); write(root, "option/slider_fill", 700, 40, p)
    p = Pen(); p.circle(48, 48, 42, HONEY); p.circle(48, 48, 16, CREAM, INK, 4); write(root, "option/slider_knob", 96, 96, p)
    # Each volume icon has a muted face for its slider at 0: the note struck through, the speaker
    # without its waves and with a cross.
    for muted in (False, True):
        p = Pen()
        p.path("M36,70 L36,22 L78,14 L78,62", "none", MIST if muted else INK, 8)
        p.ellipse(26, 72, 14, 11, MIST if muted else SEA); p.ellipse(68, 64, 14, 11, MIST if muted else SEA)
        if muted:
            p.line(14, 14, 82, 82, CREAM, 18)
            p.line(14, 14, 82, 82, RED, 8)
        write(root, "option/icon_bgm" + ("_muted" if muted else ""), 96, 96, p)
        p = Pen()
        p.path("M14,38 L32,38 L54,18 L54,78 L32,58 L14,58 Z", MIST if muted else SEA)
        if muted:
            p.path("M66,36 L88,60 M88,36 L66,60", "none", RED, 8)
        else:
            p.path("M66,34 C74,42 74,54 66,62 M76,24 C90,38 90,58 76,72", "none", INK, 7)
        write(root, "option/icon_se" + ("_muted" if muted else ""), 96, 96, p)
    p = Pen()
    p.rect(3, 3, 874, 224, 40, PAPER)
    p.circle(56, 56, 30, HONEY)
    p.rect(46, 36, 20, 14, 4, INK, "none", 0)
    p.path("M44,60 L68,60 M48,70 L64,70", "none", INK, 5)
    write(root, "option/hint_panel", 880, 230, p)

    # --- dialogs -------------------------------------------------------------------------------------------
    p = Pen()
    p.rect(4, 4, 932, 752, 56, CREAM)
    p.rect(28, 28, 884, 448, 36, PAPER, "none", 0)
    # No mark on the top edge: on a centred dialog it read as a speech-bubble tip pointing at nothing.
    write(root, "dialogs/dialog_panel", 940, 760, p)
    p = Pen()
    p.rect(4, 4, 932, 972, 56, CREAM)
    p.rect(28, 28, 884, 448, 36, PAPER, "none", 0)
    for i, x in enumerate((400, 470, 540)):
        p.poly(star_pts(x, 4, 24, 11), GOLD)
    write(root, "dialogs/dialog_panel_review", 940, 980, p)
