#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1 with extra CMake arguments after it).
set -euo pipefail
cd "$(dirname "$0")/.."
KLASOR="${1:-build}"
shift || true
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
cmake -S . -B "$KLASOR" -G Ninja "$@"
cmake --build "$KLASOR" -j "$(nproc)"
