# shellcheck shell=bash
# The foreign architectures, by Debian's names: each one's GNU triplet (its
# cross compiler, g++-<triplet>, its toolchain file cross/<triplet>.cmake
# and where its C and C++ libraries are, /usr/<triplet>) and the
# qemu-user program that runs its programs here. Sourced by the scripts in
# cross/ (`. cross/architectures.sh`), never run.
# shellcheck disable=SC2034  # the tables are for the scripts that source this
declare -A cross_triplet=(
  [arm64]=aarch64-linux-gnu
  [armhf]=arm-linux-gnueabihf
  [i386]=i686-linux-gnu
  [ppc64el]=powerpc64le-linux-gnu
  [riscv64]=riscv64-linux-gnu
  [s390x]=s390x-linux-gnu
)
declare -A cross_qemu=(
  [arm64]=qemu-aarch64
  [armhf]=qemu-arm
  [i386]=qemu-i386
  [ppc64el]=qemu-ppc64le
  [riscv64]=qemu-riscv64
  [s390x]=qemu-s390x
)
cross_all=(arm64 armhf i386 ppc64el riscv64 s390x)

# The architectures named in ARCH... (all of them for none), checked:
# sets cross_chosen.
cross_choose() {
  cross_chosen=("$@")
  [ $# -gt 0 ] || cross_chosen=("${cross_all[@]}")
  local arch
  for arch in "${cross_chosen[@]}"; do
    if [ -z "${cross_triplet[$arch]:-}" ]; then
      echo "no such architecture: $arch (these are: ${cross_all[*]})" >&2
      exit 2
    fi
  done
}

# Runs "COMMAND ARCH" for each chosen architecture side by side, each
# one's output kept and then printed in the architectures' order; fails,
# naming them, where any failed.
cross_each() {
  local logs arch failed=() pids=()
  logs=$(mktemp -d)
  for arch in "${cross_chosen[@]}"; do
    "$@" "$arch" >"$logs/$arch" 2>&1 &
    pids+=($!)
  done
  local i=0
  for arch in "${cross_chosen[@]}"; do
    wait "${pids[$i]}" || failed+=("$arch")
    i=$((i + 1))
  done
  for arch in "${cross_chosen[@]}"; do
    echo "== $arch"
    cat "$logs/$arch"
  done
  rm -rf "$logs"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}" >&2
    return 1
  fi
}
