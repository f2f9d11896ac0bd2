#!/usr/bin/env bash
# Writes the bundled examples/nacl.str and the fuzz seeds tests/fuzz/corpus/rich-N.str with the
# program's own writer from the models of the structure-file tests (tools/mkexamples.cpp).
# Run it after a change of the layout or of the defaults, then review and commit the files.
#   tools/make-examples.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target mkexamples
mkdir -p examples tests/fuzz/corpus
"$build/bin/mkexamples" "$PWD"
