#!/usr/bin/env bash
# Plays the whole-game chain: each part a new start of the game on one data directory (the first one
# fresh), so what the game saved is what the next start resumes from.
#   tools/run_chain.sh GAME DATA_DIR LANG [SCREENSHOTS_DIR]
set -euo pipefail
game=$1 data=$2 lang=$3 shots=${4:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rm -rf "$data"
fresh=--fresh-data
for part in "$root"/tests/play/chain/*.play; do
  args=(--headless --lang "$lang" --play "$part" --data-dir "$data")
  [ -n "$fresh" ] && args+=("$fresh")
  [ -n "$shots" ] && args+=(--screenshots "$shots/$(basename "$part" .play)")
  "$game" "${args[@]}"
  fresh=
done
