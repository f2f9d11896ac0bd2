#!/bin/sh
# Runs ctest with <n> X servers that the GUI suites share:
#   tests/wx/xvfb-pool.sh <n> ctest [options]
# Each suite takes one server while it runs (its RESOURCE_GROUPS xserver:1) and xvfb-one.sh
# points it there, so a run of many suites starts <n> servers instead of one per suite.
# ctest's resource file, naming the servers' displays, is added to the command's options.
# The servers are stopped when the command ends or this script is stopped.
set -u
n=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvex-xpool.XXXXXX") || exit 2
servers=
stop() {
  kill $servers 2>/dev/null
  for s in $servers; do wait "$s" 2>/dev/null; done
  rm -rf "$dir"
}
trap 'stop; exit 143' HUP INT TERM
ids=
i=0
while [ "$i" -lt "$n" ]; do
  mkfifo "$dir/fd$i" || { stop; exit 2; }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/fd$i" 2>/dev/null &
  servers="$servers $!"
  read -r display <"$dir/fd$i"
  if [ -z "$display" ]; then
    echo "xvfb-pool: Xvfb did not start" >&2
    stop
    exit 2
  fi
  ids="$ids${ids:+,}{\"id\":\"$display\",\"slots\":1}"
  i=$((i + 1))
done
printf '{"version":{"major":1,"minor":0},"local":[{"xserver":[%s]}]}\n' "$ids" >"$dir/resources.json"
"$@" --resource-spec-file "$dir/resources.json"
status=$?
stop
exit $status
