#!/usr/bin/env python3
"""Writes stage 2's content ("Winter Night", the snowed-in cabin): the scene assets/scenes/Stage02.json, its
item prefabs under assets/prefabs/Items/ and its animation controllers under assets/anim/.

The layout (positions, sizes, orders, wiring) is docs/stage02.md; run this after changing either and
commit the script together with what it writes:  python3 tools/gen_stage02.py [ASSETS_ROOT]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tools folder free of caches

from stagekit import (JA, arrows, back_button, box, call, cat_controller, hint_path, item,  # noqa: E402
                      item_prefabs, layer, obj, rel, se, spr, stage_clear, stage_scene, te, twe, view_change,
                      write_stage)
from stagekit import dial_script, number_dials  # noqa: E402

HINT = hint_path(2)
N = "/NormalStage"
A = N + "/BG_A"
B = N + "/BG_B"
C = N + "/BG_C"
D = N + "/BG_D"
E = N + "/BG_E"
F = N + "/BG_F"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"

S = "stage02/"
LOCKED = se("se_door_locked")

# Positions shared by a view and its bonus copy (world units, sprite centres).
CAT = (1.927, -2.24)
CANDLE = (0.833, 1.823)
DOLL_SMALL = (-1.771, 1.667)
HEARTH = (-0.417, -2.292)      # the grate, at the bottom of the opening
FIRE = (-0.417, -1.667)        # the fire picture, its logs on the grate
FROST = (-1.25, 3.24)
TREE_HOOK = (-1.458, 0.521)
TREE_TOP = (-1.458, 3.385)
TREE = (-1.458, 0.625)
LAMPBOX = (1.302, 3.229)
CABINET = (1.302, -0.104)
CHEST_CLOSED = (0.260, -3.047)
CHEST_OPEN = (0.260, -2.630)

# The code lock's faces (0 blank, 1 star, 2 heart, 3 tree, 4 moon) and the window's order tree, star, moon, heart.
COLOR_ANSWER = 3142
# The walnut's note: bell 4, tree 2, star 7; the chest's dials are marked tree, star, bell.
CHEST_ANSWER = 274
# The sampler's X of snowflakes: rows 1 and 3 and column 2 flipped from all off.
LAMP_ANSWER = [True, False, True, False, True, False, True, False, True]


def pickup(name, pos, sprite, order, size, prefab, active=None, events=None):
    fields = dict(m_GetItem=item(prefab), m_ThisState="DELETE")
    if events:
        fields["m_Events"] = events
    return obj(name, pos, [spr(S + sprite, order), box(*size), te(**fields)], active=active)


def piece(k, pos, order, parent=None):
    where = rel(pos, parent) if parent else pos
    return pickup("Piece%d" % k, where, "piece_world_%d" % k, order, (0.573, 0.573), "CatPiece%d" % k)


def zoom(name, pos, sprite, order, size, target, active=None):
    return obj(name, pos, [spr(S + sprite, order), box(*size), te(m_UseSe=se("se_zoom"), **view_change(target))],
               active=active)


# ---------------------------------------------------------------- views of the normal stage

def bg_a():
    """The fireplace wall: cold and dark at the start."""
    cat_manager = A + "/CatManager#CharaManager"
    children = [
        obj("Frost", FROST, [spr(S + "frost", 12)]),
        # The candle's light: both tints fade, the glow comes, then the frost on the window thaws.
        obj("WarmGlow", (0, 0), [spr(S + "warm_glow", 37)], active=False, children=[
            obj("Thaw", FROST, [spr(S + "frost", 13), {
                "type": "CrossFadeEvent", "m_NextObj": A + "/WarmGlow/Drops", "m_FadeTime": 1.5,
                "m_WaitTime": 0.4}]),
            obj("Drops", FROST, [spr(S + "thaw_drops", 12)], active=False),
        ]),
        obj("ColdTint", (0, 0), [spr(S + "cold_tint", 38)]),
        zoom("DollSmall", DOLL_SMALL, "doll_small", 20, (0.781, 1.25), C),
        obj("CandleHolder", CANDLE, [
            spr(S + "candle_holder", 20), box(0.781, 1.5625),
            te(m_UseItem=item("Candle"), m_UsePart=A + "/CandleUnlit", m_UseState="VISIBLE", m_ThisState="DELETE",
               m_UseSe=se("se_tap"), m_NormalSe=LOCKED)]),
        obj("CandleUnlit", CANDLE, [
            spr(S + "candle_unlit", 20), box(0.781, 1.5625),
            te(m_UseItem=item("Match"), m_UsePart=A + "/CandleLit", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[N + "/WarmFade"], m_ThisState="DELETE", m_UseSe=se("se_correct"),
               m_NormalSe=LOCKED, m_Events=[call(HINT, "Check", 4)])], active=False),
        obj("CandleLit", CANDLE, [spr(S + "candle_lit", 20)], active=False),
        obj("HearthAsh", HEARTH, [
            spr(S + "hearth_ash", 20), box(2.1875, 1.042),
            te(m_UseItem=item("Firewood"), m_UsePart=A + "/HearthLogs", m_UseState="VISIBLE", m_ThisState="DELETE",
               m_UseSe=se("se_tap"), m_NormalSe=LOCKED)]),
        obj("HearthLogs", HEARTH, [
            spr(S + "hearth_logs", 20), box(2.1875, 1.042),
            te(m_UseItem=item("Match"), m_UsePart=A + "/Fire", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[A + "/CatGoFire"], m_ThisState="DELETE", m_UseSe=se("se_correct"),
               m_NormalSe=LOCKED, m_Events=[call(HINT, "Check", 6)])], active=False),
        obj("Fire", FIRE, [spr(S + "fire", 21), {"type": "Animator", "controller": "anim/stage02_fire"}],
            active=False),
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": A + "/CatDefault", "m_Happy": A + "/CatHappy",
            "m_SleepTime": 25, "m_HappySE": se("se_cat_happy")}]),
        obj("CatDefault", CAT, [
            spr(S + "cat_awake", 30), box(1.5625, 1.5625),
            {"type": "Animator", "controller": "anim/stage02_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"), m_Events=[call(cat_manager, "EventTouch")])]),
        obj("CatHappy", CAT, [spr(S + "cat_happy", 30)], active=False),
        # Over the cat once the fire burns: with all four pieces the cat curls up by the fire.
        obj("CatGoFire", CAT, [
            layer(35), box(1.5625, 1.5625),
            te(m_CatNum=4, m_UseErasePartObj=[A + "/CatDefault", A + "/CatHappy"],
               m_UseVisiblePartObj=[A + "/CatByFire", N + "/StageClear"], m_ThisState="DELETE",
               m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
               m_FailEvents=[call(cat_manager, "EventTouch")])], active=False),
        obj("CatByFire", (0.312, -2.917), [spr(S + "cat_by_fire", 32)], active=False),
    ] + arrows(B)
    return obj("BG_A", None, [spr(S + "bg_a_hearth", 0)], children)


def warm_fade():
    """Outside the views, so the room goes on warming while the player looks elsewhere."""
    return obj("WarmFade", None, [{
        "type": "CrossFadeEvent", "m_NextObj": A + "/WarmGlow", "m_FadeTime": 2.0, "m_WaitTime": 0.6,
        "m_FadeoutPartObj": [A + "/ColdTint#SpriteRenderer", B + "/ColdTint#SpriteRenderer"],
        "m_EndHiddenPartObj": [A + "/Frost"], "m_IsThisObjNotFade": True}], active=False)


def bg_b():
    """The tree and cabinet wall."""
    cabinet_open = [
        pickup("Firewood", rel((1.302, -0.208), CABINET), "firewood_world", 17, (1.5625, 0.833), "Firewood"),
        piece(3, (1.302, 0.833), 17, CABINET),
    ]
    # The chest can be opened while the room is still cold: what lies in it is drawn over the tint.
    chest_open = [
        pickup("Candle", rel((-0.3125, -2.604), CHEST_OPEN), "candle_world", 39, (0.677, 1.042), "Candle"),
        piece(1, (0.937, -2.708), 39, CHEST_OPEN),
    ]
    children = [
        obj("TreeLit", TREE, [spr(S + "tree_lit", 24)], active=False),
        obj("TreeHook", TREE_HOOK, [
            spr(S + "tree_hook", 25), box(0.625, 0.625),
            te(m_UseItem=item("Orb"), m_UsePart=B + "/OrbOnTree", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[B + "/TreeLit", B + "/Piece4"], m_ThisState="DELETE", m_UseSe=se("se_bell"),
               m_NormalSe=LOCKED)]),
        obj("OrbOnTree", TREE_HOOK, [spr(S + "orb_on_tree", 25)], active=False),
        piece(4, (-1.927, -0.625), 39),
        zoom("LampBox", LAMPBOX, "lampbox", 20, (1.979, 1.458), E),
        obj("LampBoxLit", LAMPBOX, [spr(S + "lampbox_lit", 21)], active=False),
        zoom("CabinetClosed", CABINET, "cabinet_closed", 15, (2.396, 4.375), D),
        obj("CabinetOpen", CABINET, [spr(S + "cabinet_open", 15)], active=False, children=cabinet_open),
        zoom("ChestClosed", CHEST_CLOSED, "chest_closed", 20, (3.229, 1.25), F),
        obj("ChestOpen", CHEST_OPEN, [spr(S + "chest_open", 20)], active=False, children=chest_open),
        obj("ColdTint", (0, 0), [spr(S + "cold_tint", 38)]),
    ] + arrows(A)
    for o in children:
        if o["name"] == "Piece4":
            o["active"] = False
    return obj("BG_B", None, [spr(S + "bg_b_tree", 0)], children, active=False)


def bg_c():
    """The nutcracker close-up. The ornament fills its mouth; once it is out, a walnut goes in and is cracked."""
    doll = (-0.833, 0.677)
    mouth = rel((-0.833, 1.208), doll)
    dish = (1.458, -1.198)
    doll_obj = obj("Doll", doll, [
        spr(S + "doll_big", 60), box(2.1875, 4.375),
        {"type": "Animator", "controller": "anim/stage02_doll"},
        {"type": "GimmickDoll", "m_DollAnimator": C + "/Doll#Animator", "m_OrbAnimator": C + "/Doll/Orb#Animator",
         "m_KurumiAnimator": C + "/Doll/Walnut#Animator", "m_KurumiSE": se("se_pop"), "m_OrbSE": se("se_bell"),
         "m_EatSE": se("se_click"),
         # Raised on every bite while a walnut is in the mouth: the shell goes at once, so only once.
         "m_Events": [call(C + "/Doll/Walnut", "SetActive", False), call(C + "/Note", "SetActive", True),
                      call(HINT, "Check", 1)]}], [
        obj("Orb", mouth, [
            spr(S + "orb_mouth", 62), box(0.729, 0.729),
            {"type": "Animator", "controller": "anim/stage02_orb"},
            te(m_GetItem=item("Orb"), m_ThisState="DELETE", m_UseErasePartObj=[C + "/DishBlocked"],
               m_UseVisiblePartObj=[C + "/Dish"])]),
        obj("Walnut", mouth, [spr(S + "walnut_mouth", 62), {"type": "Animator", "controller": "anim/stage02_walnut"}],
            active=False),
    ])
    return obj("BG_C", None, [spr(S + "bg_c_doll", 0)], [
        doll_obj,
        # While the ornament is in the mouth there is no room for a walnut.
        obj("DishBlocked", dish, [spr(S + "dish_full", 60), box(1.458, 0.729),
                                  te(m_ThisState="NONE", m_UseSe=LOCKED)]),
        obj("Dish", dish, [
            spr(S + "dish_full", 60), box(1.458, 0.729),
            te(m_UsePart=C + "/DishEmpty", m_UseState="VISIBLE", m_UseVisiblePartObj=[C + "/Doll/Walnut"],
               m_ThisState="DELETE", m_UseSe=se("se_tap"),
               m_Events=[call(C + "/Doll#GimmickDoll", "PlayEatAnim")])], active=False),
        obj("DishEmpty", dish, [spr(S + "dish_empty", 60)], active=False),
        obj("Note", (1.458, 1.771), [spr(S + "note_code", 61)], active=False),
        back_button(A),
    ], active=False)


def bg_d():
    """The cabinet's four-button lock."""
    lock = D + "/ColorLock"
    faces = ["sprites/stage02/cbtn_%d" % i for i in range(5)]
    buttons = []
    for i, x in enumerate((-1.953, -0.651, 0.651, 1.953)):
        buttons.append(obj("Button%d" % (i + 1), (x, 0.6), [
            spr(S + "cbtn_0", 60), box(1.042, 1.042),
            {"type": "TouchChangeTex", "m_NumTexList": faces, "m_NowNo": 0, "m_TouchSe": se("se_button"),
             "m_Events": [call(lock + "#GimmickColorButton", "Judge", i)]}]))
    buttons.append(obj("ResetButton", (0, -0.9), [spr(JA + "icon/btn_reset", 61), box(1.875, 0.677)]))
    puzzle = {
        "type": "GimmickColorButton",
        "m_ChangeTexList": [lock + "/Button%d#TouchChangeTex" % (i + 1) for i in range(4)],
        "m_AnsNo": COLOR_ANSWER, "m_ResetBtn": lock + "/ResetButton",
        "m_SucSe": se("se_correct"), "m_WaitTime": 1.0, "m_SucInvalidList": [D + "/BackButton"],
        "m_ErasePartObj": [D + "/LatchClosed", B + "/CabinetClosed"],
        "m_VisiblePartObj": [D + "/LatchOpen", B + "/CabinetOpen"],
        "m_ChangeSe": se("se_open"), "m_Events": [call(HINT, "Check", 5)],
    }
    return obj("BG_D", None, [spr(S + "bg_d_colorlock", 0)], [
        obj("ColorLock", None, [puzzle], buttons),
        obj("LatchClosed", (0, 1.875), [spr(S + "latch_closed", 60)]),
        obj("LatchOpen", (0, 1.875), [spr(S + "latch_open", 60)], active=False),
        back_button(B),
    ], active=False)


