"""The picture index (assets/sprites/README.md), written from the sprites actually drawn."""
import os
import re

# (pattern on "area/stem", what it is, sorting band from art.md)
WHAT = [
    (r"ui/arrow_(left|right)", "room arrow: switches to the other wall (TouchEvent + BgChanger)", "40 (room parts)"),
    (r"ui/back_button", "back button of a close-up view", "80 (close-up)"),
    (r"ui/itembar_frame", "item bar band across the screen bottom (static)", "100"),
    (r"ui/itembar_mask", "sprite mask of the visible slot window (5 slots)", "mask"),
    (r"ui/itembar_strip", "scrolled strip background: 10 slot frames 0.8 apart", "101"),
    (r"ui/slot_cursor", "selection cursor template", "112"),
    (r"ui/press_indicator", "hold (press) indicator template", "114"),
    (r"ui/itembar_arrow_(back|next)", "item bar page arrow", "120"),
    (r"ui/catpiece_base", "cat outline of the piece display", "130"),
    (r"ui/catpiece_\d", "piece picture of the display (same box as the outline): 1 head, 2 body, 3 tail, "
                         "4 collar with bell, 5 paws with bell", "131"),
    (r"ui/catpiece_4of5", "piece number 3 of a five-piece stage: the collar without its bell", "131"),
    (r"ui/num_(\d|slash)", "number sprite of the piece counter (NumTex)", "132"),
    (r"ui/piece_get_effect", "cat-piece pick-up effect", "140"),
    (r"ui/piece_all_effect", "all pieces collected celebration", "141"),
    (r"ui/window_dim", "close-up window dim; child of each close-up card (the Mask itself has no sprite)", "150"),
    (r"ui/tutorial_hand", "tutorial pointer (tishi7)", "canvas 220"),
    (r"ui/title_card_band", "stage title card backdrop", "canvas 200"),
    (r"common/option_button(_on)?", "option button (gear) of the state object, normal / pressed", "canvas 190"),
    (r"common/fade_board", "fade board: pure white so the board's colour sets white or black", "1000"),
    (r"common/consent_panel_\w+", "consent panel backdrop of one view (main, decline, details)", "canvas 900"),
    (r"option/option_dim", "options menu dim", "canvas 400"),
    (r"option/option_panel", "options menu panel", "canvas 400"),
    (r"option/slider_\w+", "volume slider part", "canvas 400"),
    (r"option/icon_\w+_muted", "music / effect icon beside a slider at 0 (VolumeIcon)", "canvas 400"),
    (r"option/icon_\w+", "music / effect icon beside the sliders", "canvas 400"),
    (r"option/hint_panel", "hint text panel (the text is UI text)", "canvas 400"),
    (r"dialogs/dialog_dim", "dialog dim", "canvas 250 / 450"),
    (r"dialogs/dialog_panel", "yes/no and notice dialog panel (message picture and buttons on it)", "canvas 250 / 450"),
    (r"dialogs/dialog_panel_review", "review dialog panel (three buttons)", "canvas 250"),
    (r"items/item_cat_piece", "cat piece item icon (never enters the bar)", "110"),
    (r"items/item_\w+_detail", "close-up card of the item", "150"),
    (r"items/item_\w+_get", "first pick-up picture (over the card, fades out)", "151"),
    (r"items/item_\w+", "item icon on a slot", "110"),
    (r"stage01/bg_a_sofa", "view A: sofa wall (start view)", "0"),
    (r"stage01/bg_b_shelf", "view B: shelf wall", "0"),
    (r"stage01/bg_c_padlock", "view C: padlock close-up (shape marks above the dials)", "0"),
    (r"stage01/bg_d_tiles", "view D: sliding-tile close-up", "0"),
    (r"stage01/tile_\d", "sliding tile (number badge top left)", "60"),
    (r"stage01/tiles_full", "solved tile picture", "62"),
    (r"stage01/dial_\d", "padlock dial face (TouchChangeTex)", "60"),
    (r"stage01/cat_\w+", "Whisker: awake / happy / sleeping", "30"),
    (r"stage01/piece_world_\d", "cat piece lying in the room", "20-22"),
    (r"stage01/tv_on", "TV on: the padlock clue (circle 3 fish, triangle 1, square 5)", "20"),
    (r"stage01/bonus_garland", "bonus garland, object BG_Main_Ex", "45"),
    (r"stage01/\w+", "stage 1 room part (see docs/stage01.md)", "10-49"),
    (r"home/title_bg", "title screen background (house at golden hour)", "0"),
    (r"home/title_logo", "title emblem (no words)", "20"),
    (r"home/title_start(_on)?", "title start control, normal / pressed", "30"),
    (r"home/home_room\w*", "home room background (normal / after ending / all clear)", "0"),
    (r"home/home_clear_effect", "sparkle layer of the room", "5"),
    (r"home/door_closed_\d+", "stage door, closed (numeral and pips on the plaque)", "10"),
    (r"home/door_open_\d+", "stage door, open", "11"),
    (r"home/door_clear", "cleared medal hung on a door", "12"),
    (r"home/trophy_bonus_\d+", "bonus trophy on a star plinth", "15"),
    (r"home/trophy_\d+", "stage trophy", "15"),
    (r"home/name_plate_enter", "enter control of the name plate", "42"),
    (r"home/name_plate", "stage name plate (name picture on it)", "40"),
    (r"home/ending_door_closed", "ending door, closed", "20"),
    (r"home/ending_door_open", "ending door, open", "21"),
    (r"home/gallery_entrance", "gallery entrance (easel)", "20"),
    (r"home/home_touch_hand", "tap hint pointer", "61"),
    (r"home/allclear_logo", "all-clear logo", "300"),
    (r"story/clear_story_01", "ClearStory01: Whisker asleep on the sunny balcony", "0"),
    (r"story/omake_story_01", "OmakeStory01: Whisker's birthday fish cake", "0"),
]


