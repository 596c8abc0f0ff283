#!/usr/bin/env bash
# A publisher's settings in a malformed form stop the configure, naming the
# setting and the value; well-formed ones, accented capitals and a name
# with an address included, configure. Each case configures the source
# afresh (the engine alone: the checks come before any folder is built).
# Usage: malformed_settings.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2

failures=0
# configures SETTING=VALUE; "stops" or "configures" is what must happen.
expect() {
  local outcome=$1 setting=$2 value=$3 output status=0
  rm -rf "$scratch"
  output=$(cmake -S "$source_dir" -B "$scratch" -DCALC_BUILD_APP=OFF -DBUILD_TESTING=OFF \
    "-D$setting=$value" 2>&1) || status=$?
  if [ "$outcome" = stops ]; then
    # CMake wraps its messages: the value is looked for in the joined lines.
    if [ "$status" -eq 0 ] || ! tr '\n' ' ' <<<"$output" | sed 's/  */ /g' | grep -qF "$setting must be"; then
      echo "FAIL: $setting='$value' did not stop the configure with a message naming it" >&2
      echo "$output" | tail -n 8 >&2
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ]; then
    echo "FAIL: $setting='$value' stopped the configure" >&2
    echo "$output" | tail -n 8 >&2
    failures=$((failures + 1))
  fi
}

expect stops CALC_DONATION_PIX_KEY "12345678909"           # not grouped
expect stops CALC_DONATION_PIX_KEY "123.456.789-0"         # a digit short
expect stops CALC_DONATION_PIX_KEY "123.456.789.09"        # a dot for the dash
expect stops CALC_DONATION_PIX_KEY "maria@exemplo.com.br"  # another kind of PIX key
expect stops CALC_DONATION_RECIPIENT "Maria da Silva"      # not in capitals
expect stops CALC_DONATION_RECIPIENT "MARIA  SILVA"        # two spaces
expect stops CALC_DONATION_RECIPIENT "MARIA SILVA 2"       # a digit
expect stops CALC_HOMEPAGE "http://calculadora.exemplo.com.br/"
expect stops CALC_HOMEPAGE "https://calculadora.exemplo.com.br"
expect stops CALC_PACKAGE_CONTACT "contato@exemplo.com.br"  # no name
expect stops CALC_PACKAGE_CONTACT "Maria Silva <contato>"   # no domain
expect stops CALC_PACKAGE_CONTACT "Maria Silva contato@exemplo.com.br"
expect configures CALC_DONATION_PIX_KEY "123.456.789-09"
expect configures CALC_DONATION_RECIPIENT "JOÃO DA CONCEIÇÃO"
expect configures CALC_HOMEPAGE "https://exemplo.com.br/calculadora/"
expect configures CALC_PACKAGE_CONTACT "João da Conceição <joao.conceicao@exemplo.com.br>"
rm -rf "$scratch"
[ "$failures" -eq 0 ] || exit 1
echo "every malformed setting stopped the configure; every well-formed one configured"
