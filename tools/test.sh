#!/usr/bin/env bash
# Installs what is needed, then builds and tests in two trees, and prints the wall and CPU
# time it took:
#   build-test     clang with AddressSanitizer, UndefinedBehaviorSanitizer, the standard
#                  library's assertions: first the display-free library alone
#                  (-DORVEX_GUI=OFF) with its tests, each program also once whole in a
#                  shuffled order, and the fuzz targets once over their seeds (no fuzzing,
#                  so the library goes without the fuzzer's coverage), then the windows on
#                  top of it in the same tree (nothing is compiled twice) with the GUI
#                  tests, each suite on an X server of its own while it runs, one of as
#                  many as suites run side by side;
#   build-default  the default configuration (GCC, RelWithDebInfo, -Werror) with the
#                  benchmarks: its display-free tests suite by suite (the shuffled whole
#                  runs ran in the first tree), and each benchmark once at its
#                  smallest size. The windows and the program are compiled here too, for
#                  GCC's warnings, but not the GUI tests, which ran in the first tree; line
#                  tables are all the debug information this run needs.
# At the end it lists every test that was skipped, and every check a test left out, with the
# reason (a tool that reads the files back not installed, a display without OpenGL); with
# ORVEX_CI set (.ci/run) such a test fails where it skips, and any skip fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
report() {
  # User and system time of the children (the builds and the tests), from this shell itself:
  # a subshell would count only its own.
  local file t
  file=$(mktemp)
  times > "$file"
  t=($(tail -1 "$file"))
  rm -f "$file"
  echo "CI time: $((SECONDS - start)) s wall, $(cputime "${t[0]}" "${t[1]}") CPU on $(nproc) cores"
}
cputime() {  # <user 1m2.5s> <system ...>: the sum in minutes
  awk -v u="$1" -v s="$2" 'function sec(x,  m) { m = x; sub(/m.*/, "", m); sub(/^[0-9]+m/, "", x); sub(/s$/, "", x); return m * 60 + x }
    BEGIN { t = sec(u) + sec(s); printf "%.1f min (%d s user, %d s system)", t / 60, sec(u), sec(s) }'
}
results=$(mktemp -d)
# The tests GoogleTest skipped and the checks left out ("Suite.Test: reason"), from the JUnit
# files of the runs, which hold every test's output.
skipped() {
  cat "$results"/*.xml 2>/dev/null | sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g' |
    awk '/: Skipped$/ { getline why; next }
         /^\[  SKIPPED \] [0-9]+ tests?, listed below/ { next }
         /^\[  SKIPPED \] [^ ]+: / { sub(/^\[  SKIPPED \] /, ""); print; next }
         /^\[  SKIPPED \] [^ ]+ \(/ { sub(/^\[  SKIPPED \] /, ""); sub(/ \(.*$/, ""); print $0 ": " why }' |
    sort -u
}
skipreport() {
  local list
  list=$(skipped)
  rm -rf "$results"
  [[ -z $list ]] && return 0
  echo "Skipped:"
  sed 's/^/  /' <<< "$list"
  if [[ -n ${ORVEX_CI:-} && $ORVEX_CI != 0 ]]; then
    echo "CI: a test was skipped; every tool and the display the tests need must be there" >&2
    return 1
  fi
}
trap 'status=$?; if [[ $status -ne 0 ]]; then report; skipreport || true; fi; exit $status' EXIT

tools/install-deps.sh
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Precompiled headers are hashed by their contents.
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
summary=$(mktemp)
# Every test's output is kept whole in a JUnit file per run, for the list of skipped tests.
whole=(--test-output-size-passed 100000000)
runsuite() {  # <build dir> <run name> [ctest options]
  local dir=$1 name=$2
  shift 2
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --output-junit "$results/$name.xml" "${whole[@]}" "$@" |
    tee -a "$summary"
}

# The sanitizer tree: line tables and -O1 keep the sanitizers' reports readable and cheap.
sanitize=(-G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
          -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DORVEX_SANITIZE=ON -DORVEX_FUZZ=ON
          -DORVEX_FUZZ_COVERAGE=OFF)
cmake -S . -B build-test "${sanitize[@]}" -DORVEX_GUI=OFF
cmake --build build-test -j "$jobs"
runsuite build-test core
cmake -S . -B build-test -DORVEX_GUI=ON
cmake --build build-test -j "$jobs"
tests/wx/xvfb-pool.sh "$jobs" ctest --test-dir build-test --output-on-failure -j "$jobs" \
  --output-junit "$results/gui.xml" "${whole[@]}" -L gui | tee -a "$summary"

cmake -S . -B build-default -G Ninja "${launcher[@]}" -DORVEX_BENCH=ON -DORVEX_GUI_TESTS=OFF \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build-default -j "$jobs"
runsuite build-default default -LE gui -E -shuffled

report
# One closing line for all runs, from ctest's own counts.
awk '/tests passed, [0-9]+ tests failed out of/ {
       failed += $4; total += $NF }
     END { printf "ctest: %d passed, %d failed\n", total - failed, failed }' "$summary"
rm -f "$summary"
trap - EXIT
skipreport
