#!/bin/sh
# The pen plot of 60 seeded spheres and their discs (tests/data/penplot/spheres60.*), written by
# the hidden-line test, then checked by tools/penplot_oracle.py through hp2xx.
#   tools/gen_penplot_oracle.sh [build dir]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
ORVEX_WRITE_GOLDEN=1 "$build/bin/orvexcore_tests" --gtest_filter='PenHidden.SixtySeededSpheresAsTheOracleChecked'
/usr/bin/python3 "$here/tools/penplot_oracle.py" "$here/tests/data/penplot/spheres60.pgl" \
  "$here/tests/data/penplot/spheres60.discs"
