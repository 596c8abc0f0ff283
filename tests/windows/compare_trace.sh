#!/usr/bin/env bash
# The Windows calc-trace against the Linux one: the same random key
# sequences through both, and every state line must be the same (Windows
# ends its lines with CR LF; that is the only difference allowed).
#
#   compare_trace.sh RANDOM_KEYS LINUX_TRACE WINDOWS_TRACE_EXE SEED COUNT
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: compare_trace.sh RANDOM_KEYS LINUX_TRACE WINDOWS_TRACE_EXE SEED COUNT" >&2; exit 2; }
random_keys=$1 linux_trace=$2 windows_trace=$3 seed=$4 count=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$random_keys" "$seed" "$count" > "$work/keys"
"$linux_trace" < "$work/keys" > "$work/linux"
wine "$windows_trace" < "$work/keys" | tr -d '\r' > "$work/windows"

lines=$(wc -l < "$work/linux")
solves=$(grep -cE '^(PV|PMT|FV)$' "$work/keys" || true)
# Which sequences differ: sequence k's lines are those after its k-th
# start line (the first state line, and one after each empty key line).
differing=$(python3 - "$work/keys" "$work/linux" "$work/windows" <<'PY'
import sys
keys = open(sys.argv[1]).read().split('\n')
linux = open(sys.argv[2]).read().split('\n')
windows = open(sys.argv[3]).read().split('\n')
# Line 0 is the start state; line k+1 follows key line k. Key lines that
# are empty start a new sequence.
sequence, differing = 0, set()
for k in range(max(len(linux), len(windows))):
    a = linux[k] if k < len(linux) else None
    b = windows[k] if k < len(windows) else None
    if a != b:
        differing.add(sequence)
    if k < len(keys) and keys[k] == '':
        sequence += 1
print(len(differing))
PY
)
echo "$count sequences, $solves financial keys pressed, $lines state lines; sequences that differ: $differing"
if [ "$differing" != 0 ]; then
  diff "$work/linux" "$work/windows" | head -n 20
  exit 1
fi
