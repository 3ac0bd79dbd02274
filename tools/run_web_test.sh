#!/usr/bin/env bash
# The browser tests (CTest label browser):
#   tools/run_web_test.sh build BUILD_DIR
#       builds the web bundle into BUILD_DIR/web and installs playwright-core from npm (the version
#       tests/web/package-lock.json pins) into BUILD_DIR/web-npm; the other tests need it first
#   tools/run_web_test.sh play BUILD_DIR SCRIPT [--back=history|--lang=LANG]
#       plays SCRIPT in Chromium with touch and checks the progress survives a reload; screenshots go
#       to BUILD_DIR/web-shots/NAME[-OPTION]/ (see tests/web/play_in_browser.js for the options).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=$1
build=$2
npm_dir="$build/web-npm"
if [ "$mode" = build ]; then
  # Two build jobs: the rest of the suite runs beside it (and CI has two cores).
  WR_JOBS=${WR_WEB_JOBS:-2} bash tools/build_web.sh "$build/web" >/dev/null
  mkdir -p "$npm_dir"
  if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
  exit 0
fi
script=$3
option=${4:-}
name=$(basename "$script" .play)
[ -n "$option" ] && name="$name-${option#--*=}"
shots="$build/web-shots/$name"
rm -rf "$shots"
NODE_PATH="$npm_dir/node_modules" node tests/web/play_in_browser.js "$build/web/site" "$script" "$shots" $option
