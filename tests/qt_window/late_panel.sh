#!/usr/bin/env bash
# The desktop's panel (CALC_PANEL_PROGRAM) started two seconds late, as on
# a busy machine: on_a_desktop.sh must still start its command only once
# the panel's strip is out of the work area.
sleep 2
exec "$CALC_PANEL_PROGRAM" "$@"
