#!/usr/bin/env bash
# One entry point for setting up, building, running and testing Melira.
#   bash build.sh run        install what is missing, build, start the editor
#   bash build.sh test       install what is missing, build, run every test
#   bash build.sh sanitize   every test again, built with AddressSanitizer and
#                            UndefinedBehaviorSanitizer (in build-asan/)
#   bash build.sh fuzz [S]   each libFuzzer target for S seconds, 60 unless
#                            given (in build-fuzz/)
#   bash build.sh bench      the benchmark table and the start-up comparison
#   bash build.sh package    the .deb, build-deb/melira_VERSION_ARCH.deb, built
#                            with Debian's flags (dpkg-buildflags)
#   bash build.sh package-test  the .deb installed, used and purged again in
#                            a fresh Debian 12 root (packaging/install_test.sh)
set -euo pipefail
cd "$(dirname "$0")"

# What building and running needs, and what the tests need besides.
run_packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-dejavu-core
              libzip-dev libharfbuzz-dev libgtest-dev libfluidsynth-dev timgm6mb-soundfont locales)
test_packages=(xvfb xdotool imagemagick poppler-utils librsvg2-bin abcmidi lilypond dpkg-dev
               desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base musescore3)
fuzz_packages=(clang-14 libclang-rt-14-dev)
bench_packages=(libbenchmark-dev bc time libxtst-dev libxdamage-dev hyperfine)
package_packages=(dpkg-dev file)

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

# The Czech locale of the C library, which the program runs in and the
# tests of its files run in too: generated once, kept afterwards.
czech_locale() {
  locale -a | grep -qixE 'cs_CZ[.]utf-?8' && return
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" sed -i -E 's/^# *(cs_CZ\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  grep -qE '^cs_CZ\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'cs_CZ.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
}

# build [FOLDER [CMAKE_OPTION...]]
build() {
  local folder=${1:-build}
  shift || true
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$folder" -j "$(nproc)"
}

fuzzers=(read_fuzz redraw_fuzz mouse_fuzz count_fuzz edit_fuzz musicxml_fuzz)

# Runs every fuzzer at once from the corpus of broken files; a crash is kept
# in build-fuzz/crashes/ and belongs in tests/corpus/ once understood. The
# MusicXML fuzzer also starts from tests/musicxml_corpus/ (the first byte of
# each seed says plain or .mxl) and takes inputs as long as a small score's.
run_fuzzers() {
  local seconds=$1 failed=0 pids=() max_len
  mkdir -p build-fuzz/crashes
  for f in "${fuzzers[@]}"; do
    mkdir -p "build-fuzz/corpus/$f"
    cp -n tests/corpus/* "build-fuzz/corpus/$f/"
    max_len=4096
    if [ "$f" = musicxml_fuzz ]; then
      cp -n tests/musicxml_corpus/* "build-fuzz/corpus/$f/"
      max_len=16384
    fi
    build-fuzz/"$f" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/crashes/$f-" "build-fuzz/corpus/$f" \
      >"build-fuzz/$f.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!fuzzers[@]}"; do
    if wait "${pids[$i]}"; then
      echo "${fuzzers[$i]}: $(grep -m1 -o 'Done [0-9]* runs' "build-fuzz/${fuzzers[$i]}.log"), no failure"
    else
      failed=$((failed + 1))
      echo "${fuzzers[$i]} FAILED; see build-fuzz/${fuzzers[$i]}.log and build-fuzz/crashes/"
      tail -n 30 "build-fuzz/${fuzzers[$i]}.log"
    fi
  done
  echo "fuzz: $(( ${#fuzzers[@]} - failed )) passed, $failed failed"
  [ "$failed" -eq 0 ]
}

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    czech_locale
    build
    exec build/melira
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    czech_locale
    build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  sanitize)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    czech_locale
    build build-asan \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    install_missing "${run_packages[@]}" "${fuzz_packages[@]}"
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DMELIRA_FUZZ=ON -DBUILD_TESTING=OFF
    cmake --build build-fuzz -j "$(nproc)" --target "${fuzzers[@]}"
    run_fuzzers "${2:-60}"
    ;;
  bench)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    build
    build/melira_bench
    bash bench/startup.sh build/melira build/bare_window
    bash bench/peer_compare.sh build/melira build/random_melody
    bash bench/first_look.sh build/melira build/first_look build/random_melody
    ;;
  package)
    # Built apart from the tests, with Debian's hardening flags.
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    build build-deb -DMELIRA_DEBIAN_FLAGS=ON -DBUILD_TESTING=OFF
    (cd build-deb && cpack -G DEB)
    ;;
  package-test)
    exec bash packaging/install_test.sh
    ;;
  *)
    echo "usage: bash build.sh run|test|sanitize|fuzz [SECONDS]|bench|package|package-test" >&2
    exit 2
    ;;
esac
