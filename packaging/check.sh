#!/usr/bin/env bash
# Builds the Debian package (packaging/package.sh), checks it with lintian
# (no error, no warning) and its program with hardening-check, installs it
# on this machine with apt-get as a user would, and starts the installed
# calculator on a private X server: its window must appear and closing it
# must end the program with status 0. Leaves the package installed.
#
#   packaging/check.sh [--arch ARCH]
#
# With --arch, the package cross-built for Debian's architecture ARCH
# (packaging/package.sh --arch ARCH) is checked alike, but not installed:
# its program is run from it under qemu-user (cross/packaged_program.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

arch=""
if [ "${1:-}" = --arch ]; then
  arch=${2:?"--arch needs an architecture"}
  shift 2
fi
scripts/install-deps.sh lintian devscripts
package=$(packaging/package.sh ${arch:+--arch "$arch"} | tail -1)

# Errors and warnings fail; informational tags are only shown.
report=$(lintian --info --display-info "$package" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$report" ] && echo "$report"
if echo "$report" | grep -qE '^[EW]: '; then
  echo "lintian finds errors or warnings in $package" >&2
  exit 1
fi
echo "lintian: no error, no warning"

# The protections the flags give, read off the packaged program.
program=$(mktemp -d)
trap 'rm -rf "$program"' EXIT
dpkg-deb -x "$package" "$program"
# (hardening-check exits 1 for any "no"; the four below are the ones required.)
protections=$(hardening-check "$program/usr/bin/calculadora-financeira" || true)
echo "$protections"
for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
  echo "$protections" | grep -q "$protection: yes" || { echo "the program lacks: $protection" >&2; exit 1; }
done

if [ -n "$arch" ]; then
  cross/packaged_program.sh "$arch" "$package" "$(dirname "$package")/tools/window-shot"
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Under the lock that scripts/install-deps.sh takes, as a toolkit build
# beside this check may be installing packages.
. scripts/lib.sh
DEBIAN_FRONTEND=noninteractive $sudo flock "$install_lock" \
  apt-get install -y -q --reinstall "./$package" >/dev/null
echo "installed $(dpkg-query -W -f='${Package} ${Version}' calculadora-financeira) from $package"

installed=$(dpkg-query -L calculadora-financeira | grep '^/usr/bin/')
[ "$installed" = /usr/bin/calculadora-financeira ] || { echo "the package installs no /usr/bin/calculadora-financeira" >&2; exit 1; }
CALC_PROGRAM=$installed desktop/screenshot.sh "${1:-build-package/installed.png}"
