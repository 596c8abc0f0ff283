#!/usr/bin/env bash
# Prints, one a line, the CMake settings that build with Debian's own
# compiler and linker flags and every hardening feature dpkg-buildflags
# knows (hardening=+all): stack protector (strong), _FORTIFY_SOURCE=2,
# read-only relocations with immediate binding, and position-independent
# code. Stack-clash and control-flow protection, which Debian 12's
# dpkg-buildflags does not give, are added to them: on x86 as CET
# (-fcf-protection), on arm64 as branch protection; 32-bit ARM has none.
#
#   debian-build-flags.sh [ARCH]   for Debian's architecture ARCH (this machine's if none)
set -euo pipefail
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
arch=${1:-$(dpkg --print-architecture)}
case $arch in
  amd64 | i386) control_flow=-fcf-protection ;;
  arm64) control_flow=-mbranch-protection=standard ;;
  *) control_flow="" ;;
esac
extra="-fstack-clash-protection${control_flow:+ $control_flow}"
flags() {
  CC=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)-gcc \
    dpkg-architecture -a "$arch" -c dpkg-buildflags --get "$1"
}
echo "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS) $extra"
echo "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
