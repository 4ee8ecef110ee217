#!/usr/bin/env bash
# The whole suite built with AddressSanitizer (its leak checker included)
# and UndefinedBehaviorSanitizer, in build-asan/ (or $PRECIFIX_BUILD_DIR):
# any invalid access, undefined behaviour or leak fails the test it happens in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export PRECIFIX_BUILD_DIR=${PRECIFIX_BUILD_DIR:-$root/build-asan}
export PRECIFIX_CMAKE_ARGS="-DPRECIFIX_SANITIZE=ON ${PRECIFIX_CMAKE_ARGS:-}"
# gcc 12's runtime, intercepting __tls_get_addr, takes some thread-local
# blocks for those of glibc before 2.25 and the leak checker then crashes at
# exit now and then; this glibc needs no such interception.
export ASAN_OPTIONS=${ASAN_OPTIONS:-intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
exec bash "$root/tools/test.sh"
