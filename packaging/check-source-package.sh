#!/usr/bin/env bash
# Builds the Debian source and binary package (packaging/source-package.sh:
# dpkg-buildpackage with the tests, lintian, the autopkgtest) in a fresh
# root of each Debian release named, as a build daemon would: a minimal
# root made with debootstrap (scripts/debian-root.sh), brought up to date,
# the committed tree put in, nothing else installed but what the package
# asks for.
#
#   packaging/check-source-package.sh [SUITE...]   default: bookworm trixie
set -euo pipefail
# Ends, and cleans up, if whatever started it is killed.
[ -z "${CALC_DEBIAN_ROOT_WATCHED:-}" ] &&
  CALC_DEBIAN_ROOT_WATCHED=1 exec setpriv --pdeathsig TERM -- "$0" "$@"
cd "$(dirname "$0")/.."
. scripts/lib.sh
. scripts/debian-root.sh

scripts/install-deps.sh debootstrap util-linux git >&2
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(bookworm trixie)
for suite in "${suites[@]}"; do
  debian_root_copy "$suite"
  # The upstream tarball, made here where the commit is.
  version=$(sed -n 's/^project(CalculadoraFinanceira VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
  git archive --format=tar.gz --prefix="calculadora-financeira-$version/" HEAD > "$root/orig.tar.gz"
  pass=(CALC_ORIG_TARBALL=/orig.tar.gz "SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)")
  for name in CMAKE_BUILD_PARALLEL_LEVEL DEB_BUILD_OPTIONS DEB_BUILD_PROFILES; do
    [ -n "${!name:-}" ] && pass+=("$name=${!name}")
  done
  debian_root_run "$root" "cd /src && packaging/source-package.sh" "${pass[@]}"
  tests="its tests passed"
  [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && tests="its tests left out (nocheck)"
  echo "$suite: the source package built, $tests, lintian clean, the autopkgtest passed"
done
