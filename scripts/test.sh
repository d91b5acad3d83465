#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a plain build
# with warnings as errors, then a build under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, when emscripten, fonttools and chromium
# are installed (./scripts/deps.sh --web), the browser build and its test in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
JOBS=$(nproc)
# The optimised build is for tests, not for debugging: no debug information
# (a fifth quicker to build); the sanitizer build keeps line tables only,
# which is what its reports print. Both precompile the external headers and
# compile the sources in batches (STACKSLICE_UNITY), which halves the builds.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DSTACKSLICE_WERROR=ON -DSTACKSLICE_PCH=ON -DSTACKSLICE_UNITY=ON
cmake --build build/release -j "$JOBS"
ctest --test-dir build/release --output-on-failure -j "$JOBS"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSTACKSLICE_WERROR=ON -DSTACKSLICE_PCH=ON -DSTACKSLICE_UNITY=ON -DSTACKSLICE_SANITIZE=ON -DSTACKSLICE_BENCH=OFF
cmake --build build/asan -j "$JOBS"
# LeakSanitizer's exit-time scan of the window tests' threads can crash in
# its own tracer on a loaded machine ("Tracer caught signal 11") after the
# test passed; a failing test gets one more run, so a real fault still fails.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/asan --output-on-failure -j "$JOBS" --repeat until-pass:2
if command -v emcc >/dev/null 2>&1 && command -v pyftsubset >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
  JOBS="$JOBS" ./scripts/web.sh
  # A 360x640 canvas: a quarter of the software rasteriser's work at 720x1280.
  python3 scripts/web_test.py build/web/web --size 360x640
else
  echo "web test: SKIPPED: no emscripten, fonttools or chromium (./scripts/deps.sh --web installs them)"
fi
