#!/usr/bin/env bash
# Runs a command as a Qt client of a Weston compositor of its own, headless:
# no display, GPU, seat or input device is needed, and no X server is used.
# Returns the command's status.
#
# Usage: run_under_weston.sh [--protocol-log FILE] [--size WxH] [--scale N] COMMAND [ARG...]
#   --protocol-log FILE   Weston writes its log and the Wayland messages of
#                         all its clients to FILE, which is kept.
#   --size WxH            the output's size before its scale (1280x1024:
#                         at --scale 2, 2560x2048 pixels)
#   --scale N             the output's scale, a whole number (1)
set -euo pipefail

protocol_log=""
size=1280x1024
scale=1
while [ $# -ge 2 ]; do
  case $1 in
    --protocol-log) protocol_log=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: run_under_weston.sh [--protocol-log FILE] [--size WxH] [--scale N] COMMAND [ARG...]" >&2
  exit 2
fi
if ! command -v weston >/dev/null; then
  echo "run_under_weston.sh: no weston (Debian package weston)" >&2
  exit 1
fi

# A runtime folder of its own, mode 0700 as libwayland wants it: the socket
# clashes with no desktop's and no other run's.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/weston.XXXXXX")
socket=calculadora
log=${protocol_log:-$runtime/weston.log}
scopes=log
[ -n "$protocol_log" ] && scopes=log,proto
rm -f "$log"  # Weston appends to its log

weston_pid=""

# Weston's own messages, without the clients' Wayland messages.
show_weston_log() {
  echo "--- weston's log:" >&2
  grep -v '\]\[proto\] ' "$log" "$runtime/weston.out" >&2 2>/dev/null || true
  echo "---" >&2
}

# SIGTERM makes Weston close its clients and exit; one that has not after
# ten seconds is killed.
stop_weston() {
  [ -n "$weston_pid" ] || return 0
  kill -TERM "$weston_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$weston_pid" 2>/dev/null; then
    echo "run_under_weston.sh: weston did not exit on SIGTERM; killed" >&2
    kill -KILL "$weston_pid" 2>/dev/null || true
  fi
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
}

cleanup() {
  stop_weston
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Headless backend: outputs in memory and, by default, no rendering at all,
# so nothing needs a GPU. A 1280x1024 output unless told otherwise, so the
# window and its frame fit (the default is 1024x640). --idle-time=0: the screen never blanks or
# locks during a slow run. --no-config: no weston.ini of the machine's user
# changes the shell. The desktop shell, as on a desktop: it lets the window
# choose its own size. setpriv: Weston gets SIGTERM if this script is killed
# (as by a test time-out) before it can stop Weston itself.
XDG_RUNTIME_DIR=$runtime setpriv --pdeathsig TERM \
  weston --backend=headless-backend.so --socket="$socket" --width="${size%x*}" --height="${size#*x}" --scale="$scale" \
  --idle-time=0 --no-config --log="$log" --logger-scopes="$scopes" \
  >"$runtime/weston.out" 2>&1 </dev/null &
weston_pid=$!

# Weston listens on the socket as it creates it (libwayland binds and
# listens in one call), before it loads its shell; a client that connects
# meanwhile waits in the socket's queue and is served once Weston runs.
for _ in $(seq 600); do
  [ -S "$runtime/$socket" ] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    weston_pid=""
    echo "run_under_weston.sh: weston exited at start" >&2
    show_weston_log
    exit 1
  fi
  sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
  echo "run_under_weston.sh: weston made no socket in a minute" >&2
  show_weston_log
  exit 1
fi

# The client: Qt on Wayland alone. Without DISPLAY nothing can reach an X
# server; WAYLAND_SOCKET would override WAYLAND_DISPLAY. With a protocol
# log, CALC_COMPOSITOR_LOG names it, so that the client can wait for the
# compositor to have read what it sent before it goes.
client_env=(XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland)
[ -n "$protocol_log" ] && client_env+=(CALC_COMPOSITOR_LOG="$log")
status=0
env -u DISPLAY -u WAYLAND_SOCKET "${client_env[@]}" "$@" || status=$?

if ! kill -0 "$weston_pid" 2>/dev/null; then
  echo "run_under_weston.sh: weston ended during the run" >&2
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  show_weston_log
  [ "$status" -ne 0 ] || status=1
fi
stop_weston
[ "$status" -eq 0 ] || show_weston_log
exit "$status"
