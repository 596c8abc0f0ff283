#!/usr/bin/env bash
# Installs Debian packages that are missing; those already present are
# skipped. Debian 12 and 13 (and testing) name every package of the two
# lists below alike.
#
#   scripts/install-deps.sh run         what building and starting the calculator needs
#   scripts/install-deps.sh run:ARCH    what cross-building it for Debian's architecture ARCH
#                                       needs (packaging/package.sh --arch ARCH): the run
#                                       list, the cross compiler and Qt for ARCH beside this
#                                       machine's (multiarch: ARCH is added to dpkg's)
#   scripts/install-deps.sh test        that, and what the tests, benchmarks and checks
#                                       need, with the Brazilian and German locales the
#                                       tests run the engine in
#   scripts/install-deps.sh PACKAGE...  those packages (what one script alone needs); a
#                                       PACKAGE:ARCH of another architecture (Debian's
#                                       multiarch, e.g. qt6-base-dev:arm64) adds that
#                                       architecture to dpkg's first, where it is missing
set -euo pipefail

# A compiler, CMake, {fmt} and fast_float (text to and from doubles,
# the same code on every platform), Qt and the fonts that stand in for Arial and Consolas;
# Qt's Wayland plugin for Wayland desktops, its Portuguese texts; the
# Wayland client library and protocols, through which the window asks the
# compositor for its room.
run=(
  cmake ninja-build g++ pkg-config libfmt-dev libfast-float-dev
  qt6-base-dev qt6-wayland qt6-translations-l10n libwayland-dev wayland-protocols
  fonts-liberation fonts-dejavu-core fonts-inconsolata
)
# GoogleTest and Google Benchmark; MPFR, the reference the engine's power
# is tested against; Python, which compares two builds' calc-trace; the
# start-up probe's X library; the
# desktop's validators; manual pages and Debian's changelog parser; an X
# server, Qt's GTK theme (which the calculator must not load) and a Wayland
# compositor for the window tests on real display servers, and for those on
# desktops of other sizes and scales a window manager, the X tools that set
# the desktop's DPI and read its work area, and real clicks and drags; for
# those on Wayland desktops KWin with its title bars, a session bus for
# KWin's scripting, and photographs of the screen; qemu-user, whose CPU
# with FMA runs the engine built with contraction forced where this
# machine's CPU cannot; GNU time, which times CI's phases, for the test of
# CI's own script.
test=(
  "${run[@]}"
  libgtest-dev libbenchmark-dev libmpfr-dev python3 libxcb1-dev
  locales desktop-file-utils appstream man-db groff-base dpkg-dev
  xvfb xauth qt6-gtk-platformtheme weston
  openbox x11-utils x11-xserver-utils xdotool qemu-user time
  kwin-wayland kwin-style-breeze dbus-daemon dbus-bin imagemagick
)

want_locales=()
case "${1:-}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}"); want_locales=(pt_BR de_DE) ;;
  run:*)
    arch=${1#run:}
    command -v dpkg-architecture >/dev/null || "$0" dpkg-dev
    triplet=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
    # That architecture's libraries the window links: Qt and Wayland's client.
    packages=("${run[@]}" "g++-$triplet" "qt6-base-dev:$arch" "libwayland-dev:$arch")
    ;;
  "") echo "usage: scripts/install-deps.sh run | run:ARCH | test | PACKAGE..." >&2; exit 2 ;;
  *) packages=("$@") ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# One install at a time: scripts that run side by side (the checks and the
# toolkit builds) may each ask for packages, and apt-get fails, rather than
# waits, when another holds its lock.
. "$(dirname "$0")/lib.sh"
exec 9>"$install_lock"
flock 9

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  # Another architecture's packages, only when one is asked for.
  for package in "${missing[@]}"; do
    arch=${package##*:}
    [ "$arch" != "$package" ] || continue
    if [ "$arch" != "$(dpkg --print-architecture)" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      echo "Adding the architecture $arch"
      $sudo dpkg --add-architecture "$arch"
    fi
  done
  echo "Installing: ${missing[*]}"
  # Another architecture's libc6 must be at the version of the machine's,
  # which apt may upgrade with it: the locales below outlive that upgrade.
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The locales, the Debian way: listed in /etc/locale.gen, which the locales
# package reads again whenever it is upgraded and rebuilds them from, then
# made by locale-gen. (Made with localedef alone, an upgrade drops them.)
regenerate=0
for name in "${want_locales[@]}"; do
  entry="$name.UTF-8 UTF-8"
  if ! grep -qx "$entry" /etc/locale.gen 2>/dev/null; then
    echo "Listing the locale $name.UTF-8 in /etc/locale.gen"
    if grep -qx "# *$entry" /etc/locale.gen 2>/dev/null; then
      $sudo sed -i "s/^# *$entry\$/$entry/" /etc/locale.gen
    else
      echo "$entry" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    regenerate=1
  fi
  locale -a | grep -qx "$name.utf8" || regenerate=1
done
if [ "$regenerate" = 1 ]; then
  $sudo locale-gen
fi
