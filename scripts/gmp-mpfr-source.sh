#!/usr/bin/env bash
# Prints the unpacked source folders of GMP and then MPFR, one a line, at
# the versions the machine has installed (scripts/debian-source.sh), ready
# to be configured from another folder: the MPFR of every platform is built
# from these same trees.
set -euo pipefail
cd "$(dirname "$0")/.."

gmp=$(scripts/debian-source.sh gmp libgmp10)
# Debian's source leaves the manual out; its folder gets a Makefile that
# does nothing. The Windows and the web toolkits may both get here at once:
# each writes its own file and renames it into place, which is atomic.
if [ ! -f "$gmp/doc/Makefile.in" ]; then
  mkdir -p "$gmp/doc"
  made=$(mktemp "$gmp/doc/Makefile.in.XXXXXX")
  printf 'all:\n.DEFAULT:\n\t@:\n' > "$made"
  chmod 644 "$made"
  mv -f "$made" "$gmp/doc/Makefile.in"
fi
echo "$gmp"
scripts/debian-source.sh mpfr4 libmpfr6
