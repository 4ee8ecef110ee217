#!/usr/bin/env bash
# Fuzzes one reader of outside files with libFuzzer, under AddressSanitizer
# (with its leak checker) and UndefinedBehaviorSanitizer.
#
#   tools/fuzz.sh READER [EXECUTIONS] [JOBS]
#
# READER is list, xml, xlsx, xls, ods, csv, columns or ini. Builds the fuzz targets
# with clang into build-fuzz/ (or $PRECIFIX_FUZZ_BUILD_DIR), seeds the corpus
# (build-fuzz/corpus/READER, kept between runs) from the test fixtures, and
# runs JOBS processes (default 4) that share the corpus, EXECUTIONS in all
# (default 10 000 000). Prints the executions reached; fails at the first
# crash, leak, undefined behaviour, timeout or out-of-memory, whose input is
# left as build-fuzz/crash-*, leak-*, timeout-* or oom-* for a test fixture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PRECIFIX_FUZZ_BUILD_DIR:-$root/build-fuzz}
reader=${1:-}
executions=${2:-10000000}
jobs=${3:-4}

fixtures=$root/tests/readers/fixtures
generated=$build/tests/readers/fixtures
case "$reader" in
  list) target=fuzz_list_file; seeds=("$fixtures"); options=() ;;
  xml) target=fuzz_xml_scanner; seeds=(); options=() ;;
  xlsx) target=fuzz_xlsx; seeds=("$generated"); options=(-max_len=65536) ;;
  xls) target=fuzz_xls; seeds=("$generated" "$generated/xls-streams" "$fixtures/crashers")
       options=(-max_len=65536) ;;
  ods) target=fuzz_ods; seeds=("$generated"); options=(-max_len=65536) ;;
  csv) target=fuzz_csv; seeds=("$generated"); options=() ;;
  # Configuration files are a few hundred bytes.
  columns) target=fuzz_column_config; seeds=(); options=(-max_len=1024) ;;
  ini) target=fuzz_ini; seeds=(); options=(-max_len=1024) ;;
  *) echo "usage: $0 list|xml|xlsx|xls|ods|csv|columns|ini [EXECUTIONS] [JOBS]" >&2; exit 2 ;;
esac

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPRECIFIX_FUZZ=ON >/dev/null
cmake --build "$build" --parallel 6 --target reader_fixtures "$target"

corpus=$build/corpus/$reader
logs=$build/logs/$reader
mkdir -p "$corpus" "$logs"
rm -f "$logs"/fuzz-*.log
# Allocation stacks are left out of the leak reports: recording one for
# every allocation halves the speed. Run a found input again without this
# to see where its memory came from.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
per_job=$(((executions + jobs - 1) / jobs))
cd "$logs"
status=0
"$build/tests/readers/fuzz/$target" "$corpus" "${seeds[@]}" "${options[@]}" \
  -jobs="$jobs" -workers="$jobs" -runs="$per_job" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/" -print_final_stats=1 >/dev/null 2>&1 || status=$?

total=0
for log in fuzz-*.log; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  total=$((total + ${runs:-0}))
done
echo "$target: $total executions in $jobs jobs (logs in $logs)"
if [ "$status" -ne 0 ] || grep -lE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" \
     fuzz-*.log >/dev/null; then
  grep -hE -m3 "ERROR: |runtime error:|Test unit written" fuzz-*.log >&2 || true
  exit 1
fi
