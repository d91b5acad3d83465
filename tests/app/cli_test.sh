#!/usr/bin/env bash
# Black-box checks of the stackslice command line: exit codes and one-line errors.
set -u
BIN="$1"; CONTENT="$2"
fail=0
check() {  # name, expected status, expected stderr fragment, args...
  local name="$1" want="$2" frag="$3"; shift 3
  local err; err=$("$BIN" "$@" 2>&1 >/dev/null); local got=$?
  local lines; lines=$(printf '%s' "$err" | grep -c . || true)
  if [ "$got" != "$want" ] || { [ -n "$frag" ] && [[ "$err" != *"$frag"* ]]; } || { [ "$want" = 2 ] && [ "$lines" != 1 ]; }; then
    echo "FAIL $name: status $got (want $want), stderr: $err"; fail=1
  else
    echo "ok   $name"
  fi
}
DATA=$(mktemp -d); trap 'rm -rf "$DATA"' EXIT
check "runs ten frames" 0 "" --headless --frames 10 --content "$CONTENT" --data-dir "$DATA/d"
check "opens the gallery" 0 "" --headless --frames 10 --scene Gallery --content "$CONTENT" --data-dir "$DATA/d"
check "unknown scene" 2 "has no scene 'Galery' (it has: Gallery, " --headless --scene Galery --content "$CONTENT" --data-dir "$DATA/d"
for bad in ../scenes/Main /etc/passwd .hidden ""; do
  check "scene name '$bad' outside the scenes folder" 2 "--scene needs the name of a scene of the content folder, e.g. Gallery, not '$bad'" --scene "$bad"
done
check "gallery as on a phone" 0 "" --headless --frames 3 --platform ios --scene Gallery --content "$CONTENT" --data-dir "$DATA/d"
check "unknown platform" 2 "--platform needs desktop, android or ios, not 'amiga'" --platform amiga
check "unknown flag" 2 "unknown option '--fly'" --fly
check "bad frame count" 2 "--frames needs a whole number of frames, not 'ten'" --frames ten
check "missing value" 2 "--data-dir needs a folder" --data-dir
for bad in zero 0 -3 2x ""; do
  check "bad level count '$bad'" 2 "--levels needs a whole number of levels, at least 1, not '$bad'" --levels "$bad"
done
check "levels without a value" 2 "--levels needs a number of levels" --levels
for flag in --data-dir --content --screenshot; do
  check "empty $flag" 2 "$flag needs " --headless --frames 1 "$flag" ""
