#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), installs it on this
# machine with apt-get as a user would, and starts the installed
# calculator on a private X server: its window must appear and closing it
# must end the program with status 0. Leaves the package installed.
set -euo pipefail
cd "$(dirname "$0")/.."

package=$(scripts/package.sh | tail -1)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --reinstall "./$package" >/dev/null
echo "installed $(dpkg-query -W -f='${Package} ${Version}' calculadora-financeira) from $package"

installed=$(dpkg-query -L calculadora-financeira | grep '^/usr/bin/')
[ "$installed" = /usr/bin/calculadora-financeira ] || { echo "the package installs no /usr/bin/calculadora-financeira" >&2; exit 1; }
CALC_PROGRAM=$installed scripts/screenshot.sh "${1:-build-package/installed.png}"
