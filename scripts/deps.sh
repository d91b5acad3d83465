#!/usr/bin/env bash
# Installs the Debian packages the build needs (skipped when all are present).
set -euo pipefail
PACKAGES=(cmake ninja-build g++ nlohmann-json3-dev libfmt-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev
  pkg-config libegl-mesa0 libgl1-mesa-dri libsdl2-dev libsdl2-ttf-dev libstb-dev libfreetype-dev fonts-dejavu-core fonts-wqy-microhei)
# scripts/fuzz.sh also needs clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then PACKAGES+=(clang libclang-rt-14-dev); fi
# scripts/web.sh (the browser build) also needs emscripten and fonttools;
# its test in scripts/test.sh also needs chromium.
if [ "${1:-}" = "--web" ]; then PACKAGES+=(emscripten node-acorn fonttools chromium); fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
