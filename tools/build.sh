#!/usr/bin/env bash
# Configures and builds the project into build/ (or $PRECIFIX_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PRECIFIX_BUILD_DIR:-$root/build}
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja ${PRECIFIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "$(nproc)"
