#!/bin/sh
# The demo host opens the plug-in on fresh demo databases: the plug-in finds
# the host's SetLibOpen (the host says it opened, with the value it handed
# over) and the host saves its screenshot; with --load it types a code into
# the window first, which loads that product.
set -eu
demodata=$1 host=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$demodata" --out "$dir" --products 20 >/dev/null
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
      --screenshot "$dir/shot.png" --quit-after 300)
echo "$out"
echo "$out" | grep -qx 'Plug-in aberto (1)'
echo "$out" | grep -qx "imagem da tela: $dir/shot.png"
test -s "$dir/shot.png"
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
      --load 1000001 --screenshot "$dir/loaded.png" --quit-after 300)
echo "$out"
echo "$out" | grep -qx 'carregado 1000001: PNEU .*'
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

# SIGTERM and SIGINT end the host cleanly, with 128 and the signal's number,
# also while a box of the plug-in waits for an answer; a plug-in that cannot
# open says why in the host's window and on standard error, and never that
# it opened.
for case in "TERM 143 valdor.fdb" "INT 130 valdor.fdb" "TERM 143 none.fdb"; do
  set -- $case
  signal=$1 expected=$2 database=$dir/$3
  PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$host" --config-dir "$dir" --user DEMO \
    --database "$database" --open >"$dir/out" 2>"$dir/err" &
  pid=$!
  case $database in
    */none.fdb) wait_for "$dir/err" 'o plug-in mostra: .*none.fdb' ;;
    *) wait_for "$dir/out" 'Plug-in aberto (1)' ;;
  esac
  sleep 0.5
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  cat "$dir/err"
  test "$status" -eq "$expected"
  grep -q "precifix-host: encerrado por SIG$signal" "$dir/err"
  case $database in
    */none.fdb)
      grep -q "O Precifix não abriu" "$dir/err"
      ! grep -q "aberto" "$dir/out" ;;
  esac
done

# --help and --version answer without a display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --help | grep -q '^uso: precifix-host'
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --version | grep -qx 'precifix-host [0-9.]*'
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --open 2>"$dir/err" || status=$?
test "$status" -eq 69
grep -q 'sem tela' "$dir/err"