done
touch "$DATA/plain-file"
check "data folder that cannot be made" 1 "cannot create the data folder $DATA/plain-file/d: Not a directory" --headless --frames 1 --content "$CONTENT" --data-dir "$DATA/plain-file/d"
check "bad window size" 2 "--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280, not '720'" --size 720
check "screenshot into a missing folder" 2 "--screenshot: the folder $DATA/nowhere does not exist" --headless --screenshot "$DATA/nowhere/shot.png"
BAD="$DATA/bad"; mkdir -p "$BAD/scenes" "$BAD/assets"
cp "$CONTENT"/assets/*.json "$BAD/assets/"  # start-up needs the settings, level and progress assets
cp -r "$CONTENT/templates" "$CONTENT/sprites" "$BAD/"  # and the images the assets name
echo '{"firstScene": "Main"}' > "$BAD/project.json"
echo '{"objects": [{"name": "A", "layer": "x"}]}' > "$BAD/scenes/Main.json"
check "malformed scene" 2 "Main.json: /objects/0/layer: expected an integer" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
echo '{"objects": [' > "$BAD/scenes/Main.json"
check "broken JSON" 2 "Main.json: /objects/0: expected valid JSON" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
echo '{"objects": [{"name": "A", "position": [1e400, 0, 0]}]}' > "$BAD/scenes/Main.json"
check "number beyond a double" 2 "Main.json: /objects/0/position/0: expected a number that a double can hold" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
echo '{"objects": [{"name": "A", "components": [{"type": "LevelManager", "fields": {"LevelIndex": 1.5}}]}]}' > "$BAD/scenes/Main.json"
check "wrong type" 2 "Main.json: /objects/0/components/0/fields/LevelIndex: expected an integer" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
mv "$BAD/assets/GameDataLibrary.json" "$DATA/library.json"
check "no level library" 2 "There cannot be more or less than single GameDataLibrary asset. Something went wrong... (none was loaded)" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
mv "$DATA/library.json" "$BAD/assets/GameDataLibrary.json"
cp "$BAD/assets/PersistentDataStorage.json" "$DATA/p.json"
sed 's/"name": *"[^"]*"/"name": "SecondProgress"/' "$DATA/p.json" > "$BAD/assets/SecondProgress.json"
check "two progress assets" 2 "There cannot be more or less than single PersistentDataStorage asset. Something went wrong... (found 2: $BAD/assets/PersistentDataStorage.json, $BAD/assets/SecondProgress.json)" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
rm "$BAD/assets/SecondProgress.json"
echo '{"objects": []}' > "$BAD/scenes/Main.json"
for scene in "" "/etc/passwd" "../assets/GameDataLibrary" "a/../../x"; do
  printf '{"firstScene": "%s"}' "$scene" > "$BAD/project.json"
  check "firstScene '$scene'" 2 "project.json: /firstScene: expected the name of a scene in the content's scenes/ folder" --headless --frames 1 --content "$BAD" --data-dir "$DATA/d"
done
# A bad level template is built when the level is first played: the start
# is not refused, and the run ends with the file's line when it is reached.
LATE="$DATA/late"; cp -r "$CONTENT" "$LATE"
sed -i '0,/"type": "LevelTrack"/s//"type": "Nope"/' "$LATE/templates/Level02_SwitchSides.json"
late="Level02_SwitchSides.json: /children/0/components/1/type: expected a registered component type (there is no component 'Nope')"
check "a bad second level: the start runs" 0 "" --headless --frames 3 --content "$LATE" --data-dir "$DATA/late-data"
check "a bad second level: its line when it is reached" 2 "$late" --headless --levels 2 --content "$LATE" --data-dir "$DATA/late-data2"
check "a bad second level: --check-levels names it" 2 "$late" --check-levels --content "$LATE" --data-dir "$DATA/late-data3"
# Without an absolute XDG_DATA_HOME or HOME the game says where it saves.
mkdir -p "$DATA/cwd" "$DATA/home"
err=$(cd "$DATA/cwd" && env -u HOME -u XDG_DATA_HOME "$BIN" --headless --frames 1 --content "$CONTENT" 2>&1 >/dev/null); got=$?
if [ "$got" = 0 ] && [[ "$err" == *"saved in $DATA/cwd/stackslice-data"* ]] && [ -f "$DATA/cwd/stackslice-data/perstData.txt" ]; then
  echo "ok   no HOME: says where it saves"; else echo "FAIL no HOME: status $got, stderr: $err"; fail=1; fi
err=$(cd "$DATA/cwd" && HOME="$DATA/home" XDG_DATA_HOME=relative "$BIN" --headless --frames 1 --content "$CONTENT" 2>&1 >/dev/null); got=$?
if [ "$got" = 0 ] && [ -z "$err" ] && [ -f "$DATA/home/.local/share/stackslice/perstData.txt" ] && [ ! -e "$DATA/cwd/relative" ]; then
  echo "ok   a relative XDG_DATA_HOME is ignored"; else echo "FAIL relative XDG_DATA_HOME: status $got, stderr: $err"; fail=1; fi
"$BIN" --version | grep -q '^stackslice ' && echo "ok   version" || { echo "FAIL version"; fail=1; }
# Into a pipe, a headless run's last lines still arrive (the run ends without
# tearing down, after flushing its output).
out=$("$BIN" --headless --frames 3 --timing --content "$CONTENT" --data-dir "$DATA/d" 2>/dev/null | cat); got=$?
if [ "$got" = 0 ] && grep -q '^timing: first-present-unix-ns [0-9]*$' <<<"$out" && grep -q '^timing: frames 2 ' <<<"$out"; then
  echo "ok   --timing lines reach a pipe"; else echo "FAIL --timing into a pipe: status $got, stdout: $out"; fail=1; fi
exit $fail
