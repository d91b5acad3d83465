#!/usr/bin/env bash
# Whole-process benchmark of the window backend: the time from process start
# to the first presented frame, and the mean CPU time per frame (the whole
# process, software rasteriser threads included) over 300 frames at 720x1280.
#
#   bench/window_frames.sh [stackslice binary] [content folder] [runs]
#
# Defaults: build/app/stackslice; the game's content with the renderer's
# test scene (camera, lit cube, plane, Latin, Cyrillic and Chinese labels)
# as the first scene; 5 runs. Runs offscreen unless SDL_VIDEODRIVER says
# otherwise. Goals: first frame within 150 ms, under 4 ms of CPU per frame.
#
# With the default content it also measures, for comparison, a scene with
# only a camera that clears (what any frame costs at this size: the
# rasteriser's floor) and the game's own first scene (its start screen),
# with post-processing on (the default: on a software rasteriser the colour
# grade without the vignette ring), with the ring drawn too
# (STACKSLICE_VIGNETTE=1) and with post-processing off. Figures are medians
# over the runs, each run's figure in brackets.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/app/stackslice}
CONTENT=${2:-}
RUNS=${3:-5}
FRAMES=300
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
COMPARE=0
if [ -z "$CONTENT" ]; then
  COMPARE=1
  CONTENT=$DATA/content
  cp -r content "$CONTENT"
  cp tests/engine/backend/sdl/content/scenes/*.json "$CONTENT/scenes/"
  cp tests/engine/backend/sdl/content/assets/materials.json "$CONTENT/assets/bench-materials.json"
  cat >"$CONTENT/scenes/EmptyFrame.json" <<'EOF'
{"name": "EmptyFrame", "objects": [{"name": "Camera", "components": [{"type": "Camera", "fields": {"ClearFlags": "SolidColor"}}]}]}
EOF
fi

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure SCENE [POST] [VIGNETTE] (SCENE empty: the content's own first
# scene; POST false: a settings file with post-processing off; VIGNETTE:
# STACKSLICE_VIGNETTE for the run, else as the environment has it): sets
# firsts, cpus, mains.
measure() {
  local scene=$1 post=${2:-true} vignette=${3:-${STACKSLICE_VIGNETTE:-}} start out present line start_ns
  rm -f "$DATA/settings.txt"
  [ "$post" = true ] || echo '{"_postProcessing":false}' >"$DATA/settings.txt"
  if [ -n "$scene" ]; then
    echo "{\"firstScene\": \"$scene\"}" >"$CONTENT/project.json"
  elif [ "$COMPARE" = 1 ]; then
    cp content/project.json "$CONTENT/project.json"
  fi
  firsts=() cpus=() mains=()
  for ((i = 0; i < RUNS; i++)); do
    # $EPOCHREALTIME is read by the shell itself: no extra process before the launch.
    start=$EPOCHREALTIME
    out=$(STACKSLICE_VIGNETTE=$vignette "$BIN" --content "$CONTENT" --data-dir "$DATA" --size 720x1280 --frames $((FRAMES + 1)) --timing 2>"$DATA/stderr") ||
      { echo "$BIN failed:" >&2; grep -v "^ALSA" "$DATA/stderr" >&2; exit 1; }
    present=$(sed -n 's/^timing: first-present-unix-ns \([0-9]*\)$/\1/p' <<<"$out")
    line=$(grep '^timing: frames' <<<"$out")
    [ -n "$present" ] && [ -n "$line" ] || { echo "no timing from $BIN" >&2; exit 1; }
    start_ns=$(( ${start%.*} * 1000000000 + 10#${start#*.} * 1000 ))
    firsts+=("$(awk -v a="$present" -v b="$start_ns" 'BEGIN { printf "%.1f", (a - b) / 1e6 }')")
    cpus+=("$(awk '{ print $5 }' <<<"$line")")
    mains+=("$(awk '{ print $7 }' <<<"$line")")
  done
}

echo "runs: $RUNS, $FRAMES frames each at 720x1280, SDL_VIDEODRIVER=$SDL_VIDEODRIVER"
if [ "$COMPARE" = 1 ]; then measure RenderTest; else measure ""; fi
echo "first frame presented after (ms): median $(median "${firsts[@]}")  [${firsts[*]}]"
echo "CPU per frame, whole process (ms): median $(median "${cpus[@]}")  [${cpus[*]}]"
echo "CPU per frame, main thread (ms):   median $(median "${mains[@]}")  [${mains[*]}]"
if [ "$COMPARE" = 1 ]; then
  measure EmptyFrame
  echo "for comparison, CPU per frame (ms), medians: a camera's clear alone $(median "${cpus[@]}")  [${cpus[*]}]"
  measure ""
  echo "  the game's start screen, post-processing on  $(median "${cpus[@]}")  [${cpus[*]}]  main thread $(median "${mains[@]}")"
  measure "" true 1
  echo "  the game's start screen, with the vignette ring $(median "${cpus[@]}")  [${cpus[*]}]  main thread $(median "${mains[@]}")"
  measure "" false
  echo "  the game's start screen, post-processing off $(median "${cpus[@]}")  [${cpus[*]}]  main thread $(median "${mains[@]}")"
fi
