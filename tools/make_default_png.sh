#!/usr/bin/env bash
# Draws data/DEFAULT.PNG, the picture of the start window (a small molecule and the name).
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/convert -size 360x120 xc:'#e8ecf0' \
  -stroke '#404040' -strokewidth 3 \
  -draw "line 40,30 100,60" -draw "line 100,60 40,90" -draw "line 100,60 160,30" -draw "line 100,60 160,90" \
  -stroke '#202020' -strokewidth 1 -fill '#3060c0' -draw "circle 100,60 100,80" \
  -fill '#40a040' -draw "circle 40,30 40,42" -draw "circle 40,90 40,102" \
  -draw "circle 160,30 160,42" -draw "circle 160,90 160,102" \
  -stroke none -fill '#203040' -font DejaVu-Sans-Bold -pointsize 40 -draw "text 190,75 'ORVEX'" \
  -strip PNG8:data/DEFAULT.PNG
