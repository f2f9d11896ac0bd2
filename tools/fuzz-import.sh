#!/bin/sh
# Builds the fuzz target of the import readers with clang
# (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for 60 seconds, or
# for the seconds given as the first argument. Exits non-zero when the fuzzer finds a crash;
# its input is left in the build directory (build-fuzz/, or $FUZZ_BUILD). The first byte of
# an input chooses the reader (0 CIF, 1 free-form, 4 PDB, 5 ICSD, 6 Gaussian log, 7 ADF,
# 8 FULLPROF, 9 ORTEP, 10 RIETAN, 11 XTLVIEW, 12 DBWS, 13 LHPM, 14 WIEN2k, 15 IZA, 16 American
# Mineralogist, 17 FDAT, 18 QUAVERN, 19 Tovik,
# 20 motion file, 21 the program's own structure files), so the seeds are the test files behind that byte
# and the seeds of tests/fuzz/import, which carry it already.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_FUZZ=ON -DORVEX_SANITIZE=ON -DORVEX_GUI=OFF -DORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j3 fuzz_import

corpus=$build/fuzz-import-corpus
mkdir -p "$corpus"
for f in "$root"/tests/data/cif/*.cif "$root"/tests/data/iza/*.cif "$root"/tests/data/mmcif/*.cif; do
  { printf '\000'; cat "$f"; } > "$corpus/$(basename "$f")"
done
for f in "$root"/tests/data/pdb/*.pdb; do
  { printf '\004'; cat "$f"; } > "$corpus/$(basename "$f")"
done
for f in "$root"/tests/data/icsd/two.*; do
  { printf '\005'; cat "$f"; } > "$corpus/icsd-$(basename "$f")"
done
for f in "$root"/tests/data/gaussian/*; do
  { printf '\006'; cat "$f"; } > "$corpus/$(basename "$f")"
done
for f in "$root"/tests/data/adf/*; do
  { printf '\007'; cat "$f"; } > "$corpus/$(basename "$f")"
done
# The real outputs are longer than an input may be: their molecules and modes alone.
{ printf '\006'; sed -n '343,375p;1512,2000p' "$root"/tests/data/gaussian/g16_dvb_freq_hpmodes.out; } > "$corpus/dvb-modes.out"
{ printf '\007'; sed -n '2370,2380p;3440,3470p' "$root"/tests/data/adf/adf2014_water_opt_analytical_freq.out; } \
  > "$corpus/water-modes.out"
# The readers of WIEN2k, IZA, American Mineralogist, FDAT, QUAVERN and Tovik files, by their byte.
seed() {
  byte=$1
  shift
  for f in "$@"; do
    { printf "\\$(printf '%03o' "$byte")"; cat "$f"; } > "$corpus/seed$byte-$(basename "$f")"
  done
}
seed 14 "$root"/tests/data/wien2k/*.struct
seed 15 "$root"/tests/data/iza/*.iza
seed 16 "$root"/tests/data/ammin/*.amc
seed 17 "$root"/tests/data/fdat/*.fdt
seed 18 "$root"/tests/data/quavern/*.qvn
seed 19 "$root"/tests/data/tovik/*.inp
seed 20 "$root"/tests/data/mot/*.mot
seed 21 "$root"/examples/*.str "$root"/tests/data/strfile/*oruniv*.str
printf '\001TITL x\nCELL 5 5 5 90 90 90\nHALL -P 2ybc\nFIELDS LAB TYP COO RAD TFU\nDEFAULT RMC=1 2 3 PEN=2\nO1 8 0.1 0.2 0.3 1.4\n0.02 0 0 0 0 0\n' \
  > "$corpus/freeform.inp"
cp "$root"/tests/fuzz/import/* "$corpus"/
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./bin/fuzz_import -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
