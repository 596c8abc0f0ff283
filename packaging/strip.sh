#!/bin/sh
# Strips a program as Debian's packaging tools do: no symbols, and neither
# the compiler's version notes (.comment) nor the bare .note section. With
# $STRIP, that architecture's strip (a cross build's, aarch64-linux-gnu-strip).
exec "${STRIP:-strip}" --remove-section=.comment --remove-section=.note "$@"
