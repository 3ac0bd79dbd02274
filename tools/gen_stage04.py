#!/usr/bin/env python3
"""Writes stage 4's content, the busy kitchen: the scene assets/scenes/Stage04.json, its item and dish prefabs
under assets/prefabs/, and its animation controllers under assets/anim/.

The layout (positions, sizes, orders, wiring) is docs/stage04.md; run this after changing either and commit
the script together with what it writes:  python3 tools/gen_stage04.py [ASSETS_ROOT]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tools folder free of caches

from stagekit import (arrows, back_button, box, call, cat_controller, hint_path, item, item_prefabs,  # noqa: E402
                      layer, obj, rel, se, spr, stage_clear, stage_scene, te, twe, view_change, write_stage)
from stagekit import dial_script, number_dials  # noqa: E402

HINT = hint_path(4)
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
E = "/NormalStage/BG_E"
F = "/NormalStage/BG_F"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"

CAT = (1.05, -1.85)
KITTEN = (2.1, -2.25)
BOWLS = (1.35, -2.95)
WINDOW = (1.042, 2.63)
HOB = (-1.354, -0.161)
DRAWER = (-1.281, -3.125)
DRAWER_OPEN = (-1.281, -3.24)
FRIDGE = (-1.55, 0.55)
PANTRY = (1.35, -1.05)
MUSIC_BOX = (0.937, 1.599)
BREAD_BOX = (2.083, 1.547)
LIDS = (0, 1.2)

# The favourite dish of each mouse (the family picture in the larder shows it) and where it sits.
MICE = [
    # name, sprite, world centre, size, favourite
    ("Child", "mouse_child", (-1.7, -0.8), 0.9, "COOK4"),
    ("Mother", "mouse_mother", (0.0, -0.65), 1.2, "COOK5"),
    ("Father", "mouse_father", (1.65, -0.55), 1.4, "COOK2"),
]


def zoom(target):
    f = view_change(target)
    f["m_UseSe"] = se("se_zoom")
    return f


def piece(name, pos, order, kind, active=False, collider=True):
    comps = [spr("stage04/piece_world", order)]
    b = box(0.573, 0.573)
    if not collider:
        b["enabled"] = False
    comps += [b, te(m_GetItem=item(kind), m_ThisState="DELETE")]
    return obj(name, pos, comps, active=active)


# ---------------------------------------------------------------- A: the stove wall

def cats_a(prefix):
    """The honey cat and her kitten with their managers; the pair plays the happy sound once. When all pieces
    are in, the mother's manager also turns the window to night for good."""
    cat_mgr = prefix + "/CatManager#CharaManager"
    kit_mgr = prefix + "/KittenManager#CharaManager"
    return [
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": prefix + "/CatDefault", "m_Happy": prefix + "/CatHappy",
            "m_SleepTime": 20, "m_HappySE": se("se_cat_happy"),
            "m_DefaultSt4": prefix + "/WindowDay", "m_ClearSt4": prefix + "/WindowNight",
            "m_CharaManager": kit_mgr}]),
        obj("KittenManager", None, [{
            "type": "CharaManager", "m_Default": prefix + "/KittenDefault", "m_Happy": prefix + "/KittenHappy",
            "m_SleepTime": 26, "m_HappySE": se("se_cat_happy"), "m_CharaManager": cat_mgr}]),
        obj("CatDefault", CAT, [
            spr("stage04/cat_awake", 30), box(1.3, 1.4),
            {"type": "Animator", "controller": "anim/stage04_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"), m_Events=[call(cat_mgr, "EventTouch")])]),
        obj("CatHappy", CAT, [spr("stage04/cat_happy", 30), box(1.3, 1.4),
                              te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))], active=False),
        obj("KittenDefault", KITTEN, [
            spr("stage04/kitten_awake", 31), box(0.9, 0.9),
            {"type": "Animator", "controller": "anim/stage04_kitten"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"), m_Events=[call(kit_mgr, "EventTouch")])]),
        obj("KittenHappy", KITTEN, [spr("stage04/kitten_happy", 31), box(0.9, 0.9),
                                    te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))], active=False),
    ]


