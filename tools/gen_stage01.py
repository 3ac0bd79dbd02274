#!/usr/bin/env python3
"""Writes stage 1's content: the scene assets/scenes/Stage01.json, the item icon, close-up and item-bar
prefabs under assets/prefabs/, and the stage's animation controllers under assets/anim/.

The layout (positions, sizes, orders, wiring) is docs/stage01.md; run this after changing either and
commit the script together with what it writes:  python3 tools/gen_stage01.py [ASSETS_ROOT]
Stage 1 also writes the templates every stage shares (tools/stagekit.py has them).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tools folder free of caches

from stagekit import (JA, arrows, back_button, box, call, common_controllers, common_prefabs,  # noqa: E402
                      cat_controller, hint_path, item, item_prefabs, layer, obj, rel, se, spr, stage_clear,
                      stage_scene, te, twe, view_change, write_stage)
from stagekit import dial_script, number_dials  # noqa: E402

HINT = hint_path(1)
TUTORIAL = "/Tutorial#TutorialMain"
TISHI7 = "/Tutorial/Tutorial01/Tishi7"
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"


# ---------------------------------------------------------------- views of the normal stage

def bg_a():
    balcony = (-1.432, 1.146)
    cat = (1.771, 0.156)
    children = [
        obj("CurtainClosed", (-2.318, 1.146), [
            spr("stage01/curtain_closed", 30), box(0.781, 5.833),
            te(m_UseVisiblePartObj=[A + "/CurtainOpen", A + "/Piece1"], m_ThisState="DELETE",
               m_UseSe=se("se_slide"))]),
        obj("CurtainOpen", (-2.500, 1.406), [spr("stage01/curtain_open", 30)], active=False),
        obj("Piece1", (-2.318, -1.458), [
            spr("stage01/piece_world_1", 20), box(0.573, 0.573),
            te(m_GetItem=item("CatPiece1"), m_ThisState="DELETE")], active=False),
        obj("BalconyDoor", balcony, [
            spr("stage01/balcony_door_closed", 12), box(1.719, 5.833),
            te(m_UseItem=item("Key1"), m_UsePart=A + "/BalconyOpen", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_door_open"), m_NormalSe=se("se_door_locked"))]),
        obj("BalconyOpen", balcony, [spr("stage01/balcony_door_open", 12)], active=False, children=[
            # Over the cat once the door is open: Whisker goes out when all three pieces are in.
            obj("CatGoOut", rel(cat, balcony), [
                layer(35), box(1.563, 1.563),
                te(m_CatNum=3, m_UseErasePartObj=[A + "/CatDefault", A + "/CatHappy"],
                   m_UseVisiblePartObj=[A + "/BalconyOpen/CatOnBalcony", "/NormalStage/StageClear"],
                   m_ThisState="DELETE", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
                   m_FailEvents=[call(A + "/CatManager#CharaManager", "EventTouch")])]),
            obj("CatOnBalcony", (0, -0.625 - 1.146), [spr("stage01/cat_happy", 13)], active=False),
        ]),
        obj("Gate", (0.313, -0.130), [
            spr("stage01/cushion", 25), box(1.042, 0.781),
            te(m_ThisState="DELETE", m_UseSe=se("se_pop"))]),
        obj("SofaKey", (0.313, -0.260), [
            spr("stage01/key_small_world", 22), box(0.729, 0.521),
            te(m_GetItem=item("TutorialKey"), m_ThisState="DELETE",
               m_Events=[call(HINT, "Check", 1), call(TUTORIAL, "showTishi7")])]),
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": A + "/CatDefault", "m_Happy": A + "/CatHappy",
            "m_SleepTime": 20, "m_HappySE": se("se_cat_happy")}]),
        obj("CatDefault", cat, [
            spr("stage01/cat_awake", 30), box(1.563, 1.563),
            {"type": "Animator", "controller": "anim/stage01_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"),
               m_Events=[call(A + "/CatManager#CharaManager", "EventTouch")])]),
        obj("CatHappy", cat, [spr("stage01/cat_happy", 30)], active=False),
        obj("Drawer", (-1.198, -2.813), [
            spr("stage01/drawer_closed", 20), box(1.354, 0.573),
            te(m_UseItem=item("TutorialKey"), m_UsePart=A + "/DrawerOpen", m_UseState="VISIBLE",
               m_UseErasePartObj=["/Tutorial/Tutorial01", "/Tutorial/Tutorial02", "/Tutorial/Tutorial03",
                                  "/Tutorial/Tutorial04", "/Tutorial/Tishi6", TISHI7],
               m_UseVisiblePartObj=[A + "/Remote"], m_ThisState="DELETE", m_UseSe=se("se_open"),
               m_NormalSe=se("se_door_locked"),
               # The tutorial ends here however far the player followed it; hiding its object
               # stops its panels from coming back.
               m_Events=[call(HINT, "Check", 2), call(TUTORIAL, "SaveTutorialEnd"),
                         call("/Tutorial", "SetActive", False)])]),
        # The remote lies inside the open drawer: over its inside, under its front.
        obj("DrawerOpen", (-1.198, -2.969), [spr("stage01/drawer_open", 21)], [
            obj("Front", None, [spr("stage01/drawer_open_front", 23)])], active=False),
        obj("Remote", (-1.198, -2.735), [
            spr("stage01/remote_world", 22), box(0.938, 0.500),
            te(m_GetItem=item("Remocon"), m_ThisState="DELETE")], active=False),
    ] + arrows(B)
    return obj("BG_A", None, [spr("stage01/bg_a_sofa", 0)], children)


def bg_b():
    frame = (0.625, 2.708)
    cabinet = (0.625, -1.146)
    box_pos = (1.563, -1.172)
    minis = []
    start = ["tile_1", "tile_3", "tile_5", "tile_7", "tile_4", "tile_2", "tile_8", "tile_6", None]
    for k in range(9):
        r, c = divmod(k, 3)
        comps = [spr("stage01/" + start[k] if start[k] else None, 21)]
        minis.append(obj("Mini%d" % k, ((c - 1) * 0.5, (1 - r) * 0.5), comps, scale=0.346))
    children = [
        obj("BookLoose", (-2.031, 1.328), [
            spr("stage01/book_loose", 25), box(0.521, 0.885),
            te(m_UseVisiblePartObj=[B + "/Piece2"], m_ThisState="FADE_DELETE", m_UseSe=se("se_pop"))]),
        obj("Piece2", (-2.031, 1.328), [
            spr("stage01/piece_world_2", 20), box(0.573, 0.573),
            te(m_GetItem=item("CatPiece2"), m_ThisState="DELETE")], active=False),
        obj("FrameEmpty", frame, [
            spr("stage01/frame_empty", 20), box(1.719, 1.719),
            te(m_UseItem=item("Pazzule"), m_UseVisiblePartObj=[B + "/FrameTiles"], m_ThisState="DELETE",
               m_UseSe=se("se_click"), m_NormalSe=se("se_door_locked"))]),
        obj("FrameTiles", frame, [
            spr("stage01/frame_back", 20), box(1.719, 1.719),
            te(m_UseSe=se("se_zoom"), **view_change(D))], active=False, children=minis),
        obj("FrameOpen", frame, [spr("stage01/frame_open", 20)], active=False),
        obj("Key1", (0.313, 2.708), [
            spr("stage01/key1_world", 22), box(0.729, 0.521),
            te(m_GetItem=item("Key1"), m_ThisState="DELETE")], active=False),
        obj("Piece3", (0.964, 2.708), [
            spr("stage01/piece_world_3", 22), box(0.573, 0.573),
            te(m_GetItem=item("CatPiece3"), m_ThisState="DELETE")], active=False),
        obj("TvOff", (0.625, 0.521), [
            spr("stage01/tv_off", 20), box(2.188, 1.563),
            te(m_UseItem=item("Remocon"), m_UsePart=B + "/TvOn", m_UseState="VISIBLE", m_ThisState="DELETE",
               m_UseSe=se("se_click"), m_NormalSe=se("se_door_locked"), m_Events=[call(HINT, "Check", 3)])]),
        obj("TvOn", (0.625, 0.521), [spr("stage01/tv_on", 20)], active=False),
        obj("CabinetClosed", cabinet, [spr("stage01/cabinet_closed", 15)]),
        obj("Padlock", (1.563, -1.198), [
            spr("stage01/padlock", 18), box(0.625, 0.781),
            te(m_UseSe=se("se_zoom"), **view_change(C))]),
        obj("CabinetOpen", cabinet, [spr("stage01/cabinet_open", 15)], active=False, children=[
            # The wait event sits on the box, not on the lid: the box stays while its lid swaps.
            obj("ToyBox", rel(box_pos, cabinet), [
                layer(17), box(1.25, 1.04),
                twe(m_PrevErasePartObj=[B + "/CabinetOpen/ToyBox/BoxClosed"],
                    m_PrevVisiblePartObj=[B + "/CabinetOpen/ToyBox/BoxOpen", B + "/CabinetOpen/ToyBox/BoxTiles"],
                    m_PreUseSe=se("se_open"), m_WaitTime=0.6,
                    m_InvalidList=[B + "/ArrowLeft", B + "/ArrowRight"],
                    m_GetItem=item("Pazzule"), m_GetPart=B + "/CabinetOpen/ToyBox/BoxTiles",
                    m_ThisState="HIDDEN")], children=[
                obj("BoxClosed", None, [spr("stage01/box_closed", 17)]),
                obj("BoxOpen", None, [spr("stage01/box_open", 17)], active=False),
                obj("BoxTiles", None, [spr("stage01/box_tiles", 18)], active=False),
            ]),
        ]),
    ] + arrows(A)
    return obj("BG_B", None, [spr("stage01/bg_b_shelf", 0)], children, active=False)


def bg_c():
    dials = number_dials()
    watch = obj("LockWatch", None, [{
        "type": "CheckNumber",
        "m_CheckScript": dial_script(C),
        "m_InitNo": 0, "m_AnsNo": 315, "m_ChangeBg": B, "m_eBGChangeType": "FADE", "m_WaitTime": 1,
        "m_SucInvalidList": [C + "/BackButton"],
        "m_ErasePartObj": [B + "/CabinetClosed", B + "/Padlock"], "m_VisiblePartObj": [B + "/CabinetOpen"],
        "m_bChangeReset": False, "m_SucSe": se("se_correct"), "m_ChangeSe": se("se_open"),
        "m_Events": [call(HINT, "Check", 4)]}])
    return obj("BG_C", None, [spr("stage01/bg_c_padlock", 0)], dials + [watch, back_button(B)], active=False)


def bg_d():
    centre = (0, 0.313)
    xs = (-1.406, 0.0, 1.406)
    ys = (1.719, 0.313, -1.094)
    start = ["tile_1", "tile_3", "tile_5", "tile_7", "tile_4", "tile_2", "tile_8", "tile_6", None]
    cells = []
    for k in range(9):
        r, c = divmod(k, 3)
        sprite = "stage01/" + start[k] if start[k] else None
        cells.append(obj("Cell%d" % k, rel((xs[c], ys[r]), centre), [spr(sprite, 60), box(1.354, 1.354)]))
    cells.append(obj("ResetButton", rel((0, -2.5), centre),
                     [spr(JA + "icon/btn_reset", 61), box(1.875, 0.677)]))
    puzzle = {
        "type": "GimmickPazzule",
        "m_PazzuleList": [D + "/TilePuzzle/Cell%d" % k for k in range(9)],
        "m_SpriteList": ["sprites/stage01/tile_%d" % i for i in range(1, 9)],
        "m_InitSpriteList": ["sprites/stage01/" + s for s in start[:8]],
        "m_InitList": [B + "/FrameTiles/Mini%d#SpriteRenderer" % k for k in range(9)],
        "m_MiniInitList": [B + "/FrameTiles/Mini%d#SpriteRenderer" % k for k in range(9)],
        "m_MoveTime": 0.12, "m_MoveSe": se("se_slide"), "m_ResetButton": D + "/TilePuzzle/ResetButton",
        "m_SucSe": se("se_correct"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [D + "/BackButton", D + "/TilePuzzle/ResetButton"],
        "m_ErasePartObj": [D + "/TilePuzzle/Cell%d" % k for k in range(9)] +
                          [D + "/TilePuzzle/ResetButton", B + "/FrameTiles"],
        "m_VisiblePartObj": [D + "/TilesFull", B + "/FrameOpen", B + "/Key1", B + "/Piece3"],
        "m_ChangeSe": se("se_open"),
        "m_Events": [call(HINT, "Check", 5)],
    }
    return obj("BG_D", None, [spr("stage01/bg_d_tiles", 0)], [
        obj("TilePuzzle", centre, [puzzle], cells),
        obj("TilesFull", centre, [spr("stage01/tiles_full", 62)], active=False),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- bonus variant

def bonus():
    cat = (1.771, 0.156)
    present = (1.25, -2.656)
    # Each bonus arrow also hides its own wall at the black point: the changer starts out knowing
    # only the normal stage's first view, so it cannot hide the bonus wall by itself.
    a_ex = obj("BG_A_Ex", None, [spr("stage01/bg_a_sofa", 0)], [
        obj("CurtainOpen", (-2.500, 1.406), [spr("stage01/curtain_open", 30)]),
        obj("BalconyDoor", (-1.432, 1.146), [spr("stage01/balcony_door_closed", 12)]),
        obj("Drawer", (-1.198, -2.813), [spr("stage01/drawer_closed", 20)]),
        obj("CatManagerEx", None, [{
            "type": "CharaManager", "m_Happy": AX + "/CatBonus", "m_SleepTime": 20,
            "m_HappySE": se("se_cat_happy"), "m_CharaManager": A + "/CatManager#CharaManager"}]),
        obj("CatBonus", cat, [spr("stage01/cat_happy", 30), box(1.563, 1.563),
                              te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))]),
        obj("Present", present, [
            layer(30), box(1.25, 1.042),
            twe(m_UseItem=item("Scissors"), m_PrevErasePartObj=[AX + "/Present/PresentWrapped"],
                m_PrevVisiblePartObj=[AX + "/Present/PresentOpen"], m_PreUseSe=se("se_tap"), m_WaitTime=0.6,
                m_InvalidList=[AX + "/ArrowLeft", AX + "/ArrowRight"], m_GetItem=item("Sweet"),
                m_ThisState="HIDDEN")], children=[
            obj("PresentWrapped", None, [spr("stage01/present_wrapped", 30)]),
            obj("PresentOpen", None, [spr("stage01/present_open", 30)], active=False),
        ]),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    b_ex = obj("BG_B_Ex", None, [spr("stage01/bg_b_shelf", 0)], [
        obj("FrameOpen", (0.625, 2.708), [spr("stage01/frame_open", 20)]),
        obj("TvOff", (0.625, 0.521), [spr("stage01/tv_off", 20)]),
        obj("CabinetClosed", (0.625, -1.146), [spr("stage01/cabinet_closed", 15)]),
        obj("Bowl", (1.771, -2.813), [
            spr("stage01/bowl_empty", 20), box(1.042, 0.573),
            te(m_UseItem=item("Milk"), m_UsePart=BX + "/BowlMilk", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[BX + "/PlaceMat"], m_ThisState="DELETE", m_UseSe=se("se_water"),
               m_NormalSe=se("se_cat_meow"))]),
        obj("BowlMilk", (1.771, -2.813), [spr("stage01/bowl_milk", 20)], active=False),
        obj("PlaceMat", (0.417, -2.917), [
            spr("stage01/placemat", 20), box(1.458, 0.729),
            te(m_UseItem=item("Sweet"), m_UseVisiblePartObj=[BX + "/CakeOnMat", "/BonusStage/StageClearEx"],
               m_ThisState="HIDDEN", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"))],
            active=False),
        obj("CakeOnMat", (0.417, -2.708), [spr("stage01/cake_on_mat", 21)], active=False),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        obj("BG_Main_Ex", (0, 4.010), [spr("stage01/bonus_garland", 45)]),
        a_ex, b_ex, stage_clear("StageClearEx", 1, True),
    ], active=False)


# ---------------------------------------------------------------- tutorial

def tutorial():
    at = (0, 3.3)

    # A hand pointing down at a world point, bobbing towards it (its finger tip is 0.07 left of
    # its centre and 0.36 under it).
    def hand(name, target, active=True):
        return obj(name, rel((target[0] + 0.07, target[1] + 0.36), at), None, [
            obj("Finger", None, [spr("ui/tutorial_hand", 220, flipY=True),
                                 {"type": "Animator", "controller": "anim/stage01_tutorial_hand"}])],
                   active=active)

    def panel(name, pic, active, children):
        return obj(name, at, [spr(JA + "tutorial/" + pic, 210),
                              {"type": "ChangeLangTex", "m_TexPath": "Textures/tutorial"}], children, active=active)

    # Each bubble's hand points at what its text names: the key on the sofa, the key in slot 0 of
    # the item bar (to select it, then to hold it), the dim outside the close-up, the drawer.
    # Tishi7 is the slot-0 hand of bubble 1, shown once the key has been picked up.
    slot0 = (-1.67, -3.81)
    return obj("Tutorial", None, [{
        "type": "TutorialMain", "m_Gate": A + "/Gate",
        "m_Tutorial01Visible": "/Tutorial/Tutorial01", "m_Tutorial02Visible": "/Tutorial/Tutorial02",
        "m_Tutorial03Visible": "/Tutorial/Tutorial03", "m_Tutorial04Visible": "/Tutorial/Tutorial04",
        "tishi6": "/Tutorial/Tishi6", "tishi7": TISHI7}], [
        panel("Tishi6", "tex_tutorial_00", True, [hand("Hand", (0.313, -0.03))]),
        panel("Tutorial01", "tex_tutorial_01", False, [hand("Tishi7", slot0, active=False)]),
        panel("Tutorial02", "tex_tutorial_02", False, [hand("Hand", slot0)]),
        panel("Tutorial03", "tex_tutorial_03", False, [hand("Hand", (0, -2.2))]),
        panel("Tutorial04", "tex_tutorial_04", False, [hand("Hand", (-1.198, -2.53))]),
    ])


def scene():
    return stage_scene(1, 3, [A, B, C, D, AX, BX], [bg_a(), bg_b(), bg_c(), bg_d()], bonus(),
                       bonus_items=["Scissors", "Milk"], extras=[tutorial()])


# ---------------------------------------------------------------- prefabs

ITEMS = [
    # prefab name, type, picture stem
    ("TutorialKey", "TUTORIAL_KEY", "item_tutorial_key"),
    ("Remocon", "REMOCON", "item_remocon"),
    ("Pazzule", "PAZZULE", "item_pazzule"),
    ("Key1", "KEY1", "item_key1"),
    ("Scissors", "SCISSORS", "item_scissors"),
    ("Milk", "MILK", "item_milk"),
    ("Sweet", "SWEET", "item_sweet"),
]


def prefabs():
    # Stage 1 writes the templates every stage shares too.
    out = item_prefabs(ITEMS)
    out.update(common_prefabs())
    return out


# ---------------------------------------------------------------- animation controllers

def controllers():
    out = common_controllers()
    # Whisker. The stage-1 title card keeps him awake; the sleep states serve the shared protocol.
    out["stage01_cat"] = cat_controller("sprites/stage01/cat_awake", "sprites/stage01/cat_sleep")
    # The tutorial's hands bob down at what they point at (on a child, so one clip serves them all).
    out["stage01_tutorial_hand"] = {
        "Base Layer": {"states": [{"name": "Point", "clip": "Point"}]},
        "clips": {"Point": {"length": 1.0, "loop": True, "tracks": [
            {"property": "position", "keys": [{"t": 0, "v": [0, 0], "interp": "eased"},
                                              {"t": 0.5, "v": [0, -0.17], "interp": "eased"},
                                              {"t": 1.0, "v": [0, 0]}]}]}},
    }
    return out


def main():
    write_stage("Stage01", scene(), prefabs(), controllers())


if __name__ == "__main__":
    main()
