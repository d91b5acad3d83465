#!/usr/bin/env bash
# Coverage-guided fuzzing of the save-file reader and the content loader with
# libFuzzer (clang), under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh [SECONDS per target, default 60]
# Corpora grow in build/fuzz/corpus-*; a fault leaves crash-* files in
# build/fuzz/ and ends the run with a non-zero status. CI runs the same
# targets through a seeded mutator in the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --fuzz
TIME=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTACKSLICE_FUZZ=ON \
  -DSTACKSLICE_SDL=OFF -DSTACKSLICE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "${JOBS:-$(nproc)}" --target fuzz_save_file fuzz_content
mkdir -p build/fuzz/corpus-save_file build/fuzz/corpus-content
cp content/scenes/*.json content/templates/*.json content/assets/*.json build/fuzz/corpus-content/
printf '\xEF\xBB\xBF{"_currentLevel":5,"_money":12.5,"_lastLevelReward":0.0}' > build/fuzz/corpus-save_file/progress
printf '\xEF\xBB\xBF{"_appID":"id:Linux","_currentInputType":1,"_mouseSensitivity":1.0,"_masterVolume":0.55,"_showFps":true,"_language":3}' \
  > build/fuzz/corpus-save_file/settings
cd build/fuzz
status=0
for target in save_file content; do
  echo "== fuzz_$target for $TIME s"
  ASAN_OPTIONS=detect_leaks=1 ./tests/fuzz_$target -max_total_time="$TIME" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "corpus-$target" || status=1
done
exit $status
