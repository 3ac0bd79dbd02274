#!/usr/bin/env python3
"""Writes stage 3's content, the walled garden: assets/scenes/Stage03.json, its item prefabs and its
animation controllers.

The design is docs/stage03.md. Positions of the parts drawn over a view come from LAYOUT in
tools/sprites/areas_stage03.py (reference pixels), so the pictures and the objects share one table.
Run after changing either and commit the script with what it writes:  python3 tools/gen_stage03.py [ASSETS_ROOT]
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "sprites"))

from stagekit import (arrows, back_button, box, call, cat_controller, hint_path, item, item_prefabs,  # noqa: E402
                      layer, obj, rel, se, spr, stage_clear, stage_scene, te, twe, view_change, write_stage)
from areas_stage03 import LAYOUT, PLANTS  # noqa: E402

STAGE = 3
PIECES = 4
HINT = hint_path(STAGE)
CHANGER = "/BgChanger#BgChanger"
A = "/NormalStage/BG_A"
B = "/NormalStage/BG_B"
C = "/NormalStage/BG_C"
D = "/NormalStage/BG_D"
E = "/NormalStage/BG_E"
AX = "/BonusStage/BG_A_Ex"
BX = "/BonusStage/BG_B_Ex"
LOCKED = se("se_door_locked")


def at(key):
    """World centre of a laid-out part (reference pixels: 192 per unit, origin top left)."""
    x, y = LAYOUT[key][:2]
    return px(x, y)


def px(x, y):
    return (round((x - 540) / 192, 4), round((960 - y) / 192, 4))


def wh(key, k=1.0):
    w, h = LAYOUT[key][2:4]
    return box(round(w * k / 192, 3), round(h * k / 192, 3))


def pickup(name, key, sprite, order, prefab, events=None, active=False):
    fields = dict(m_GetItem=item(prefab), m_ThisState="DELETE")
    if events:
        fields["m_Events"] = events
    return obj(name, at(key), [spr(sprite, order), wh(key), te(**fields)], active=active)


def piece(name, key, number, order, active=False):
    return obj(name, at(key), [spr("stage03/piece_world", order), wh(key),
                               te(m_GetItem=item("CatPiece%d" % number), m_ThisState="DELETE")], active=active)


def relay(target, op, arg=None):
    """AnimEvent that passes an animation's end (EventTrigger 5) on to a component elsewhere."""
    return {"type": "AnimEvent", "m_Events": [call(target, op, arg)]}


# ---------------------------------------------------------------- view A: the garden gate

