#!/usr/bin/env bash
# Builds the browser version into build/web/web/ (stackslice.html beside its
# .js, .wasm and .data): installs Debian's emscripten (scripts/deps.sh --web),
# cuts the fonts down to the characters the content uses, then builds.
# Serve that folder over HTTP (a file:// page cannot load its .wasm), e.g.
#   python3 -m http.server -d build/web/web 8000
# and open http://localhost:8000/stackslice.html
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --web
# Debian's emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
JOBS=${JOBS:-$(nproc)}

# The fonts, cut to the content's characters (the Chinese font is 5 MB whole)
# plus Latin, its punctuation and symbols, so typed Latin text draws too.
FONTS=build/web/fonts
mkdir -p "$FONTS"
python3 - "$FONTS/characters.txt" <<'PY'
import json, pathlib, sys
chars = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x250))
chars |= set(chr(c) for c in range(0x2000, 0x2070)) | set("€™←↑→↓●○■□▲▼★☆✓✗…")
def walk(value):
    if isinstance(value, str): chars.update(value)
    elif isinstance(value, list): [walk(v) for v in value]
    elif isinstance(value, dict): [walk(v) for v in list(value.keys()) + list(value.values())]
for path in pathlib.Path("content").rglob("*.json"):
    try: walk(json.loads(path.read_text(encoding="utf-8-sig")))
    except ValueError: pass
pathlib.Path(sys.argv[1]).write_text("".join(sorted(c for c in chars if c.isprintable())), encoding="utf-8")
PY
fonts=()
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
            /usr/share/fonts/truetype/wqy/wqy-microhei.ttc; do
  out="$FONTS/$(basename "$font")"
  if [ ! -s "$out" ] || [ "$out" -ot "$FONTS/characters.txt" ]; then
    pyftsubset "$font" --font-number=0 --text-file="$FONTS/characters.txt" --layout-features='*' \
      --output-file="$out.part" && mv "$out.part" "$out"
  fi
  fonts+=("$PWD/$out")
done
FONT_LIST=$(IFS=';'; echo "${fonts[*]}")

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTACKSLICE_WERROR=ON -DSTACKSLICE_PCH=ON -DSTACKSLICE_UNITY=ON \
  -DSTACKSLICE_TESTS=OFF -DSTACKSLICE_BENCH=OFF "-DSTACKSLICE_WEB_FONTS=$FONT_LIST" >/dev/null
cmake --build build/web -j "$JOBS"
echo "web build: build/web/web/stackslice.html"
