#!/bin/sh
# Strips a program as Debian's packaging tools do: no symbols, and neither
# the compiler's version notes (.comment) nor the bare .note section.
exec strip --remove-section=.comment --remove-section=.note "$@"
