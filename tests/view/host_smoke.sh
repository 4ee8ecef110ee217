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
