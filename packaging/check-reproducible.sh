#!/usr/bin/env bash
# Checks that the checked-out commit always gives the same Debian package:
# two builds of it, in two folders at different paths and at different
# times, must be byte for byte the same.
#
# The first build is the package that packaging/package.sh made in this
# checkout (build-package/, as packaging/check.sh leaves it), where
# it was built from exactly this commit; otherwise, or where there is none, it
# is made here in a clone. The second is always made in a clone at a longer
# path.
#
#   packaging/check-reproducible.sh [--arch ARCH]
#
# With --arch, the package cross-built for Debian's architecture ARCH
# (packaging/package.sh --arch ARCH, in build-package-ARCH/).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=""
if [ "${1:-}" = --arch ]; then
  arch=${2:?"--arch needs an architecture"}
fi
built=build-package${arch:+-$arch}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)

build_in_clone() {
  local place=$work/$1
  git clone -q . "$place"
  git -C "$place" checkout -q "$commit"
  echo "$place/$("$place/packaging/package.sh" ${arch:+--arch "$arch"} | tail -1)"
}

packages=()
first=$(ls "$built"/calculadora-financeira_*.deb 2>/dev/null | head -n1 || true)
if [ -n "$first" ] && [ -z "$(git status --porcelain --untracked-files=no)" ] &&
   [ "$(cat "$built/built-from-commit" 2>/dev/null)" = "$commit" ]; then
  echo "first build: $first, made in this checkout of $commit"
  packages+=("$first")
else
  packages+=("$(build_in_clone first)")
  sleep 1  # the second build's files are younger
fi
packages+=("$(build_in_clone "second/at/a/longer/path")")

sha256sum "${packages[@]}"
if cmp -s "${packages[0]}" "${packages[1]}"; then
  echo "reproducible: both builds of $commit gave the same package"
else
  echo "not reproducible: the two packages differ" >&2
  exit 1
fi
