#!/usr/bin/env bash
# The test command on another Debian release, as a user who builds the
# calculator from source there would run it: a minimal root of that release
# made with debootstrap from the mirror this machine's apt uses, brought up
# to date, a clean copy of the committed tree put in, and scripts/test.sh
# run there as root, installing what it needs with the root's own apt.
#
#   scripts/test-debian-root.sh [--release-only] [SUITE]
#
# SUITE is a Debian suite: trixie (the default, Debian 13) or testing.
# --release-only runs the Release build's tests alone, for a machine short
# of time; without it, both builds, as scripts/test.sh does, each tested and
# reported even when the other fails.
#
# debootstrap's root is kept in the toolkit cache (scripts/toolkit-cache.sh),
# keyed on what makes it; each run works on a copy of it under
# $CALC_DEBIAN_ROOTS (default /var/tmp), removed when the run ends. The root's
# mounts and processes live in a mount and PID namespace of their own, which
# goes with the run however it ends: a failure, Ctrl-C, a kill of this
# script (its namespace's first process is killed with it). Its tests run
# in a network namespace of their own besides, once its packages are in.
set -euo pipefail
# Ends, and cleans up, if whatever started it is killed.
[ -z "${CALC_DEBIAN_ROOT_WATCHED:-}" ] &&
  CALC_DEBIAN_ROOT_WATCHED=1 exec setpriv --pdeathsig TERM -- "$0" "$@"
cd "$(dirname "$0")/.."
. scripts/lib.sh
. scripts/debian-root.sh

release_only=0
if [ "${1:-}" = --release-only ]; then
  release_only=1
  shift
fi
suite=${1:-trixie}

scripts/install-deps.sh debootstrap util-linux git iproute2 >&2

debian_root_copy "$suite"

# Testing's Release file is valid for a week after it is written; a mirror
# that has not been refreshed since (this machine's apt reaches Debian's
# package mirrors only, some kept months behind) holds one past that date,
# which apt refuses. The archive of older, still valid states of testing,
# snapshot.debian.org, is not reachable from such a machine either, so for
# testing alone, and only when the mirror's file is past its date, the
# root's apt takes that file as it is. The stable releases' files carry no
# such date.
if [ "$suite" = testing ]; then
  release=$(mktemp)
  at_exit "rm -f '$release'"
  /usr/lib/apt/apt-helper -q download-file "$(debian_root_mirror)/dists/$suite/Release" "$release" >/dev/null
  valid_until=$(sed -n 's/^Valid-Until: *//p' "$release")
  if [ -n "$valid_until" ] && [ "$(date -d "$valid_until" +%s)" -lt "$(date +%s)" ]; then
    echo "The mirror's $suite Release file was valid until $valid_until: taken as it is"
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/50past-valid-until"
  fi
fi

# What the run inside may take from here: the build's parallelism and the
# renderer's choice (to try a driver path by hand).
pass=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
  CALC_TEST_RELEASE_ONLY=$release_only)
for name in CMAKE_BUILD_PARALLEL_LEVEL GALLIUM_DRIVER; do
  [ -n "${!name:-}" ] && pass+=("$name=${!name}")
done

# setpriv: the namespace goes if this script dies; --kill-child: every
# process in it goes with its first. Run beside, so that a script that ends
# early (Ctrl-C, a kill) ends the namespace before it removes the root.
# The root is brought up to date and given what the test command installs
# first; the tests then run in a network namespace of their own, with
# only a loopback, so that no X server, Wayland socket, abstract socket or
# port of the root meets one of this machine's.
setpriv --pdeathsig KILL -- \
  unshare --mount --pid --fork --kill-child --mount-proc="$root/proc" \
  bash -euo pipefail -c '
    root=$1
    shift
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    chroot "$root" env -i "$@" bash -euo pipefail -c "
      apt-get update -q
      DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -q --no-install-recommends
      . /etc/os-release
      echo \"Testing on \$PRETTY_NAME\"
      cd /src
      scripts/install-deps.sh test"
    unshare --net sh -c "ip link set lo up && exec \"\$@\"" - \
      chroot "$root" env -i "$@" bash -c "cd /src && scripts/test.sh"
  ' bash "$root" "${pass[@]}" &
namespace=$!
at_exit "kill -KILL $namespace 2>/dev/null; wait $namespace 2>/dev/null"
wait "$namespace"
