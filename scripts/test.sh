#!/usr/bin/env bash
# Builds the game and runs every test twice: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build. Installs the Debian packages it needs first.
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
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build/test-sanitize -j "$jobs" --output-on-failure --timeout 600
