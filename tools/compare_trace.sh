#!/usr/bin/env bash
# Another build's calc-trace against the Linux one: the same random key
# sequences through both, and every state line must be the same, byte for
# byte (a Windows program's CR LF line ends aside).
#
#   compare_trace.sh RANDOM_KEYS LINUX_TRACE SEED COUNT COMMAND...
#     COMMAND: the other calc-trace, e.g. `wine calc-trace.exe` or
#     `node web/engine/calc_trace.mjs engine.cjs`
set -euo pipefail
[ $# -ge 5 ] || { echo "usage: compare_trace.sh RANDOM_KEYS LINUX_TRACE SEED COUNT COMMAND..." >&2; exit 2; }
random_keys=$1 linux_trace=$2 seed=$3 count=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$random_keys" "$seed" "$count" > "$work/keys"
"$linux_trace" < "$work/keys" > "$work/linux"
start=$(date +%s%N)
"$@" < "$work/keys" > "$work/other.crlf"
milliseconds=$(( ($(date +%s%N) - start) / 1000000 ))
tr -d '\r' < "$work/other.crlf" > "$work/other"

lines=$(wc -l < "$work/linux")
solves=$(grep -cE '^(PV|PMT|FV)$' "$work/keys" || true)
# Which sequences differ: a sequence's lines are the one before its first
# key and one after each of its keys, the empty key line that ends it
# included (then a fresh calculator's line).
differing=$(python3 - "$work/keys" "$work/linux" "$work/other" <<'PY'
import sys
keys = open(sys.argv[1], 'rb').read().split(b'\n')
linux = open(sys.argv[2], 'rb').read().split(b'\n')
other = open(sys.argv[3], 'rb').read().split(b'\n')
# Line 0 is the start state; line k follows key line k - 1.
sequence, differing = 0, set()
for k in range(max(len(linux), len(other))):
    a = linux[k] if k < len(linux) else None
    b = other[k] if k < len(other) else None
    if a != b:
        differing.add(sequence)
    if k >= 1 and k - 1 < len(keys) and keys[k - 1] == b'':
        sequence += 1
print(len(differing))
PY
)
echo "$count sequences, $solves financial keys pressed, $lines state lines ($milliseconds ms);" \
  "sequences that differ: $differing"
if [ "$differing" != 0 ]; then
  diff "$work/linux" "$work/other" | head -n 20 || true
  exit 1
fi
