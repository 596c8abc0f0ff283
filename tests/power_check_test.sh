#!/usr/bin/env bash
# power-check on a file power-answers writes: it passes; with one answer a
# unit off it names that power and fails; with a NaN answer's sign flipped
# it passes, with its payload changed it fails; with the file cut inside a
# power, or not a file of powers, it fails.
#
#   power_check_test.sh POWER_ANSWERS POWER_CHECK WORK_DIR
set -euo pipefail
answers=$1 check=$2 work=$3
mkdir -p "$work"
file=$work/power-answers.bin

"$answers" "$file" 20000 >/dev/null
"$check" "$file" | tee "$work/passed.txt"
grep -q ", 0 differ$" "$work/passed.txt"

# FILE's byte at OFFSET (from 0) with VALUE added to it, modulo 256.
add_to_byte() {
  local byte
  byte=$(od -An -tu1 -j"$2" -N1 "$1" | tr -d ' ')
  printf "$(printf '\\%03o' $(((byte + $3) % 256)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# The answer of the first named power (12 %, 342 periods) one unit up: its
# lowest byte is the file's 8 + 16th.
cp "$file" "$work/off.bin"
add_to_byte "$work/off.bin" 24 1
if "$check" "$work/off.bin" >"$work/off.txt"; then
  echo "power-check passed a file with a wrong answer" >&2; exit 1
fi
grep -q "^differs: 0x1.1eb851eb851ecp+0 ^ 0x1.56p+8 " "$work/off.txt"
grep -q ", 1 differ$" "$work/off.txt"

# The answer of -1 to the power 0.5, a NaN, found among the named powers
# (after the 8-byte head, 24 bytes a power: base, exponent, answer, each
# little-endian): its sign (the top bit of the answer's last byte) flipped,
# and then its lowest byte one up.
nan_answer=$(python3 - "$file" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
for at in range(8, len(data) - 23, 24):
    if struct.unpack_from('<dd', data, at) == (-1.0, 0.5):
        print(at + 16)
        break
PY
)
[ -n "$nan_answer" ] || { echo "(-1)^0.5 is not among the named powers" >&2; exit 1; }
cp "$file" "$work/nan-sign.bin"
add_to_byte "$work/nan-sign.bin" $((nan_answer + 7)) 128
"$check" "$work/nan-sign.bin" >"$work/nan-sign.txt" ||
  { echo "power-check failed a file whose NaN answer has the other sign" >&2; exit 1; }
grep -q ", 0 differ$" "$work/nan-sign.txt"
cp "$work/nan-sign.bin" "$work/nan-payload.bin"
add_to_byte "$work/nan-payload.bin" "$nan_answer" 1
if "$check" "$work/nan-payload.bin" >"$work/nan-payload.txt"; then
  echo "power-check passed a file with another NaN" >&2; exit 1
fi
grep -q "^differs: -0x1p+0 ^ 0x1p-1 " "$work/nan-payload.txt"

head -c -5 "$file" >"$work/cut.bin"
if "$check" "$work/cut.bin" >/dev/null 2>&1; then
  echo "power-check passed a file cut short" >&2; exit 1
fi
if "$check" "$0" >/dev/null 2>&1; then
  echo "power-check passed a file that holds no powers" >&2; exit 1
fi
echo "power-check passes MPFR's answers and fails a wrong, a cut and a foreign file"
