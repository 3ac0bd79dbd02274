#!/usr/bin/env bash
# The browser test (CTest web.*): builds the web bundle, installs playwright-core from npm (the
# version tests/web/package-lock.json pins), then plays a play script in Chromium with touch and
# checks the progress survives a reload. Screenshots go to BUILD_DIR/web-shots/SCRIPT/.
#   tools/run_web_test.sh BUILD_DIR SCRIPT
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
script=$2
name=$(basename "$script" .play)
# Two build jobs: the rest of the suite runs beside it (and CI has two cores).
WR_JOBS=${WR_WEB_JOBS:-2} bash tools/build_web.sh "$build/web" >/dev/null
npm_dir="$build/web-npm"
mkdir -p "$npm_dir"
if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
shots="$build/web-shots/$name"
rm -rf "$shots"
NODE_PATH="$npm_dir/node_modules" node tests/web/play_in_browser.js "$build/web/site" "$script" "$shots"
