#!/usr/bin/env python3
"""Writes stage 5's content: the scene assets/scenes/Stage05.json, its item prefabs and its animation
controllers. The layout (positions, sizes, orders, wiring) is docs/stage05.md; the clues (cord order, chess
squares, slider positions, the time) come from the sprite module so that pictures and answers cannot drift.

Usage: python3 tools/gen_stage05.py [ASSETS_ROOT]; commit the script together with what it writes.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "sprites"))

import areas_stage05 as art  # noqa: E402
from stagekit import (JA, arrows, back_button, box, call, hint_path, item, item_prefabs, layer, obj, rel,  # noqa: E402,F401
                      se, spr, stage_clear, stage_scene, te, twe, view_change, cat_controller, write_stage)

HINT = hint_path(5)
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
E = "/NormalStage/BG_E"
F = "/NormalStage/BG_F"
G = "/NormalStage/BG_G"
H = "/NormalStage/BG_H"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"

CAT = (-1.6, -0.75)
DESK = (1.05, 0.55)
LOCK_PLATE = (1.05, 0.35)
DRAWER_OPEN = (1.7, -1.0)
LOCKED = se("se_door_locked")

ITEMS = [
    # prefab name, type, picture stem
    ("ChessKnight05", "CHESS1", "item_chess_knight"),
    ("ChessRook05", "CHESS2", "item_chess_rook"),
    ("ChessBishop05", "CHESS3", "item_chess_bishop"),
    ("ClockKey05", "CLOCK_KEY", "item_clock_key"),
    ("KnightKey05", "KNIGHT_KEY", "item_knight_key"),
    ("LampBulb05", "LIGHT", "item_lamp_bulb"),
    ("GlobeKey05", "KEY3", "item_globe_key"),
    ("ToyRabbit05", "RABBIT", "item_toy_rabbit"),
    ("FishTreat05", "FISH2", "item_fish_treat"),
]


def pickup(name, pos, sprite, order, prefab, size=(0.573, 0.573), active=False):
    return obj(name, pos, [spr(sprite, order), box(*size), te(m_GetItem=item(prefab), m_ThisState="DELETE")],
               active=active)


def zoom(name, pos, size, order, target, sprite=None):
    """A part of a wall that opens its close-up."""
    comps = [spr(sprite, order) if sprite else layer(order), box(*size), te(m_UseSe=se("se_zoom"), **view_change(target))]
    return obj(name, pos, comps)


def locked(name, pos, sprite, order, size):
    """A part that does not open by a tap (it opens by a puzzle): it says so with the locked sound."""
    return obj(name, pos, [spr(sprite, order), box(*size), te(m_ThisState="NONE", m_UseSe=LOCKED)])


# ---------------------------------------------------------------- A: the desk wall

def mini_sliders():
    """The lock plate on the desk shows the four sliders small; the puzzle moves them with the big ones.
    Their local heights are fixed by the puzzle (-0.85 .. -2.0), so the group's scale and place fit
    them onto the plate's notches."""
    plate_w, plate_h, k = 224, 148, 0.5          # as drawn in lock_plate (230 x 154 picture)
    top_px = 77 - 0.32 * plate_h                  # first notch, from the picture's top
    step = 0.2 * plate_h / 192                    # notch spacing in world units
    scale = step / 0.38
    top_world = LOCK_PLATE[1] + 154 / 2 / 192 - top_px / 192
    group_y = top_world + 0.85 * scale
    xs = [(i - 1.5) * plate_w / 4.4 / 192 / scale for i in range(4)]
    minis = [obj("Mini%d" % i, (xs[i], -0.85), [spr("stage05/slider_knob_mini", 22)]) for i in range(4)]
    return obj("Minis", (0, round(group_y - LOCK_PLATE[1], 4)), None, minis, scale=[round(scale, 4), round(scale, 4)])


