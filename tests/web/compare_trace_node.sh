#!/usr/bin/env bash
# The engine in WebAssembly, under Node through the page's binding
# (web/engine/calc_trace.mjs), against the Linux calc-trace: the same random
# key sequences through both, and every state line must be the same, byte
# for byte.
#
#   compare_trace_node.sh RANDOM_KEYS LINUX_TRACE NODE_ENGINE_CJS SEED COUNT
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: compare_trace_node.sh RANDOM_KEYS LINUX_TRACE NODE_ENGINE_CJS SEED COUNT" >&2; exit 2; }
random_keys=$1 linux_trace=$2 node_engine=$3 seed=$4 count=$5
node_trace=$(dirname "$0")/../../web/engine/calc_trace.mjs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$random_keys" "$seed" "$count" > "$work/keys"
"$linux_trace" < "$work/keys" > "$work/linux"
start=$(date +%s%N)
node "$node_trace" "$node_engine" < "$work/keys" > "$work/wasm"
milliseconds=$(( ($(date +%s%N) - start) / 1000000 ))

lines=$(wc -l < "$work/linux")
solves=$(grep -cE '^(PV|PMT|FV)$' "$work/keys" || true)
# Which sequences differ: a sequence's lines are the one before its first
# key and one after each of its keys, the empty key line that ends it
# included (then a fresh calculator's line).
differing=$(python3 - "$work/keys" "$work/linux" "$work/wasm" <<'PY'
import sys
keys = open(sys.argv[1], 'rb').read().split(b'\n')
linux = open(sys.argv[2], 'rb').read().split(b'\n')
wasm = open(sys.argv[3], 'rb').read().split(b'\n')
# Line 0 is the start state; line k follows key line k - 1.
sequence, differing = 0, set()
for k in range(max(len(linux), len(wasm))):
    a = linux[k] if k < len(linux) else None
    b = wasm[k] if k < len(wasm) else None
    if a != b:
        differing.add(sequence)
    if k >= 1 and k - 1 < len(keys) and keys[k - 1] == b'':
        sequence += 1
print(len(differing))
PY
)
echo "$count sequences, $solves financial keys pressed, $lines state lines ($milliseconds ms under Node);" \
  "sequences that differ: $differing"
if [ "$differing" != 0 ]; then
  diff "$work/linux" "$work/wasm" | head -n 20 || true
  exit 1
fi
