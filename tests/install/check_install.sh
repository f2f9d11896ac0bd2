#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop needs of it: the program
# directory with its data, the link in bin/, the desktop entry (desktop-file-validate), the
# file type, the icons, and the installed program answering --version.
# Usage: check_install.sh <cmake> <build directory>
set -eu
cmake="$1"
build="$2"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
fail() { echo "FAIL: $*"; exit 1; }
for f in orvex helpview SCRPTR DEFAULTS ELEMENTS.COV ELEMENTS.ION DEFAULT.PNG html/index.htm icons/orvex-48.png; do
  [ -e "$prefix/lib/orvex/$f" ] || fail "lib/orvex/$f is missing"
done
[ -L "$prefix/bin/orvex" ] || fail "bin/orvex is not a link"
[ "$(readlink -f "$prefix/bin/orvex")" = "$(readlink -f "$prefix/lib/orvex/orvex")" ] || fail "bin/orvex does not lead to lib/orvex/orvex"
desktop="$prefix/share/applications/orvex.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Name=ORVEX' "$desktop" || fail "Name"
grep -qx 'Categories=Science;Chemistry;Education;' "$desktop" || fail "Categories"
grep -q '^MimeType=.*application/x-orvex-structure;' "$desktop" || fail "MimeType"
grep -q 'pattern="\*.str"' "$prefix/share/mime/packages/orvex.xml" || fail "the .str file type"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orvex.png"
  [ -f "$icon" ] || fail "$icon is missing"
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/orvex" --version) || fail "orvex --version failed"
[ "$version" = "ORVEX V0.1" ] || fail "orvex --version printed '$version'"
echo "installed and checked in $prefix"
