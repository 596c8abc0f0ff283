#!/usr/bin/env bash
# Runs COMMAND, a test of the engine built with contraction forced
# (CMakeLists.txt beside this), where this machine's CPU runs that build:
# for x86-64-v3, a CPU with every feature of that level (FMA among them);
# for any, every CPU. Elsewhere the test is skipped (status 77), saying
# which features are missing.
#
#   where_cpu_runs.sh x86-64-v3|any COMMAND...
set -euo pipefail
level=$1
shift
if [ "$level" = x86-64-v3 ]; then
  # What x86-64-v3 adds to x86-64-v2, as Linux names it (abm: LZCNT).
  flags=" $(grep -m1 '^flags' /proc/cpuinfo | cut -d: -f2) "
  missing=()
  for feature in avx avx2 bmi1 bmi2 f16c fma abm movbe xsave; do
    [[ $flags == *" $feature "* ]] || missing+=("$feature")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Skipped: the CPU lacks ${missing[*]} of x86-64-v3, the level the engine was built for with contraction forced"
    exit 77
  fi
fi
exec "$@"
