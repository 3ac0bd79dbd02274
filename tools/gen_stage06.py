#!/usr/bin/env python3
"""Writes stage 6's content: the scene assets/scenes/Stage06.json, its item prefabs and its animation
controllers. The room is "Harbour Attic"; the layout (positions, sizes, orders, wiring) is docs/stage06.md.
Run this after changing either and commit the script together with what it writes:
    python3 tools/gen_stage06.py [ASSETS_ROOT]
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from stagekit import (JA, arrows, back_button, box, call, cat_controller, hint_path, item, item_prefabs,  # noqa: E402
                      layer, obj, rel, se, spr, stage_clear, stage_scene, te, twe, view_change, write_stage)

STAGE = 6
PIECES = 5
HINT = hint_path(STAGE)
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
E = "/NormalStage/BG_E"
F = "/NormalStage/BG_F"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"

CAT = (0.95, 0.25)          # Skipper on the window seat
WINDOW = (0.0, 2.3)         # the round window
CAT_MANAGER = A + "/CatManager#CharaManager"


def pic(name, order, **kw):
    return spr("stage06/" + name, order, **kw)


def sound_cue(name, clip, loop=False, fade=0.0, delay=0.0, destroy=False, active=None):
    """An object that plays one effect when it becomes active (SoundPlayEvent)."""
    return obj(name, None, [{"type": "SoundPlayEvent", "m_AudioClip": se(clip), "m_IsLoop": loop,
                             "m_FadeInTime": fade, "m_StartWaitTime": delay, "m_IsDestroy": destroy}],
               active=active)


def pickup(name, pos, picture, order, size, prefab, events=None, active=None):
    fields = dict(m_GetItem=item(prefab), m_ThisState="DELETE")
    if events:
        fields["m_Events"] = events
    return obj(name, pos, [pic(picture, order), box(*size), te(**fields)], active=active)


def zoom(name, pos, picture, order, size, target):
    return obj(name, pos, [pic(picture, order), box(*size), te(m_UseSe=se("se_zoom"), **view_change(target))])


# ---------------------------------------------------------------- A: the round window wall (start)

def bg_a():
    window_children = [
        # The sea is heard while the window stands open; the gulls call a moment after it opens.
        sound_cue("WavesCue", "se_waves", loop=True, fade=1.0),
        sound_cue("GullCue", "se_gull", delay=1.0),
        # Over the cat once the window is open: Skipper climbs up when all five pieces are in.
        obj("CatGoOut", rel(CAT, WINDOW), [
            layer(35), box(1.563, 1.563),
            te(m_CatNum=PIECES, m_UseErasePartObj=[A + "/CatDefault", A + "/CatHappy"],
               m_UseVisiblePartObj=[A + "/WindowOpen/CatOnSill", "/NormalStage/StageClear"],
               m_ThisState="DELETE", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
               m_FailEvents=[call(CAT_MANAGER, "EventTouch")])]),
        obj("CatOnSill", rel((0, 1.75), WINDOW), [pic("cat_on_sill", 22)], active=False),
    ]
    children = [
        obj("Shutter", WINDOW, [
            pic("shutter_closed", 20), box(2.3, 2.3),
            te(m_UseItem=item("HarbourBrassKey"), m_UsePart=A + "/WindowOpen", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_door_open"), m_NormalSe=se("se_door_locked"),
               m_Events=[call(HINT, "Check", 6)])]),
        obj("WindowOpen", WINDOW, [pic("window_open", 20)], window_children, active=False),
        obj("BirdBox", (-1.95, 1.9), [pic("birdbox_small", 20), box(1.2, 1.6),
                                      te(m_UseSe=se("se_zoom"), **view_change(F))]),
        obj("BirdBoxOpenSmall", (-1.95, 1.9), [pic("birdbox_small_open", 21)], active=False),
        obj("Raincoat", (2.2, 1.8), [
            pic("raincoat", 28), box(1.0, 2.2),
            te(m_UseVisiblePartObj=[A + "/RaincoatAside", A + "/Piece1"], m_ThisState="DELETE",
               m_UseSe=se("se_slide"))]),
        obj("RaincoatAside", (2.45, 1.8), [pic("raincoat_aside", 28)], active=False),
        pickup("Piece1", (1.85, 1.5), "piece_world_1", 26, (0.6, 0.6), "CatPiece1", active=False),
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": A + "/CatDefault", "m_Happy": A + "/CatHappy",
            "m_SleepTime": 20, "m_HappySE": se("se_cat_happy")}]),
        obj("CatDefault", CAT, [
            pic("cat_awake", 30), box(1.563, 1.563),
            {"type": "Animator", "controller": "anim/stage06_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"), m_Events=[call(CAT_MANAGER, "EventTouch")])]),
        obj("CatHappy", CAT, [pic("cat_happy", 30)], active=False),
        zoom("Chest", (-1.2, -1.6), "chest_small", 20, (2.2, 2.4), C),
    ] + arrows(B)
    return obj("BG_A", None, [pic("bg_a_window", 0)], children)


# ---------------------------------------------------------------- B: the model harbour wall

def bg_b():
    children = [
        obj("Chalkboard", (-1.3, 2.6), [pic("chalkboard", 12)]),
        obj("SignalChart", (1.45, 2.05), [pic("signal_chart", 12)]),
        obj("NookDark", (1.45, 2.05), [pic("nook_dark", 14)]),
        obj("Lantern", (1.45, 3.55), [
            pic("lantern_off", 20), box(0.8, 1.0),
            te(m_UseItem=item("HarbourMatches"), m_UsePart=B + "/LanternOn", m_UseState="VISIBLE",
               m_UseErasePartObj=[B + "/NookDark"], m_ThisState="DELETE", m_UseSe=se("se_pop"),
               m_NormalSe=se("se_tap"), m_Events=[call(HINT, "Check", 1)])]),
        obj("LanternOn", (1.45, 3.55), [pic("lantern_on", 20)], active=False),
        obj("Lifebuoy", (0.1, 0.75), [
            pic("lifebuoy", 22), box(1.1, 1.1),
            te(m_UseVisiblePartObj=[B + "/Piece3"], m_ThisState="FADE_DELETE", m_UseSe=se("se_pop"))]),
        pickup("Piece3", (0.1, 0.75), "piece_world_3", 20, (0.6, 0.6), "CatPiece3", active=False),
        obj("ShipBell", (-2.2, 0.6), [pic("ship_bell", 20), box(0.7, 0.9),
                                     te(m_ThisState="NONE", m_UseSe=se("se_bell"))]),
        zoom("CraneModel", (-1.35, -1.3), "crane_small", 20, (1.6, 2.2), D),
        zoom("PoolModel", (1.25, -1.9), "pool_small", 20, (2.2, 1.3), E),
    ] + arrows(A)
    return obj("BG_B", None, [pic("bg_b_harbour", 0)], children, active=False)


# ---------------------------------------------------------------- C: the six-drawer chest

# Physical places of the drawers (symbol, column x, row y); the answer order is the signal chart's.
DRAWERS = {"anchor": (-1.25, 1.9), "fish": (1.25, 1.9), "shell": (-1.25, 0.5), "boat": (1.25, 0.5),
           "star": (-1.25, -0.9), "wheel": (1.25, -0.9)}
DRAWER_ORDER = ["star", "fish", "wheel", "anchor", "shell", "boat"]


def drawer_name(sym):
    return sym.capitalize()


def bg_c():
    shelf = C + "/Drawers"
    taps, opens = [], []
    contents = {
        "anchor": [pickup("Matches", (-0.45, 0.42), "matches_world", 65, (0.9, 0.5), "HarbourMatches")],
        "fish": [obj("BuoyCard", (0, 0.75), [pic("buoy_card", 65)])],
        "shell": [pickup("Piece2", (0.4, 0.42), "piece_world_2", 65, (0.6, 0.6), "CatPiece2")],
        "boat": [pickup("Rings", (0, 0.42), "rings_world", 65, (1.2, 0.55), "HarbourRings",
                        events=[], active=False)],
    }
    for sym in DRAWER_ORDER:
        x, y = DRAWERS[sym]
        name = drawer_name(sym)
        taps.append(obj(name + "Tap", (x, y), [layer(60), box(2.3, 1.15)]))
        kids = [obj("Symbol", (0, -0.2), [pic("sym_" + sym, 63)])] + contents.get(sym, [])
        opens.append(obj(name + "Open", (x, y), [pic("drawer_open", 62)], kids, active=False))
    puzzle = {
        "type": "GimmickShelf",
        "m_ColList": [shelf + "/" + drawer_name(s) + "Tap" for s in DRAWER_ORDER],
        "m_OpenList": [shelf + "/" + drawer_name(s) + "Open" for s in DRAWER_ORDER],
        "m_OpenSe": se("se_open"), "m_CloseSe": se("se_close"), "m_NoOpenSe": se("se_door_locked"),
        "m_SucSe": se("se_correct"), "m_WaitTime": 0.8,
        "m_SucInvalidList": [C + "/BackButton"],
        "m_VisiblePartObj": [shelf + "/BoatOpen/Rings"],
        "m_Events": [call(HINT, "Check", 2)],
    }
    return obj("BG_C", None, [pic("bg_c_chest", 0)], [
        obj("Drawers", None, [puzzle], taps + opens),
        back_button(A),
    ], active=False)


# ---------------------------------------------------------------- D: the crane on the model dock

LEVER = (0, -1.9)
# The five looks in lever order (middle, up, down, left, right) and where each one's tap area lies.
LEVER_LOOKS = [("LeverMid", "lever_mid", (0, 0), (0.6, 0.6)),
               ("LeverUp", "lever_up", (0, 0.65), (0.8, 0.6)),
               ("LeverDown", "lever_down", (0, -0.65), (0.8, 0.6)),
               ("LeverLeft", "lever_left", (-0.75, 0), (0.7, 0.8)),
               ("LeverRight", "lever_right", (0.75, 0), (0.7, 0.8))]
CRANE_ANSWER = [1, 4, 4, 2, 1]   # up, right, right, down, up: the chalkboard's route
HOOK_START = (-1.2, 1.4)
BOAT_BERTH = 1.3
CRATE_X = BOAT_BERTH + 0.55


def bg_d():
    lever = D + "/Lever"
    looks = []
    for name, picture, offset, size in LEVER_LOOKS:
        collider = box(*size)
        collider["offset"] = list(offset)
        looks.append(obj(name, None, [pic(picture, 60), collider]))
    crane = {
        "type": "GimmickCrane",
        "m_LeverList": [lever + "/" + n for n, _, _, _ in LEVER_LOOKS],
        "m_BoatAnimator": D + "/Harbour#Animator",
        "m_PieceColider": D + "/Harbour/Hook/CrateHung/Piece4#BoxCollider2D",
        "m_AnsList": CRANE_ANSWER, "m_LeverWaitTime": 0.35, "m_LeverSe": se("se_lever"),
        "m_SucSe": se("se_correct"), "m_WaitTime": 0.6,
        "m_SucInvalidList": [D + "/BackButton"],
        "m_VisiblePartObj": [D + "/Harbour/HornCue"],
        "m_Events": [call(HINT, "Check", 4)],
    }
    piece = pickup("Piece4", None, "piece_world_4", 66, (0.7, 0.7), "CatPiece4")
    piece["components"][1]["enabled"] = False   # the boat's arrival makes it tappable
    harbour = obj("Harbour", None, [
        {"type": "Animator", "controller": "anim/stage06_harbour"},
        {"type": "AnimEvent", "m_VisiblePartObj": [D + "/Harbour/ArrivalBell"],
         "m_Events": [call(lever + "#GimmickCrane", "MoveEndBoat")]}], [
        obj("Boat", (4.2, 0.1), [pic("boat", 55)], [
            obj("Crate", (CRATE_X - BOAT_BERTH, -0.35), [pic("crate", 56)]),
        ]),
        obj("Hook", HOOK_START, [layer(57)], [
            obj("Rope", (0, 2.3), [pic("hook_rope", 57)]),
            obj("CrateHung", (0, -0.32), [pic("crate", 56)], [piece], active=False),
        ]),
        # The boat's horn as it sets out, once; the bell as it moors, once.
        sound_cue("HornCue", "se_foghorn", destroy=True, active=False),
        sound_cue("ArrivalBell", "se_bell", destroy=True, active=False),
    ])
    return obj("BG_D", None, [pic("bg_d_crane", 0)], [
        harbour,
        obj("TopBeam", (0, 4.323), [pic("top_beam", 59)]),
        obj("Panel", (0, -2.05), [pic("control_panel", 58)]),
        obj("LeverSocket", LEVER, [
            pic("lever_socket", 59), box(1.4, 1.4),
            te(m_UseItem=item("HarbourCraneKnob"), m_UsePart=lever, m_UseState="VISIBLE", m_ThisState="DELETE",
               m_UseSe=se("se_click"), m_NormalSe=se("se_door_locked"))]),
        obj("Lever", LEVER, [crane], looks, active=False),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- E: the dolphin pool (ring throwing)

# The buoys (shape, position); the answer order is the one on the card in the fish drawer.
BUOYS = {"ball": (-1.7, 1.7), "cone": (0.0, 2.5), "can": (1.7, 1.7), "bell": (-1.2, 0.1), "spar": (1.2, 0.1)}
BUOY_ORDER = ["cone", "ball", "bell", "can", "spar"]
THROW_FROM = (0, -2.3)


def bg_e():
    toss = E + "/RingToss"
    targets, throws = [], []
    for k, shape in enumerate(BUOY_ORDER):
        targets.append(obj("Buoy" + shape.capitalize(), BUOYS[shape], [box(0.9, 1.1)]))
        throws.append(obj("Throw%d" % (k + 1), None, None, [
            obj("Ring", THROW_FROM, [
                pic("ring", 57),
                {"type": "Animator", "controller": "anim/stage06_ring_%d" % (k + 1)},
                {"type": "AnimEvent", "m_Events": [call(toss + "#GimmickDolphin", "PlaySucSE")],
                 "m_PlaySE": se("se_splash")}], [
                obj("Splash", None, [pic("splash", 58)], active=False),
                # Brings the back button back just before the ring's flight ends.
                obj("Timer", None, [{"type": "Animator", "controller": "anim/stage06_ring_timer"},
                                    {"type": "AnimEvent",
                                     "m_Events": [call(toss + "#GimmickDolphin", "DispCommnBack")]}]),
            ], active=False),
        ]))
    dolphin = {
        "type": "GimmickDolphin",
        "m_PointColList": [toss + "/Targets/Buoy" + s.capitalize() for s in BUOY_ORDER],
        "m_PointList": [toss + "/Throw%d" % (k + 1) for k in range(len(BUOY_ORDER))],
        "m_ThrowSe": se("se_slide"), "m_ThrowSucSe": se("se_pop"),
        "m_CommonBack": E + "/BackButton",
        "m_Events": [call(HINT, "Check", 3), call(E + "/Dolphin", "SetActive", False),
                     call(E + "/DolphinJump", "SetActive", True), call(E + "/CraneKnob", "SetActive", True),
                     call(toss + "/Targets", "SetActive", False)],
    }
    jump = obj("DolphinJump", (0, 1.35), [pic("dolphin_jump", 54)], [
        sound_cue("Cheer", "se_correct")], active=False)
    return obj("BG_E", None, [pic("bg_e_pool", 0)], [
        obj("Dolphin", (0, 1.0), [pic("dolphin", 54)]),
        jump,
        obj("RingPeg", THROW_FROM, [
            pic("ring_peg", 55), box(1.2, 1.0),
            te(m_UseItem=item("HarbourRings"), m_UseVisiblePartObj=[E + "/RingPile", toss], m_ThisState="DELETE",
               m_UseSe=se("se_click"), m_NormalSe=se("se_tap"))]),
        obj("RingPile", THROW_FROM, [pic("ring_pile", 55)], active=False),
        obj("RingToss", None, [dolphin], [obj("Targets", None, [layer(56)], targets)] + throws, active=False),
        pickup("CraneKnob", (-1.7, -1.3), "knob_world", 58, (0.8, 0.8), "HarbourCraneKnob", active=False),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- F: the bird box

# Colour list of the puzzle -> (bird, x on the box). The answer is the boat's flags, top to bottom.
BIRDS = {"Pink": ("pelican", -1.95), "Blue": ("gull", -0.65), "Red": ("puffin", 0.65), "Yellow": ("tern", 1.95)}
BIRD_ORDER = ["Red", "Yellow", "Blue", "Pink"]
BIRD_Y = -0.4


def bg_f():
    birds = F + "/Birds"
    groups = []
    lists = {}
    for colour, (bird, x) in BIRDS.items():
        base = birds + "/" + colour
        groups.append(obj(colour, (x, BIRD_Y), None, [
            obj("Tap", None, [layer(57), box(1.15, 1.5)]),
            obj("Up", None, [pic("bird_%s_up" % bird, 56)]),
            obj("Down", None, [pic("bird_%s_down" % bird, 56)], active=False),
        ]))
        lists[colour] = [base + "/Tap", base + "/Up", base + "/Down"]
    puzzle = {
        "type": "GimmickBirdBox",
        "m_ButtonBlueList": lists["Blue"], "m_ButtonRedList": lists["Red"],
        "m_ButtonYerrowList": lists["Yellow"], "m_ButtonPinkList": lists["Pink"],
        "m_AnsButtonList": [lists[c][0] for c in BIRD_ORDER],
        "m_ResetWaitTime": 1.0, "m_PushSe": se("se_button"),
        "m_SucSe": se("se_correct"), "m_ChangeSe": se("se_open"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [F + "/BackButton"],
        "m_ErasePartObj": [F + "/BoxDoor"],
        "m_VisiblePartObj": [F + "/BoxOpen", A + "/BirdBoxOpenSmall"],
        "m_Events": [call(HINT, "Check", 5)],
    }
    return obj("BG_F", None, [pic("bg_f_birdbox", 0)], [
        obj("BoxDoor", (0, 2.1), [pic("box_door", 55)]),
        obj("BoxOpen", (0, 2.1), [pic("box_open", 55)], [
            pickup("BrassKey", (-0.6, -0.05), "brass_key_world", 60, (0.9, 0.6), "HarbourBrassKey"),
            pickup("Piece5", (0.7, -0.05), "piece_world_5", 60, (0.6, 0.6), "CatPiece5"),
        ], active=False),
        obj("Birds", None, [puzzle], groups),
        back_button(A),
    ], active=False)


# ---------------------------------------------------------------- bonus variant ("A letter by sea")

def bonus():
    # Each bonus arrow also hides its own wall at the black point: the changer starts out knowing
    # only the normal stage's first view, so it cannot hide the bonus wall by itself.
    a_ex = obj("BG_A_Ex", None, [pic("bg_a_window", 0)], [
        obj("WindowOpen", WINDOW, [pic("window_open", 20)], [sound_cue("WavesCue", "se_waves", loop=True, fade=1.0)]),
        obj("BirdBox", (-1.95, 1.9), [pic("birdbox_small_open", 20)]),
        obj("RaincoatAside", (2.45, 1.8), [pic("raincoat_aside", 28)]),
        obj("Chest", (-1.2, -1.6), [pic("chest_small", 20)]),
        obj("CatManagerEx", None, [{
            "type": "CharaManager", "m_Happy": AX + "/CatBonus", "m_SleepTime": 20,
            "m_HappySE": se("se_cat_happy"), "m_CharaManager": CAT_MANAGER}]),
        obj("CatBonus", CAT, [pic("cat_happy", 30), box(1.563, 1.563),
                              te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))]),
        # The bottle stands on the sill first; the letter goes into it; then it goes out to sea.
        obj("Sill", (0, 1.3), [
            layer(24), box(2.0, 0.7),
            te(m_UseItem=item("HarbourBottle"), m_UseVisiblePartObj=[AX + "/BottleOnSill"], m_ThisState="HIDDEN",
               m_UseSe=se("se_click"), m_NormalSe=se("se_cat_meow"))]),
        obj("BottleOnSill", (0, 1.45), [
            pic("bottle_on_sill", 25), box(0.8, 0.9),
            te(m_UseItem=item("HarbourLetter"), m_UseVisiblePartObj=[AX + "/BottleAtSea", "/BonusStage/StageClearEx"],
               m_ThisState="DELETE", m_UseSe=se("se_water"), m_NormalSe=se("se_tap"))], active=False),
        obj("BottleAtSea", (0.55, 2.55), [pic("bottle_at_sea", 21)], active=False),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    b_ex = obj("BG_B_Ex", None, [pic("bg_b_harbour", 0)], [
        obj("Chalkboard", (-1.3, 2.6), [pic("chalkboard", 12)]),
        obj("SignalChart", (1.45, 2.05), [pic("signal_chart", 12)]),
        obj("LanternOn", (1.45, 3.55), [pic("lantern_on", 20)]),
        obj("ShipBell", (-2.2, 0.6), [pic("ship_bell", 20), box(0.7, 0.9),
                                     te(m_ThisState="NONE", m_UseSe=se("se_bell"))]),
        obj("CraneModel", (-1.35, -1.3), [pic("crane_small", 20)]),
        # The sardine for the dolphin: it leaps, and leaves a bottle on the pool's edge.
        obj("PoolModel", (1.25, -1.9), [
            layer(20), box(2.2, 1.3),
            twe(m_UseItem=item("HarbourSardine"), m_PrevErasePartObj=[BX + "/PoolModel/PoolCalm"],
                m_PrevVisiblePartObj=[BX + "/PoolModel/PoolLeap"], m_PreUseSe=se("se_splash"), m_WaitTime=0.8,
                m_InvalidList=[BX + "/ArrowLeft", BX + "/ArrowRight"], m_GetItem=item("HarbourBottle"),
                m_ThisState="HIDDEN", m_NormalSe=se("se_water"))], [
            obj("PoolCalm", None, [pic("pool_small", 20)]),
            obj("PoolLeap", None, [pic("pool_small_leap", 20)], active=False),
        ]),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        obj("BG_Main_Ex", (0, 4.05), [pic("bonus_bunting", 45)]),
        a_ex, b_ex, stage_clear("StageClearEx", STAGE, True),
    ], active=False)


# ---------------------------------------------------------------- prefabs and controllers

ITEMS = [
    # prefab name, type, picture stem
    ("HarbourMatches", "MATCH", "item_s06_matches"),
    ("HarbourRings", "ORB", "item_s06_rings"),
    ("HarbourCraneKnob", "KEY2", "item_s06_knob"),
    ("HarbourBrassKey", "KEY3", "item_s06_brass_key"),
    ("HarbourLetter", "ORIGAMI", "item_s06_letter"),
    ("HarbourSardine", "FISH2", "item_s06_sardine"),
    ("HarbourBottle", "BACKET", "item_s06_bottle"),
]


def key(t, v, interp=None):
    k = {"t": t, "v": v}
    if interp:
        k["interp"] = interp
    return k


def harbour_controller():
    """The boat sails in, the hook goes the chalkboard's way (up, right, right, down), lifts the crate
    with the piece and stays there. The resting states have no clip, so coming back keeps the scene."""
    x0, y0 = HOOK_START
    up, low, lift = 2.2, 0.1, 1.5
    mid = (x0 + CRATE_X) / 2
    return {
        "parameters": [{"name": "IsMove", "type": "trigger"}],
        "clips": {"Move": {"length": 4.8, "tracks": [
            {"path": "Boat", "property": "position", "keys": [
                key(0, [4.2, 0.1], "eased"), key(1.4, [BOAT_BERTH, 0.1])]},
            {"path": "Hook", "property": "position", "keys": [
                key(0, [x0, y0]), key(1.4, [x0, y0], "eased"), key(1.9, [x0, up], "eased"),
                key(2.5, [mid, up], "eased"), key(3.1, [CRATE_X, up], "eased"), key(3.7, [CRATE_X, low]),
                key(3.8, [CRATE_X, low], "eased"), key(4.5, [CRATE_X, lift])]},
            {"path": "Boat/Crate", "property": "active", "keys": [key(0, True), key(3.8, False)]},
            {"path": "Hook/CrateHung", "property": "active", "keys": [key(0, False), key(3.8, True)]}],
            # 4 rings the mooring bell (a cue that removes itself), 5 makes the piece tappable.
            "events": [{"time": 1.4, "op": "EventTrigger", "int": 4}, {"time": 4.6, "op": "EventTrigger", "int": 5}]}},
        "Base Layer": {
            "default": "Waiting",
            "states": [{"name": "Waiting"}, {"name": "Move", "clip": "Move"}, {"name": "Moored"}],
            "transitions": [{"from": "Waiting", "to": "Move", "conditions": [{"param": "IsMove"}]},
                            {"from": "Move", "to": "Moored", "exitTime": 1.0}]},
    }


def ring_controller(target):
    """One buoy's throw: a hit drops the ring over the buoy, a miss drops beside it with a splash. The ring
    object switches itself off at the end, which ends the throw for the puzzle."""
    sx, sy = THROW_FROM
    tx, ty = target
    top = (tx, ty + 0.35)
    short = (tx + 0.55, ty - 0.45)
    arc = max(ty, sy) + 0.9

    def flight(end, hit):
        mid = ((sx + end[0]) / 2, arc)
        tracks = [
            {"property": "position", "keys": [key(0, [sx, sy], "eased"), key(0.35, list(mid), "eased"),
                                              key(0.7, list(end), "eased"),
                                              key(0.85, [end[0], end[1] - (0.3 if hit else 0.2)])]},
            {"property": "scale", "keys": [key(0, [1.2, 1.2]), key(0.7, [0.8, 0.8])]},
            {"property": "alpha", "keys": [key(0, 1), key(0.75, 1), key(1.0, 0 if not hit else 0.9)]},
            {"path": "Splash", "property": "active", "keys": [key(0, False)] + ([] if hit else [key(0.72, True)])},
            {"path": "Splash", "property": "scale", "keys": [key(0, [0.5, 0.5]), key(0.72, [0.5, 0.5], "eased"),
                                                             key(1.0, [1.3, 1.3])]},
        ]
        events = [{"time": 0.72, "op": "EventTrigger", "int": 5 if hit else 6},
                  {"time": 1.0, "op": "EventTrigger", "int": 3}]
        return {"length": 1.0, "tracks": tracks, "events": events}

    return {
        "parameters": [{"name": "ThrowTrigger", "type": "trigger"}, {"name": "IsSuc", "type": "bool"},
                       {"name": "IsLastSuc", "type": "bool"}],
        "clips": {"Hit": flight(top, True), "Miss": flight(short, False), "LastHit": flight(top, True)},
        "Base Layer": {
            "default": "Ready",
            "states": [{"name": "Ready"}, {"name": "Hit", "clip": "Hit"}, {"name": "Miss", "clip": "Miss"},
                       {"name": "LastHit", "clip": "LastHit"}],
            "transitions": [
                {"from": "Ready", "to": "LastHit", "conditions": [{"param": "ThrowTrigger"},
                                                                  {"param": "IsLastSuc", "mode": "if"}]},
                {"from": "Ready", "to": "Hit", "conditions": [{"param": "ThrowTrigger"},
                                                              {"param": "IsSuc", "mode": "if"}]},
                {"from": "Ready", "to": "Miss", "conditions": [{"param": "ThrowTrigger"}]},
            ]},
    }


def controllers():
    out = {"stage06_cat": cat_controller("sprites/stage06/cat_awake", "sprites/stage06/cat_sleep"),
           "stage06_harbour": harbour_controller(),
           "stage06_ring_timer": {
               "Base Layer": {"states": [{"name": "Run", "clip": "Run"}]},
               "clips": {"Run": {"length": 1.0, "tracks": [],
                                 "events": [{"time": 0.95, "op": "EventTrigger", "int": 5}]}}}}
    for k, shape in enumerate(BUOY_ORDER):
        out["stage06_ring_%d" % (k + 1)] = ring_controller(BUOYS[shape])
    return out


def main():
    views = [bg_a(), bg_b(), bg_c(), bg_d(), bg_e(), bg_f()]
    scene = stage_scene(STAGE, PIECES, [A, B, C, D, E, F, AX, BX], views, bonus(),
                        bonus_items=["HarbourLetter", "HarbourSardine"])
    write_stage("Stage06", scene, item_prefabs(ITEMS), controllers())


if __name__ == "__main__":
    main()
