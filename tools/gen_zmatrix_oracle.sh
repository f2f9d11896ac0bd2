#!/bin/sh
# Open Babel's reading of the Z-matrices of the conversion tests (Gaussian Z-matrix input,
# `obabel -igzmat`): writes the Cartesian atoms it builds into tests/data/zmatrix/. Rows are
# "label bond distance angle-partner angle dihedral-partner dihedral", as the tests hold them.
set -e
out=$(dirname "$0")/../tests/data/zmatrix
mkdir -p "$out"
oracle() {
  name=$1
  shift
  {
    printf '#\n\n%s\n\n0 1\n' "$name"
    for row in "$@"; do printf '%s\n' "$row"; done
    printf '\n'
  } > "$out/$name.gzmat"
  obabel -igzmat "$out/$name.gzmat" -oxyz 2>/dev/null | sed 1,2d > "$out/$name.obabel.xyz"
}
oracle butane "C" "C 1 1.54" "C 2 1.54 1 109.5" "C 3 1.54 2 109.5 1 60.0"
# Branches, negative and large dihedrals, a dihedral partner that is not the previous row.
oracle branched "C" "O 1 1.43" "C 1 1.54 2 109.47" "N 3 1.47 1 111.0 2 -75.0" "C 4 1.45 3 117.0 1 170.0" \
  "C 3 1.52 1 108.0 4 122.0" "O 6 1.21 3 120.5 1 -130.0" "C 5 1.50 4 110.0 6 33.0"
