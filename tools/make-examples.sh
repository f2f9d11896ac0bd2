#!/usr/bin/env bash
# Writes the bundled examples/nacl.str with the program's own writer from the NaCl model of
# the structure-file tests (tests/strfile/strmodel.cpp). Run it after a change of the layout
# or of the defaults, then review and commit the file.
#   tools/make-examples.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target orvexcore_tests
mkdir -p examples
"$build/bin/orvexcore_tests" --gtest_also_run_disabled_tests \
  --gtest_filter='StrWriter.DISABLED_WriteBundledExample'