def bg_a():
    cat_mgr = A + "/CatManager#CharaManager"
    kit_mgr = A + "/KittenManager#CharaManager"
    children = [
        obj("WindowDay", WINDOW, [spr("stage04/window_day", 12)]),
        obj("WindowNight", WINDOW, [spr("stage04/window_night", 12)], active=False),
        obj("Hob", HOB, [spr("stage04/hob_front", 20), box(2.5, 0.78), te(**zoom(F))], children=[
            obj("Steam", None, [spr("stage04/hob_steam", 21)], active=False)]),
        obj("TeaTowel", (-1.771, -1.542), [
            spr("stage04/tea_towel", 25), box(0.802, 1.0),
            te(m_UseVisiblePartObj=[A + "/Piece1"], m_ThisState="FADE_DELETE", m_UseSe=se("se_slide"))]),
        piece("Piece1", (-1.771, -1.542), 20, "CatPiece1"),
        obj("DrawerClosed", DRAWER, [spr("stage04/drawer_closed", 20), box(1.5, 0.552), te(**zoom(E))]),
        obj("DrawerOpen", DRAWER_OPEN, [spr("stage04/drawer_open", 20)], active=False, children=[
            obj("Matches", rel((-1.281, -3.05), DRAWER_OPEN), [
                spr("stage04/matches_world", 23), box(0.75, 0.5),
                te(m_GetItem=item("KitchenMatches"), m_ThisState="DELETE")])]),
    ] + cats_a(A) + [
        obj("Bowls", BOWLS, [
            spr("stage04/bowls_empty", 20), box(1.6, 0.5),
            te(m_UseItem=item("KitchenFishTin"), m_UsePart=A + "/BowlsFull", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_pop"), m_NormalSe=se("se_cat_meow"),
               m_FailEvents=[call(cat_mgr, "EventTouch"), call(kit_mgr, "EventTouch")])]),
        obj("BowlsFull", BOWLS, [spr("stage04/bowls_full", 20)], active=False, children=[
            # Over both cats once dinner is served: they eat when all five pieces are in.
            obj("CatsDinner", rel((1.4, -1.9), BOWLS), [
                layer(35), box(2.5, 1.7),
                te(m_CatNum=5, m_UseVisiblePartObj=[A + "/DinnerHearts", "/NormalStage/StageClear"],
                   m_ThisState="DELETE", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
                   m_FailEvents=[call(cat_mgr, "EventTouch"), call(kit_mgr, "EventTouch")])]),
        ]),
        obj("DinnerHearts", (1.4, -0.7), [spr("stage04/dinner_hearts", 36)], active=False),
    ] + arrows(B)
    return obj("BG_A", None, [spr("stage04/bg_a_stove", 0)], children)


# ---------------------------------------------------------------- B: fridge and larder wall

def bg_b():
    children = [
        obj("FridgeClosed", FRIDGE, [
            spr("stage04/fridge_closed", 15), box(2.198, 5.0),
            te(m_UsePart=B + "/FridgeOpen", m_UseState="VISIBLE", m_ThisState="DELETE", m_UseSe=se("se_open"))]),
        obj("FridgeOpen", FRIDGE, [spr("stage04/fridge_open", 15)], active=False, children=[
            piece("Piece3", rel((-1.555, -1.40), FRIDGE), 20, "CatPiece3", active=True)]),
        obj("Corkboard", (1.35, 2.95), [spr("stage04/corkboard", 12)]),
        obj("MusicBox", MUSIC_BOX, [spr("stage04/music_box", 20), box(1.0, 0.802), te(**zoom(C))]),
        obj("BreadBoxClosed", BREAD_BOX, [
            spr("stage04/breadbox_closed", 20), box(0.9, 0.698),
            te(m_UsePart=B + "/BreadBoxOpen", m_UseState="VISIBLE", m_UseVisiblePartObj=[B + "/Piece5"],
               m_ThisState="DELETE", m_UseSe=se("se_open"))]),
        obj("BreadBoxOpen", BREAD_BOX, [spr("stage04/breadbox_open", 20)], active=False),
        piece("Piece5", (2.083, 1.50), 22, "CatPiece5"),
        obj("PantryDoor", PANTRY, [
            spr("stage04/pantry_door", 15), box(2.0, 2.802),
            te(m_UseItem=item("KitchenKey"), m_UsePart=B + "/PantryOpen", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_door_open"), m_NormalSe=se("se_door_locked"),
               m_Events=[call(HINT, "Check", 2)])]),
        obj("PantryOpen", PANTRY, [spr("stage04/pantry_open", 15), box(2.0, 2.802), te(**zoom(D))],
            active=False, children=[
                obj("MiceSmall", (0, -0.8), [spr("stage04/mice_small", 16)])]),
    ] + arrows(A)
    return obj("BG_B", None, [spr("stage04/bg_b_pantry", 0)], children, active=False)


