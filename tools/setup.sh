#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libpugixml-dev libvorbis-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-noto-cjk xvfb xauth python3
  sox libsox-fmt-all imagemagick
  # ImageMagick draws the word pictures through its Pango coder, which Debian ships apart.
  libmagickcore-6.q16-6-extra
)
if [ "${WR_WITH_FUZZ:-0}" = 1 ]; then PACKAGES+=(clang libclang-rt-14-dev); fi
# The JNI bridge's test runs on a real JVM (jni.h, libjvm.so and javac come with the JDK).
if [ "${WR_WITH_JNI:-0}" = 1 ]; then PACKAGES+=(openjdk-17-jdk-headless); fi
# The browser build (./web) and its test: Emscripten, Chromium for the test, brotli for the bundle's
# measured size. Node comes with Emscripten; npm (for playwright-core) is added below when missing.
if [ "${WR_WITH_WEB:-0}" = 1 ]; then PACKAGES+=(emscripten chromium brotli); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A node from elsewhere may bring its own npm; Debian's is installed only when there is none.
if [ "${WR_WITH_WEB:-0}" = 1 ] && ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
