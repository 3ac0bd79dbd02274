"""What every stage scene is built from: the small object builders, the item bar with its cat-piece display,
the title card, the host, the clear trigger, item prefabs, the cat's animation controller and the writer.

A stage's own generator (tools/gen_stageNN.py) holds only its room and imports this module. Every generator
takes an optional output root (default assets/), so that a test can write the content elsewhere and compare.
"""

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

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


def hint_path(stage_no):
    return "/HintManager%02d#HintManager" % stage_no


def view_change(target):
    return dict(m_ChangeBg=target, m_eBGChangeType="FADE", m_ThisState="NONE")


def arrows(other, extra=None):
    """Both arrows of a wall lead to the other wall. `other` may be a pair (left target, right target)."""
    left, right = other if isinstance(other, tuple) else (other, other)
    out = []
    for name, sprite, x, target in (("ArrowLeft", "ui/arrow_left", -2.448, left),
                                    ("ArrowRight", "ui/arrow_right", 2.448, right)):
        fields = view_change(target)
        fields["m_UseSe"] = se("se_page")
        if extra:
            fields.update(extra)
        out.append(obj(name, (x, -3.333), [spr(sprite, 40), box(0.573, 0.573), te(**fields)]))
    return out


def back_button(target):
    return obj("BackButton", (0, -3.333),
               [spr("ui/back_button", 80), box(0.833, 0.573), te(m_UseSe=se("se_close"), **view_change(target))])


def number_dials():
    """The three number dials of a padlock close-up, Dial1 to Dial3, each stepping 0 to 9 on a tap."""
    faces = ["sprites/stage01/dial_%d" % i for i in range(10)]
    return [obj(name, (x, -0.260), [
        spr("stage01/dial_0", 60), box(0.938, 1.354),
        {"type": "TouchChangeTex", "m_NumTexList": faces, "m_NowNo": 0, "m_TouchSe": se("se_dial")}])
        for name, x in (("Dial1", -1.25), ("Dial2", 0.0), ("Dial3", 1.25))]


def dial_script(view):
    """The dials of number_dials() in the view, as a CheckNumber reads them."""
    return [view + "/Dial%d#TouchChangeTex" % k for k in (1, 2, 3)]


def stage_clear(name, stage_no, omake):
    return obj(name, None, [{"type": "GotoClearStory", "m_StageNo": stage_no, "m_IsOmake": omake,
                             "m_WaitTime": 1.5, "m_FadeTime": 0.5, "m_ClearSe": "audio/bgm/jingle_clear"}],
               active=False)


# ---------------------------------------------------------------- item bar, title card, host

