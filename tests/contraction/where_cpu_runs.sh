#!/usr/bin/env bash
# Runs COMMAND, a test of the engine built with contraction forced
# (CMakeLists.txt beside this), on a CPU that runs that build: for
# x86-64-v3, this machine's CPU where it has every feature of that level
# (FMA among them), and elsewhere qemu-user's emulated CPU with them
# (-cpu max), so that no CPU leaves the build untested; for any, this
# machine's CPU. In COMMAND, the word @cpu stands before each program of
# that build, and becomes the emulator or nothing. PROBE, built as the
# engine is, must show that the CPU chosen fuses a product into a sum: a
# CPU that rounds twice would let a test pass that proves nothing.
# CALC_CONTRACTED_EMULATED=1 takes the emulator whatever the CPU, to check
# that road on one with FMA. Skipped (status 77), saying why, only where
# the CPU lacks FMA and qemu-user is not installed, or the build is the
# sanitizers' (--sanitized), whose shadow memory qemu-user cannot map: the
# Release build's run covers it there.
#
#   where_cpu_runs.sh [--sanitized] x86-64-v3|any PROBE COMMAND...
set -euo pipefail
sanitized=0
[ "$1" = --sanitized ] && { sanitized=1; shift; }
level=$1 probe=$2
shift 2
cpu=()
if [ "$level" = x86-64-v3 ]; then
  # What x86-64-v3 adds to x86-64-v2, as Linux names it (abm: LZCNT).
  flags=" $(grep -m1 '^flags' /proc/cpuinfo | cut -d: -f2) "
  missing=()
  for feature in avx avx2 bmi1 bmi2 f16c fma abm movbe xsave; do
    [[ $flags == *" $feature "* ]] || missing+=("$feature")
  done
  if [ ${#missing[@]} -gt 0 ] || [ "${CALC_CONTRACTED_EMULATED:-0}" = 1 ]; then
    why="the CPU lacks ${missing[*]} of x86-64-v3, the level the engine was built for with contraction forced"
    [ ${#missing[@]} -gt 0 ] || why="the emulator's road was asked for (CALC_CONTRACTED_EMULATED=1)"
    if [ "$sanitized" = 1 ]; then
      echo "Skipped: $why, and the sanitizers' build does not run under qemu-user (its shadow memory); the Release build's tests run there"
      exit 77
    fi
    if ! command -v qemu-x86_64 >/dev/null; then
      echo "Skipped: $why, and qemu-x86_64 (qemu-user), which would emulate it, is not installed"
      exit 77
    fi
    cpu=(qemu-x86_64 -cpu max)
    echo "On qemu-x86_64 -cpu max${missing[*]:+, as the CPU lacks ${missing[*]} of x86-64-v3}"
  fi
fi
if ! "${cpu[@]}" "$probe"; then
  echo "The CPU ${cpu[*]:+(${cpu[*]}) }does not fuse a product into a sum as the build asks: its tests would prove nothing" >&2
  exit 1
fi
command=()
for word; do
  if [ "$word" = @cpu ]; then command+=("${cpu[@]}"); else command+=("$word"); fi
done
exec "${command[@]}"
