#!/usr/bin/env python3
"""Writes stage 1's content: the scene assets/scenes/Stage01.json, the item icon, close-up and item-bar
prefabs under assets/prefabs/, and the stage's animation controllers under assets/anim/.

The layout (positions, sizes, orders, wiring) is docs/stage01.md; run this after changing either and
commit the script together with what it writes:  python3 tools/gen_stage01.py
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

JA = "Resources/Language/ja/Textures/"


# ---------------------------------------------------------------- small builders

def obj(name, pos=None, comps=None, children=None, active=None, tag=None, scale=None, rot=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def spr(path, order, **kw):
    c = {"type": "SpriteRenderer", "sortingOrder": order}
    if path:
        c["sprite"] = path if path.startswith("Resources/") else "sprites/" + path
    c.update(kw)
    return c


def layer(order):
    """A renderer without a picture: gives collider-only objects (and their children) a hit order."""
    return {"type": "SpriteRenderer", "sortingOrder": order}


def box(w, h):
    return {"type": "BoxCollider2D", "size": [w, h]}


def se(name):
    return "audio/se/" + name


def item(name):
    return "prefab:Items/" + name


def call(target, op, arg=None):
    c = {"target": target, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def te(**fields):
    c = {"type": "TouchEvent"}
    c.update(fields)
    return c


def twe(**fields):
    c = {"type": "TouchWaitEvent"}
    c.update(fields)
    return c


def rel(world, parent):
    return (world[0] - parent[0], world[1] - parent[1])


HINT = "/HintManager01#HintManager"
TUTORIAL = "/Tutorial#TutorialMain"
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"


def view_change(target):
    return dict(m_ChangeBg=target, m_eBGChangeType="FADE", m_ThisState="NONE")


def arrows(other, extra=None):
    """Both arrows of a wall lead to the other wall."""
    out = []
    for name, sprite, x in (("ArrowLeft", "ui/arrow_left", -2.448), ("ArrowRight", "ui/arrow_right", 2.448)):
        fields = view_change(other)
        fields["m_UseSe"] = se("se_page")
        if extra:
            fields.update(extra)
        out.append(obj(name, (x, -3.333), [spr(sprite, 40), box(0.573, 0.573), te(**fields)]))
    return out


def back_button(target):
    return obj("BackButton", (0, -3.333),
               [spr("ui/back_button", 80), box(0.833, 0.573), te(m_UseSe=se("se_close"), **view_change(target))])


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
                                  "/Tutorial/Tutorial04", "/Tutorial/Tishi6", "/Tutorial/Tishi7"],
               m_UseVisiblePartObj=[A + "/Remote"], m_ThisState="DELETE", m_UseSe=se("se_open"),
               m_NormalSe=se("se_door_locked"),
               # The tutorial ends here however far the player followed it; hiding its object
               # stops its panels from coming back.
               m_Events=[call(HINT, "Check", 2), call(TUTORIAL, "SaveTutorialEnd"),
                         call("/Tutorial", "SetActive", False)])]),
        obj("DrawerOpen", (-1.198, -2.969), [spr("stage01/drawer_open", 21)], active=False),
        obj("Remote", (-1.198, -2.943), [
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
    dials = []
    faces = ["sprites/stage01/dial_%d" % i for i in range(10)]
    for name, x in (("Dial1", -1.25), ("Dial2", 0.0), ("Dial3", 1.25)):
        dials.append(obj(name, (x, -0.260), [
            spr("stage01/dial_0", 60), box(0.938, 1.354),
            {"type": "TouchChangeTex", "m_NumTexList": faces, "m_NowNo": 0, "m_TouchSe": se("se_dial")}]))
    watch = obj("LockWatch", None, [{
        "type": "CheckNumber",
        "m_CheckScript": [C + "/Dial1#TouchChangeTex", C + "/Dial2#TouchChangeTex", C + "/Dial3#TouchChangeTex"],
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


def stage_clear(name, omake):
    return obj(name, None, [{"type": "GotoClearStory", "m_StageNo": 1, "m_IsOmake": omake, "m_WaitTime": 1.5,
                             "m_FadeTime": 0.5, "m_ClearSe": "audio/bgm/jingle_clear"}], active=False)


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
        a_ex, b_ex, stage_clear("StageClearEx", True),
    ], active=False)


# ---------------------------------------------------------------- tutorial, item bar, title card

def tutorial():
    def panel(name, pic, active):
        return obj(name, (0, 3.3), [spr(JA + "tutorial/" + pic, 210),
                                    {"type": "ChangeLangTex", "m_TexPath": "Textures/tutorial"}], active=active)
    return obj("Tutorial", None, [{
        "type": "TutorialMain", "m_Gate": A + "/Gate",
        "m_Tutorial01Visible": "/Tutorial/Tutorial01", "m_Tutorial02Visible": "/Tutorial/Tutorial02",
        "m_Tutorial03Visible": "/Tutorial/Tutorial03", "m_Tutorial04Visible": "/Tutorial/Tutorial04",
        "tishi6": "/Tutorial/Tishi6", "tishi7": "/Tutorial/Tishi7"}], [
        panel("Tishi6", "tex_tutorial_00", True),
        # The hand points down at slot 0 of the item bar.
        obj("Tishi7", (-1.6, -3.45), [spr("ui/tutorial_hand", 220, flipY=True),
                                      {"type": "Animator", "controller": "anim/stage01_tutorial_hand"}],
            active=False),
        panel("Tutorial01", "tex_tutorial_01", False),
        panel("Tutorial02", "tex_tutorial_02", False),
        panel("Tutorial03", "tex_tutorial_03", False),
        panel("Tutorial04", "tex_tutorial_04", False),
    ])


def item_bar():
    anchors = [obj("prf_if_bg_icon_no_%d" % k, (-3.35 + 0.8 * k, 0)) for k in range(10)]
    nums = ["sprites/ui/num_%d" % i for i in range(10)]
    piece_base = (-2.35, 4.7)
    display = obj("CatPieceManager", piece_base, [
        spr("ui/catpiece_base", 130),
        {"type": "CatPieceManager", "m_CatBase": "/ItemBar/CatPieceManager",
         "m_PieceList": ["prefab:ItemBar/CatPiece1", "prefab:ItemBar/CatPiece2", "prefab:ItemBar/CatPiece3"],
         "m_MaxPieceNum": "/ItemBar/CatPieceManager/MaxNum#NumTex",
         "m_NowPieceNum": "/ItemBar/CatPieceManager/NowNum#NumTex"}], [
        obj("NowNum", rel((-1.83, 4.7), piece_base), [
            spr("ui/num_0", 132), {"type": "NumTex", "m_NumTexList": nums,
                                   "m_Render": "/ItemBar/CatPieceManager/NowNum#SpriteRenderer"}]),
        obj("Slash", rel((-1.55, 4.7), piece_base), [spr("ui/num_slash", 132)]),
        obj("MaxNum", rel((-1.27, 4.7), piece_base), [
            spr("ui/num_3", 132), {"type": "NumTex", "m_NumTexList": nums,
                                   "m_Render": "/ItemBar/CatPieceManager/MaxNum#SpriteRenderer"}]),
    ])
    manager = {
        "type": "ItemManager",
        "m_SelCursolTemplate": "prefab:ItemBar/SlotCursor",
        "m_PieceGetEffect": "prefab:ItemBar/PieceGetEffect",
        "m_ItemWindow": "/ItemBar/WindowLayer/ItemWindow#ItemWindow",
        "m_ArrowNext": "/ItemBar/ArrowNext", "m_ArrowBack": "/ItemBar/ArrowBack",
        "m_ScrollObject": "/ItemBar/ScrollObject", "m_ScrollIconObject": "/ItemBar/ScrollIconObject",
        "m_ScrollCurve": {"ease": [0, 0, 1, 1]},
        "m_PressTemplate": "prefab:ItemBar/PressIndicator",
        "m_ScrollWidth": 4, "m_ScrollIconWidth": 4, "m_MoveTime": 0.1,
        "m_ScrollStart": 2.0, "m_ScrollIconStart": 1.75,
    }
    return obj("ItemBar", None, [manager], [
        obj("Frame", (0, -4.4), [spr("ui/itembar_frame", 100)]),
        obj("BarMask", (0, -4.4), [{"type": "SpriteMask", "sprite": "sprites/ui/itembar_mask"}]),
        # Frame k of the strip (local x -3.6 + 0.8 k) sits under anchor k (world x -1.6 + 0.8 k).
        obj("ScrollObject", (2.0, -4.4), [spr("ui/itembar_strip", 101, maskInteraction="VisibleInsideMask")]),
        obj("ScrollIconObject", (1.75, -4.4), None, anchors),
        obj("ArrowBack", (-2.4, -4.4), [spr("ui/itembar_arrow_back", 120), box(0.5, 0.75),
                                        {"type": "ItemUIArrow", "m_eType": "BACK"}], active=False),
        obj("ArrowNext", (2.4, -4.4), [spr("ui/itembar_arrow_next", 120), box(0.5, 0.75),
                                       {"type": "ItemUIArrow", "m_eType": "NEXT"}], active=False),
        display,
        # The window draws nothing itself (its first renderer is always a picture); this layer only
        # lifts the taps on its "Mask" above the room.
        obj("WindowLayer", None, [layer(150)], [
            obj("ItemWindow", (0, 0.6), [{"type": "ItemWindow", "m_WaitTime": 0.5, "m_FadeTime": 0.5,
                                          "m_ScaleTime": 0.25,
                                          "m_BaseSortingOrder": 150}], [
                obj("Mask", (0, -0.6), [box(5.625, 10)]),
            ], active=False),
        ]),
    ])


def title_card():
    def button(name, x, pic, op):
        sx = (x + 2.8125) / 5.625
        sy = (-1.2 + 5) / 10
        return obj(name, None, [
            {"type": "UIRect", "anchor": [round(sx, 4), round(sy, 4)], "size": [360, 130]},
            {"type": "Image", "sprite": JA + "icon/" + pic},
            {"type": "Button", "pressedSprite": JA + "icon/" + pic + "_on",
             "onClick": [call("/StageName#StageName", op)]}])
    return obj("StageName", None, [{
        "type": "StageName", "m_SelectData": "/StageName/Canvas/SelectData",
        "m_NormalStage": "/NormalStage", "m_BonusStage": "/BonusStage",
        "m_ItemList": [item("Scissors"), item("Milk")],
        "m_WaitTime": 1.5, "m_FadeTime": 0.6,
        "m_StageNameRender": "/StageName/Title#SpriteRenderer",
        "m_StageNameSprite": JA + "stage/tex_stage_select_01",
        "m_TouchSE": se("se_button")}], [
        obj("Band", (0, 0.8), [spr("ui/title_card_band", 200)]),
        obj("Title", (0, 1.0), [spr(JA + "stage/tex_stage_title_01", 201),
                                {"type": "ChangeLangTex", "m_TexPath": "Textures/stage"}]),
        obj("Canvas", None, [{"type": "Canvas", "sortingOrder": 200}], [
            obj("SelectData", None, None, [
                button("NormalButton", -1.3, "btn_stage_normal", "StartDefaultStage"),
                button("BonusButton", 1.3, "btn_stage_bonus", "StartOmakeStage"),
            ], active=False),
        ]),
    ])


def scene():
    return {"objects": [
        obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2b2d42"},
                                         {"type": "AudioListener"}], tag="MainCamera"),
        obj("HintManager01", None, [{"type": "HintManager"}]),
        obj("BgChanger", None, [{"type": "BgChanger", "m_BgList": [A, B, C, D, AX, BX]}]),
        obj("NormalStage", None, None, [bg_a(), bg_b(), bg_c(), bg_d(), stage_clear("StageClear", False)]),
        bonus(),
        tutorial(),
        item_bar(),
        title_card(),
        # Last, so that the item bar and the rest of the stage have started when the host hands
        # over the piece count and shows or hides the tutorial.
        obj("MainStage01", None, [{"type": "MainStage01", "m_PieceMax": 3, "m_StartBGM": "audio/bgm/bgm_stage01",
                                   "m_StartLoopSe": "audio/bgm/amb_stage01"}]),
    ]}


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
    out = {}
    for name, kind, stem in ITEMS:
        out["Items/" + name] = obj("Item_" + name, None, [
            spr("items/" + stem, 110), box(0.729, 0.729),
            {"type": "ItemData", "m_Type": kind, "m_UseCount": 1,
             "m_DetailObj": "prefab:Items/" + name + "_Detail", "m_GetOnlyObj": "prefab:Items/" + name + "_Get"}])
        # The card sits at the window's centre; its dim covers the whole screen behind it. The window
        # draws the card at 151 and the pick-up picture at 152 (its base order 150 + 1 and + 2).
        out["Items/" + name + "_Detail"] = obj(name + "_Detail", (0, 0), [spr("items/" + stem + "_detail", 151)], [
            obj("Dim", (0, -0.6), [spr("ui/window_dim", 150)])])
        out["Items/" + name + "_Get"] = obj(name + "_Get", (0, 0), [spr("items/" + stem + "_get", 152)])
    for k in (1, 2, 3):
        # Cat pieces never enter the bar; the icon exists so that the type can be given.
        out["Items/CatPiece%d" % k] = obj("Item_CatPiece%d" % k, None, [
            spr("items/item_cat_piece", 110), {"type": "ItemData", "m_Type": "CAT_PIECE%d" % k, "m_UseCount": 1}])
        out["ItemBar/CatPiece%d" % k] = obj("CatPiece%d" % k, (-2.35, 4.7), [spr("ui/catpiece_%d" % k, 131)])
    out["ItemBar/SlotCursor"] = obj("SlotCursor", None, [
        spr("ui/slot_cursor", 112, maskInteraction="VisibleInsideMask"),
        {"type": "Animator", "controller": "anim/items_cursor"}])
    out["ItemBar/PressIndicator"] = obj("PressIndicator", (-2.2, -3.55), [
        spr("ui/press_indicator", 114), {"type": "Animator", "controller": "anim/items_press"}])
    out["ItemBar/PieceGetEffect"] = obj("PieceGetEffect", (0, 0), [
        spr("ui/piece_get_effect", 140),
        {"type": "PieceGetEvent", "m_DestroyTime": 0.4, "m_AllPieceGetEffect": "prefab:ItemBar/PieceAllEffect"},
        {"type": "Animator", "controller": "anim/pieces_get"}])
    out["ItemBar/PieceAllEffect"] = obj("PieceAllEffect", (-2.35, 4.7), [
        spr("ui/piece_all_effect", 141),
        {"type": "AnimEvent", "m_PlaySE": se("se_piece_complete")},
        {"type": "Animator", "controller": "anim/pieces_all"}])
    return out


# ---------------------------------------------------------------- animation controllers

def controllers():
    out = {}
    awake = "sprites/stage01/cat_awake"
    sleep = "sprites/stage01/cat_sleep"
    # Whisker. The stage-1 title card keeps him awake; the sleep states serve the shared protocol
    # (Sleep 0 awake, 1 falling asleep, 2 stirring; SleepEndTrigger wakes, StartTrigger starts idling;
    # CharaBehaviour draws Random each time the machine is entered).
    out["stage01_cat"] = {
        "parameters": [
            {"name": "Sleep", "type": "int"},
            {"name": "Random", "type": "int"},
            {"name": "SleepEndTrigger", "type": "trigger"},
            {"name": "StartTrigger", "type": "trigger"},
        ],
        "clips": {
            "Wait": {"length": 0.1, "loop": True, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": awake}]},
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1]}]}]},
            "Idle": {"length": 2.4, "loop": True, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": awake}]},
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"},
                                               {"t": 1.2, "v": [1.03, 0.97], "interp": "eased"},
                                               {"t": 2.4, "v": [1, 1]}]}]},
            "IdleTilt": {"length": 2.0, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": awake}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0, "interp": "eased"}, {"t": 0.5, "v": 6, "interp": "eased"},
                                                  {"t": 1.5, "v": -4, "interp": "eased"}, {"t": 2.0, "v": 0}]}]},
            "Sleep": {"length": 3.0, "loop": True, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": sleep}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}]},
                {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"},
                                               {"t": 1.5, "v": [1.02, 1.02], "interp": "eased"},
                                               {"t": 3.0, "v": [1, 1]}]}]},
            "Stir": {"length": 0.6, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": sleep}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.15, "v": -5}, {"t": 0.3, "v": 5},
                                                  {"t": 0.45, "v": -3}, {"t": 0.6, "v": 0}]}]},
            "Woken": {"length": 0.5, "tracks": [
                {"property": "sprite", "keys": [{"t": 0, "v": awake}]},
                {"property": "rotation", "keys": [{"t": 0, "v": 0}]},
                {"property": "scale", "keys": [{"t": 0, "v": [1.12, 0.9]}, {"t": 0.25, "v": [0.95, 1.06]},
                                               {"t": 0.5, "v": [1, 1]}]}]},
        },
        "Base Layer": {
            "states": [
                {"name": "Wait", "clip": "Wait"},
                {"name": "Idle", "clip": "Idle"},
                {"name": "IdleTilt", "clip": "IdleTilt"},
                {"name": "Sleep", "clip": "Sleep"},
                {"name": "Stir", "clip": "Stir"},
                {"name": "Woken", "clip": "Woken"},
            ],
            "default": "Wait",
            "behaviours": ["CharaBehaviour"],
            "transitions": [
                {"from": "any", "to": "Woken", "conditions": [{"param": "SleepEndTrigger"}]},
                {"from": "Wait", "to": "Idle", "conditions": [{"param": "StartTrigger"}]},
                # Coming back to the wall resets the animator; he takes up idling again by himself.
                {"from": "Wait", "to": "Idle", "exitTime": 25},
                {"from": "Idle", "to": "Sleep", "conditions": [{"param": "Sleep", "mode": "equals", "value": 1}]},
                {"from": "IdleTilt", "to": "Sleep", "conditions": [{"param": "Sleep", "mode": "equals", "value": 1}]},
                {"from": "Sleep", "to": "Stir", "conditions": [{"param": "Sleep", "mode": "equals", "value": 2}]},
                {"from": "Stir", "to": "Sleep", "exitTime": 1.0},
                # Now and then, by the draw of CharaBehaviour, the idle cat tilts his head.
                {"from": "Idle", "to": "IdleTilt", "exitTime": 1.0,
                 "conditions": [{"param": "Random", "mode": "greater", "value": 66}]},
                {"from": "IdleTilt", "to": "Idle", "exitTime": 1.0},
                {"from": "Woken", "to": "Idle", "exitTime": 1.0},
            ],
        },
    }
    # The piece pick-up effect flies from the screen centre into the piece display and adds its
    # piece as it lands.
    target = [-2.35, 4.7]
    out["pieces_get"] = {
        "Base Layer": {"states": [{"name": "Fly", "clip": "Fly"}]},
        "clips": {"Fly": {"length": 1.0, "tracks": [
            {"property": "position", "keys": [{"t": 0, "v": [0, 0], "interp": "eased"}, {"t": 0.25, "v": [0, 0.3], "interp": "eased"},
                                              {"t": 0.6, "v": target}]},
            {"property": "scale", "keys": [{"t": 0, "v": [0.4, 0.4]}, {"t": 0.25, "v": [1.2, 1.2]},
                                           {"t": 0.6, "v": [0.47, 0.47]}, {"t": 1.0, "v": [0.47, 0.47]}]},
            {"property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 0.6, "v": 1}, {"t": 1.0, "v": 0}]}],
            "events": [{"time": 0.6, "op": "AddNum"}]}},
    }
    out["pieces_all"] = {
        "Base Layer": {"states": [{"name": "Burst", "clip": "Burst"}]},
        "clips": {"Burst": {"length": 1.4, "tracks": [
            {"property": "scale", "keys": [{"t": 0, "v": [0.3, 0.3], "interp": "eased"}, {"t": 0.4, "v": [1.1, 1.1]},
                                           {"t": 1.4, "v": [1.3, 1.3]}]},
            {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1.4, "v": 40}]},
            {"property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 0.8, "v": 1}, {"t": 1.4, "v": 0}]}],
            # 6 plays the celebration sound, 0 removes the effect.
            "events": [{"time": 0, "op": "EventTrigger", "int": 6}, {"time": 1.4, "op": "EventTrigger", "int": 0}]}},
    }
    out["items_cursor"] = {
        "Base Layer": {"states": [{"name": "Pulse", "clip": "Pulse"}]},
        "clips": {"Pulse": {"length": 1.0, "loop": True, "tracks": [
            {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"}, {"t": 0.5, "v": [1.06, 1.06], "interp": "eased"},
                                           {"t": 1.0, "v": [1, 1]}]}]}},
    }
    # While a hold is timed (1.2 s) the indicator fills up.
    out["items_press"] = {
        "Base Layer": {"states": [{"name": "Fill", "clip": "Fill"}]},
        "clips": {"Fill": {"length": 1.2, "tracks": [
            {"property": "scale", "keys": [{"t": 0, "v": [0.5, 0.5]}, {"t": 1.2, "v": [1, 1]}]},
            {"property": "alpha", "keys": [{"t": 0, "v": 0.5}, {"t": 1.2, "v": 1}]}]}},
    }
    out["stage01_tutorial_hand"] = {
        "Base Layer": {"states": [{"name": "Point", "clip": "Point"}]},
        "clips": {"Point": {"length": 1.0, "loop": True, "tracks": [
            {"property": "position", "keys": [{"t": 0, "v": [-1.6, -3.45], "interp": "eased"},
                                              {"t": 0.5, "v": [-1.6, -3.62], "interp": "eased"},
                                              {"t": 1.0, "v": [-1.6, -3.45]}]}]}},
    }
    return out


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("scenes/Stage01.json", scene())
    for name, o in prefabs().items():
        write("prefabs/%s.json" % name, {"object": o})
    for name, c in controllers().items():
        write("anim/%s.json" % name, c)


if __name__ == "__main__":
    main()
