# Sourced by the scripts that build the Windows toolkit (Qt, GMP and MPFR):
# where a build is kept, outside the checkout, under a name made of a hash
# of the settings that make it what it is.
#
#   toolkit_cache NAME SETTING...   sets $prefix (where the build installs)
#                                   and $work (its scratch folder), both
#                                   emptied; or, where that build is already
#                                   complete, prints $prefix and exits
#   toolkit_done                    marks $prefix complete, drops $work and
#                                   prints $prefix
#
# CALC_WINDOWS_CACHE=DIR keeps the builds under DIR (default
# ~/.cache/calculadora-financeira).

toolkit_cache() {
  local name=$1
  shift
  local key
  key=$(printf '%s\n' "$@" | sha256sum | cut -c1-12)
  prefix=${CALC_WINDOWS_CACHE:-$HOME/.cache/calculadora-financeira}/$name-$key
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