def describe(rel):
    for pat, what, band in WHAT:
        if re.fullmatch(pat, rel):
            return what, band
    raise KeyError(f"no index entry for {rel}")


def write_index(root, registry):
    rows = []
    for rel, w, h in sorted(registry):
        what, band = describe(rel)
        rows.append(f"| `{rel}.svg` | {w} × {h} | {w / 192:.3f} × {h / 192:.3f} | {what} | {band} |")
    text = HEAD + "\n".join(rows) + "\n" + TAIL
    with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as fh:
        fh.write(text)


HEAD = """# Sprites

Every picture here is an SVG drawn by `tools/make_sprites.py` (run it after a change; the files are its output).
viewBox in reference pixels: 192 px = 1 world unit, a full-screen view is 1080 × 1920. Flat shapes, one 6 px ink
outline, palette colours of `art.md` only (one exception: `common/fade_board` is pure white, so that the fade
board's renderer colour alone makes it white or black). No text, filters, CSS or external references; every file
loads through SDL_image's SVG rasteriser. The picture name is the file stem.

Words are not here: they are localised PNG pictures under `assets/Resources/Language/<folder>/Textures/`, drawn by
`tools/make_lang_pictures.sh`. Scenes use the Japanese ones (`Language/ja/...`) as their authored pictures.

Sorting orders are the bands of `art.md`; "canvas N" means a screen canvas of that order. Stage 1 uses mint
`#06d6a0` as its accent. Layouts: `docs/stage01.md`, `docs/home.md`.

| Picture | Pixels | World units | What | Order |
|---|---|---|---|---|
"""

TAIL = """
## Localised word pictures (PNG, same names in ja, en, ch_kan, ch_han, ko)

| Path under `Textures/` | Pixels | What |
|---|---|---|
| `icon/btn_stage_normal`, `icon/btn_stage_bonus` (+ `_on`) | 360 × 130 | title card choice buttons |
| `icon/btn_hint1`, `icon/btn_hint2`, `icon/btn_close`, `icon/btn_home` (+ `_on`) | 360 × 130 | options menu buttons |
| `icon/btn_yes`, `icon/btn_no`, `icon/btn_ok` (+ `_on`) | 360 × 130 | dialog buttons |
| `icon/btn_review_write`, `icon/btn_review_request`, `icon/btn_review_later` (+ `_on`) | 360 × 130 | review dialog buttons |
| `icon/btn_consent_yes`, `_no`, `_learn`, `_back`, `_agree`, `_policy` (+ `_on`) | 360 × 130 | consent panel buttons |
| `icon/btn_reset` | 360 × 130 | sliding-tile reset button (a sprite, localised by the puzzle) |
| `icon/tex_review` | 820 × 420 | review request message |
| `tex_home_touch` | 500 × 130 | home tap hint |
| `tex_twitter`, `tex_omake_tutorial` | 820 × 420 | social notice, bonus explanation |
| `tex_option_home_modoru`, `tex_option_douga`, `tex_option_douga2`, `tex_option_net_errer` | 820 × 420 | options dialogs |
| `stage/tex_stage_title_01`..`06` | 900 × 300 | stage title card picture |
| `stage/tex_stage_select_01`..`06` | 900 × 380 | title card picture when the bonus choice is offered |
| `home/tex_plate_stage_01`..`06` | 500 × 115 | stage name on the home plate (the ja folder is the Japanese list, the en folder the other list) |
| `tutorial/tex_tutorial_00`..`04` | 960 × 260 | tutorial prompt and the four panels |
| `consent/tex_consent_top`, `_center`, `_bottom`, `_no`, `_learn` | 880 × 160 / 520 / 200 / 520 / 520 | consent panel texts |
"""
