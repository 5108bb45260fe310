#!/usr/bin/env bash
# The package's Depends ask for versions of the libraries the program loads
# at run time that have every function it loads: dpkg-shlibdeps, reading
# the symbols files of the installed libraries, names the least version of
# each that the probe (tests/loaded_functions.cpp, linking those functions)
# needs, and the Depends must ask for that version or a later one.
#   runtime_depends_test.sh PROBE "DEPENDS"
set -euo pipefail
probe=$1
depends=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v dpkg-shlibdeps >/dev/null || { echo "runtime_depends: dpkg-shlibdeps is not installed" >&2; exit 1; }

mkdir -p "$work/debian"
printf 'Source: melira\n\nPackage: melira\nArchitecture: any\n' >"$work/debian/control"
needed=$(cd "$work" && dpkg-shlibdeps -O "$probe" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

failures=0
for library in libfluidsynth3 libzip4 libharfbuzz-subset0; do
  need=$(tr ',' '\n' <<<"$needed" | sed -n "s/^ *$library (>= \([^)]*\)).*/\1/p")
  asked=$(tr ',' '\n' <<<"$depends" | sed -n "s/^ *$library (>= \([^)]*\)).*/\1/p")
  if [ -z "$need" ]; then
    echo "runtime_depends: dpkg-shlibdeps names no version of $library: $needed" >&2
    failures=$((failures + 1))
  elif [ -z "$asked" ] || ! dpkg --compare-versions "$asked" ge "$need"; then
    echo "runtime_depends: the functions loaded need $library (>= $need); the Depends say: $depends" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "runtime_depends: $needed"
[ "$failures" -eq 0 ]
