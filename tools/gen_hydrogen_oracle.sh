#!/bin/sh
# How many hydrogens Open Babel adds (`obabel -h`) to the molecules of the hydrogen tests:
# writes name, SMILES and the element counts of the completed molecule into
# tests/data/hydrogens/obabel_h.tsv.
set -e
out=$(dirname "$0")/../tests/data/hydrogens/obabel_h.tsv
mkdir -p "$(dirname "$out")"
: > "$out"
for pair in ethane:CC benzene:c1ccccc1 ethanol:CCO acetone:CC\(=O\)C; do
  name=${pair%%:*}
  smiles=${pair#*:}
  counts=$(obabel -:"$smiles" -h -oxyz 2>/dev/null | awk 'NR > 2 { n[$1]++ } END { printf "C=%d H=%d O=%d", n["C"], n["H"], n["O"] }')
  printf '%s\t%s\t%s\n' "$name" "$smiles" "$counts" >> "$out"
done
