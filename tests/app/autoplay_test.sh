#!/usr/bin/env bash
# End to end, headless: every level of the content has a winning plan, the
# autoplay wins each one through the same wiring a player uses, and the
# progress file counts one level per win. A level that cannot be won is
# reported by both --check-levels and the autoplay (exit status 1).
set -u
BIN="$1"; CONTENT="$2"
DATA=$(mktemp -d); trap 'rm -rf "$DATA"' EXIT
fail=0
check() {  # name, command...
  local name="$1"; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; fail=1; fi
}
progress() { sed 's/.*"_currentLevel":\([0-9-]*\).*/\1/' "$1/perstData.txt"; }

levels=$(ls "$CONTENT"/templates/Level[0-9]*.json | wc -l)
out=$("$BIN" --check-levels --content "$CONTENT" --data-dir "$DATA/check" 2>"$DATA/check.err"); status=$?
echo "$out"; cat "$DATA/check.err"
check "--check-levels exits 0" test "$status" = 0
check "--check-levels reads the content without an error line" test ! -s "$DATA/check.err"
check "--check-levels prints a plan for each of the $levels levels" \
  test "$(printf '%s\n' "$out" | grep -cE '^level [0-9]+ [A-Za-z0-9_]+: [LCR]( [LCR])* \(winning plans: [0-9]+ of [0-9]+, [0-9.]+%\)$')" = "$levels"
check "--check-levels writes no save file" test ! -e "$DATA/check/settings.txt" -a ! -e "$DATA/check/perstData.txt"

out=$("$BIN" --headless --levels "$levels" --content "$CONTENT" --data-dir "$DATA/all"); status=$?
echo "$out"
check "autoplay of every level exits 0" test "$status" = 0
for n in $(seq 1 "$levels"); do
  check "level $n won" grep -qE "^level $n: Victory in [0-9]+\.[0-9]{2} s \([0-9]+ frames\)$" <<<"$out"
done
check "the progress counts $levels won levels" test "$(progress "$DATA/all")" = "$levels"

# One level per run: the counter moves on by one each time, and the next run
# plays the next level.
for n in 1 2 3; do
  out=$("$BIN" --headless --levels 1 --content "$CONTENT" --data-dir "$DATA/step"); status=$?
  check "run $n exits 0" test "$status" = 0
  check "run $n printed level $n" grep -q "^level $n: Victory" <<<"$out"
  check "after run $n the progress is $n" test "$(progress "$DATA/step")" = "$n"
done

# Menus without animations (AnimMenus off in the settings file) change nothing.
mkdir -p "$DATA/still"
printf '\xef\xbb\xbf{"_appID":"test","_animMenus":false}' > "$DATA/still/settings.txt"
out=$("$BIN" --headless --levels 2 --content "$CONTENT" --data-dir "$DATA/still"); status=$?
check "instant menus: two levels won" test "$status" = 0 -a "$(grep -c Victory <<<"$out")" = 2
check "instant menus: progress 2" test "$(progress "$DATA/still")" = 2

# A content copy whose only level wants a piece that no cutter cuts.
BAD="$DATA/bad"; cp -r "$CONTENT" "$BAD"
sed -i 's|"Level01_FirstCut/Character/Piece1"}, "ShouldBeSliced": false|"Level01_FirstCut/Character/Piece1"}, "ShouldBeSliced": true|' \
  "$BAD/templates/Level01_FirstCut.json"
cat > "$BAD/assets/GameDataLibrary.json" <<'JSON'
{"type": "GameDataLibrary", "name": "GameDataLibrary", "fields": {"Levels": [
  {"LevelTemplate": {"asset": "Level01_FirstCut"}, "SkyboxMaterial": {"asset": "Sky_Day"}}]}}
JSON
out=$("$BIN" --check-levels --content "$BAD" --data-dir "$DATA/bad-data"); status=$?
echo "$out"
check "an unwinnable level: --check-levels exits 1" test "$status" = 1
check "an unwinnable level is named" grep -q "^level 1 Level01_FirstCut: unwinnable$" <<<"$out"
out=$("$BIN" --headless --levels 1 --content "$BAD" --data-dir "$DATA/bad-data"); status=$?
echo "$out"
check "an unwinnable level: the autoplay loses and exits 1" test "$status" = 1
check "the defeat is reported" grep -qE "^level 1: Defeat in [0-9.]+ s \([0-9]+ frames\)$" <<<"$out"
check "a defeat does not count as progress" test "$(progress "$DATA/bad-data")" = 0
exit $fail
