#!/usr/bin/env bash
# Installs the calculator from a build folder into an empty folder, as a
# package build does, and checks what lands there: exactly the expected
# files, a desktop entry and metainfo that the desktop's own validators
# accept, naming each other and the icon that is installed, manual pages
# that render without a warning and the licences; nothing of a Debian
# package's own (its copyright file and changelog), which the CPack .deb
# adds and whose changelog Debian's tools must read.
# Usage: check_install.sh BUILD_DIR DESKTOP_ID VERSION
set -euo pipefail
build=$1
id=$2

# A setting of the build, as configured.
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
licences=$(setting CALC_INSTALL_LICENSES)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected="./usr/bin/calculadora-financeira
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/licenses/calculadora-financeira/LICENSE
./usr/share/licenses/calculadora-financeira/THIRD-PARTY-NOTICES
./usr/share/man/man1/calculadora-financeira.1.gz
./usr/share/man/pt_BR/man1/calculadora-financeira.1.gz
./usr/share/metainfo/$id.metainfo.xml"
# Without the licences where a packaging carries them its own way.
[ "$licences" = OFF ] && expected=$(grep -v '/licenses/' <<<"$expected")
actual=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "installed files differ from those expected (- expected, + installed):" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop"

# The metainfo names its developer in AppStream 1.0's <developer> tag:
# AppStream 1.0 (Debian 13) deprecates the older <developer_name>, which its
# --strict then rejects, and AppStream before 1.0 (Debian 12's 0.16) knows
# no <developer> and reports it as an unknown tag, at the level of a note.
# No one file passes --strict on both: before 1.0 that one note is allowed,
# and every other finding still fails.
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
strictly_valid() {
  local output status=0
  output=$(appstreamcli "$@" 2>&1) || status=$?
  [ "$status" -eq 0 ] && return 0
  if dpkg --compare-versions "$appstream_version" lt 1.0; then
    local findings others
    findings=$(grep -E '^ *[EWI]: ' <<<"$output" || true)
    others=$(grep -vxE ' *I: [^ ]+:[0-9]+: unknown-tag developer' <<<"$findings" || true)
    if [ -n "$findings" ] && [ -z "$others" ] &&
       grep -qE 'Validation failed: infos: [0-9]+(, pedantic: [0-9]+)?$' <<<"$output"; then
      return 0
    fi
  fi
  echo "appstreamcli $appstream_version: $*" >&2
  echo "$output" >&2
  return 1
}
strictly_valid validate --no-net --strict "$metainfo"
# Pedantic too: its one hint, the id's capitals (kept, docs/building.md),
# does not fail it.
appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$metainfo" >&2; exit 1; }
# The tree as a whole: the metainfo's launchable names the desktop entry.
strictly_valid validate-tree --no-net --strict "$root"
# The publisher's settings as configured: the developer, the home page and
# the screenshot on it.
grep -qF "<name>$(setting CALC_DEVELOPER_NAME)</name>" "$metainfo" ||
  { echo "the metainfo does not name the developer" >&2; exit 1; }
homepage=$(setting CALC_HOMEPAGE)
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
  { echo "the metainfo does not link to $homepage" >&2; exit 1; }
grep -qF "<image>${homepage}screenshot.png</image>" "$metainfo" ||
  { echo "the metainfo's screenshot is not on $homepage" >&2; exit 1; }

grep -qx "Icon=$id" "$desktop" || { echo "the desktop entry does not name the icon $id" >&2; exit 1; }
grep -qx "Exec=calculadora-financeira" "$desktop" || { echo "the desktop entry does not start the calculator" >&2; exit 1; }
[ -x "$root/usr/bin/calculadora-financeira" ] || { echo "the program is not executable" >&2; exit 1; }
# Qt is the system's: the installed program searches no folder of its own.
if readelf -d "$root/usr/bin/calculadora-financeira" | grep -qE 'RPATH|RUNPATH'; then
  echo "the installed program carries a library search path" >&2
  exit 1
fi
# The manual pages, in English and Portuguese: man and groff warn of
# nothing while setting them.
for page in "$root"/usr/share/man/man1/calculadora-financeira.1.gz \
            "$root"/usr/share/man/pt_BR/man1/calculadora-financeira.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "${page#"$root"} warns:" >&2
    echo "$warnings" >&2
    exit 1
  fi
  zcat "$page" | grep -q '^\.SH' || { echo "${page#"$root"} has no sections" >&2; exit 1; }
done

# The licences: the calculator's, and fast_float's, whose code it holds.
if [ "$licences" != OFF ]; then
  folder=$root/usr/share/licenses/calculadora-financeira
  cmp -s "$folder/LICENSE" "$(dirname "$0")/../../LICENSE" || { echo "the installed LICENSE is not the calculator's" >&2; exit 1; }
  grep -q '^==== fast_float' "$folder/THIRD-PARTY-NOTICES" || { echo "the notices lack fast_float's licence" >&2; exit 1; }
fi

# The .deb's changelog: Debian's parser reads its newest entry as this version.
changelog=$(mktemp)
zcat "$build/packaging/changelog.gz" >"$changelog"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
rm -f "$changelog"
[ "$version" = "$3" ] || { echo "the changelog's newest version is '$version', not $3" >&2; exit 1; }
echo "installed and valid: $(echo "$expected" | wc -l) files"
