#!/usr/bin/env bash
# Fetches and unpacks a Debian source package, at the version of the given
# installed binary package (so that a library built from it matches what
# the machine has), from the archives the machine installs from: their
# entries for this release are copied into a private list, as source
# entries, and the machine's own apt settings are left as they are. Qt for
# Windows is built from one (windows/build-qt.sh).
#
# Each version is fetched and unpacked once, into the toolkit cache
# (scripts/toolkit-cache.sh), and then read by the toolkit's build, which
# builds outside it. A fetch that was cut short is started again.
#
#   windows/debian-source.sh SOURCE BINARY   prints the unpacked folder
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: windows/debian-source.sh SOURCE BINARY" >&2; exit 2; }
source_package=$1
binary_package=$2
cd "$(dirname "$0")/.."
. scripts/toolkit-cache.sh

# One line where other architectures' copies are installed too (multiarch).
version=$(dpkg-query -W -f='${Version}\n' "$binary_package" | head -n1)
upstream=${version#*:}
upstream=${upstream%-*}
sources=$(toolkit_cache_dir)/sources
# Without a version's epoch's ":" (the 2: of 2:6.3.0-1), which make takes
# for a rule in the source folder's path.
dir=$sources/$source_package-${version//:/_}
tree=$dir/$source_package-$upstream
# One fetch at a time: two toolkit builds (of two checkouts, or of other
# settings) may ask together.
mkdir -p "$sources"
exec 9>"$sources/.lock"
flock 9
if [ -f "$dir/.complete" ]; then
  echo "$tree"
  exit 0
fi
rm -rf "$dir"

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
(cd "$dir" && apt-get "${apt_options[@]}" source -q "$source_package=$version") >&2
# The lists and the packed files are of no more use once unpacked.
rm -rf "$apt_dir" "$dir"/*.tar.* "$dir"/*.dsc
touch "$dir/.complete"
echo "$tree"
