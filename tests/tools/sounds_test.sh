#!/usr/bin/env bash
# The sounds in content/audio/ are exactly what the synthesiser makes, and
# stay under 1 MiB together.
set -euo pipefail
synth="$1"
content="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$synth" "$out" > /dev/null
status=0
for f in "$out"/*.wav; do
  name=$(basename "$f")
  if ! cmp -s "$f" "$content/audio/$name"; then
    echo "content/audio/$name differs from what stackslice_synth makes: run scripts/make-sounds.sh" >&2
    status=1
  fi
done
total=$(cat "$content"/audio/*.wav | wc -c)
if [ "$total" -ge 1048576 ]; then
  echo "content/audio holds $total bytes, over 1 MiB" >&2
  status=1
fi
exit $status