def bg_e():
    """The lamp box: three row buttons on the left, three column buttons below."""
    box_path = E + "/LampGrid"
    xs = (-0.75, 0.401, 1.552)
    ys = (2.255, 1.104, -0.047)
    parts = []
    for k in range(9):
        r, c = divmod(k, 3)
        parts.append(obj("Lamp%d" % k, (xs[c], ys[r]), [spr(S + "lamp_off", 61)]))
    for r in range(3):
        parts.append(obj("RowButton%d" % (r + 1), (-1.948, ys[r]), [spr(S + "btn_row", 61), box(0.802, 0.802)]))
    for c in range(3):
        parts.append(obj("ColButton%d" % (c + 1), (xs[c], -1.3), [spr(S + "btn_col", 61), box(0.802, 0.802)]))
    lamp = [box_path + "/Lamp%d#SpriteRenderer" % k for k in range(9)]
    puzzle = {
        "type": "GimmickOnOffBox",
        "m_ButtonList": [box_path + "/RowButton%d" % (r + 1) for r in range(3)] +
                        [box_path + "/ColButton%d" % (c + 1) for c in range(3)],
        "m_RenderList": lamp,
        "m_SpriteList": ["sprites/stage02/lamp_off", "sprites/stage02/lamp_on"],
        "m_Row1List": lamp[0:3], "m_Row2List": lamp[3:6], "m_Row3List": lamp[6:9],
        "m_Col1List": lamp[0::3], "m_Col2List": lamp[1::3], "m_Col3List": lamp[2::3],
        "m_AnswerList": LAMP_ANSWER,
        "m_TouchSe": se("se_lever"), "m_SucSe": se("se_correct"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [E + "/BackButton"],
        "m_VisiblePartObj": [E + "/Compartment", B + "/LampBoxLit"], "m_ChangeSe": se("se_open"),
        "m_Events": [call(HINT, "Check", 3)],
    }
    compartment = (0, -2.45)
    return obj("BG_E", None, [spr(S + "bg_e_lamps", 0)], [
        obj("LampGrid", None, [puzzle], parts),
        obj("Compartment", compartment, [spr(S + "compartment_open", 62)], active=False, children=[
            pickup("Match", rel((-0.8, -2.45), compartment), "match_world", 63, (0.9375, 0.625), "Match"),
            piece(2, (0.8, -2.45), 63, compartment),
        ]),
        back_button(B),
    ], active=False)


def bg_f():
    """The chest's number lock."""
    dials = number_dials()
    watch = obj("LockWatch", None, [{
        "type": "CheckNumber",
        "m_CheckScript": dial_script(F),
        "m_InitNo": 0, "m_AnsNo": CHEST_ANSWER, "m_ChangeBg": B, "m_eBGChangeType": "FADE", "m_WaitTime": 1,
        "m_SucInvalidList": [F + "/BackButton"], "m_ErasePartObj": [B + "/ChestClosed"],
        "m_VisiblePartObj": [B + "/ChestOpen"], "m_bChangeReset": False, "m_SucSe": se("se_correct"),
        "m_ChangeSe": se("se_open"), "m_Events": [call(HINT, "Check", 2)]}])
    return obj("BG_F", None, [spr(S + "bg_f_chest", 0)], dials + [watch, back_button(B)], active=False)


# ---------------------------------------------------------------- bonus variant: a gift for the cat

def bonus():
    # Each bonus arrow also hides its own wall at the black point: the changer starts out knowing only the
    # normal stage's first view, so it cannot hide the bonus wall by itself.
    a_ex = obj("BG_A_Ex", None, [spr(S + "bg_a_hearth", 0)], [
        obj("Drops", FROST, [spr(S + "thaw_drops", 12)]),
        obj("DollSmall", DOLL_SMALL, [spr(S + "doll_small", 20)]),
        obj("CandleLit", CANDLE, [spr(S + "candle_lit", 20)]),
        obj("Fire", FIRE, [spr(S + "fire", 21), {"type": "Animator", "controller": "anim/stage02_fire"}]),
        obj("Plate", (0.417, -2.969), [
            spr(S + "plate", 22), box(1.146, 0.677),
            te(m_UseItem=item("Snowman"), m_UsePart=AX + "/CookieOnPlate", m_UseState="VISIBLE",
               m_UseErasePartObj=[AX + "/CatSleepy"], m_UseVisiblePartObj=[AX + "/CatAwake"], m_ThisState="HIDDEN",
               m_UseSe=se("se_cat_meow"), m_NormalSe=LOCKED)]),
        obj("CookieOnPlate", (0.417, -2.865), [spr(S + "cookie_on_plate", 22)], active=False),
        # The cat sleeps by the fire until the cookie's smell wakes it; then it takes its new bell.
        obj("CatSleepy", CAT, [spr(S + "cat_sleep", 30), box(1.5625, 1.5625),
                               te(m_ThisState="NONE", m_UseSe=se("se_cat_sleep"))]),
        obj("CatAwake", CAT, [
            spr(S + "cat_happy", 30), box(1.5625, 1.5625),
            te(m_UseItem=item("Bell"), m_UsePart=AX + "/CatWithBell", m_UseState="VISIBLE",
               m_UseVisiblePartObj=["/BonusStage/StageClearEx"], m_ThisState="DELETE", m_UseSe=se("se_bell"),
               m_NormalSe=se("se_cat_meow"))], active=False),
        obj("CatWithBell", CAT, [spr(S + "cat_bell", 30)], active=False),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    present = (0.104, -2.708)
    b_ex = obj("BG_B_Ex", None, [spr(S + "bg_b_tree", 0)], [
        obj("TreeLit", TREE, [spr(S + "tree_lit", 24)]),
        obj("OrbOnTree", TREE_HOOK, [spr(S + "orb_on_tree", 25)]),
        obj("LampBoxLit", LAMPBOX, [spr(S + "lampbox_lit", 21)]),
        obj("CabinetOpen", CABINET, [spr(S + "cabinet_open", 15)]),
        obj("TreeTop", TREE_TOP, [
            spr(S + "tree_hook", 25), box(0.625, 0.625),
            te(m_UseItem=item("Origami"), m_UsePart=BX + "/TreeStar", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[BX + "/Present"], m_ThisState="DELETE", m_UseSe=se("se_bell"),
               m_NormalSe=LOCKED)]),
        obj("TreeStar", TREE_TOP, [spr(S + "tree_star", 25)], active=False),
        obj("Present", present, [
            layer(22), box(1.25, 1.042),
            twe(m_PrevErasePartObj=[BX + "/Present/Wrapped"], m_PrevVisiblePartObj=[BX + "/Present/Open"],
                m_PreUseSe=se("se_open"), m_WaitTime=0.6, m_InvalidList=[BX + "/ArrowLeft", BX + "/ArrowRight"],
                m_GetItem=item("Bell"), m_ThisState="HIDDEN")], active=False, children=[
            obj("Wrapped", None, [spr(S + "present_wrapped", 22)]),
            obj("Open", None, [spr(S + "present_open", 22)], active=False),
        ]),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        obj("BG_Main_Ex", (0, 4.010), [spr(S + "bonus_garland", 45)]),
        a_ex, b_ex, stage_clear("StageClearEx", 2, True),
    ], active=False)


# ---------------------------------------------------------------- prefabs and controllers

ITEMS = [
    # prefab name, type, picture stem
    ("Candle", "CANDLE", "item_candle"),
    ("Match", "MATCH", "item_match"),
    ("Orb", "ORB", "item_orb"),
    ("Firewood", "FIREWOOD", "item_firewood"),
    ("Origami", "ORIGAMI", "item_origami"),
    ("Snowman", "SNOWMAN", "item_snowman"),
    ("Bell", "BELL", "item_bell"),
]


def prefabs():
    out = item_prefabs(ITEMS)
    # Two matches in the box: one for the candle, one for the fire, in either order.
    for comp in out["Items/Match"]["components"]:
        if comp["type"] == "ItemData":
            comp["m_UseCount"] = 2
    return out


def bite(sprite_rest, sprite_bite=None):
    """A controller that idles and plays one bite (wobble) on the trigger "IsEat"."""
    bite_tracks = [{"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.1, "v": [1.06, 0.94]},
                                                  {"t": 0.25, "v": [0.97, 1.03]}, {"t": 0.4, "v": [1, 1]}]},
                   {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.1, "v": -8}, {"t": 0.2, "v": 8},
                                                     {"t": 0.3, "v": -4}, {"t": 0.4, "v": 0}]}]
    if sprite_bite:
        bite_tracks.append({"property": "sprite", "keys": [{"t": 0, "v": sprite_bite}, {"t": 0.3, "v": sprite_rest}]})
    return {
        "parameters": [{"name": "IsEat", "type": "trigger"}],
        "clips": {
            "Rest": {"length": 0.5, "loop": True, "tracks": [{"property": "sprite", "keys": [{"t": 0, "v": sprite_rest}]}]},
            "Bite": {"length": 0.4, "tracks": bite_tracks},
        },
        "Base Layer": {
            "states": [{"name": "Rest", "clip": "Rest"}, {"name": "Bite", "clip": "Bite"}],
            "default": "Rest",
            "transitions": [
                {"from": "any", "to": "Bite", "conditions": [{"param": "IsEat"}]},
                {"from": "Bite", "to": "Rest", "exitTime": 1.0},
            ],
        },
    }


