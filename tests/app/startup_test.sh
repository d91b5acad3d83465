#!/usr/bin/env bash
# Black-box check of a first start: with an empty data folder on a Ukrainian
# device the game runs a frame, exits 0 and leaves both save files, compact,
# with the byte-order mark, the language RU (2) and an installation id.
set -u
BIN="$1"; CONTENT="$2"
DATA=$(mktemp -d); trap 'rm -rf "$DATA"' EXIT
fail=0
check() {  # name, command...
  local name="$1"; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; fail=1; fi
}
env -u LC_ALL -u LC_MESSAGES LANG=uk_UA.UTF-8 "$BIN" --headless --frames 1 --content "$CONTENT" --data-dir "$DATA"
status=$?
check "exits 0 (got $status)" test "$status" = 0
S="$DATA/settings.txt"; P="$DATA/perstData.txt"
check "settings.txt written" test -f "$S"
check "perstData.txt written" test -f "$P"
bom() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' \n')" = efbbbf ]; }
compact() { [ "$(wc -l < "$1")" = 0 ] && ! grep -q ' ' "$1"; }
check "settings.txt starts with the byte-order mark" bom "$S"
check "perstData.txt starts with the byte-order mark" bom "$P"
check "settings.txt is compact" compact "$S"
check "perstData.txt is compact" compact "$P"
check "language RU" grep -q '"_language":2[,}]' "$S"
check "an installation id" grep -q '"_appID":"[^"]' "$S"
check "progress from the asset" grep -q '"_currentLevel":0,' "$P"
exit $fail