def bg_a():
    gate = at("gate")
    swing_anchor = at("swing")
    swing_h = LAYOUT["swing"][3] / 192
    leaves = ["Leaf%d" % i for i in range(1, 6)]
    cat = at("cat")
    group = [A + "/Swing#TouchAnimEvent", A + "/Sprinkler#TouchAnimEvent"]
    children = [
        obj("GateClosed", gate, [spr("stage03/gate_closed", 12)], children=[
            obj("GateIvy", None, [spr("stage03/gate_ivy", 13)]),
        ]),
        obj("GateOpen", gate, [spr("stage03/gate_open", 12)], active=False, children=[
            obj("BirdBathDry", rel(at("birdbath"), gate), [
                spr("stage03/birdbath_dry", 15), wh("birdbath"),
                te(m_UseItem=item("GardenCan"), m_UsePart=A + "/GateOpen/BirdBathFull", m_UseState="VISIBLE",
                   m_UseVisiblePartObj=[A + "/GateOpen/Birds", A + "/CatGoOut"], m_ThisState="DELETE",
                   m_UseSe=se("se_water"), m_NormalSe=LOCKED, m_Events=[call(HINT, "Check", 7)])]),
            obj("BirdBathFull", rel(at("birdbath"), gate), [spr("stage03/birdbath_full", 15)], active=False),
            obj("Birds", rel(px(780, 800), gate), [spr("stage03/birds", 16)], active=False),
            obj("CatAtBath", rel(at("cat_at_bath"), gate), [spr("stage03/cat_happy", 17)], active=False,
                scale=[0.5, 0.5, 1]),
        ]),
        # Over the gate: it grows into its close-up.
        obj("GateZoom", gate, [layer(14), wh("gate"),
                               te(m_ThisState="NONE", m_UseSe=se("se_zoom"),
                                  m_Events=[call(CHANGER, "ScaleChange", C)])]),
        # The swing hangs from its rope ends, so it swings about the branch.
        obj("Swing", swing_anchor, [
            layer(24),
            {"type": "Animator", "controller": "anim/stage03_swing"},
            {"type": "TouchAnimEvent", "m_TriggerName": "SwingTrigger", "m_CheckAnimList": group,
             "m_UseVisiblePartObj": [A + "/Piece4"], "m_ThisState": "NONE", "m_UseSe": se("se_slide")},
            relay(A + "/Swing#TouchAnimEvent", "SetIsAnim", False)], children=[
            obj("Seat", (0, -swing_h / 2), [spr("stage03/swing", 24), wh("swing")]),
        ]),
        obj("Sprinkler", at("sprinkler"), [
            spr("stage03/sprinkler", 26), wh("sprinkler"),
            {"type": "Animator", "controller": "anim/stage03_sprinkler"},
            {"type": "TouchAnimEvent", "m_TriggerName": "SprayTrigger", "m_CheckAnimList": group,
             "m_ThisState": "NONE", "m_UseSe": se("se_water")},
            relay(A + "/Sprinkler#TouchAnimEvent", "SetIsAnim", False)], children=[
            obj("Spray", (0, 0.55), [spr("stage03/spray", 27)], active=False),
        ]),
        piece("Piece4", "piece4", 4, 22),
        # The leaves: the litter under them hides the key and a piece until the last leaf is swept.
        obj("LeafLitter", at("litter"), [spr("stage03/leaf_litter", 20), wh("litter"),
                                          te(m_ThisState="NONE", m_UseSe=se("se_tap"))]),
        pickup("ShedKey", "shed_key", "stage03/shed_key_world", 18, "GardenShedKey",
               [call(HINT, "Check", 1)], active=True),
        piece("Piece1", "piece1", 1, 18, active=True),
    ]
    for i, name in enumerate(leaves):
        children.append(obj(name, at("leaf%d" % (i + 1)), [
            spr("stage03/leaf_%d" % (i % 3 + 1), 21 + i), wh("leaf%d" % (i + 1)),
            te(m_UseItem=item("GardenBroom"), m_ThisState="DELETE", m_UseSe=se("se_sweep"),
               m_NormalSe=LOCKED)]))
    children += [
        obj("LeafWatch", None, [{"type": "CheckLeaves", "m_LeaveList": [A + "/" + n for n in leaves],
                                 "m_EraseObj": [A + "/LeafLitter"]}]),
        obj("CatManager", None, [{
            "type": "CharaManager", "m_Default": A + "/CatDefault", "m_Happy": A + "/CatHappy",
            "m_SleepTime": 25, "m_HappySE": se("se_cat_happy")}]),
        obj("CatDefault", cat, [
            spr("stage03/cat_awake", 30), box(1.2, 1.4),
            {"type": "Animator", "controller": "anim/stage03_cat"},
            te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"),
               m_Events=[call(A + "/CatManager#CharaManager", "EventTouch")])]),
        obj("CatHappy", cat, [spr("stage03/cat_happy", 30)], active=False),
        # Over the cat once the bird bath is full: with all four pieces the cat goes through the gate.
        obj("CatGoOut", cat, [
            layer(35), box(1.2, 1.4),
            te(m_CatNum=PIECES, m_UseErasePartObj=[A + "/CatDefault", A + "/CatHappy"],
               m_UseVisiblePartObj=[A + "/GateOpen/CatAtBath", "/NormalStage/StageClear"],
               m_ThisState="DELETE", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"),
               m_FailEvents=[call(A + "/CatManager#CharaManager", "EventTouch")])], active=False),
    ] + arrows(B)
    return obj("BG_A", None, [spr("stage03/bg_a_gate", 0)], children)


# ---------------------------------------------------------------- view B: the shed corner