def controllers():
    return {
        "stage02_cat": cat_controller("sprites/stage02/cat_awake", "sprites/stage02/cat_sleep"),
        "stage02_doll": bite("sprites/stage02/doll_big", "sprites/stage02/doll_bite"),
        "stage02_orb": bite("sprites/stage02/orb_mouth"),
        "stage02_walnut": bite("sprites/stage02/walnut_mouth"),
        "stage02_fire": {
            "Base Layer": {"states": [{"name": "Flicker", "clip": "Flicker"}]},
            "clips": {"Flicker": {"length": 1.2, "loop": True, "tracks": [
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"},
                                               {"t": 0.4, "v": [1.03, 1.06], "interp": "eased"},
                                               {"t": 0.8, "v": [0.98, 1.02], "interp": "eased"},
                                               {"t": 1.2, "v": [1, 1]}]}]}},
        },
    }


def scene():
    bg_list = [A, B, C, D, E, F, AX, BX]
    return stage_scene(2, 4, bg_list, [bg_a(), bg_b(), bg_c(), bg_d(), bg_e(), bg_f(), warm_fade()], bonus(),
                       bonus_items=["Origami", "Snowman"])


def main():
    write_stage("Stage02", scene(), prefabs(), controllers())


if __name__ == "__main__":
    main()
