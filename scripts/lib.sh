# shellcheck shell=bash
# What several scripts do, in one place; sourced from the checkout's root
# (`. scripts/lib.sh`), never run.

# Steps for when the script ends, however it ends: the last added runs
# first, as servers started later depend on those started before.
calc_exit_steps=()
at_exit() {
  calc_exit_steps=("$1" "${calc_exit_steps[@]}")
  trap 'for step in "${calc_exit_steps[@]}"; do eval "$step" || true; done' EXIT
}

# Every test of the build FOLDER, two at a time, their output shown where
# one fails; fails also where the folder has no test at all, as a build
# that left its tests out would.
run_tests() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j2
}

# An X server (Xvfb) of GEOMETRY (e.g. 1280x1024x24) on a free display,
# stopped when the script ends. Xvfb picks the number and writes it once it
# accepts clients (a number picked here could be another server's). Sets
# DISPLAY, and XDG_RUNTIME_DIR where there is none.
start_x_server() {
  local ready number
  ready=$(mktemp -u)
  mkfifo "$ready"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  at_exit "kill $! 2>/dev/null"
  read -r number <"$ready"
  rm -f "$ready"
  export DISPLAY=:$number
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
}

# A window manager (openbox) on $DISPLAY, as a desktop has, stopped when
# the script ends; returns once it manages windows. Without one, Wine waits
# up to two seconds at each window shown or hidden for a manager that
# never answers.
# On a busy machine it can take seconds: a minute is allowed, unless it
# has ended.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  local manager=$!
  at_exit "kill $manager 2>/dev/null"
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
  done
  echo "The window manager did not start" >&2
  return 1
}

# The Windows build's private Wine prefix (build-windows/wine-prefix),
# made on first use; no Mono or Gecko installer.
use_wine_prefix() {
  export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix"
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
}

# The Linux build in build/ that the other platforms are compared with:
# the test command's own (the release preset, which needs what
# `scripts/install-deps.sh test` installs); the test command builds all of
# it, here only the TARGETS asked for.
build_linux_references() {
  cmake --preset release >/dev/null
  cmake --build build --parallel "$(nproc)" --target "$@"
}

# The median, the least and the greatest of numbers read one a line:
# "median least greatest", or "- - -" for no numbers.
median_range() {
  sort -g | awk '{v[NR]=$1} END {
    if (NR == 0) { print "- - -"; exit }
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'
}
median() { median_range | cut -d' ' -f1; }

# The lock that scripts/install-deps.sh holds while it installs: whatever
# else installs packages takes it too, so that two installs never meet.
install_lock=${TMPDIR:-/tmp}/calculadora-financeira-install-deps.lock
