#!/usr/bin/env bash
# Builds the game and runs every test twice: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build; then runs every fuzz target for a short fixed time, also
# under both sanitizers. Installs the Debian packages it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBSK_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== normal build"
configure_and_build build/test-normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/test-normal -j "$jobs" --output-on-failure --timeout 300

echo "== sanitizer build"
# The build runs the (sanitized) asset tool; its leak check is the tests' job, not the build's.
ASAN_OPTIONS=detect_leaks=0 configure_and_build build/test-sanitize -DCMAKE_BUILD_TYPE=Debug -DBSK_SANITIZE=ON -DBSK_BUILD_BENCH=OFF
# intercept_tls_get_addr=0: the offscreen GL tests load Mesa's driver at run time, and its
# thread-locals live in dynamic TLS blocks that glibc allocates from the (sanitizer's) heap. The
# sanitizer runtime of this compiler guesses each block's extent from __tls_get_addr's result and,
# with this glibc, can record a stale or bogus range; the leak checker then scans it at exit and
# its tracer crashes (seen only now and then, as heap layout changes). Turning the interception
# off only stops dynamic TLS (modules loaded with dlopen) from counting as leak roots: our own
# code is linked into each executable and its thread-locals are static TLS, still scanned
# (use_tls), so leaks of our own stay reported. Leak detection itself stays on.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/test-sanitize -j "$jobs" --output-on-failure --timeout 600

echo "== fuzz targets"
# Each reader of a file for 20 s from its seeds (scripts/fuzz.sh runs them for longer).
scripts/fuzz.sh -t 20 -j "$jobs" -b build/test-fuzz
