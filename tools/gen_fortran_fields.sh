#!/bin/sh
# Reads the fixed-column fields of tools/fortran_fields.cases as a FORTRAN program does with
# BLANK='ZERO' (gfortran, Debian gfortran) and writes the values beside them into
# tests/data/import/fortran_fields.txt, the reference of the fixed-column reader's tests.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gfortran -o "$tmp/fields" "$root/tools/fortran_fields.f90"
"$tmp/fields" < "$root/tools/fortran_fields.cases" > "$root/tests/data/import/fortran_fields.txt"
