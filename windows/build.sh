#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds or reuses Qt for Windows
# (windows/build-qt.sh), and cross-builds the calculator for 64-bit
# Windows into build-windows/: calculadora-financeira.exe, calc-trace.exe,
# power-check.exe, the window tests, the installer (.msi) and the portable
# .zip.
#
#   windows/build.sh
#   CALC_TOOLKIT_CACHE=DIR ...   where the toolkit is kept
#                                (default ~/.cache/calculadora-financeira)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev \
  qt6-base-dev-tools wixl zip fonts-liberation fonts-inconsolata libfmt-dev libfast-float-dev

qt=$(windows/build-qt.sh | tail -n1)

# A toolkit built anew (other settings) is a new folder: configure afresh.
if [ -f build-windows/CMakeCache.txt ] &&
   ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt" build-windows/CMakeCache.txt; then
  rm -f build-windows/CMakeCache.txt
fi
# Debian's Qt tools (moc, rcc, uic) run here; the libraries are Windows'.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
cmake --preset windows \
  -DCMAKE_FIND_ROOT_PATH="$qt" \
  -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DCALC_WINDOWS_THIRD_PARTY_LICENSES="$qt/licenses"
cmake --build build-windows
cmake --build build-windows --target windows-installer windows-zip
