#!/usr/bin/env bash
# power-check on a file power-answers writes: it passes; with one answer a
# unit off it names that power and fails; with the file cut inside a power,
# or not a file of powers, it fails.
#
#   power_check_test.sh POWER_ANSWERS POWER_CHECK WORK_DIR
set -euo pipefail
answers=$1 check=$2 work=$3
mkdir -p "$work"
file=$work/power-answers.bin

"$answers" "$file" 20000 >/dev/null
"$check" "$file" | tee "$work/passed.txt"
grep -q ", 0 differ$" "$work/passed.txt"

# The answer of the first named power (12 %, 342 periods) one unit up: its
# lowest byte is the file's 8 + 16th.
cp "$file" "$work/off.bin"
byte=$(od -An -tu1 -j24 -N1 "$work/off.bin" | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$work/off.bin" bs=1 seek=24 conv=notrunc status=none
if "$check" "$work/off.bin" >"$work/off.txt"; then
  echo "power-check passed a file with a wrong answer" >&2; exit 1
fi
grep -q "^differs: 0x1.1eb851eb851ecp+0 ^ 0x1.56p+8 " "$work/off.txt"
grep -q ", 1 differ$" "$work/off.txt"

head -c -5 "$file" >"$work/cut.bin"
if "$check" "$work/cut.bin" >/dev/null 2>&1; then
  echo "power-check passed a file cut short" >&2; exit 1
fi
if "$check" "$0" >/dev/null 2>&1; then
  echo "power-check passed a file that holds no powers" >&2; exit 1
fi
echo "power-check passes MPFR's answers and fails a wrong, a cut and a foreign file"