def item_bar(pieces):
    """The item bar of every stage, with the cat-piece display for 3, 4 or 5 pieces."""
    if pieces not in (3, 4, 5):
        raise ValueError("a stage has 3 to 5 cat pieces, not %r" % pieces)
    anchors = [obj("prf_if_bg_icon_no_%d" % k, (-3.35 + 0.8 * k, 0)) for k in range(10)]
    nums = ["sprites/ui/num_%d" % i for i in range(10)]
    piece_base = (-2.35, 4.7)
    piece_manager = {"type": "CatPieceManager", "m_CatBase": "/ItemBar/CatPieceManager",
                     "m_PieceList": ["prefab:ItemBar/CatPiece%d" % k for k in range(1, pieces + 1)]}
    if pieces == 5:
        piece_manager["m_Piece4"] = "prefab:ItemBar/CatPiece4Of5"
    piece_manager["m_MaxPieceNum"] = "/ItemBar/CatPieceManager/MaxNum#NumTex"
    piece_manager["m_NowPieceNum"] = "/ItemBar/CatPieceManager/NowNum#NumTex"
    display = obj("CatPieceManager", piece_base, [spr("ui/catpiece_base", 130), piece_manager], [
        obj("NowNum", rel((-1.83, 4.7), piece_base), [
            spr("ui/num_0", 132), {"type": "NumTex", "m_NumTexList": nums,
                                   "m_Render": "/ItemBar/CatPieceManager/NowNum#SpriteRenderer"}]),
        obj("Slash", rel((-1.55, 4.7), piece_base), [spr("ui/num_slash", 132)]),
        obj("MaxNum", rel((-1.27, 4.7), piece_base), [
            spr("ui/num_%d" % pieces, 132), {"type": "NumTex", "m_NumTexList": nums,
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


def title_card(stage_no, bonus_items):
    """The stage's title card; bonus_items are the item prefab names the bonus variant starts with."""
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
        "m_ItemList": [item(n) for n in bonus_items],
        "m_WaitTime": 1.5, "m_FadeTime": 0.6,
        "m_StageNameRender": "/StageName/Title#SpriteRenderer",
        "m_StageNameSprite": JA + "stage/tex_stage_select_%02d" % stage_no,
        "m_TouchSE": se("se_button")}], [
        obj("Band", (0, 0.8), [spr("ui/title_card_band", 200)]),
        obj("Title", (0, 1.0), [spr(JA + "stage/tex_stage_title_%02d" % stage_no, 201),
                                {"type": "ChangeLangTex", "m_TexPath": "Textures/stage"}]),
        obj("Canvas", None, [{"type": "Canvas", "sortingOrder": 200}], [
            obj("SelectData", None, None, [
                button("NormalButton", -1.3, "btn_stage_normal", "StartDefaultStage"),
                button("BonusButton", 1.3, "btn_stage_bonus", "StartOmakeStage"),
            ], active=False),
        ]),
    ])


def stage_scene(stage_no, pieces, bg_list, normal_views, bonus, bonus_items=(), extras=(), bgm=None, amb=None):
    """A whole stage scene. bg_list: every view the changer knows, the start view first; bonus: the
    "BonusStage" object; bonus_items: the item prefab names the bonus variant starts with."""
    host = {"type": "MainStage01", "m_PieceMax": pieces,
            "m_StartBGM": bgm or "audio/bgm/bgm_stage%02d" % stage_no,
            "m_StartLoopSe": amb or "audio/bgm/amb_stage%02d" % stage_no}
    return {"objects": [
        obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2b2d42"},
                                         {"type": "AudioListener"}], tag="MainCamera"),
        obj("HintManager%02d" % stage_no, None, [{"type": "HintManager"}]),
        obj("BgChanger", None, [{"type": "BgChanger", "m_BgList": list(bg_list)}]),
        obj("NormalStage", None, None, list(normal_views) + [stage_clear("StageClear", stage_no, False)]),
        bonus,
    ] + list(extras) + [
        item_bar(pieces),
        title_card(stage_no, bonus_items),
        # Last, so that the item bar and the rest of the stage have started when the host hands
        # over the piece count (and, in stage 1, shows or hides the tutorial).
        obj("MainStage%02d" % stage_no, None, [host]),
    ]}


def story_scene(picture):
    """A story scene: the picture, whose ClearStory waits for a tap once it has been shown, and the
    small localised tap cue it shows while it waits (bottom right, on the floor of every picture; active
    in the file so that it is localised before the story hides it)."""
    cue = obj("TapCue", (1.95, -4.35), [
        spr(JA + "story/tex_tap_cue", 10), {"type": "ChangeLangTex", "m_TexPath": "Textures/story"},
        {"type": "Animator", "controller": "anim/story_tap_cue"}])
    return {"objects": [
        obj("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#2b2d42"},
                                         {"type": "AudioListener"}], tag="MainCamera"),
        obj("Story", None, [
            spr("story/" + picture, 0),
            {"type": "ClearStory", "m_FadeTime": 1.0, "m_WaitTime": 3.0, "m_eFadeColor": "BLACK", "m_IsTouch": True,
             "m_TapCue": "/Story/TapCue"},
            box(5.625, 10)], [cue]),
    ]}


# ---------------------------------------------------------------- prefabs

