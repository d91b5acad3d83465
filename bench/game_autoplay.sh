#!/usr/bin/env bash
# Whole-process benchmark of the game, headless:
#   1. autoplay of every level of the library (--levels N): wall time, CPU
#      time (user + system), peak resident memory, and how much faster than
#      real time the game ran (game seconds played / wall seconds);
#   2. start to the end of the first frame: from the launch (the shell's
#      clock just before it) to the end of the first frame as --timing
#      reports it (registration, content, start-up hooks, the first scene
#      and its level, one frame; not the teardown), best and median of RUNS.
#
#   bench/game_autoplay.sh [stackslice binary] [runs]
#
# Default binary: build-release/app/stackslice (a Release build). The save
# files go to a fresh folder under $BENCH_DATA_ROOT (default: a temporary
# folder); the progress file is saved after each won level, and that write
# waits for the disk, so a tmpfs root (/dev/shm) measures the game alone.
# Goals: at least 500 times faster than real time, peak memory under 16 MiB,
# start to first frame under 8 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build-release/app/stackslice}
RUNS=${2:-11}
ROOT=${BENCH_DATA_ROOT:-${TMPDIR:-/tmp}}
WORK=$(mktemp -d "$ROOT/stackslice-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
[ -x "$BIN" ] || { echo "no binary at $BIN (build it: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release stackslice)" >&2; exit 1; }
LEVELS=$(ls content/templates/Level[0-9]*.json | wc -l)

# 1. Autoplay of every level.
start=$EPOCHREALTIME
/usr/bin/time -v "$BIN" --headless --levels "$LEVELS" --data-dir "$WORK/play" >"$WORK/out" 2>"$WORK/time" ||
  { echo "autoplay failed:" >&2; cat "$WORK/out" "$WORK/time" >&2; exit 1; }
end=$EPOCHREALTIME
grep '^level ' "$WORK/out"
user=$(sed -n 's/.*User time (seconds): \(.*\)$/\1/p' "$WORK/time")
sys=$(sed -n 's/.*System time (seconds): \(.*\)$/\1/p' "$WORK/time")
rss=$(sed -n 's/.*Maximum resident set size (kbytes): \(.*\)$/\1/p' "$WORK/time")
game=$(awk '/^level /{for (i = 1; i <= NF; i++) if ($i == "in") s += $(i + 1)} END {printf "%.2f", s}' "$WORK/out")
wall_s=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.3f", b - a}')
echo "autoplay: $LEVELS levels, $game s of game time"
echo "autoplay: wall ${wall_s} s, cpu $(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.3f", u + s}') s (user $user, system $sys)"
echo "autoplay: peak memory $(awk -v k="$rss" 'BEGIN {printf "%.1f", k / 1024}') MiB (goal < 16), $(sed -n 's/.*Minor (reclaiming a frame) page faults: \(.*\)$/\1/p' "$WORK/time") page faults"
echo "autoplay: $(awk -v g="$game" -v w="$wall_s" 'BEGIN {printf "%.0f", (w > 0 ? g / w : 0)}') times faster than real time (goal >= 500)"

# 2. Start to the end of the first frame: on a first start (no save files:
#    both are written, each synced to the disk) and on a later start (both
#    files read).
first_frame() {  # label, whether to start from an empty data folder
  local times=() i start end sorted out
  for ((i = 0; i < RUNS; i++)); do
    [ "$2" = fresh ] && rm -rf "$WORK/first"
    start=$EPOCHREALTIME
    out=$("$BIN" --headless --frames 1 --timing --data-dir "$WORK/first" 2>/dev/null)
    end=$(sed -n 's/^timing: first-present-unix-ns \([0-9]*\)$/\1/p' <<<"$out")
    [ -n "$end" ] || { echo "no timing from $BIN" >&2; exit 1; }
    times+=("$(awk -v a="${start%.*}" -v f="${start#*.}" -v e="$end" 'BEGIN {printf "%.3f", (e - a * 1e9 - f * 1e3) / 1e6}')")
  done
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  echo "first frame, $1: best $(head -1 <<<"$sorted") ms, median $(sed -n "$(( (RUNS + 1) / 2 ))p" <<<"$sorted") ms over $RUNS runs (goal < 8)"
}
first_frame "first start" fresh
first_frame "later start" kept
/usr/bin/time -v "$BIN" --headless --frames 1 --data-dir "$WORK/first" >/dev/null 2>"$WORK/time1"
echo "first frame: peak memory $(awk '/Maximum resident/{printf "%.1f", $NF / 1024}' "$WORK/time1") MiB, $(awk '/Minor \(reclaiming a frame\) page faults/{print $NF}' "$WORK/time1") page faults (each fresh page costs a trip into the kernel)"
