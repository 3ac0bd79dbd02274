#!/usr/bin/env bash
# Builds the browser bundle with Debian's Emscripten and lays out the page in build-web/site/:
# the page and its scripts, whisker-rooms.js + .wasm, the assets manifest and the assets.
#   tools/build_web.sh [BUILD_DIR]        (default build-web; WR_JOBS build jobs, WR_WEB_OPT -O level)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
jobs=${WR_JOBS:-$(nproc)}
# Debian's emcc runs its JavaScript tools on Debian's node with Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if ! command -v emcmake >/dev/null 2>&1; then
  echo "build_web: emcmake not found (tools/setup.sh installs emscripten with WR_WITH_WEB=1)" >&2
  exit 2
fi
# Size first: the bundle is fetched by every visitor (see bench/run for its measure).
opt=${WR_WEB_OPT:--Os}
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DWR_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$opt" >/dev/null
cmake --build "$dir" -j"$jobs"

site="$dir/site"
mkdir -p "$site"
cp src/platform/web/page/index.html src/platform/web/page/*.js "$site/"
cp "$dir/whisker-rooms.js" "$dir/whisker-rooms.wasm" "$site/"
python3 tools/web_manifest.py assets "$site/manifest.json"
# The assets are served from the source tree as they are.
ln -sfn "$(pwd)/assets" "$site/assets"
echo "build_web: the page is in $site"
