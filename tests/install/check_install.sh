#!/usr/bin/env bash
# Installs the calculator from a build folder into an empty folder, as a
# package build does, and checks what lands there: exactly the expected
# files, a desktop entry and metainfo that the desktop's own validators
# accept, naming each other and the icon that is installed.
# Usage: check_install.sh BUILD_DIR DESKTOP_ID
set -euo pipefail
build=$1
id=$2

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected="./usr/bin/calculadora-financeira
./usr/share/applications/$id.desktop
./usr/share/doc/calculadora-financeira/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from those expected (- expected, + installed):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop"
appstreamcli validate --no-net --strict "$metainfo"
# The tree as a whole: the metainfo's launchable names the desktop entry.
appstreamcli validate-tree --no-net --strict "$root"

grep -qx "Icon=$id" "$desktop" || { echo "the desktop entry does not name the icon $id" >&2; exit 1; }
grep -qx "Exec=calculadora-financeira" "$desktop" || { echo "the desktop entry does not start the calculator" >&2; exit 1; }
[ -x "$root/usr/bin/calculadora-financeira" ] || { echo "the program is not executable" >&2; exit 1; }
# Qt is the system's: the installed program searches no folder of its own.
if readelf -d "$root/usr/bin/calculadora-financeira" | grep -qE 'RPATH|RUNPATH'; then
  echo "the installed program carries a library search path" >&2
  exit 1
fi
echo "installed and valid: $(echo "$expected" | wc -l) files"
