#!/bin/sh
# Runs every benchmark of one benchmark program once, at its smallest size only, so that the
# test suite shows the benchmarks still build and run without spending time measuring.
#   bench/runonce.sh <benchmark program>
set -eu
# Benchmarks that time a peer program beside themselves leave it out.
export ORVEX_BENCH_ONCE=1
bin=$1
names=$("$bin" --benchmark_list_tests)
# The first listed size of each benchmark is its smallest; regex characters are escaped.
filter=$(printf '%s\n' "$names" | awk -F/ '!seen[$1]++' | sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd'|' -)
[ -n "$filter" ] || { echo "$bin lists no benchmark" >&2; exit 1; }
exec "$bin" --benchmark_filter="^($filter)\$" --benchmark_min_time=0