def bg_b():
    door = at("shed_door")
    bench = at("bench")
    minis = []
    start = start_arrangement()
    for k, (x, y) in enumerate(LAYOUT["minis"]):
        minis.append(obj("Mini%d" % k, rel(px(x, y), bench), [spr("stage03/mini_" + PLANTS[start[k]], 21)]))
    children = [
        obj("ShedDoor", door, [
            spr("stage03/shed_door_closed", 12), wh("shed_door"),
            te(m_UseItem=item("GardenShedKey"), m_UsePart=B + "/ShedOpen", m_UseState="VISIBLE",
               m_ThisState="DELETE", m_UseSe=se("se_door_open"), m_NormalSe=LOCKED,
               m_Events=[call(HINT, "Check", 2)])]),
        obj("ShedOpen", door, [spr("stage03/shed_open", 12)], active=False, children=[
            obj("WateringCan", rel(at("can"), door), [
                spr("stage03/can_world", 14), wh("can"),
                te(m_GetItem=item("GardenCan"), m_ThisState="DELETE")]),
            obj("Trowel", rel(at("trowel"), door), [
                spr("stage03/trowel_world", 14), wh("trowel"),
                te(m_GetItem=item("GardenTrowel"), m_ThisState="DELETE")]),
        ]),
        pickup("Broom", "broom", "stage03/broom_world", 16, "GardenBroom", active=True),
        obj("Bench", bench, [layer(20), wh("bench"), te(m_UseSe=se("se_zoom"), **view_change(D))],
            children=minis),
        obj("Pond", at("pond"), [layer(14), wh("pond"), te(m_UseSe=se("se_zoom"), **view_change(E))]),
    ] + arrows(A)
    return obj("BG_B", None, [spr("stage03/bg_b_shed", 0)], children, active=False)


# ---------------------------------------------------------------- view C: the gate close-up (grown into view)

def bg_c():
    ivy = ["Ivy%d" % i for i in (1, 2, 3)]
    group = C + "/IvyGroup"
    pieces = []
    for i, name in enumerate(ivy):
        key = "ivy%d" % (i + 1)
        pieces.append(obj(name, rel(at(key), (0, 0)), [
            spr("stage03/ivy_%d" % (i + 1), 60 + i), wh(key, 0.85),
            {"type": "Animator", "controller": "anim/stage03_ivy"},
            relay(group + "#CheckIvy", "AnimEndIvy")]))
    return obj("BG_C", None, [spr("stage03/bg_c_gate", 50)], [
        obj("GateLock", at("lock"), [
            spr("stage03/gate_lock", 55), wh("lock"),
            te(m_UseItem=item("GardenGateKey"), m_UsePart=C + "/GateOpenClose", m_UseState="VISIBLE",
               m_UseErasePartObj=[A + "/GateClosed", A + "/GateZoom"], m_UseVisiblePartObj=[A + "/GateOpen"],
               m_ThisState="DELETE", m_UseSe=se("se_door_open"), m_NormalSe=LOCKED,
               m_Events=[call(HINT, "Check", 6)])]),
        # The stems hold the tangles to the gate and keep the lock out of reach until the last is cut.
        obj("IvyStems", at("stems"), [spr("stage03/ivy_stems", 58), wh("stems"),
                                       te(m_ThisState="NONE", m_UseSe=LOCKED)]),
        obj("IvyGroup", None, [{"type": "CheckIvy", "m_UseItem": item("GardenShears"),
                                "m_IvyList": [group + "/" + n for n in ivy],
                                "m_BackButton": C + "/BackButton", "m_CutSe": se("se_snip")}], pieces),
        obj("IvyWatch", None, [{"type": "CheckLeaves", "m_LeaveList": [group + "/" + n for n in ivy],
                                "m_EraseObj": [C + "/IvyStems", A + "/GateClosed/GateIvy"]}]),
        obj("GateOpenClose", None, [spr("stage03/gate_open_close", 65)], active=False),
        back_button(A),
    ], active=False)


# ---------------------------------------------------------------- view D: the potting bench (flower pots)

def start_arrangement():
    """Plant at each place at the start (place j is where plant j belongs)."""
    return [2, 0, 3, 1]


