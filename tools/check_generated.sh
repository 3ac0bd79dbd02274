#!/usr/bin/env bash
# Runs every content generator into a scratch folder and compares what it writes, byte for byte, with
# what is committed under assets/: a scene, a picture or a sound that drifted from its script fails here.
#   tools/check_generated.sh [SCRATCH_DIR]
# Word pictures are compared only when this machine's ImageMagick and fonts can draw them (the script
# installs them when it can); a stage generator, the sprites and the sounds are always compared.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${1:-$(mktemp -d)}
rm -rf "$OUT"; mkdir -p "$OUT"
status=0

# compare FILE_UNDER_OUT_ROOT OUT_ROOT ASSETS_ROOT
differs() {
    local rel=${1#"$2"/}
    if ! cmp -s "$1" "$3/$rel"; then
        echo "check_generated: $rel differs from what its generator writes (run the generator and commit)" >&2
        status=1
    fi
}

for gen in "$ROOT"/tools/gen_stage*.py; do
    dir="$OUT/$(basename "$gen" .py)"
    python3 "$gen" "$dir" >/dev/null
    while IFS= read -r -d '' f; do differs "$f" "$dir" "$ROOT/assets"; done < <(find "$dir" -type f -print0)
done

# The whole-game chain is made from the stage play scripts.
python3 "$ROOT/tools/gen_playthrough.py" "$OUT" "$OUT/chain" >/dev/null
if ! diff -rq "$OUT/chain" "$ROOT/tests/play/chain" >&2; then
    echo "check_generated: tests/play/chain differs from tools/gen_playthrough.py (run it and commit)" >&2
    status=1
fi

# Sprites, sounds and word pictures are whole folders: a stale file left behind fails too.
compare_tree() {
    local what=$1 fresh=$2 committed=$3
    shift 3
    if ! diff -rq "$@" "$fresh" "$committed" >&2; then
        echo "check_generated: $what under ${committed#"$ROOT"/} differ from a fresh run (see above)" >&2
        status=1
    fi
}
python3 "$ROOT/tools/make_sprites.py" "$OUT/sprites" >/dev/null
compare_tree "sprites" "$OUT/sprites" "$ROOT/assets/sprites"
JOBS=${JOBS:-4} bash "$ROOT/tools/make_audio.sh" "$OUT/audio" >/dev/null
compare_tree "sounds" "$OUT/audio" "$ROOT/assets/audio"
bash "$ROOT/tools/make_lang_pictures.sh" "$OUT/lang" >/dev/null
# The list of pictures the same in several languages is written by hand.
compare_tree "word pictures" "$OUT/lang" "$ROOT/assets/Resources/Language" -x Text -x shared_pictures.txt

if (( status == 0 )); then echo "check_generated: every generated file matches its generator"; fi
exit $status
