#!/bin/sh
# The demo host opens the plug-in on fresh demo databases: the plug-in finds
# the host's SetLibOpen and the host saves its screenshot; with --load it
# types a code into the window first, which loads that product.
set -eu
demodata=$1 host=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$demodata" --out "$dir" --products 20 >/dev/null
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
      --screenshot "$dir/shot.png" --quit-after 300)
echo "$out"
echo "$out" | grep -qx 'SetLibOpen(1)'
echo "$out" | grep -qx "screenshot: $dir/shot.png"
test -s "$dir/shot.png"
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
      --load 1000001 --screenshot "$dir/loaded.png" --quit-after 300)
echo "$out"
echo "$out" | grep -qx 'loaded 1000001: PNEU .*'
test -s "$dir/loaded.png"

# Waits up to 30 s for a line matching $2 in the file $1.
wait_for() {
  i=0
  until grep -q "$2" "$1"; do
    i=$((i + 1))
    [ $i -le 300 ] || { echo "no '$2' in $1"; cat "$1"; return 1; }
    sleep 0.1
  done
}

# SIGTERM and SIGINT end the host cleanly, also while a box of the plug-in
# waits for an answer; a plug-in that cannot open says why in the host's window.
for case in "TERM valdor.fdb" "INT valdor.fdb" "TERM none.fdb"; do
  signal=${case% *} database=$dir/${case#* }
  PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
    --database "$database" --open >"$dir/out" 2>"$dir/err" &
  pid=$!
  wait_for "$dir/out" 'SetLibOpen(1)'
  sleep 0.5
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  cat "$dir/err"
  test "$status" -eq 0
  grep -q "precifix-host: signal" "$dir/err"
  case $database in
    */none.fdb) grep -q "O Precifix não abriu" "$dir/err" ;;
  esac
done
