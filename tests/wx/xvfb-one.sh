#!/bin/sh
# Runs one command on an X server of its own: Xvfb picks a free display itself (-displayfd),
# so that GUI tests started side by side never race for the same one. The server is stopped
# when the command ends, or when this script is stopped; the command's exit status is returned.
# When ctest hands the command one of the servers started for the whole run (tools/test.sh:
# CTEST_RESOURCE_GROUP_0_XSERVER=id:<display>,slots:1), the command has that server to itself
# while it runs, and no server is started for it.
set -u
given=${CTEST_RESOURCE_GROUP_0_XSERVER:-}
if [ -n "$given" ]; then
  given=${given#id:}
  DISPLAY=:${given%%,*} exec "$@"
fi
fifo=$(mktemp -u "${TMPDIR:-/tmp}/orvex-xvfb.XXXXXX")
mkfifo "$fifo" || exit 2
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
child=
trap 'kill $child $server 2>/dev/null; exit 143' HUP INT TERM
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then
  echo "xvfb-one: Xvfb did not start" >&2
  exit 2
fi
DISPLAY=:$display "$@" &
child=$!
wait "$child"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
