#!/bin/sh
# Builds the fuzz target of the settings readers and writers (SCRPTR and DEFAULTS, as text
# files and as configuration groups) with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for 60 seconds, or for the seconds given as the
# first argument; 0 runs it once over the seeds and stops. $FUZZ_WORKERS runs that many
# processes side by side (default 1). Exits non-zero when the fuzzer finds a fault; its input
# is left in the build directory (build-fuzz/, or $FUZZ_BUILD). $FUZZ_JOBS compile jobs
# (default 3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
workers=${FUZZ_WORKERS:-1}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_FUZZ=ON -DORVEX_SANITIZE=ON -DORVEX_GUI=OFF -DORVEX_TESTS=OFF >/dev/null
ninja -C "$build" -j"${FUZZ_JOBS:-3}" fuzz_settings

corpus=$build/fuzz-settings-corpus
mkdir -p "$corpus"
cp "$root"/tests/fuzz/settings/* "$corpus"/
if [ "$seconds" -eq 0 ]; then
  limit=-runs=0
else
  limit=-max_total_time=$seconds
fi
parallel=
if [ "$workers" -gt 1 ]; then
  parallel="-workers=$workers -jobs=$workers"
fi
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./bin/fuzz_settings "$limit" -max_len=16384 -rss_limit_mb=2048 -print_final_stats=1 $parallel "$corpus"
