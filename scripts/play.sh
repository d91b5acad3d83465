#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to stackslice.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTACKSLICE_TESTS=OFF -DSTACKSLICE_BENCH=OFF
cmake --build build/release --target stackslice -j "$(nproc)"
exec ./build/release/app/stackslice "$@"
