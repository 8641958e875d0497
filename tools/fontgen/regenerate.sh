#!/usr/bin/env bash
# Fetches the stroke sources into a scratch folder, rebuilds res/fonts/fon_en.bin
# and res/fonts/fon_hz.bin, checks them and renders a preview.
#   tools/fontgen/regenerate.sh [SCRATCH_DIR] [PREVIEW_PNG]
set -euo pipefail

HANZI_WRITER_DATA_VERSION=2.0.1
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
scratch="${1:-/tmp/fontgen-src}"
preview="${2:-$scratch/preview.png}"

if [ ! -f /usr/share/hershey-fonts/rowmans.jhf ]; then
  apt-get update -qq
  apt-get install -y -qq hershey-fonts-data
fi
data="$scratch/node_modules/hanzi-writer-data"
if [ ! -f "$data/package.json" ] || ! grep -q "\"version\": \"$HANZI_WRITER_DATA_VERSION\"" "$data/package.json"; then
  mkdir -p "$scratch"
  npm install --prefix "$scratch" --no-audit --no-fund --no-save "hanzi-writer-data@$HANZI_WRITER_DATA_VERSION"
fi

python3 "$here/fontgen.py" --hanzi "$data" --hershey /usr/share/hershey-fonts --out "$repo/res/fonts"
python3 "$here/fontcheck.py" "$repo/res/fonts"
python3 "$here/fontpreview.py" "$repo/res/fonts" "$preview"