def bg_a():
    children = [
        obj("CurtainClosed", (-1.65, 2.3), [
            spr("stage05/curtain_closed", 30), box(0.95, 2.7),
            te(m_UseVisiblePartObj=[A + "/CurtainOpen", A + "/Piece1"], m_ThisState="DELETE", m_UseSe=se("se_slide"))]),
        obj("CurtainOpen", (-2.35, 2.3), [spr("stage05/curtain_open", 30)], active=False),
        pickup("Piece1", (-1.65, 1.35), "stage05/piece_world_1", 20, "CatPiece1"),
        obj("Basket", (0.1, -2.75), [
            spr("stage05/basket", 20), box(0.8, 0.8),
            te(m_UsePart=A + "/BasketTipped", m_UseState="VISIBLE", m_UseVisiblePartObj=[A + "/RookWorld"],
               m_ThisState="DELETE", m_UseSe=se("se_pop"))]),
        obj("BasketTipped", (0.05, -2.95), [spr("stage05/basket_tipped", 20)], active=False),
        pickup("RookWorld", (0.6, -2.95), "stage05/rook_world", 22, "ChessRook05", (0.6, 0.65)),
        obj("DeskClosed", DESK, [spr("stage05/desk_closed", 15)], [
            obj("LockPlate", rel(LOCK_PLATE, DESK), [
                spr("stage05/lock_plate", 21), box(1.2, 0.8), te(m_UseSe=se("se_zoom"), **view_change(F))],
                [mini_sliders()]),
        ]),
        obj("DeskOpen", DESK, [spr("stage05/desk_open", 15)], active=False, children=[
            # Over the cat once the desk is open: it jumps into the sun when all five pieces are in.
            obj("CatGoOut", rel(CAT, DESK), [
                layer(35), box(1.563, 1.563),
                te(m_CatNum=5, m_UseErasePartObj=[A + "/CatDefault", A + "/CatHappy"],
                   m_UseVisiblePartObj=[A + "/DeskOpen/CatOnDesk", "/NormalStage/StageClear"],
                   m_ThisState="DELETE", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
                   m_FailEvents=[call(A + "/CatManager#CharaManager", "EventTouch")])]),
            obj("CatOnDesk", rel((1.55, 0.5), DESK), [spr("stage05/cat_sun", 16)], active=False, scale=[0.7, 0.7]),
        ]),
        obj("Drawer", (1.95, -0.75), [
            spr("stage05/drawer_closed", 20), box(1.2, 0.55),
            te(m_UseItem=item("KnightKey05"), m_UsePart=A + "/DrawerOpen", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_open"), m_NormalSe=LOCKED, m_Events=[call(HINT, "Check", 6)])]),
        obj("DrawerOpen", DRAWER_OPEN, [spr("stage05/drawer_open", 21)], active=False, children=[
            obj("Card", (-0.297, 0.143), [layer(23), box(0.8, 0.6), te(m_UseSe=se("se_zoom"), **view_change(H))]),
            pickup("Piece5", (0.5, 0.03), "stage05/piece_world_5", 23, "CatPiece5", active=True),
        ]),
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": A + "/CatDefault", "m_Happy": A + "/CatHappy",
            "m_SleepTime": 12, "m_HappySE": se("se_cat_happy")}]),
        obj("CatDefault", CAT, [
            spr("stage05/cat_awake", 30), box(1.563, 1.563),
            {"type": "Animator", "controller": "anim/stage05_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"),
               m_Events=[call(A + "/CatManager#CharaManager", "EventTouch")])]),
        obj("CatHappy", CAT, [spr("stage05/cat_happy", 30), box(1.563, 1.563),
                              te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))], active=False),
    ] + arrows(B)
    return obj("BG_A", None, [spr("stage05/bg_a_desk", 0)], children)


# ---------------------------------------------------------------- B: the bookshelf wall

MANTEL_B = (1.75, 1.65)
MANTEL_FACE_B = (0.0, -0.036)   # face centre in the small clock's picture
MANTEL_FACE_E = (0.0, round(1.6 + 10 * art.MANTEL_E_R / 100 / 192, 4))  # face centre of the close-up
MANTEL_HAND_SCALE_E = art.MANTEL_E_R / 150
MANTEL_HAND_SCALE = 70 / 150    # the small face's radius to the close-up's


