#!/usr/bin/env bash
# The engine in WebAssembly under Node, through the page's binding: a long
# road shows the number the Linux program shows, the binding takes the
# labels and gives the texts the page reads (binding_test.mjs), and 20,000
# random key sequences give the same state lines as the Linux calc-trace.
#
#   engine_node.sh RANDOM_KEYS LINUX_TRACE NODE_ENGINE_CJS
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: engine_node.sh RANDOM_KEYS LINUX_TRACE NODE_ENGINE_CJS" >&2; exit 2; }
random_keys=$1 linux_trace=$2 node_engine=$3
here=$(dirname "$0")

# 342 periods at 12 % of 1 paid in: a future value past a quadrillion,
# every group mark in place.
road='3 4 2 n 1 2 i 1 CHS PV 0 PMT FV'
expected=68.008.587.235.931.000,00
for trace in "$linux_trace" "node $here/../../web/engine/calc_trace.mjs $node_engine"; do
  shown=$(tr ' ' '\n' <<<"$road" | $trace | tail -n1 | cut -f1)
  if [ "$shown" != "$expected" ]; then
    echo "$trace after $road shows \"$shown\", not $expected" >&2
    exit 1
  fi
done
echo "$road shows $expected on Linux and in WebAssembly"

node "$here/binding_test.mjs" "$node_engine" "$linux_trace" "$random_keys"
bash "$here/../../tools/compare_trace.sh" "$random_keys" "$linux_trace" 20261215 20000 \
  node "$here/../../web/engine/calc_trace.mjs" "$node_engine"
