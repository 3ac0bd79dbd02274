#!/usr/bin/env python3
"""Writes the whole-game play-through, tests/play/chain/*.play, from the stage play scripts.

One player, one data directory: part 1 starts fresh (title, notice, the tutorial run of stage 1, stages 2
and 3 entered from their doors), part 2 is the game started again (the home room shows what was saved;
stages 4 to 6, the ending door, the ending, the review request), part 3 is a third start after the ending
(the six bonus stages, the last bonus trophy into the all-clear, the gallery replaying a stage story, a
bonus story and the ending, back home). Each stage's walkthrough is taken from its own play script, so
the chain follows the stages when they change:  python3 tools/gen_playthrough.py [ASSETS_ROOT]
(the argument is ignored: the chain lives under tests/, not assets/; the regeneration check passes one).
"""

import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PLAY = os.path.join(ROOT, "tests", "play")
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(PLAY, "chain")


def lines_of(name):
    with open(os.path.join(PLAY, name), encoding="utf-8") as f:
        return f.read().splitlines()


def body_after_load(name, scene, tag):
    """The walkthrough of a stage script: from after its `load` line to its story scene (and the saved
    progress checked there), screenshots renamed. What a script does after the story is the chain's."""
    lines = lines_of(name)
    start = lines.index("load " + scene) + 1
    end = next(i for i in range(start, len(lines)) if re.match(r"expect scene (Clear|Omake)Story", lines[i])) + 1
    while end < len(lines) and lines[end].startswith("expect pref "):
        end += 1
    out = []
    for line in lines[start:end]:
        if line.startswith("pref "):
            continue
        line = re.sub(r"^screenshot (\S+)", lambda m: "screenshot %s_%s" % (tag, m.group(1)), line)
        out.append(line)
    while out and not out[-1].strip():
        out.pop()
    return out


def story_home(stage_no, trophy, next_door):
    out = ["", "# The story waits for a tap, then home: the trophy of the stage is earned.",
           "wait 4.5", "tap /Story", "wait 1.5", "expect scene Home", "wait 1.7",
           "expect active /Home/Room/%s" % trophy]
    if next_door:
        out.append("expect active /Home/Room/HomeTitle/Door%d/Open" % next_door)
    return out


def enter_door(n, scene):
    return ["", "# Door %d from the home room." % n, "tap /Home/Room/HomeTitle/Door%d" % n, "wait 0.5",
            "tap /Home/Room/Plate/Enter", "wait 1.5", "expect scene %s" % scene]


def launch():
    return ["load Home", "wait 1.2", "expect active /Home/Title", "tap /Home/Title/Canvas/StartButton", "wait 2.5"]


def part1():
    # The fresh install and the tutorial run of stage 1, from the home room's own script.
    first = lines_of("home_return_after_clear.play")
    end = first.index("screenshot 22_door2_open") + 1
    out = ["# Whole game, part 1 of 3: a fresh install, the tutorial run of stage 1, stages 2 and 3."]
    out += [re.sub(r"^screenshot (\S+)", r"screenshot s01_\1", l) for l in first[:end] if not l.startswith("#")]
    for n in (2, 3):
        scene = "Stage%02d" % n
        out += enter_door(n, scene)
        out += body_after_load("stage%02d_normal.play" % n, scene, "s%02d" % n)
        out += story_home(n, "Trophy%02d" % n, n + 1)
        out += ["expect pref Stage%02d 2" % n, "expect pref Stage%02d 1" % (n + 1), "screenshot home_after_s%02d" % n]
    return out


