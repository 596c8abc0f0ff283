#!/usr/bin/env bash
# Builds GMP and MPFR (the solver's correctly rounded power) for 64-bit
# Windows: static libraries cross-compiled with MinGW-w64 from Debian's own
# gmp and mpfr4 source packages, at the versions the machine has installed,
# so that the Windows program computes with the same MPFR as the Linux one.
#
# Built once into a cache folder outside the checkout, named after a hash of
# the settings below and the source versions, and reused after
# (scripts/toolkit-cache.sh). Prints the folder's path (the libraries'
# prefix) last.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev m4 libgmp-dev libmpfr-dev g++-mingw-w64-x86-64-posix >&2

host=x86_64-w64-mingw32
settings=(--host=$host --enable-static --disable-shared
  CC=$host-gcc-posix "CFLAGS=-O2 -ffp-contract=off")
versions=$(dpkg-query -W -f='${Version} ' libgmp10 libmpfr6)
. scripts/toolkit-cache.sh
toolkit_cache mpfr-windows "${settings[@]}" "$versions"
jobs=${CALC_TOOLKIT_JOBS:-$(nproc)}

{ read -r gmp_source; read -r mpfr_source; } < <(scripts/gmp-mpfr-source.sh)
mkdir -p "$work/gmp" "$work/mpfr"
(cd "$work/gmp" && "$gmp_source/configure" "${settings[@]}" --prefix="$prefix" >&2 &&
  make -j"$jobs" >&2 && make install >&2)
(cd "$work/mpfr" && "$mpfr_source/configure" "${settings[@]}" --prefix="$prefix" --with-gmp="$prefix" >&2 &&
  make -j"$jobs" >&2 && make install >&2)

# Their licences, for the Windows program to ship.
mkdir -p "$prefix/licenses/gmp" "$prefix/licenses/mpfr"
cp "$gmp_source"/COPYING* "$prefix/licenses/gmp/"
cp "$mpfr_source"/COPYING* "$prefix/licenses/mpfr/"
echo "$versions" > "$prefix/debian-source-versions"
toolkit_done
