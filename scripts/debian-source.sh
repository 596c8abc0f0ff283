#!/usr/bin/env bash
# Fetches and unpacks a Debian source package, at the version of the given
# installed binary package (so that a library built from it matches what
# the machine has), from the archives the machine installs from: their
# entries for this release are copied into a private list, as source
# entries, and the machine's own apt settings are left as they are.
#
#   scripts/debian-source.sh SOURCE BINARY DIR   unpacks SOURCE into DIR and
#                                                prints the unpacked folder
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: scripts/debian-source.sh SOURCE BINARY DIR" >&2; exit 2; }
source_package=$1
binary_package=$2
dir=$3

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  # deb822 stanzas of this release, turned into source entries.
  awk -v codename="$codename" '
    BEGIN { RS = ""; ORS = "\n\n" }
    $0 ~ ("Suites:[^\n]*" codename) && $0 ~ /Types:[^\n]*deb/ {
      sub(/Types:[^\n]*/, "Types: deb-src"); print
    }' "$f"
done > "$apt_dir/parts/private.sources"
if [ -f /etc/apt/sources.list ]; then
  { grep -E "^deb [^#]* $codename" /etc/apt/sources.list || true; } | sed 's/^deb /deb-src /' \
    > "$apt_dir/sources.list"
else
  : > "$apt_dir/sources.list"
fi
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -q >&2
version=$(dpkg-query -W -f='${Version}' "$binary_package")
(cd "$dir" && apt-get "${apt_options[@]}" source -q "$source_package=$version") >&2
upstream=${version#*:}
upstream=${upstream%-*}
echo "$dir/$source_package-$upstream"
