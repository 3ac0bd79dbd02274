#!/usr/bin/env bash
# Smoke test of the real window: runs a scene under Xvfb for some frames, writes a screenshot of
# the last one and checks that it shows a drawing (not one flat colour, a good number of colours).
# With a play script, the script drives the window instead and every screenshot it names is checked.
#   tools/smoke_window.sh [BINARY] [OUT_DIR] [PLAY_SCRIPT]
# SCENE (default demo/Window) and FRAMES (default 60) can be set in the environment; so can SDL's
# own variables (SDL_RENDER_DRIVER=software checks the software renderer path).
set -euo pipefail

bin=${1:-build/whisker-rooms}
out=${2:-build/smoke-window}
scene=${SCENE:-demo/Window}
frames=${FRAMES:-60}
play=${3:-}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "smoke_window: xvfb-run is missing (tools/setup.sh installs xvfb)" >&2
  exit 1
fi
if [ ! -x "$bin" ]; then
  echo "smoke_window: no game binary at '$bin'" >&2
  exit 1
fi

mkdir -p "$out"
pngs=()
if [ -n "$play" ]; then
  while read -r verb name _; do
    if [ "$verb" = screenshot ]; then pngs+=("$out/$name.png"); fi
  done <"$play"
  rm -f "${pngs[@]}"
  xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$bin" --scene "$scene" --play "$play" --screenshots "$out" --data-dir "$out/data" --fresh-data
else
  pngs=("$out/${scene//\//_}-frame$frames.png")
  rm -f "${pngs[@]}"
  xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$bin" --scene "$scene" --frames "$frames" --screenshots "$out" --data-dir "$out/data" --fresh-data
fi

for png in "${pngs[@]}"; do
  if [ ! -s "$png" ]; then
    echo "smoke_window: the run wrote no screenshot at '$png'" >&2
    exit 1
  fi
done

# No image tools are assumed: the PNG is decoded here with zlib alone.
python3 - "${pngs[@]}" <<'EOF'
import struct, sys, zlib

def check(path):
  data = open(path, "rb").read()
  if data[:8] != b"\x89PNG\r\n\x1a\n":
      sys.exit(f"smoke_window: {path} is not a PNG")
  pos, idat, width, height, depth, ctype, interlace = 8, b"", 0, 0, 0, 0, 0
  while pos < len(data):
      length, kind = struct.unpack(">I4s", data[pos:pos + 8])
      body = data[pos + 8:pos + 8 + length]
      if kind == b"IHDR":
          width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
      elif kind == b"IDAT":
          idat += body
      pos += 12 + length
  channels = {2: 3, 6: 4}.get(ctype)
  if depth != 8 or channels is None or interlace:
      sys.exit(f"smoke_window: {path}: unexpected PNG layout (depth {depth}, colour type {ctype})")
  raw = zlib.decompress(idat)
  stride = width * channels
  rows, prev = [], bytearray(stride)
  for y in range(height):
      f = raw[y * (stride + 1)]
      line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
      for i in range(stride):
          a = line[i - channels] if i >= channels else 0
          b = prev[i]
          c = prev[i - channels] if i >= channels else 0
          if f == 1: line[i] = (line[i] + a) & 255
          elif f == 2: line[i] = (line[i] + b) & 255
          elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
          elif f == 4:
              p = a + b - c
              pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
              line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
      rows.append(bytes(line))
      prev = line
  colours = set()
  for line in rows[::4]:
      for x in range(0, stride, channels * 4):
          colours.add(line[x:x + 3])
  if len(colours) <= 1:
      sys.exit(f"smoke_window: {path} is one flat colour")
  if len(colours) < 16:
      sys.exit(f"smoke_window: {path} shows only {len(colours)} colours: the scene was not drawn")
  print(f"smoke_window: {path}: {width}x{height}, {len(colours)} colours sampled")
  return b"".join(rows)

seen = [check(p) for p in sys.argv[1:]]
if len(seen) > 1 and all(pixels == seen[0] for pixels in seen[1:]):
    sys.exit("smoke_window: every screenshot shows the same picture")
EOF
