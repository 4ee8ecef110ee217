#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PRECIFIX_BUILD_DIR:-$root/build}
bash "$root/tools/build.sh"
# The offscreen platform lets the view tests run without a display.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
