#!/usr/bin/env bash
# Builds the Debian package of the checked-out commit twice, from two clones
# at different paths and at different times, and checks that the two
# packages are byte for byte the same.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)
packages=()
for place in first "second/at/a/longer/path"; do
  git clone -q . "$work/$place"
  git -C "$work/$place" checkout -q "$commit"
  packages+=("$work/$place/$("$work/$place/scripts/package.sh" | tail -1)")
  sleep 1  # the second build's files are younger
done

sha256sum "${packages[@]}"
if cmp -s "${packages[0]}" "${packages[1]}"; then
  echo "reproducible: both builds of $commit gave the same package"
else
  echo "not reproducible: the two packages differ" >&2
  exit 1
fi
