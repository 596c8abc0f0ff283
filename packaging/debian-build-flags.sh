#!/usr/bin/env bash
# Prints, one a line, the CMake settings that build with Debian's own
# compiler and linker flags and every hardening feature dpkg-buildflags
# knows (hardening=+all): stack protector (strong), _FORTIFY_SOURCE=2,
# read-only relocations with immediate binding, and position-independent
# code. Stack-clash and control-flow (CET) protection, which Debian 12's
# dpkg-buildflags does not give, are added to them.
set -euo pipefail
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
extra="-fstack-clash-protection -fcf-protection"
echo "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $extra"
echo "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
