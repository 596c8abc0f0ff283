#!/usr/bin/env bash
# Tests the Windows build (windows/build.sh) under Wine, on a private
# X server (Xvfb), in a private Wine prefix inside build-windows/:
#   1. calc-trace.exe prints the same lines as the Linux calc-trace for
#      20,000 random key sequences, and power-check.exe finds MPFR's
#      answers on 1.2 million powers;
#   2. the window tests, built for Windows, pass;
#   3. the installer installs the calculator for the user, its Start-menu
#      entry starts it, real clicks work it, Alt+F4 ends it with status 0,
#      and uninstalling leaves nothing behind;
#   4. on a 1920x1080 screen less a taskbar, at 100 %, 150 % and 200 %, the
#      window opens whole in the work area and real clicks on its lowest
#      keys work; on Wine's own desktop, dragged by its bottom edge as far
#      up as it goes, it stops at its least height.
# The Linux build in build/ gives the reference calc-trace, random-keys and
# power-answers, and the panel that stands for the taskbar.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
scripts/install-deps.sh wine wine64 xvfb xdotool x11-utils imagemagick python3 openbox
. scripts/lib.sh

build_linux_references calc-trace random-keys power-answers desktop-panel
use_wine_prefix
at_exit "wineserver -k 2>/dev/null"
# One Wine server for every program below, as on a desktop where Wine is
# running, rather than one started and stopped for each.
wineserver -p

# 1. The same numbers on Windows as on Linux.
echo "== calc-trace.exe against calc-trace"
bash tools/compare_trace.sh build/tools/random-keys build/tools/calc-trace 20261215 20000 \
  wine build-windows/calc-trace.exe
echo "== power-check.exe against MPFR's answers"
build/tools/power-answers build-windows/power-answers.bin
wine build-windows/power-check.exe build-windows/power-answers.bin

# 2 and 3 need an X server, large enough for the window at twice the scale,
# and a window manager, as a desktop has.
start_x_server 2048x1600x24
start_window_manager
echo "== window tests under Wine"
ctest --test-dir build-windows --output-on-failure --no-tests=error
echo "== installer, Start-menu entry, clicks, Alt+F4, uninstall"
bash windows/tests/installed_program.sh build-windows
# 4. Each on a desktop of its own, with its own X server and Wine server.
bash windows/tests/short_screen.sh build-windows build/tests/qt_window/desktop-panel
