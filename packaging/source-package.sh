#!/usr/bin/env bash
# Builds the calculator's Debian source package and its binary package as
# Debian builds them, from the committed tree: the upstream tarball
# (git archive of HEAD), packaging/debian/ as its debian/ folder, then
# `dpkg-buildpackage -us -uc` with the tests run by dh_auto_test; lintian
# on the source and the binary package (no error, no warning); and the
# package's autopkgtest, on this machine (autopkgtest's null runner),
# against the package just built. Everything is made in ./build-source-package
# (or $CALC_BUILD_DIR). Installs the build dependencies with apt, so it is
# meant for a machine or root of its own (packaging/check-source-package.sh
# runs it in fresh Debian roots).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev lintian autopkgtest

version=$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)
upstream=${version%-*}
project=$(sed -n 's/^project(CalculadoraFinanceira VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ "$upstream" = "$project" ] ||
  { echo "packaging/debian/changelog is of $upstream, the calculator is $project" >&2; exit 1; }

build=$(realpath -m "${CALC_BUILD_DIR:-build-source-package}")
rm -rf "$build"
mkdir -p "$build"
tree=$build/calculadora-financeira-$upstream
# The upstream tarball: the one given (CALC_ORIG_TARBALL, made from the
# same commit by git archive), or git archive's of HEAD here.
if [ -n "${CALC_ORIG_TARBALL:-}" ]; then
  cp "$CALC_ORIG_TARBALL" "$build/calculadora-financeira_$upstream.orig.tar.gz"
else
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  git archive --format=tar.gz --prefix="calculadora-financeira-$upstream/" HEAD \
    > "$build/calculadora-financeira_$upstream.orig.tar.gz"
fi
tar -xzf "$build/calculadora-financeira_$upstream.orig.tar.gz" -C "$build"
cp -a packaging/debian "$tree/debian"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
. scripts/lib.sh
# The build dependencies, as apt reads them from debian/control;
# DEB_BUILD_PROFILES=nocheck leaves the tests' out.
DEBIAN_FRONTEND=noninteractive $sudo flock "$install_lock" \
  apt-get build-dep -y -q --no-install-recommends ${DEB_BUILD_PROFILES:+-P "$DEB_BUILD_PROFILES"} "$tree"

(cd "$tree" && dpkg-buildpackage -us -uc -j"$(nproc)")
changes=$(ls "$build"/calculadora-financeira_"$version"_*.changes)

# Errors and warnings fail; informational tags are only shown.
report=$(lintian --info --display-info "$changes" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$report" ] && echo "$report"
if echo "$report" | grep -qE '^[EW]: '; then
  echo "lintian finds errors or warnings in the source or binary package" >&2
  exit 1
fi
echo "lintian: no error, no warning in $(basename "$changes")"

# The installed program, started and clicked (packaging/debian/tests).
$sudo autopkgtest --output-dir "$build/autopkgtest" "$changes" -- null
