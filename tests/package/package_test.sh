#!/usr/bin/env bash
# Builds the Debian packages in the build folder, checks them with lintian
# when it is installed, unpacks them into a scratch root and runs the
# installed programs from there as an administrator would, without a display.
set -euo pipefail
build=$(realpath "$1")
fixture=$(realpath "$2")
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

cd "$build"
cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$scratch/out/precifix_${version}_amd64.deb
demo=$scratch/out/precifix-demo_${version}_amd64.deb
[ -f "$deb" ] && [ -f "$demo" ] || fail "packages missing: $(ls "$scratch/out")"

# The dependencies are computed; libxlsxwriter is the demo tool's alone.
depends=$(dpkg-deb --field "$deb" Depends)
echo "precifix: $depends"
for d in libfbclient2 libqt6core6 adduser; do grep -q "$d" <<<"$depends" || fail "no $d"; done
! grep -q libxlsxwriter <<<"$depends" || fail "libxlsxwriter in precifix"
dpkg-deb --field "$demo" Depends | grep -q libxlsxwriter || fail "no libxlsxwriter in precifix-demo"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 3 ] || fail "no extended description"
dpkg-deb --info "$deb" conffiles | sort >"$scratch/conffiles"
printf '/etc/precifix/%s\n' config_columns.ini dbconfig.ini precifix.ini | cmp - "$scratch/conffiles"
dpkg-deb --info "$deb" postinst | grep -q 'addgroup --system --quiet precifix'
! dpkg-deb --info "$deb" postinst | grep -q ldconfig || fail "ldconfig in postinst"

if command -v lintian >/dev/null; then
  # No error and no warning; what else it says is printed.
  status=0
  lintian --display-info --fail-on error,warning "$deb" "$demo" >"$scratch/lintian" 2>&1 ||
    status=$?
  grep -v 'running with root privileges' "$scratch/lintian" || true
  [ "$status" -eq 0 ] || fail "lintian: errors or warnings"
fi

dpkg -x "$deb" "$scratch/root"
dpkg -x "$demo" "$scratch/root"
root=$scratch/root
for f in usr/lib/precifix/libprecifix.so usr/lib/precifix/precifix-host usr/bin/precifix-host \
         usr/bin/precifix-session usr/bin/precifix-batch usr/bin/precifix-workbook \
         usr/bin/precifix-list usr/bin/precifix-schema usr/lib/precifix/precifix-demodata \
         usr/share/doc/precifix/README-IT.md usr/share/doc/precifix/copyright \
         usr/share/doc/precifix/changelog.gz usr/share/doc/precifix-demo/copyright \
         usr/share/applications/precifix-host.desktop \
         usr/share/icons/hicolor/scalable/apps/precifix.svg \
         etc/precifix/dbconfig.ini etc/precifix/precifix.ini etc/precifix/config_columns.ini \
         var/log/precifix; do
  [ -e "$root/$f" ] || fail "missing $f"
done
[ ! -e "$root/usr/bin/precifix-demodata" ] || fail "precifix-demodata on the commands' path"
[ "$(readlink -f "$root/usr/bin/precifix-host")" = "$root/usr/lib/precifix/precifix-host" ]
# The changelog's last entry is this version's.
zcat "$root/usr/share/doc/precifix/changelog.gz" | head -1 | grep -q "^precifix ($version) " ||
  fail "the changelog has no entry for $version"

commands=(usr/bin/precifix-host usr/bin/precifix-session usr/bin/precifix-batch
          usr/bin/precifix-workbook usr/bin/precifix-list usr/bin/precifix-schema
          usr/lib/precifix/precifix-demodata)
for command in "${commands[@]}"; do
  name=$(basename "$command")
  zcat "$root/usr/share/man/man1/$name.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "$name(1)"
  # --help and --version first: no display, no database, no configuration.
  env -i PATH=/usr/bin:/bin "$root/$command" --help >"$scratch/help" || fail "$name --help"
  head -1 "$scratch/help" | grep -q "^uso: $name " || fail "$name --help: $(head -1 "$scratch/help")"
  env -i PATH=/usr/bin:/bin "$root/$command" --version | grep -qx "$name $version"
  # An unknown option is a usage error, told on one line.
  status=0
  "$root/$command" --no-such-option >/dev/null 2>"$scratch/usage" || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$scratch/usage")" -eq 1 ] || fail "$name: usage"
done
"$root/usr/bin/precifix-workbook" "$fixture" --sheet 2 | grep -q 'TIBAÇUNA'

# A broken dbconfig.ini in PRECIFIX_CONFIG_DIR: status 78, the file named;
# the error log goes to $XDG_STATE_HOME unless the machine has the package's
# log folder.
mkdir -p "$scratch/data" "$scratch/broken" "$scratch/state"
"$root/usr/lib/precifix/precifix-demodata" --out "$scratch/data" --products 3 >/dev/null
printf 'não é [DB]\n\0\377' >"$scratch/broken/dbconfig.ini"
status=0
env -u DISPLAY PRECIFIX_CONFIG_DIR="$scratch/broken" PRECIFIX_PASSWORD=demo \
  XDG_STATE_HOME="$scratch/state" "$root/usr/bin/precifix-batch" "$scratch/data/valdor.fdb" DEMO \
  "$scratch/data/ListaPrecos.xlsx" >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
cat "$scratch/err.txt"
[ "$status" -eq 78 ] || fail "broken dbconfig.ini: status $status"
grep -q "$scratch/broken/dbconfig.ini" "$scratch/err.txt"
[ "$(wc -l <"$scratch/err.txt")" -eq 1 ]
if [ ! -d /var/log/precifix ]; then
  [ -s "$scratch/state/precifix/OrvekError.log" ] || fail "no error log in XDG_STATE_HOME"
fi
# Without either, an installed command reads /etc/precifix.
if [ ! -e /etc/precifix/dbconfig.ini ]; then
  status=0
  env -u PRECIFIX_CONFIG_DIR PRECIFIX_PASSWORD=demo XDG_STATE_HOME="$scratch/state" \
    "$root/usr/bin/precifix-batch" "$scratch/data/valdor.fdb" DEMO "$scratch/data/ListaPrecos.xlsx" \
    >/dev/null 2>"$scratch/err.txt" || status=$?
  [ "$status" -eq 78 ] && grep -q '/etc/precifix/dbconfig.ini não existe' "$scratch/err.txt" ||
    fail "default configuration: status $status, $(cat "$scratch/err.txt")"
fi

# The demo data tool leaves a folder that is not empty as it was.
before=$(ls -l --time-style=+%s.%N "$scratch/data" | md5sum)
status=0
"$root/usr/lib/precifix/precifix-demodata" --out "$scratch/data" --products 3 2>/dev/null || status=$?
[ "$status" -eq 73 ] && [ "$(ls -l --time-style=+%s.%N "$scratch/data" | md5sum)" = "$before" ] ||
  fail "precifix-demodata in a folder that is not empty: status $status"

# The command on the path opens the installed plug-in beside the demo host
# it links to, on the demo databases.
out=$(PRECIFIX_PASSWORD=demo QT_QPA_PLATFORM=offscreen "$root/usr/bin/precifix-host" \
      --config-dir "$scratch/data" --user DEMO --load 1000001 --quit-after 300)
echo "$out" | grep -qx 'carregado 1000001: .*'
echo "package ok: $(basename "$deb") $(basename "$demo")"
