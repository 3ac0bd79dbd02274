#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined-behaviour sanitizers on everything) and
# runs each for a bounded time on a copy of its seeds.
# Usage: tools/run_fuzz.sh [SECONDS_PER_TARGET]   or   tools/run_fuzz.sh --configure-only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${WR_SANITIZE_BUILD:-build-sanitize}
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWR_FUZZ=ON -DWR_WITH_SDL=OFF \
  -DWR_JNI="${WR_JNI:-OFF}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if [ "${1:-}" = --configure-only ]; then exit 0; fi
seconds=${1:-30}
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]}"
export WR_ASSETS="$PWD/assets"
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$(mktemp -d "${TMPDIR:-/tmp}/wr-fuzz-$name.XXXXXX")
  cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  # Hint files are attacked by depth: their inputs may grow to a few hundred KB.
  extra=()
  if [ "$name" = hints ]; then extra=(-max_len=400000); fi
  echo "-- $target: ${seconds}s"
  if ! (cd "$work" && "$root/$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${extra[@]}" \
        -artifact_prefix="$root/$dir/crash-$name-" "$work" >"$work/log" 2>&1); then
    echo "$target found a fault; its input is in $dir/crash-$name-*; last lines:"
    tail -n 30 "$work/log"
    status=1
  else
    grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$work/log" | tail -n 1 || true
  fi
  rm -rf "$work"
done
exit $status
