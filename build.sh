#!/usr/bin/env bash
# One entry point for setting up, building, running and testing Melira.
#   bash build.sh run    install what is missing, build, start the editor
#   bash build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

# What building and running needs, and what the tests need besides.
run_packages=(cmake make g++ pkg-config qt6-base-dev qt6-translations-l10n libgtest-dev)
test_packages=(xvfb xdotool imagemagick)

# install_missing PACKAGE...: installs those not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    build
    exec build/melira
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: bash build.sh run|test" >&2
    exit 2
    ;;
esac