def bg_d():
    pots = []
    for j, (x, y) in enumerate(LAYOUT["pots"]):
        # Pot j is authored with its own plant; the puzzle deals the start from the bench's small copy.
        w, h = LAYOUT["pot"]
        pots.append(obj("Pot%d" % j, px(x, y), [spr("stage03/pot_" + PLANTS[j], 60),
                                                box(round(w / 192, 3), round(h / 192, 3))]))
    puzzle = {
        "type": "GimmickFlowerPot",
        "m_PotList": [D + "/PotPuzzle/Pot%d" % j for j in range(4)],
        "m_MiniPotList": [B + "/Bench/Mini%d#SpriteRenderer" % j for j in range(4)],
        "m_MiniPotSpriteList": ["sprites/stage03/mini_" + p for p in PLANTS],
        "m_MoveTime": 0.3, "m_TouchSe": se("se_slide"), "m_SucSe": se("se_correct"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [D + "/BackButton"],
        "m_ErasePartObj": [D + "/DrawerClosed"],
        "m_VisiblePartObj": [D + "/DrawerOpen", D + "/Shears", D + "/Piece2"],
        "m_ChangeSe": se("se_open"),
        "m_Events": [call(HINT, "Check", 3)],
    }
    return obj("BG_D", None, [spr("stage03/bg_d_bench", 50)], [
        obj("PotPuzzle", None, [layer(60), puzzle], pots),
        obj("DrawerClosed", at("drawer"), [spr("stage03/drawer_closed", 55)]),
        obj("DrawerOpen", at("drawer"), [spr("stage03/drawer_open", 55)], active=False),
        pickup("Shears", "shears", "stage03/shears_world", 57, "GardenShears"),
        piece("Piece2", "piece2", 2, 57),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- view E: the pond (animals)

ANSWERS = {"rabbit": 2, "frog": 3, "duck": 1}


def bg_e():
    animals = []
    for name in ("rabbit", "frog", "duck"):
        animals.append(obj(name.capitalize(), at(name), [
            layer(60), wh(name, 0.8), {"type": "Animator", "controller": "anim/stage03_" + name}], [
            obj("Body", None, [spr("stage03/" + name, 60)]),
        ]))
    puzzle = {
        "type": "GimmickAnimal",
        "m_RabitAnimator": E + "/AnimalPuzzle/Rabbit#Animator",
        "m_FrogAnimator": E + "/AnimalPuzzle/Frog#Animator",
        "m_DuckAnimator": E + "/AnimalPuzzle/Duck#Animator",
        "m_AnsRabit": ANSWERS["rabbit"], "m_AnsFrog": ANSWERS["frog"], "m_AnsDuck": ANSWERS["duck"],
        "m_PushSe": se("se_pop"), "m_SucSe": se("se_correct"), "m_WaitTime": 1.0,
        "m_SucInvalidList": [E + "/BackButton"],
        "m_ErasePartObj": [E + "/AnimalPuzzle/Rabbit"],
        "m_VisiblePartObj": [E + "/RabbitAside", E + "/SoilPatch"],
        "m_ChangeSe": se("se_cat_happy"),
        "m_Events": [call(HINT, "Check", 4)],
    }
    return obj("BG_E", None, [spr("stage03/bg_e_pond", 50)], [
        obj("SoilPatch", at("soil"), [
            spr("stage03/soil_patch", 55), wh("soil"),
            te(m_UseItem=item("GardenTrowel"), m_UsePart=E + "/SoilDug", m_UseState="VISIBLE",
               m_UseVisiblePartObj=[E + "/GateKey", E + "/Piece3"], m_ThisState="DELETE",
               m_UseSe=se("se_slide"), m_NormalSe=LOCKED)], active=False),
        obj("SoilDug", at("soil"), [spr("stage03/soil_dug", 55)], active=False),
        pickup("GateKey", "gate_key", "stage03/gate_key_world", 57, "GardenGateKey", [call(HINT, "Check", 5)]),
        piece("Piece3", "piece3", 3, 57),
        obj("RabbitAside", at("rabbit_aside"), [spr("stage03/rabbit_aside", 58)], active=False),
        obj("AnimalPuzzle", None, [layer(60), puzzle], animals),
        back_button(B),
    ], active=False)


# ---------------------------------------------------------------- bonus variant: the garden picnic

def bonus():
    gate = at("gate")
    bx_door = at("shed_door")
    a_ex = obj("BG_A_Ex", None, [spr("stage03/bg_a_gate", 0)], [
        obj("GateOpen", gate, [spr("stage03/gate_open", 12)], children=[
            obj("BirdBathFull", rel(at("birdbath"), gate), [spr("stage03/birdbath_full", 15)]),
        ]),
        obj("Swing", at("swing"), None, [
            obj("Seat", (0, -LAYOUT["swing"][3] / 384), [spr("stage03/swing", 24)])]),
        obj("Sprinkler", at("sprinkler"), [spr("stage03/sprinkler", 26)]),
        obj("CatManagerEx", None, [{
            "type": "CharaManager", "m_Happy": AX + "/CatBonus", "m_SleepTime": 25,
            "m_HappySE": se("se_cat_happy"), "m_CharaManager": A + "/CatManager#CharaManager"}]),
        obj("CatBonus", at("cat"), [spr("stage03/cat_happy", 30), box(1.2, 1.4),
                                    te(m_ThisState="NONE", m_UseSe=se("se_cat_meow"))]),
        obj("PicnicSpot", at("picnic"), [
            spr("stage03/picnic_spot", 20), wh("picnic"),
            te(m_UseItem=item("GardenBasket"), m_UseVisiblePartObj=[AX + "/Blanket"], m_ThisState="DELETE",
               m_UseSe=se("se_pop"), m_NormalSe=se("se_cat_meow"))]),
        obj("Blanket", at("picnic"), [
            spr("stage03/blanket", 20), wh("picnic"),
            te(m_UseItem=item("GardenCherry"),
               m_UseVisiblePartObj=[AX + "/CherryOnBlanket", "/BonusStage/StageClearEx"],
               m_ThisState="HIDDEN", m_UseSe=se("se_cat_happy"), m_NormalSe=se("se_cat_meow"))], active=False),
        obj("CherryOnBlanket", at("cherry_on_blanket"), [spr("stage03/cherry_on_blanket", 22)], active=False),
    ] + arrows(BX, {"m_UseErasePartObj": [AX]}))
    feeder = at("feeder")
    b_ex = obj("BG_B_Ex", None, [spr("stage03/bg_b_shed", 0)], [
        obj("ShedDoor", bx_door, [spr("stage03/shed_door_closed", 12)]),
        obj("Bench", at("bench"), None, [
            obj("Mini%d" % k, rel(px(x, y), at("bench")), [spr("stage03/mini_" + PLANTS[k], 21)])
            for k, (x, y) in enumerate(LAYOUT["minis"])]),
        # The seeds go into the feeder; a bird comes for them and leaves a cherry.
        obj("Feeder", feeder, [
            layer(20), wh("feeder"),
            twe(m_UseItem=item("GardenSeeds"), m_PrevErasePartObj=[BX + "/Feeder/FeederEmpty"],
                m_PrevVisiblePartObj=[BX + "/Feeder/FeederFull", BX + "/Feeder/Bird"], m_PreUseSe=se("se_pop"),
                m_WaitTime=0.8, m_InvalidList=[BX + "/ArrowLeft", BX + "/ArrowRight"],
                m_GetItem=item("GardenCherry"), m_ThisState="HIDDEN", m_NormalSe=se("se_cat_meow"))], children=[
            obj("FeederEmpty", None, [spr("stage03/feeder_empty", 20)]),
            obj("FeederFull", None, [spr("stage03/feeder_full", 20)], active=False),
            obj("Bird", (0.3, -0.62), [spr("stage03/birds", 21)], active=False),
        ]),
    ] + arrows(AX, {"m_UseErasePartObj": [BX]}), active=False)
    return obj("BonusStage", None, None, [
        obj("BG_Main_Ex", (0, 4.010), [spr("stage03/bonus_bunting", 45)]),
        a_ex, b_ex, stage_clear("StageClearEx", STAGE, True),
    ], active=False)


# ---------------------------------------------------------------- prefabs and controllers

ITEMS = [
    # prefab name, type, picture stem, uses
    ("GardenBroom", "BROOM", "item_garden_broom", 5),      # one sweep per leaf
    ("GardenShedKey", "KEY2", "item_garden_shed_key", 1),
    ("GardenShears", "SCISSORS", "item_garden_shears", 3),  # one cut per tangle
    ("GardenTrowel", "SHOVEL", "item_garden_trowel", 1),
    ("GardenGateKey", "KEY3", "item_garden_gate_key", 1),
    ("GardenCan", "WATERING_CAN", "item_garden_can", 1),
    ("GardenBasket", "BACKET", "item_garden_basket", 1),
    ("GardenSeeds", "SWEET", "item_garden_seeds", 1),
    ("GardenCherry", "ORB", "item_garden_cherry", 1),
]


def prefabs():
    out = item_prefabs([(name, kind, stem) for name, kind, stem, _ in ITEMS])
    for name, _, _, uses in ITEMS:
        for comp in out["Items/" + name]["components"]:
            if comp["type"] == "ItemData":
                comp["m_UseCount"] = uses
    return out


def one_shot(name, trigger, length, tracks, events):
    """An idle state and one animated state entered by a trigger, back to idle at its end."""
    return {
        "parameters": [{"name": trigger, "type": "trigger"}],
        "clips": {"Idle": {"length": 0.1, "loop": True, "tracks": []},
                  name: {"length": length, "tracks": tracks, "events": events}},
        "Base Layer": {"default": "Idle",
                       "states": [{"name": "Idle", "clip": "Idle"}, {"name": name, "clip": name}],
                       "transitions": [{"from": "Idle", "to": name, "conditions": [{"param": trigger}]},
                                       {"from": name, "to": "Idle", "exitTime": 1.0}]},
    }


def controllers():
    out = {"stage03_cat": cat_controller("sprites/stage03/cat_awake", "sprites/stage03/cat_sleep")}
    out["stage03_swing"] = one_shot("Swing", "SwingTrigger", 1.6, [
        {"property": "rotation", "keys": [{"t": 0, "v": 0, "interp": "eased"}, {"t": 0.35, "v": 16, "interp": "eased"},
                                          {"t": 0.8, "v": -12, "interp": "eased"}, {"t": 1.2, "v": 6, "interp": "eased"},
                                          {"t": 1.6, "v": 0}]}],
        [{"time": 1.6, "op": "EventTrigger", "int": 5}])
    out["stage03_sprinkler"] = one_shot("Spray", "SprayTrigger", 1.4, [
        {"path": "Spray", "property": "active", "keys": [{"t": 0, "v": True}, {"t": 1.35, "v": False}]},
        {"path": "Spray", "property": "rotation", "keys": [{"t": 0, "v": -20, "interp": "eased"},
                                                           {"t": 0.7, "v": 20, "interp": "eased"},
                                                           {"t": 1.4, "v": -20}]}],
        [{"time": 1.4, "op": "EventTrigger", "int": 5}])
    # An ivy tangle falls away when cut; its end tells the ivy watcher (relayed by AnimEvent).
    cut = one_shot("Cut", "CutTrigger", 0.6, [
        {"property": "scale", "keys": [{"t": 0, "v": [1, 1], "interp": "eased"}, {"t": 0.15, "v": [1.1, 1.1], "interp": "eased"},
                                       {"t": 0.6, "v": [0.3, 0.3]}]},
        {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.6, "v": -35}]},
        {"property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 0.25, "v": 1}, {"t": 0.6, "v": 0}]}],
        [{"time": 0.6, "op": "EventTrigger", "int": 5}])
    out["stage03_ivy"] = cut
    # The pond animals: while their busy state plays, pats do not count.
    busy = {"rabbit": "an_stg03_04_key_a", "frog": "an_stg03_04_key_b", "duck": "an_stg03_04_key_c"}
    moves = {
        "rabbit": [{"path": "Body", "property": "position", "keys": [
            {"t": 0, "v": [0, 0], "interp": "eased"}, {"t": 0.3, "v": [0, 0.45], "interp": "eased"}, {"t": 0.6, "v": [0, 0]}]}],
        "frog": [{"path": "Body", "property": "scale", "keys": [
            {"t": 0, "v": [1, 1], "interp": "eased"}, {"t": 0.25, "v": [1.2, 0.85], "interp": "eased"},
            {"t": 0.6, "v": [1, 1]}]}],
        "duck": [{"path": "Body", "property": "rotation", "keys": [
            {"t": 0, "v": 0, "interp": "eased"}, {"t": 0.15, "v": 12, "interp": "eased"}, {"t": 0.3, "v": -10, "interp": "eased"},
            {"t": 0.45, "v": 8, "interp": "eased"}, {"t": 0.6, "v": 0}]}],
    }
    for name, state in busy.items():
        out["stage03_" + name] = one_shot(state, "IsPush", 0.6, moves[name], [])
    return out


def scene():
    views = [bg_a(), bg_b(), bg_c(), bg_d(), bg_e()]
    return stage_scene(STAGE, PIECES, [A, B, C, D, E, AX, BX], views, bonus(),
                       bonus_items=["GardenBasket", "GardenSeeds"])


def main():
    write_stage("Stage03", scene(), prefabs(), controllers())


if __name__ == "__main__":
    main()
