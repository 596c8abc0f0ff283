#!/usr/bin/env bash
# Builds GMP and MPFR (the solver's correctly rounded power) for the web:
# static wasm32 libraries built with Debian's emscripten from Debian's own
# gmp and mpfr4 source packages, at the versions the machine has installed,
# so that the page computes with the same MPFR as the Linux program.
#
# Built once into a cache folder outside the checkout, named after a hash of
# the settings below, the source versions and emscripten's version, and
# reused after (scripts/toolkit-cache.sh). Prints the folder's path (the
# libraries' prefix) last.
#
# emcc starts slowly, and configure and make call it for every file: most
# of the build's time is that start-up, so it runs on every core unless
# CALC_TOOLKIT_JOBS says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh dpkg-dev m4 libgmp-dev libmpfr-dev emscripten nodejs >&2
. scripts/emscripten-env.sh

# No assembly and no configure probe that runs a program: the portable C
# code, as for a machine configure knows nothing of. -Os: these two are
# most of the bytes a first visit downloads. Nothing built here is linked
# (the libraries are archives), only configure's test programs: linked
# unoptimised, each takes a second less, and links all the same.
settings=(--host=none --build=x86_64-pc-linux-gnu --disable-assembly
  --enable-static --disable-shared "CFLAGS=-Os -ffp-contract=off" LDFLAGS=-O0)
versions=$(dpkg-query -W -f='${Version} ' libgmp10 libmpfr6 emscripten)
. scripts/toolkit-cache.sh
toolkit_cache mpfr-wasm "${settings[@]}" "$versions"
jobs=${CALC_TOOLKIT_JOBS:-$(nproc)}

{ read -r gmp_source; read -r mpfr_source; } < <(scripts/gmp-mpfr-source.sh)
mkdir -p "$work/gmp" "$work/mpfr"
(cd "$work/gmp" && emconfigure "$gmp_source/configure" "${settings[@]}" --disable-cxx --prefix="$prefix" >&2 &&
  emmake make -j"$jobs" >&2 && emmake make install >&2)
(cd "$work/mpfr" && emconfigure "$mpfr_source/configure" "${settings[@]}" --prefix="$prefix" --with-gmp="$prefix" >&2 &&
  emmake make -j"$jobs" >&2 && emmake make install >&2)

# Their licences, for the site to carry.
mkdir -p "$prefix/licenses/gmp" "$prefix/licenses/mpfr"
cp "$gmp_source"/COPYING* "$prefix/licenses/gmp/"
cp "$mpfr_source"/COPYING* "$prefix/licenses/mpfr/"
echo "$versions" > "$prefix/debian-source-versions"
toolkit_done