def part2():
    out = ["# Whole game, part 2 of 3: the game started again after stage 3 resumes from the saved progress.",
           "# Then stages 4 to 6, the ending door, the ending and the review request."]
    out += launch()
    out += ["expect inactive /Home/Title"]
    for n in (1, 2, 3):
        out += ["expect active /Home/Room/Trophy%02d" % n, "expect active /Home/Room/HomeTitle/Door%d/Clear" % n]
    out += ["expect active /Home/Room/HomeTitle/Door4/Open", "expect inactive /Home/Room/HomeTitle/Door5/Open",
            "expect inactive /Dialogs/TwitterDialog", "screenshot home_resumed_after_s03"]
    for n in (4, 5, 6):
        scene = "Stage%02d" % n
        out += enter_door(n, scene)
        out += body_after_load("stage%02d_normal.play" % n, scene, "s%02d" % n)
        out += story_home(n, "Trophy%02d" % n, n + 1 if n < 6 else None)
        out += ["expect pref Stage%02d 2" % n]
    out += ["", "# Every stage cleared: the ending door leads to the ending, then home with the review request.",
            "wait 1.0", "expect active /Home/Room/EndingDoor/Open", "screenshot home_ending_door",
            "tap /Home/Room/EndingDoor", "expect pref Ending 1", "wait 3.5", "expect scene Ending",
            "wait 9.5", "tap /Ending", "wait 8.0", "tap /Ending", "wait 22.0", "expect scene Home", "wait 3.5",
            "expect active /Home/Room/AfterBg", "expect active /Dialogs/ReviewDialog", "screenshot home_review",
            "tap /Dialogs/ReviewDialog/Later", "wait 1.0", "expect inactive /Dialogs/ReviewDialog"]
    return out


def part3():
    out = ["# Whole game, part 3 of 3: started again after the ending; the six bonus stages, the all-clear,",
           "# the gallery, home."]
    out += launch()
    out += ["expect active /Home/Room/AfterBg", "expect inactive /Home/Room/EndingDoor/Open",
            "screenshot home_resumed_after_ending"]
    for n in range(1, 7):
        scene = "Stage%02d" % n
        out += enter_door(n, scene)
        out += body_after_load("stage%02d_bonus.play" % n, scene, "b%02d" % n)
        out += ["", "# The bonus story, then home: the bonus trophy.", "wait 4.5", "tap /Story", "wait 1.5",
                "expect scene Home", "wait 2.8", "expect active /Home/Room/TrophyBonus%02d" % n,
                "expect pref Omake%02d 1" % n]
    out += ["", "# The last bonus trophy: the all-clear celebration, not cut short, then home with the gallery.",
            "screenshot home_allclear_logo", "wait 3.0", "expect scene AllClear", "wait 2.0",
            "screenshot allclear", "tap /AllClear", "wait 3.0", "expect scene AllClear", "wait 8.0",
            "expect scene Home", "wait 2.0", "expect active /Home/Room/Gallery", "screenshot home_all_clear",
            "", "# The gallery: a stage story, a bonus story, the ending skipped by a tap, back home.",
            "tap /Home/Room/Gallery", "wait 3.0", "expect scene CGGallery", "screenshot gallery",
            "tap /Gallery/Story04", "wait 1.5", "expect scene ClearStory04", "wait 3.0", "tap /Story", "wait 1.0",
            "expect scene CGGallery", "wait 1.5",
            "tap /Gallery/Bonus06", "wait 1.5", "expect scene OmakeStory06", "wait 3.0", "tap /Story", "wait 1.0",
            "expect scene CGGallery", "wait 1.5",
            "tap /Gallery/Ending", "wait 3.6", "expect scene Ending", "tap /Ending", "wait 1.5",
            "expect scene CGGallery", "wait 1.5",
            "tap /Gallery/Back", "wait 1.5", "expect scene Home", "wait 1.5", "screenshot home_final",
            "", "# The options menu's service buttons answer (the pages open in the browser on the desktop).",
            "tap /CommonData(Clone)/Canvas/OptionButton", "wait 1.0", "expect active /Option/MainCanvas/Links",
            "screenshot options_home", "tap /Option/MainCanvas/Links/ButtonPrivacy", "wait 0.3",
            "tap /Option/MainCanvas/Links/ButtonContact", "wait 0.3", "tap /Option/MainCanvas/ButtonClose",
            "wait 1.0", "expect scene Home"]
    for n in range(1, 7):
        out += ["expect pref Stage%02d 2" % n, "expect pref Omake%02d 1" % n]
    out += ["expect pref Ending 1", "expect pref Tutorial 1"]
    return out


def write(name, lines):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write("1_first_start.play", part1())
    if os.path.exists(os.path.join(PLAY, "stage06_normal.play")):
        write("2_after_stage03.play", part2())
        write("3_after_ending.play", part3())


if __name__ == "__main__":
    main()
