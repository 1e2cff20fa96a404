#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to bsk (see bsk --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBSK_BUILD_TESTS=OFF -DBSK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target bsk
exec build/release/game/bsk "$@"
