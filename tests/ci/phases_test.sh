#!/usr/bin/env bash
# CI's phases (.ci/phases.sh) as .ci/run uses them, on phases of a moment:
# a phase started beside that fails stops the run at its phase_wait, with
# its status; one that passes lets the run go on; a phase that fails stops
# the phases running beside it, their children included, so that the run
# leaves nothing running.
#
#   phases_test.sh SOURCE_DIR
set -uo pipefail
phases=$(realpath "$1")/.ci/phases.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A run of the phases in STEPS (a bash script), its output and status kept.
run() {
  status=0
  output=$(cd "$work" && TMPDIR=$work bash -c ". '$phases'; $1" 2>&1) || status=$?
}

run 'phase_start bad bash -c "exit 3"; phase_wait bad; echo "the run went on"'
[ "$status" -eq 3 ] || fail "a run waiting on a phase that exited 3 ended with status $status"
[[ $output != *"the run went on"* ]] || fail "the run went on past phase_wait on a failed phase"
[[ $output == *"== phase bad: FAILED, status 3"* ]] || fail "the failed phase's line does not say so: $output"

run 'phase_start good bash -c "echo its own output"; phase_wait good; echo "the run went on"'
[ "$status" -eq 0 ] || fail "a run waiting on a phase that passed ended with status $status"
[[ $output == *"its own output"*"== phase good: passed"*"the run went on"* ]] ||
  fail "a passed phase's output, its line and the rest of the run are not there in turn: $output"

# A phase beside whose child would outlive it; a phase that fails.
run "phase_start long bash -c 'sleep 300 & echo \$! > child; wait'
     for _ in \$(seq 100); do [ -s child ] && break; sleep 0.1; done
     phase broken false; echo 'the run went on'"
[ "$status" -eq 1 ] || fail "a run with a failed phase ended with status $status"
[[ $output != *"the run went on"* ]] || fail "the run went on past a failed phase"
[[ $output == *"== phase long: stopped, as the run ends before it"* ]] || fail "the phase beside is not said to be stopped: $output"
if [ ! -s "$work/child" ]; then
  fail "the phase beside did not start its child"
elif kill -0 "$(cat "$work/child")" 2>/dev/null; then
  fail "the child of the phase beside is left running after the run ended"
  kill "$(cat "$work/child")"
fi

[ "$failures" -eq 0 ] && echo "phases: every check passed"
exit $((failures > 0))
