#!/usr/bin/env bash
# Builds the Debian package in the build folder, unpacks it into a scratch
# root and runs installed programs from there.
set -euo pipefail
build=$(realpath "$1")
fixture=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/precifix_*.deb)
dpkg-deb --field "$deb" Depends | tee "$scratch/depends"
grep -q libfbclient2 "$scratch/depends"
grep -q libqt6core6 "$scratch/depends"
dpkg -x "$deb" "$scratch/root"
root=$scratch/root
for f in usr/lib/precifix/libprecifix.so usr/lib/precifix/precifix-host usr/bin/precifix-host \
         usr/bin/precifix-session usr/bin/precifix-batch usr/bin/precifix-workbook \
         usr/bin/precifix-list \
         usr/bin/precifix-schema usr/bin/precifix-demodata usr/share/doc/precifix/README-IT.md \
         usr/share/doc/precifix/examples/dbconfig.ini; do
  [ -e "$root/$f" ] || { echo "missing $f"; exit 1; }
done
grep -q '/usr/lib/precifix/precifix-host' "$root/usr/bin/precifix-host"
"$root/usr/bin/precifix-workbook" "$fixture" --sheet 2 | grep -q 'TIBAÇUNA'
# --help is a usage error: the usage line on standard error, status 2.
set +e
"$root/usr/bin/precifix-session" --help 2>"$scratch/usage"
status=$?
set -e
[ "$status" -eq 2 ] && grep -q '^usage: precifix-session' "$scratch/usage"
# The installed demo host opens the installed plug-in beside it, on demo
# databases the installed tool makes.
"$root/usr/bin/precifix-demodata" --out "$scratch/data" --products 3 >/dev/null
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$root/usr/lib/precifix/precifix-host" \
      --config-dir "$scratch/data" --user DEMO --load 1000001 --quit-after 300)
echo "$out" | grep -qx 'loaded 1000001: .*'
echo "package ok: $(basename "$deb")"
