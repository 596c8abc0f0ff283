# Sourced by the scripts that build something once and reuse it after (Qt
# for Windows, windows/build-qt.sh; the Debian root of
# scripts/test-debian-root.sh): where a build is kept, outside the
# checkout, under a name made of a hash of the settings that make it what
# it is.
#
#   toolkit_cache NAME SETTING...   sets $prefix (where the build installs)
#                                   and $work (its scratch folder), both
#                                   emptied; or, where that build is already
#                                   complete, prints $prefix and exits
#   toolkit_done                    marks $prefix complete, drops $work and
#                                   prints $prefix
#
# CALC_TOOLKIT_CACHE=DIR keeps the builds under DIR (default
# ~/.cache/calculadora-financeira); the unpacked source packages they are
# built from are kept there too (windows/debian-source.sh).

toolkit_cache_dir() {
  echo "${CALC_TOOLKIT_CACHE:-$HOME/.cache/calculadora-financeira}"
}

toolkit_cache() {
  local name=$1
  shift
  local key
  key=$(printf '%s\n' "$@" | sha256sum | cut -c1-12)
  prefix=$(toolkit_cache_dir)/$name-$key
  # One build of a toolkit at a time: a second one asked for meanwhile (two
  # checkouts, or the checks and a build by hand) waits, then finds it done,
  # instead of emptying the folder the first is building in.
  mkdir -p "$(dirname "$prefix")"
  exec 8>"$prefix.lock"
  flock 8
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  work=$prefix.work
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
}

toolkit_done() {
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}