def item_prefabs(items):
    """items: (prefab name, ItemData type, picture stem). Each item has its icon, close-up card and
    first pick-up picture: sprites/items/<stem>, <stem>_detail, <stem>_get."""
    out = {}
    for name, kind, stem in items:
        out["Items/" + name] = obj("Item_" + name, None, [
            spr("items/" + stem, 110), box(0.729, 0.729),
            {"type": "ItemData", "m_Type": kind, "m_UseCount": 1,
             "m_DetailObj": "prefab:Items/" + name + "_Detail", "m_GetOnlyObj": "prefab:Items/" + name + "_Get"}])
        # The card sits at the window's centre; its dim covers the whole screen behind it. The window
        # draws the card at 151 and the pick-up picture at 152 (its base order 150 + 1 and + 2).
        out["Items/" + name + "_Detail"] = obj(name + "_Detail", (0, 0), [spr("items/" + stem + "_detail", 151)], [
            obj("Dim", (0, -0.6), [spr("ui/window_dim", 150)])])
        out["Items/" + name + "_Get"] = obj(name + "_Get", (0, 0), [spr("items/" + stem + "_get", 152)])
    return out


def common_prefabs():
    """The item bar's templates and the cat pieces, shared by every stage (written by stage 1's generator)."""
    out = {}
    for k in range(1, 6):
        # Cat pieces never enter the bar; the icon exists so that the type can be given.
        out["Items/CatPiece%d" % k] = obj("Item_CatPiece%d" % k, None, [
            spr("items/item_cat_piece", 110), {"type": "ItemData", "m_Type": "CAT_PIECE%d" % k, "m_UseCount": 1}])
        out["ItemBar/CatPiece%d" % k] = obj("CatPiece%d" % k, (-2.35, 4.7), [spr("ui/catpiece_%d" % k, 131)])
    out["ItemBar/CatPiece4Of5"] = obj("CatPiece4Of5", (-2.35, 4.7), [spr("ui/catpiece_4of5", 131)])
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

def cat_controller(awake, sleep):
    """A room's cat: awake and sleeping pictures (sprite paths). The sleep protocol of CharaManager:
    Sleep 0 awake, 1 falling asleep, 2 stirring; SleepEndTrigger wakes, StartTrigger starts idling;
    CharaBehaviour draws Random each time the machine is entered."""
    return {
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
                # Coming back to the wall resets the animator; the cat takes up idling again by itself.
                {"from": "Wait", "to": "Idle", "exitTime": 25},
                {"from": "Idle", "to": "Sleep", "conditions": [{"param": "Sleep", "mode": "equals", "value": 1}]},
                {"from": "IdleTilt", "to": "Sleep", "conditions": [{"param": "Sleep", "mode": "equals", "value": 1}]},
                {"from": "Sleep", "to": "Stir", "conditions": [{"param": "Sleep", "mode": "equals", "value": 2}]},
                {"from": "Stir", "to": "Sleep", "exitTime": 1.0},
                # Now and then, by the draw of CharaBehaviour, the idle cat tilts its head.
                {"from": "Idle", "to": "IdleTilt", "exitTime": 1.0,
                 "conditions": [{"param": "Random", "mode": "greater", "value": 66}]},
                {"from": "IdleTilt", "to": "Idle", "exitTime": 1.0},
                {"from": "Woken", "to": "Idle", "exitTime": 1.0},
            ],
        },
    }


def common_controllers():
    """The item bar's and the piece display's animations, shared by every stage."""
    out = {}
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
    # The story's tap cue breathes while it waits (the story scenes are written with every stage).
    out["story_tap_cue"] = {
        "Base Layer": {"states": [{"name": "Pulse", "clip": "Pulse"}]},
        "clips": {"Pulse": {"length": 1.2, "loop": True, "tracks": [
            {"property": "alpha", "keys": [{"t": 0, "v": 1, "interp": "eased"}, {"t": 0.6, "v": 0.45, "interp": "eased"},
                                           {"t": 1.2, "v": 1}]}]}},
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
    return out


# ---------------------------------------------------------------- writing

def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_stage(scene_name, scene, prefabs, controllers):
    """Writes scenes/<scene_name>.json, prefabs/<name>.json and anim/<name>.json under the output root,
    and the stage's two story scenes (StageNN: ClearStoryNN and OmakeStoryNN)."""
    write("scenes/%s.json" % scene_name, scene)
    nn = scene_name[-2:]
    write("scenes/ClearStory%s.json" % nn, story_scene("clear_story_" + nn))
    write("scenes/OmakeStory%s.json" % nn, story_scene("omake_story_" + nn))
    for name, o in prefabs.items():
        write("prefabs/%s.json" % name, {"object": o})
    for name, c in controllers.items():
        write("anim/%s.json" % name, c)
