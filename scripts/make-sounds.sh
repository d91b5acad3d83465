#!/usr/bin/env bash
# Builds the synthesiser and writes the game's sounds into content/audio/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/synth -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKSLICE_TESTS=OFF -DSTACKSLICE_BENCH=OFF > /dev/null
cmake --build build/synth --target stackslice_synth
build/synth/tools/synth/stackslice_synth content/audio
