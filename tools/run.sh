#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it on a bundled structure.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVEX_TESTS=OFF
cmake --build build -j "$(nproc)"
sample=examples/nacl.str
if [[ -f "$sample" ]]; then exec build/bin/orvex "$sample"; else exec build/bin/orvex; fi
