#!/usr/bin/env bash
# Builds the toolkit for the Windows program: Qt's base module (Core, Gui,
# Widgets, Test and the windows platform plugin) for 64-bit Windows, static
# and release, cross-compiled with MinGW-w64 from Debian's own qt6-base
# source package, at the version of Debian's Qt tools (moc, rcc, uic),
# which do the build steps that run here.
#
# Built once into a cache folder outside the checkout, named after a hash of
# the settings below, the source version and the compiler, and reused
# after (scripts/toolkit-cache.sh). Prints the folder's path (Qt's
# prefix) last. About 15 to 20 minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh cmake ninja-build perl dpkg-dev qt6-base-dev qt6-base-dev-tools \
  g++-mingw-w64-x86-64-posix >&2

host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
# Only what the calculator, its window tests and the start-up baseline use:
# Core, Gui, Widgets, Test and the windows platform plugin. OpenGL stays on:
# Qt 6.4's windows platform plugin does not build without it. Direct 2D
# stays on too: in 6.4.2 it gates Gui's DirectWrite font database, which the
# windows plugin links whenever DirectWrite 3 is found; Direct 2D 1.1, which
# only the direct2d platform plugin needs, goes. Left out: FreeType (and the
# offscreen plugin that comes with it), a font engine the windows plugin
# uses only when asked; the Vista style and the icon reader (the calculator
# draws in Fusion and reads no image); Markdown. Debian's source lacks
# wintab.h, which tablet events need. The third-party libraries are Qt's
# bundled copies.
settings=(
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake"
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DCMAKE_BUILD_TYPE=Release
  # Small: optimised for size, and every function and datum in a section of
  # its own, so that the program's link keeps only what it uses.
  -DFEATURE_optimize_size=ON
  "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections"
  "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_GENERATE_SBOM=OFF
  -DINPUT_opengl=desktop
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d1_1=OFF -DFEATURE_freetype=OFF
  -DFEATURE_style_windowsvista=OFF -DFEATURE_ico=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
)
toolchain=windows/mingw-w64-x86_64.cmake
# One line where other architectures' Qt is installed too (multiarch):
# they are all of one version.
version=$(dpkg-query -W -f='${Version}\n' qt6-base-dev | head -n1)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1)
. scripts/toolkit-cache.sh
toolkit_cache qt6-windows "${settings[@]}" "$version" "$compiler"
source_dir=$(windows/debian-source.sh qt6-base qt6-base-dev)

cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${settings[@]}" >&2
cmake --build "$work/build" --parallel "${CALC_TOOLKIT_JOBS:-$(nproc)}" >&2
cmake --install "$work/build" >&2

# Qt's licences and the notices of the third-party code built into it, for
# the Windows program to ship.
mkdir -p "$prefix/licenses/qt"
cp -r "$source_dir/LICENSES" "$prefix/licenses/qt/"
(cd "$source_dir" && find src/3rdparty \( -iname '*licen[cs]e*' -o -iname 'copying*' \
  -o -name qt_attribution.json \) -type f -exec cp --parents {} "$prefix/licenses/qt/" \;)
echo "$version" > "$prefix/debian-source-version"
toolkit_done
