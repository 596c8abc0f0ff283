# shellcheck shell=bash
# Fresh roots of a Debian release, for the scripts that build or test the
# calculator there (scripts/test-debian-root.sh, packaging/check-source-package.sh);
# sourced from the checkout's root after scripts/lib.sh, never run.
#
#   debian_root_base SUITE      prints the path of debootstrap's minimal root
#                               of SUITE (bookworm, trixie, testing), made once
#                               from the mirror this machine's apt uses and kept
#                               in the toolkit cache (scripts/toolkit-cache.sh),
#                               keyed on what makes it
#   debian_root_copy SUITE      a copy of that base to work in, under
#                               $CALC_DEBIAN_ROOTS (default /var/tmp), with this
#                               machine's resolver and the committed tree in
#                               /src; sets $root; removed when the script ends
#   debian_root_run ROOT SCRIPT [NAME=VALUE...]
#                               runs SCRIPT with bash as root in ROOT, with only
#                               those settings in its environment, after
#                               bringing the root up to date with its own apt;
#                               in a mount and PID namespace of its own, which
#                               goes with the run however it ends

# The mirror of this machine's own Debian suite, as its apt reads it.
debian_root_mirror() {
  local mirror
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
  mirror=${mirror:-$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)}
  echo "${mirror:-http://deb.debian.org/debian}"
}

debian_root_base() (
  set -e
  local suite=$1 mirror
  mirror=$(debian_root_mirror)
  . scripts/toolkit-cache.sh
  toolkit_cache "debian-root-$suite" "$suite" "$mirror" minbase \
    "$(dpkg-query -W -f='${Version}' debootstrap)"
  # In a namespace of its own, so that what it mounts in the root goes with
  # it, even if it is killed.
  setpriv --pdeathsig KILL -- unshare --mount --pid --fork --kill-child \
    debootstrap --variant=minbase "$suite" "$prefix" "$mirror" >&2
  # No service starts in a root: nothing there runs an init.
  printf '#!/bin/sh\nexit 101\n' > "$prefix/usr/sbin/policy-rc.d"
  chmod +x "$prefix/usr/sbin/policy-rc.d"
  toolkit_done
)

debian_root_copy() {
  local suite=$1 base run
  base=$(debian_root_base "$suite")
  mkdir -p "${CALC_DEBIAN_ROOTS:-/var/tmp}"
  run=$(mktemp -d "${CALC_DEBIAN_ROOTS:-/var/tmp}/calculadora-financeira-$suite.XXXXXX")
  # Removed on this file system only: nothing is mounted there from outside
  # the namespace, and --one-file-system keeps it so even if something were.
  at_exit "rm -rf --one-file-system '$run'"
  root=$run/root
  echo "Copying the $suite root into $root"
  cp -a "$base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mkdir -p "$root/src"
  git archive HEAD | tar -x -C "$root/src"
}

debian_root_run() {
  local root=$1 script=$2
  shift 2
  # setpriv: the namespace goes if this script dies; --kill-child: every
  # process in it goes with its first. Run beside, so that a script that
  # ends early (Ctrl-C, a kill) ends the namespace before it removes the root.
  setpriv --pdeathsig KILL -- \
    unshare --mount --pid --fork --kill-child --mount-proc="$root/proc" \
    bash -euo pipefail -c '
      root=$1 script=$2
      shift 2
      mount --rbind /dev "$root/dev"
      mount --rbind /sys "$root/sys"
      mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
      mount -t tmpfs -o mode=755 tmpfs "$root/run"
      chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@" \
        bash -euo pipefail -c "
          apt-get update -q
          DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -q --no-install-recommends
          . /etc/os-release
          echo \"In \$PRETTY_NAME\"
          $script"
    ' bash "$root" "$script" "$@" &
  local namespace=$!
  at_exit "kill -KILL $namespace 2>/dev/null; wait $namespace 2>/dev/null"
  wait "$namespace"
}