START_TIME = (9, 15)  # the mantel clock stands at 9:15 until it is set


def bg_b():
    # The puzzle turns these too, but only once the close-up has started: they are authored at the start time.
    hands = [obj("HourHand", MANTEL_FACE_B, [spr("stage05/hour_hand", 21)],
                 scale=[MANTEL_HAND_SCALE, MANTEL_HAND_SCALE], rot=-30 * START_TIME[0]),
             obj("MinuteHand", MANTEL_FACE_B, [spr("stage05/minute_hand", 22)],
                 scale=[MANTEL_HAND_SCALE, MANTEL_HAND_SCALE], rot=-30 * (START_TIME[1] // 5))]
    children = [
        zoom("TallClock", (-1.75, 0.3), (1.5, 5.0), 12, D),
        zoom("ChessBook", (0.8, 2.85), (0.5, 0.85), 25, G, "stage05/chess_book"),
        obj("MantelClock", MANTEL_B, [spr("stage05/mantel_clock", 20), box(1.1, 1.0),
                                      te(m_UseSe=se("se_zoom"), **view_change(E))], hands),
        obj("Globe", (0.9, 0.5), [
            spr("stage05/globe", 22), box(0.9, 1.0),
            te(m_UsePart=B + "/GlobeMoved", m_UseState="VISIBLE", m_UseVisiblePartObj=[B + "/BishopWorld"],
               m_ThisState="DELETE", m_UseSe=se("se_slide"))]),
        obj("GlobeMoved", (1.85, 0.5), [spr("stage05/globe_moved", 22)], active=False),
        pickup("BishopWorld", (0.9, 0.35), "stage05/bishop_world", 20, "ChessBishop05", (0.6, 0.7)),
        zoom("ChessTable", (0.9, -2.3), (2.4, 1.6), 12, C),
    ] + arrows(A)
    return obj("BG_B", None, [spr("stage05/bg_b_shelf", 0)], children, active=False)


# ---------------------------------------------------------------- C: the chess board

TRAY_Y = -1.0
TRAY_X = {"knight": -1.3, "rook": 0.0, "bishop": 1.3}
PIECE_ITEMS = {"knight": "ChessKnight05", "rook": "ChessRook05", "bishop": "ChessBishop05"}


def bg_c():
    puzzle_path = C + "/ChessPuzzle"
    squares = [obj("Sq%d" % n, art.square_centre(n), [box(0.85, 0.85)]) for n in range(16)]
    pieces = []
    for name in ("knight", "rook", "bishop"):
        group = puzzle_path + "/" + name.capitalize()
        pieces.append(obj(name.capitalize(), (TRAY_X[name], TRAY_Y), [
            {"type": "ChessData", "m_Object": group + "/Normal", "m_SelObject": group + "/Selected"}], [
            obj("Normal", None, [spr("stage05/chess_" + name, 65), box(0.8, 0.9)]),
            obj("Selected", None, [spr("stage05/chess_%s_sel" % name, 66), box(0.8, 0.9)], active=False),
        ], active=False))
    groups = [puzzle_path + "/" + n for n in ("Knight", "Rook", "Bishop")]
    puzzle = {
        "type": "GimmickChess",
        "m_ChessDataList": [g + "#ChessData" for g in groups],
        "m_PosColList": [puzzle_path + "/Squares/Sq%d" % n for n in range(16)],
        "m_AnsPosList": [art.CHESS_ANSWER[n] for n in ("knight", "rook", "bishop")],
        "m_SelSe": se("se_tap"), "m_MoveSe": se("se_click"),
        "m_BackObj": C + "/TrayOutlines", "m_CheckList": groups,
        "m_SucSe": se("se_correct"), "m_WaitTime": 1.0, "m_SucInvalidList": [C + "/BackButton"],
        "m_ErasePartObj": groups + [C + "/DrawerClosed"],
        "m_VisiblePartObj": [C + "/Solved", C + "/DrawerOpen", C + "/KnightKey", C + "/Piece4"],
        "m_ChangeSe": se("se_open"), "m_Events": [call(HINT, "Check", 5)],
    }
    slots = []
    for k, name in enumerate(("knight", "rook", "bishop")):
        slots.append(obj("Slot" + name.capitalize(), (TRAY_X[name], TRAY_Y), [
            layer(64), box(0.85, 0.95),
            te(m_UseItem=item(PIECE_ITEMS[name]), m_UseVisiblePartObj=[puzzle_path + "/" + name.capitalize()],
               m_ThisState="DELETE", m_UseSe=se("se_click"), m_NormalSe=LOCKED,
               m_Events=[call(HINT, "CheckMulti", "4_3_%d" % k), call(puzzle_path + "#GimmickChess", "CheckBoard")])]))
    return obj("BG_C", None, [spr("stage05/bg_c_chess", 0)], [
        obj("ChessPuzzle", None, [puzzle], [obj("Squares", None, [layer(55)], squares)] + pieces),
        obj("TrayOutlines", (0, TRAY_Y), [spr("stage05/tray_outlines", 61)]),
        obj("Solved", art.BOARD_C, [spr("stage05/chess_solved", 65)], active=False),
    ] + slots + [
        locked("DrawerClosed", (0, -2.25), "stage05/chess_drawer_closed", 60, (3.0, 0.6)),
        obj("DrawerOpen", (0, -2.35), [spr("stage05/chess_drawer_open", 60)], active=False),
        pickup("KnightKey", (-0.6, -2.3), "items/item_knight_key", 62, "KnightKey05", (0.73, 0.6)),
        pickup("Piece4", (0.7, -2.3), "stage05/piece_world_4", 62, "CatPiece4"),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- D: the grandfather clock's cords

def bg_d():
    puzzle_path = D + "/CordPuzzle"

    def cord(name, x, end_op):
        return obj(name, (x, 0.6), [
            spr("stage05/cord_" + ("green" if name == "GreenCord" else "red"), 60), box(0.7, 1.9),
            {"type": "Animator", "controller": "anim/stage05_cord"},
            # The pull animation's end event reaches the puzzle through this relay.
            {"type": "AnimEvent", "m_Events": [call(puzzle_path + "#GimmickClock", end_op)]}])
    puzzle = {
        "type": "GimmickClock",
        "m_GreenAnimator": puzzle_path + "/GreenCord#Animator", "m_RedAnimator": puzzle_path + "/RedCord#Animator",
        "m_eAnswerList": ["GREEN" if c == "G" else "RED" for c in art.CORD_ORDER],
        "m_PullSE": se("se_cord"), "m_SucSe": se("se_chime"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [D + "/BackButton"],
        "m_ErasePartObj": [D + "/DoorClosed"],
        "m_VisiblePartObj": [D + "/DoorOpen", D + "/ClockKey", D + "/Piece2"],
        "m_ChangeSe": se("se_door_open"), "m_Events": [call(HINT, "Check", 1)],
    }
    return obj("BG_D", None, [spr("stage05/bg_d_clock", 0)], [
        obj("CordPuzzle", None, [puzzle], [cord("GreenCord", -0.7, "EndAnimGreen"), cord("RedCord", 0.7, "EndAnimRed")]),
        locked("DoorClosed", (0, -1.7), "stage05/door_closed", 55, (2.2, 2.2)),
        obj("DoorOpen", (0.15, -1.7), [spr("stage05/door_open", 55)], active=False),
        pickup("ClockKey", (-0.45, -2.27), "items/item_clock_key", 57, "ClockKey05", (0.73, 0.6)),
        pickup("Piece2", (0.78, -2.45), "stage05/piece_world_2", 57, "CatPiece2"),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- E: the mantel clock

def bg_e():
    puzzle_path = E + "/ClockPuzzle"
    hour, minute = art.TIME
    start_hour, start_minute = START_TIME
    puzzle = {
        "type": "GimmickClockRot",
        "m_ButtonHour": puzzle_path + "/HourButton", "m_ButtonMinute": puzzle_path + "/MinuteButton",
        "m_HourAnimator": puzzle_path + "/HourButton#Animator",
        "m_MinuteAnimator": puzzle_path + "/MinuteButton#Animator",
        "m_InitHour": start_hour, "m_InitMinute": start_minute, "m_IsRed": False,
        "m_HourHandList": [puzzle_path + "/HourHand", B + "/MantelClock/HourHand"],
        "m_MinuteHandList": [puzzle_path + "/MinuteHand", B + "/MantelClock/MinuteHand"],
        "m_AnsHour": (hour - start_hour) % 12, "m_AnsMinute": (minute // 5 - start_minute // 5) % 12,
        "m_TouchSe": se("se_tick"), "m_SucSe": se("se_chime"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [E + "/BackButton"],
        "m_ErasePartObj": [E + "/DrawerClosed"],
        "m_VisiblePartObj": [E + "/DrawerOpen", E + "/Knight", E + "/Piece3"],
        "m_ChangeSe": se("se_open"), "m_Events": [call(HINT, "Check", 3)],
    }

    def button(name, x):
        return obj(name, (x, -0.95), [spr("stage05/" + name[:-6].lower() + "_button", 60), box(1.2, 0.9),
                                      {"type": "Animator", "controller": "anim/stage05_button"}], active=False)
    return obj("BG_E", None, [spr("stage05/bg_e_mantel", 0)], [
        obj("ClockPuzzle", None, [puzzle], [
            obj("HourHand", MANTEL_FACE_E, [spr("stage05/hour_hand", 61)],
                scale=[round(MANTEL_HAND_SCALE_E, 4)] * 2, rot=-30 * START_TIME[0]),
            obj("MinuteHand", MANTEL_FACE_E, [spr("stage05/minute_hand", 62)],
                scale=[round(MANTEL_HAND_SCALE_E, 4)] * 2, rot=-30 * (START_TIME[1] // 5)),
            button("HourButton", -1.1), button("MinuteButton", 1.1),
        ]),
        # Wound with the key, the clock's buttons come out.
        obj("Keyhole", (0, 1.05), [
            spr("stage05/keyhole", 63), box(0.55, 0.55),
            te(m_UseItem=item("ClockKey05"),
               m_UseVisiblePartObj=[puzzle_path + "/HourButton", puzzle_path + "/MinuteButton", E + "/KeyInHole"],
               m_ThisState="DELETE", m_UseSe=se("se_lever"), m_NormalSe=LOCKED, m_Events=[call(HINT, "Check", 2)])]),
        obj("KeyInHole", (0, 1.05), [spr("stage05/key_in_hole", 63)], active=False),
        locked("DrawerClosed", (0, -2.3), "stage05/mantel_drawer_closed", 60, (2.0, 0.6)),
        obj("DrawerOpen", (0, -2.35), [spr("stage05/mantel_drawer_open", 60)], active=False),
        pickup("Knight", (-0.5, -2.3), "items/item_chess_knight", 62, "ChessKnight05", (0.73, 0.7)),
        pickup("Piece3", (0.55, -2.3), "stage05/piece_world_3", 62, "CatPiece3"),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- F: the desk's slider lock

SLIDER_X = (-1.5625, -0.5208, 0.5208, 1.5625)


def bg_f():
    puzzle_path = F + "/Sliders"
    knobs = [obj("Knob%d" % i, (x, 0.555), [spr("stage05/slider_knob", 60), box(0.8, 0.55)])
             for i, x in enumerate(SLIDER_X)]
    puzzle = {
        "type": "GimmickSlideBox",
        "m_ButtonList": [puzzle_path + "/Knob%d" % i for i in range(4)],
        "m_MiniButtonList": [A + "/DeskClosed/LockPlate/Minis/Mini%d" % i for i in range(4)],
        "m_MoveSe": se("se_slide"), "m_AnsPosList": list(art.SLIDER_ANSWER),
        "m_SucSe": se("se_correct"), "m_WaitTime": 1.0, "m_SucInvalidList": [F + "/BackButton"],
        "m_ErasePartObj": [A + "/DeskClosed", F + "/LatchClosed"],
        "m_VisiblePartObj": [A + "/DeskOpen", F + "/LatchOpen"],
        "m_ChangeSe": se("se_open"), "m_Events": [call(HINT, "Check", 7)],
    }
    return obj("BG_F", None, [spr("stage05/bg_f_lock", 0)], [
        obj("Sliders", (0, art.SLIDERS_Y), [puzzle], knobs),
        obj("LatchClosed", (0, 2.7), [spr("stage05/latch_closed", 60)]),
        obj("LatchOpen", (0, 2.7), [spr("stage05/latch_open", 60)], active=False),
        back_button(A),
    ], active=False)


def bg_g():
    return obj("BG_G", None, [spr("stage05/bg_g_book", 0)], [back_button(B)], active=False)


def bg_h():
    return obj("BG_H", None, [spr("stage05/bg_h_card", 0)], [back_button(A)], active=False)


# ---------------------------------------------------------------- bonus variant: night in the study

def bonus():
    # Each bonus arrow also hides its own wall at the black point: the changer starts out knowing
    # only the normal stage's first view, so it cannot hide the bonus wall by itself.
    a_ex = obj("BG_A_Ex", None, [spr("stage05/bg_a_desk", 0)], [
        obj("NightWindow", (-1.15, 2.3), [spr("stage05/night_window", 10)]),
        obj("CurtainOpen", (-2.35, 2.3), [spr("stage05/curtain_open", 30)]),
        obj("DeskOpen", DESK, [spr("stage05/desk_open", 15)]),
        obj("Drawer", (1.95, -0.75), [spr("stage05/drawer_closed", 20)]),
        obj("BasketTipped", (0.05, -2.95), [spr("stage05/basket_tipped", 20)]),
        obj("CatManagerEx", None, [{
            "type": "CharaManager", "m_Happy": AX + "/CatBonus", "m_SleepTime": 20,
            "m_HappySE": se("se_cat_happy"), "m_CharaManager": A + "/CatManager#CharaManager"}]),
        obj("CatBonus", CAT, [spr("stage05/cat_happy", 30), box(1.563, 1.563),
                              te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))]),
        obj("CatHug", CAT, [spr("stage05/cat_hug", 30)], active=False),
        obj("Lamp", (0.0, 0.5), [
            spr("stage05/lamp_off", 20), box(0.8, 1.2),
            te(m_UseItem=item("LampBulb05"), m_UsePart=AX + "/LampLit", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[AX + "/LampGlow", AX + "/RabbitWorld"], m_ThisState="DELETE",
               m_UseSe=se("se_click"), m_NormalSe=LOCKED)]),
        obj("LampLit", (0.0, 0.5), [spr("stage05/lamp_lit", 37)], active=False),
        obj("LampGlow", (0.6, -0.4), [spr("stage05/lamp_glow", 37)], active=False),
        pickup("RabbitWorld", (0.8, -1.75), "stage05/rabbit_world", 20, "ToyRabbit05", (0.6, 0.6)),
        obj("Dish", (-0.3, -2.95), [
            spr("stage05/dish_empty", 20), box(0.9, 0.55),
            te(m_UseItem=item("FishTreat05"), m_UsePart=AX + "/DishFull", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[AX + "/CatSpot"], m_ThisState="DELETE", m_UseSe=se("se_pop"),
               m_NormalSe=se("se_cat_meow"))]),
        obj("DishFull", (-0.3, -2.95), [spr("stage05/dish_full", 20)], active=False),
        # Fed, the cat takes its rabbit and curls up: over the cat once the dish is full.
        obj("CatSpot", CAT, [
            layer(35), box(1.563, 1.563),
            te(m_UseItem=item("ToyRabbit05"), m_UseErasePartObj=[AX + "/CatBonus"],
               m_UseVisiblePartObj=[AX + "/CatHug", "/BonusStage/StageClearEx"], m_ThisState="HIDDEN",
               m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"))], active=False),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    angle_h = -30 * (art.TIME[0] % 12)
    angle_m = -30 * (art.TIME[1] // 5)
    b_ex = obj("BG_B_Ex", None, [spr("stage05/bg_b_shelf", 0)], [
        obj("MantelClock", MANTEL_B, [spr("stage05/mantel_clock", 20)], [
            obj("HourHand", MANTEL_FACE_B, [spr("stage05/hour_hand", 21)],
                scale=[MANTEL_HAND_SCALE, MANTEL_HAND_SCALE], rot=angle_h),
            obj("MinuteHand", MANTEL_FACE_B, [spr("stage05/minute_hand", 22)],
                scale=[MANTEL_HAND_SCALE, MANTEL_HAND_SCALE], rot=angle_m)]),
        obj("ChessBook", (0.8, 2.85), [spr("stage05/chess_book", 25)]),
        obj("GlobeBar", (0.9, 0.5), [
            layer(22), box(0.9, 1.0),
            twe(m_UseItem=item("GlobeKey05"), m_PrevErasePartObj=[BX + "/GlobeBar/GlobeShut"],
                m_PrevVisiblePartObj=[BX + "/GlobeBar/GlobeOpen", BX + "/GlobeBar/TreatIn"],
                m_PreUseSe=se("se_open"), m_WaitTime=0.6, m_InvalidList=[BX + "/ArrowLeft", BX + "/ArrowRight"],
                m_GetItem=item("FishTreat05"), m_GetPart=BX + "/GlobeBar/TreatIn", m_ThisState="HIDDEN")], [
            obj("GlobeShut", None, [spr("stage05/globe_shut", 22)]),
            obj("GlobeOpen", None, [spr("stage05/globe_open", 22)], active=False),
            obj("TreatIn", (0, 0.1), [spr("items/item_fish_treat", 23)], active=False),
        ]),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        # Night over both walls (and it keeps the hints off in the bonus).
        obj("BG_Main_Ex", None, [spr("stage05/night_tint", 36)]),
        a_ex, b_ex, stage_clear("StageClearEx", 5, True),
    ], active=False)


# ---------------------------------------------------------------- controllers

def controllers():
    return {
        "stage05_cat": cat_controller("sprites/stage05/cat_awake", "sprites/stage05/cat_sleep"),
        # A pull: the cord dips and comes back; its end (event 5 on the cord's relay) frees it again.
        "stage05_cord": {
            "parameters": [{"name": "IsPull", "type": "trigger"}],
            "clips": {"Pull": {"length": 0.45, "tracks": [
                {"property": "position.y", "keys": [{"t": 0, "v": 0.6, "interp": "eased"},
                                                    {"t": 0.18, "v": 0.28, "interp": "eased"},
                                                    {"t": 0.45, "v": 0.6}]}],
                "events": [{"time": 0.45, "op": "EventTrigger", "int": 5}]}},
            "Base Layer": {"default": "Idle", "states": [{"name": "Idle"}, {"name": "Pull", "clip": "Pull"}],
                           "transitions": [{"from": "Idle", "to": "Pull", "conditions": [{"param": "IsPull"}]},
                                           {"from": "Pull", "to": "Idle", "exitTime": 1.0}]},
        },
        "stage05_button": {
            "parameters": [{"name": "PushTrigger", "type": "trigger"}],
            "clips": {"Push": {"length": 0.2, "tracks": [
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.08, "v": [0.9, 0.9]},
                                               {"t": 0.2, "v": [1, 1]}]}]}},
            "Base Layer": {"default": "Idle", "states": [{"name": "Idle"}, {"name": "Push", "clip": "Push"}],
                           "transitions": [{"from": "any", "to": "Push", "conditions": [{"param": "PushTrigger"}]},
                                           {"from": "Push", "to": "Idle", "exitTime": 1.0}]},
        },
    }


def main():
    views = [bg_a(), bg_b(), bg_c(), bg_d(), bg_e(), bg_f(), bg_g(), bg_h()]
    bg_list = [A, B, C, D, E, F, G, H, AX, BX]
    scene = stage_scene(5, 5, bg_list, views, bonus(), bonus_items=["LampBulb05", "GlobeKey05"])
    write_stage("Stage05", scene, item_prefabs(ITEMS), controllers())


if __name__ == "__main__":
    main()
