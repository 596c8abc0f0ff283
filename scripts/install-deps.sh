#!/usr/bin/env bash
# Installs Debian 12 packages that are missing; those already present are
# skipped. With no arguments: what building, running and testing the
# calculator need, and the Brazilian and German locales the tests run the
# engine in. With arguments: those packages (what one script alone needs,
# such as the fuzzers' clang).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libxcb1-dev
  fonts-liberation fonts-dejavu-core fonts-inconsolata
  qt6-translations-l10n locales
  desktop-file-utils appstream
  xvfb xauth qt6-gtk-platformtheme
)
want_locales=(pt_BR de_DE)
if [ $# -gt 0 ]; then
  packages=("$@")
  want_locales=()
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

for name in "${want_locales[@]}"; do
  if ! locale -a | grep -qx "$name.utf8"; then
    echo "Generating the locale $name.UTF-8"
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
