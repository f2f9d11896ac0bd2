#!/usr/bin/env bash
# Cuts the molecule out of the start picture (data/DEFAULT.PNG) into the square program icon,
# data/icons/orvex-<size>.png, in the sizes of the desktop's hicolor theme.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256; do
  /usr/bin/convert data/DEFAULT.PNG -crop 160x120+20+0 +repage -background '#e8ecf0' -gravity center \
    -extent 160x160 -resize "${size}x${size}" -strip "data/icons/orvex-${size}.png"
done