# ---------------------------------------------------------------- C: the music box (note columns)

STAFF = [2.2, 1.7, 1.2, 0.7, 0.2]   # note positions from the top, on the five lines
COLUMNS = [("Left", -1.406), ("Center", 0.0), ("Right", 1.406)]
TUNE_START = 2                      # every column starts on the middle line
TUNE = 403                          # left on the bottom line, centre on the top line, right on the fourth


def bg_c():
    sc = C + "/Score"
    notes, buttons = {}, []
    children = []
    for col, x in COLUMNS:
        notes[col] = []
        for k, y in enumerate(STAFF):
            name = "Note%s%d" % (col, k)
            # the note head sits left of and below the sprite's centre
            children.append(obj(name, (x + 0.05, y + 0.115), [spr("stage04/note", 60)], active=k == TUNE_START))
            notes[col].append(sc + "/" + name)
        for kind, y, pic in (("Down", -0.5, "btn_down"), ("Up", 2.95, "btn_up")):
            name = "%s%s" % (col, kind)
            children.append(obj(name, (x, y), [spr("stage04/" + pic, 61), box(0.8, 0.552)]))
            buttons.append(sc + "/" + name)
    # m_ButtonList order: left down, left up, centre down, centre up, right down, right up.
    score = {
        "type": "GimmickScore", "m_ButtonList": buttons,
        "m_NoteLeftList": notes["Left"], "m_NoteCenterList": notes["Center"], "m_NoteRightList": notes["Right"],
        "m_Ans": TUNE, "m_TouchSe": se("se_note"), "m_SucSe": se("se_correct"), "m_ChangeSe": se("se_open"),
        "m_WaitTime": 1.0, "m_SucInvalidList": [C + "/BackButton"],
        "m_ErasePartObj": buttons + [C + "/DrawerClosed"],
        "m_VisiblePartObj": [C + "/DrawerOpen", C + "/Key", C + "/Piece2"],
        "m_Events": [call(HINT, "Check", 1)],
    }
    return obj("BG_C", None, [spr("stage04/bg_c_musicbox", 0)], [
        obj("Score", None, [layer(60), score], children),
        obj("DrawerClosed", (0, -1.9), [spr("stage04/mbox_drawer_closed", 60)]),
        obj("DrawerOpen", (0, -2.05), [spr("stage04/mbox_drawer_open", 60)], active=False),
        obj("Key", (-0.7, -1.62), [spr("stage04/key_world", 62), box(0.75, 0.5),
                                   te(m_GetItem=item("KitchenKey"), m_ThisState="DELETE")], active=False),
        piece("Piece2", (0.8, -1.62), 62, "CatPiece2"),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- D: the larder and the mouse family

def bg_d():
    mp = D + "/MicePuzzle"
    mice = []
    for name, pic, pos, size, fav in MICE:
        mice += [
            obj(name, pos, [
                spr("stage04/" + pic, 30),
                {"type": "GimmickMouse", "m_FoodPos": mp + "/Food" + name, "m_AnsType": fav,
                 "m_FullObj": mp + "/" + name + "Full", "m_ShadowObj": mp + "/" + name + "Seat",
                 "m_WaitTime": 0.5, "m_EatSe": se("se_munch"), "m_SucSe": se("se_correct")},
                # a wrongly fed mouse shakes its head to this sound (the eating clip's last event)
                {"type": "AnimEvent", "m_PlaySE": se("se_wrong")},
                {"type": "Animator", "controller": "anim/stage04_mouse"}], [
                obj("Tap", None, [box(size * 0.85, size * 0.9)])]),
            obj(name + "Full", pos, [spr("stage04/" + pic + "_full", 30)], active=False),
            obj(name + "Seat", (pos[0], -1.2), [spr("stage04/mouse_seat", 29)]),
            obj("Food" + name, (pos[0], -1.35)),
        ]
    puzzle = {
        "type": "GimmickMouseManager",
        "m_FoodTemplateList": ["prefab:Stage04/Dish%d" % k for k in range(1, 7)],
        "m_MouseList": [mp + "/" + m[0] + "#GimmickMouse" for m in MICE],
        "m_ColiderList": [D + "/Tin#BoxCollider2D", D + "/Piece4#BoxCollider2D"],
        "m_SubFadeTime": 0.5, "m_WaitTime": 1.0,
        "m_SucInvalidList": [D + "/BackButton"],
        "m_ErasePartObj": [B + "/PantryOpen/MiceSmall"],
        "m_SucSe": se("se_bell"),
        "m_Events": [call(HINT, "Check", 5)],
    }
    tin_box = box(0.7, 0.625)
    tin_box["enabled"] = False
    return obj("BG_D", None, [spr("stage04/bg_d_larder", 0)], [
        obj("Portrait", (0, 2.9), [spr("stage04/portrait", 12)]),
        # Behind the mother and the father; their hit areas open when the family has gone home.
        obj("Tin", (0.0, -0.75), [spr("stage04/tin_world", 20), tin_box,
                                  te(m_GetItem=item("KitchenFishTin"), m_ThisState="DELETE",
                                     m_Events=[call(HINT, "Check", 6)])]),
        piece("Piece4", (1.65, -0.55), 20, "CatPiece4", active=True, collider=False),
        obj("MicePuzzle", None, [layer(30), puzzle], mice),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- E: the drawer lock

def bg_e():
    dials = number_dials()
    watch = obj("LockWatch", None, [{
        "type": "CheckNumber",
        "m_CheckScript": dial_script(E),
        # egg 5, apple 3, milk 2: the shopping list on the cork board
        "m_InitNo": 0, "m_AnsNo": 532, "m_ChangeBg": A, "m_eBGChangeType": "FADE", "m_WaitTime": 1,
        "m_SucInvalidList": [E + "/BackButton"],
        "m_ErasePartObj": [A + "/DrawerClosed"], "m_VisiblePartObj": [A + "/DrawerOpen"],
        "m_bChangeReset": False, "m_SucSe": se("se_correct"), "m_ChangeSe": se("se_open"),
        "m_Events": [call(HINT, "Check", 3)]}])
    return obj("BG_E", None, [spr("stage04/bg_e_lock", 0)], dials + [watch, back_button(A)], active=False)


# ---------------------------------------------------------------- F: the hob and its six pots

POTS = [(-1.5, 2.1), (0.0, 2.1), (1.5, 2.1), (-1.5, 0.3), (0.0, 0.3), (1.5, 0.3)]


def bg_f():
    lit = F + "/Lit"
    pots = []
    for k, pos in enumerate(POTS, 1):
        # A pot gives one portion at a time; the feeding watcher opens it again once that portion is served.
        pots.append(obj("Pot%d" % k, pos, [layer(30), box(1.3, 1.3),
                                           te(m_GetItem=item("KitchenDish%d" % k), m_ThisState="HIDDEN")]))
    plates = [obj("Plate%d" % i, (x, -2.6), [spr("stage04/plate_empty", 30)])
              for i, x in enumerate((-1.3, 0.0, 1.3))]
    food = obj("Feeding", None, [{
        "type": "FoodManager",
        "m_ColiderList": [lit + "/Pot%d#BoxCollider2D" % k for k in range(1, 7)],
        "m_DishList": [lit + "/Plate%d" % i for i in range(3)],
        "m_MouseList": [D + "/MicePuzzle/" + m[0] for m in MICE]}])
    return obj("BG_F", None, [spr("stage04/bg_f_hob", 0)], [
        obj("Lids", LIDS, [spr("stage04/hob_lids", 40)]),
        obj("LightHob", LIDS, [
            layer(45), box(4.6, 3.4),
            te(m_UseItem=item("KitchenMatches"), m_UseErasePartObj=[F + "/Lids"],
               m_UseVisiblePartObj=[lit, A + "/Hob/Steam"], m_ThisState="DELETE", m_UseSe=se("se_ignite"),
               m_NormalSe=se("se_door_locked"), m_Events=[call(HINT, "Check", 4)])]),
        obj("Lit", None, None, [
            obj("Flames", LIDS, [spr("stage04/hob_flames", 25)]),
            # Under the pots: a tap on a pot that cannot give more food says so.
            obj("HobBack", LIDS, [layer(20), box(4.6, 3.4), te(m_UseSe=se("se_door_locked"))]),
        ] + pots + plates + [food], active=False),
        back_button(A),
    ], active=False)


# ---------------------------------------------------------------- bonus variant ("the midnight party")

def bonus():
    # Each bonus arrow also hides its own wall at the black point: the changer starts out knowing only the
    # normal stage's first view, so it cannot hide the bonus wall by itself.
    a_ex = obj("BG_A_Ex", None, [spr("stage04/bg_a_stove", 0)], [
        obj("WindowNight", WINDOW, [spr("stage04/window_night", 12)]),
        obj("Hob", HOB, [spr("stage04/hob_front", 20)], children=[
            obj("Steam", None, [spr("stage04/hob_steam", 21)])]),
        obj("DrawerClosed", DRAWER, [spr("stage04/drawer_closed", 20)]),
        obj("CatManagerEx", None, [{
            "type": "CharaManager", "m_Happy": AX + "/CatsBonus", "m_SleepTime": 20,
            "m_HappySE": se("se_cat_happy"), "m_CharaManager": A + "/CatManager#CharaManager"}]),
        obj("CatsBonus", None, None, [
            obj("Cat", CAT, [spr("stage04/cat_happy", 30), box(1.3, 1.4), te(m_UseSe=se("se_cat_meow"))]),
            obj("Kitten", KITTEN, [spr("stage04/kitten_happy", 31), box(0.9, 0.9), te(m_UseSe=se("se_cat_meow"))]),
        ]),
        obj("Bottle", (0.208, -0.07), [
            spr("stage04/bottle", 22), box(0.6, 0.9),
            te(m_UseItem=item("KitchenCorkscrew"), m_UsePart=AX + "/BottleOpen", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[AX + "/PartyMat"], m_ThisState="DELETE", m_UseSe=se("se_pop"),
               m_NormalSe=se("se_door_locked"))]),
        obj("BottleOpen", (0.208, -0.07), [spr("stage04/bottle_open", 22)], active=False),
        obj("PartyMat", BOWLS, [
            spr("stage04/party_mat", 20), box(1.6, 0.7),
            te(m_UseItem=item("KitchenIceCream"), m_UseVisiblePartObj=[AX + "/Sundae", "/BonusStage/StageClearEx"],
               m_ThisState="HIDDEN", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"))], active=False),
        obj("Sundae", (BOWLS[0], BOWLS[1] + 0.15), [spr("stage04/sundae_on_mat", 21)], active=False),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    tub = (-1.138, 2.008)
    b_ex = obj("BG_B_Ex", None, [spr("stage04/bg_b_pantry", 0)], [
        obj("FridgeOpen", FRIDGE, [spr("stage04/fridge_open", 15)]),
        obj("IceTub", tub, [
            layer(22), box(0.9, 0.7),
            twe(m_UseItem=item("KitchenScoop"), m_PrevErasePartObj=[BX + "/IceTub/TubClosed"],
                m_PrevVisiblePartObj=[BX + "/IceTub/TubOpen"], m_PreUseSe=se("se_open"), m_WaitTime=0.6,
                m_InvalidList=[BX + "/ArrowLeft", BX + "/ArrowRight"], m_GetItem=item("KitchenIceCream"),
                m_ThisState="HIDDEN")], children=[
            obj("TubClosed", None, [spr("stage04/tub_closed", 22)]),
            obj("TubOpen", None, [spr("stage04/tub_open", 22)], active=False),
        ]),
        obj("Corkboard", (1.35, 2.95), [spr("stage04/corkboard", 12)]),
        obj("MusicBox", MUSIC_BOX, [spr("stage04/music_box", 20)]),
        obj("BreadBoxOpen", BREAD_BOX, [spr("stage04/breadbox_open", 20)]),
        obj("PantryOpen", PANTRY, [spr("stage04/pantry_open", 15)], children=[
            obj("MiceHappy", (0, -0.8), [spr("stage04/mice_happy_small", 16)])]),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        obj("BG_Main_Ex", (0, 4.010), [spr("stage04/bonus_bunting", 45)]),
        a_ex, b_ex, stage_clear("StageClearEx", 4, True),
    ], active=False)


def scene():
    return stage_scene(4, 5, [A, B, C, D, E, F, AX, BX], [bg_a(), bg_b(), bg_c(), bg_d(), bg_e(), bg_f()], bonus(),
                       bonus_items=["KitchenScoop", "KitchenCorkscrew"])


# ---------------------------------------------------------------- prefabs

ITEMS = [
    # prefab name, type, picture stem
    ("KitchenKey", "KEY2", "item_kitchen_key"),
    ("KitchenMatches", "MATCH", "item_kitchen_matches"),
    ("KitchenFishTin", "FISH", "item_kitchen_fish_tin"),
    ("KitchenScoop", "SCOOP", "item_kitchen_scoop"),
    ("KitchenCorkscrew", "CORKSCREW", "item_kitchen_corkscrew"),
    ("KitchenIceCream", "SWEET", "item_kitchen_ice_cream"),
] + [("KitchenDish%d" % k, "COOK%d" % k, "item_kitchen_dish%d" % k) for k in range(1, 7)]


def prefabs():
    out = item_prefabs(ITEMS)
    for k in range(1, 7):
        # The dish set before a mouse: its own animation empties it and removes it.
        out["Stage04/Dish%d" % k] = obj("Dish%d" % k, (0, 0), [
            spr("stage04/dish_%d" % k, 33), {"type": "AnimEvent"},
            {"type": "Animator", "controller": "anim/stage04_dish"}])
    return out


# ---------------------------------------------------------------- animation controllers

def controllers():
    out = {
        "stage04_cat": cat_controller("sprites/stage04/cat_awake", "sprites/stage04/cat_sleep"),
        "stage04_kitten": cat_controller("sprites/stage04/kitten_awake", "sprites/stage04/kitten_sleep"),
    }
    # A mouse chews for 0.9 s, then turns contented (or not) and leaves the table; a wrongly fed one shakes
    # its head instead, to the wrong sound (a contented one is gone before that event).
    out["stage04_mouse"] = {
        "parameters": [{"name": "EatTrigger", "type": "trigger"}],
        "clips": {
            "Idle": {"length": 2.0, "loop": True, "tracks": [
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"},
                                               {"t": 1.0, "v": [1.03, 0.97], "interp": "eased"},
                                               {"t": 2.0, "v": [1, 1]}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}]}]},
            "Eat": {"length": 1.5, "tracks": [
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1]}, {"t": 0.15, "v": [1.06, 0.94]},
                                               {"t": 0.3, "v": [1, 1]}, {"t": 0.45, "v": [1.06, 0.94]},
                                               {"t": 0.6, "v": [1, 1]}, {"t": 0.75, "v": [1.06, 0.94]},
                                               {"t": 0.9, "v": [1, 1]}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1.0, "v": 0}, {"t": 1.12, "v": -9},
                                                  {"t": 1.25, "v": 9}, {"t": 1.38, "v": -6}, {"t": 1.5, "v": 0}]}],
                "events": [{"time": 0.9, "op": "EventChangeObj"}, {"time": 1.0, "op": "EventDelete"},
                           {"time": 1.1, "op": "EventTrigger", "int": 6}]},
        },
        "Base Layer": {
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Eat", "clip": "Eat"}],
            "default": "Idle",
            "transitions": [
                {"from": "Idle", "to": "Eat", "conditions": [{"param": "EatTrigger"}]},
                {"from": "Eat", "to": "Idle", "exitTime": 1.0},
            ],
        },
    }
    # The served dish (drawn a third larger than its icon) waits while the mouse starts, shrinks as it is
    # eaten, then removes itself (type 0).
    out["stage04_dish"] = {
        "Base Layer": {"states": [{"name": "Eaten", "clip": "Eaten"}]},
        "clips": {"Eaten": {"length": 1.8, "tracks": [
            {"property": "scale", "keys": [{"t": 0, "v": [1.3, 1.3]}, {"t": 0.9, "v": [1.3, 1.3], "interp": "eased"},
                                           {"t": 1.6, "v": [0.4, 0.4]}]},
            {"property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1.2, "v": 1}, {"t": 1.6, "v": 0}]}],
            "events": [{"time": 1.65, "op": "EventTrigger", "int": 0}]}},
    }
    return out


def main():
    write_stage("Stage04", scene(), prefabs(), controllers())


if __name__ == "__main__":
    main()
