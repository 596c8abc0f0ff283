# Sourced by .ci/run: runs each phase of the checks under GNU time and
# keeps what it cost, so that a slow phase shows in every CI log.
#
#   phase NAME COMMAND...       runs COMMAND now; prints its costs as it ends
#   phase_start NAME COMMAND... runs COMMAND beside the phases that follow
#   phase_wait NAME             waits for a phase started beside; fails as it did
#   phase_table                 prints every phase's costs, and the whole run's
#
# A phase started beside runs in a process group of its own: when the run
# ends before it (a phase failed, or the run was stopped), the whole group
# is stopped too, so no build or server of it is left running.
#
# Costs: wall time, user and system CPU time, and minor page faults (each
# fault that hands a process a fresh page is system time). The CPU times
# and faults are of the phase's processes and the children they waited for.

phase_dir=$(mktemp -d)
phase_names=()
phase_run_started=$(date +%s.%N)

phase_measure() {
  local name=$1
  shift
  /usr/bin/time -o "$phase_dir/$name.time" -f '%e %U %S %R' "$@"
}

phase_report() {
  local name=$1 status=$2
  local wall user sys faults
  read -r wall user sys faults < <(tail -n1 "$phase_dir/$name.time")
  printf '== phase %s: %s (wall %s s, user %s s, system %s s, %s minor page faults)\n' \
    "$name" "$([ "$status" -eq 0 ] && echo passed || echo "FAILED, status $status")" \
    "$wall" "$user" "$sys" "$faults"
}

phase() {
  local name=$1
  shift
  phase_names+=("$name")
  echo "== phase $name: $*"
  local status=0
  phase_measure "$name" "$@" || status=$?
  phase_report "$name" "$status"
  if [ "$status" -ne 0 ]; then
    phase_table
    exit "$status"
  fi
}

declare -A phase_pids
phase_start() {
  local name=$1
  shift
  phase_names+=("$name")
  echo "== phase $name (beside the others): $*"
  # setsid makes the phase the leader of a new process group (a background
  # job of a script is never one already, so setsid runs it in place).
  setsid /usr/bin/time -o "$phase_dir/$name.time" -f '%e %U %S %R' "$@" > "$phase_dir/$name.log" 2>&1 &
  phase_pids[$name]=$!
}

# Whether any process is left in the process groups led by PIDS.
phase_groups_alive() {
  local pid
  for pid; do
    pgrep -g "$pid" >/dev/null && return 0
  done
  return 1
}

# Stops every phase started beside that is still running: TERM to its
# group, so that its scripts' own exit steps run, then KILL to what is left
# after half a minute.
phase_stop_beside() {
  local name pid running=()
  for name in "${!phase_pids[@]}"; do
    pid=${phase_pids[$name]}
    if kill -0 "$pid" 2>/dev/null; then
      echo "== phase $name: stopped, as the run ends before it"
      kill -TERM -- "-$pid" 2>/dev/null || true
      running+=("$pid")
    fi
  done
  for _ in $(seq 60); do
    phase_groups_alive "${running[@]}" || return 0
    sleep 0.5
  done
  for pid in "${running[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
}
trap phase_stop_beside EXIT

phase_wait() {
  local name=$1 status=0
  wait "${phase_pids[$name]}" || status=$?
  unset "phase_pids[$name]"
  echo "== phase $name: its output"
  cat "$phase_dir/$name.log"
  phase_report "$name" "$status"
  if [ "$status" -ne 0 ]; then
    phase_table
    exit "$status"
  fi
}

phase_table() {
  local wall user sys faults total_user=0 total_sys=0
  echo
  printf '%-22s %9s %9s %9s %14s\n' phase "wall s" "user s" "system s" "minor faults"
  for name in "${phase_names[@]}"; do
    if [ -s "$phase_dir/$name.time" ]; then
      read -r wall user sys faults < <(tail -n1 "$phase_dir/$name.time")
      printf '%-22s %9s %9s %9s %14s\n' "$name" "$wall" "$user" "$sys" "$faults"
      total_user=$(awk -v a="$total_user" -v b="$user" 'BEGIN { print a + b }')
      total_sys=$(awk -v a="$total_sys" -v b="$sys" 'BEGIN { print a + b }')
    else
      printf '%-22s %9s\n' "$name" "(not ended)"
    fi
  done
  local whole
  whole=$(awk -v s="$phase_run_started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f", e - s }')
  printf '%-22s %9s %9s %9s\n' "whole run" "$whole" "$total_user" "$total_sys"
  printf 'whole run: %d min %02d s of wall time\n' $((whole / 60)) $((whole % 60))
}
