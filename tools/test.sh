#!/usr/bin/env bash
# Installs what is needed, builds with the sanitizers and runs every test: the display-free
# and GUI suites (each GUI test on an X server of its own), the benchmarks once at their
# smallest size and the fuzz corpus through the reader. Then the display-free library alone
# (-DORVEX_GUI=OFF) with its suite and, when clang is installed, the libFuzzer target over its
# corpus (and builds the import target). Prints the time it took.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
elapsed() { echo "CI time: $((SECONDS - start)) s on $(nproc) cores"; }
trap 'status=$?; [[ $status -ne 0 ]] && elapsed; exit $status' EXIT

tools/install-deps.sh
jobs=$(nproc)
config=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=ON)
# The second build compiles what the first did with the same flags: ccache serves it.
if command -v ccache >/dev/null; then
  config+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
fi
summary=$(mktemp)

runsuite() {  # <build dir>
  ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee -a "$summary"
}

cmake -S . -B build-test "${config[@]}" -DORVEX_BENCH=ON
cmake --build build-test -j "$jobs"
runsuite build-test

cmake -S . -B build-nogui "${config[@]}" -DORVEX_GUI=OFF
cmake --build build-nogui -j "$jobs"
runsuite build-nogui

if command -v clang++ >/dev/null; then
  FUZZ_BUILD=$PWD/build-fuzz FUZZ_JOBS=$jobs tools/fuzz-reader.sh 0
  cmake --build build-fuzz -j "$jobs" --target fuzz_import
  FUZZ_BUILD=$PWD/build-fuzz FUZZ_JOBS=$jobs tools/fuzz-settings.sh 0
else
  echo "clang++ is not installed: the libFuzzer target is not built"
fi

elapsed
# One closing line for all suites, from ctest's own counts.
awk '/tests passed, [0-9]+ tests failed out of/ {
       failed += $4; total += $NF }
     END { printf "ctest: %d passed, %d failed\n", total - failed, failed }' "$summary"
rm -f "$summary"
