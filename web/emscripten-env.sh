# shellcheck shell=bash
# Sourced by the scripts that run Debian's emscripten.

# Its tools need Debian's Node modules (acorn), which Node does not look
# for where Debian puts them.
export NODE_PATH=/usr/share/nodejs
# emcc runs on EMSDK_PYTHON, or else on the first python3 on the PATH:
# Debian's own, which it is packaged for, rather than whatever a version
# manager put first (pyenv's shim alone takes 0.3 s to start, and emcc is
# started for every file and for every configure test).
export EMSDK_PYTHON=/usr/bin/python3
