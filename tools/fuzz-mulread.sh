#!/bin/sh
# Builds the fuzz target of the reading of a structure file as further fragments with clang
# (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for 60 seconds, or
# for the seconds given as the first argument; 0 runs it once over the seeds and stops. The
# seeds are its own, those of the structure reader and the files of every layout. Exits
# non-zero when the fuzzer finds a fault; its input is left in the build directory
# (build-fuzz/, or $FUZZ_BUILD). $FUZZ_JOBS compile jobs (default 3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_FUZZ=ON -DORVEX_SANITIZE=ON -DORVEX_GUI=OFF -DORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j"${FUZZ_JOBS:-3}" fuzz_mulread

corpus=$build/fuzz-mulread-corpus
mkdir -p "$corpus"
cp "$root"/tests/fuzz/mulread/* "$root"/tests/fuzz/corpus/* "$root"/tests/data/strfile/*.str "$corpus"/
if [ "$seconds" -eq 0 ]; then
  limit=-runs=0
else
  limit=-max_total_time=$seconds
fi
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./bin/fuzz_mulread "$limit" -dict="$root/tests/fuzz/strfile.dict" \
  -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
