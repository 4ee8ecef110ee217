#!/usr/bin/env bash
# The demo: installs what is missing, builds the demo host, the plug-in and
# the demo data tool (not the tests), creates the demo databases in
# demo-data/ (once) and opens the calculation window through the demo host on
# the VALDOR database. Without a display it runs under Xvfb, loads the
# README's suggested product, saves a screenshot and prints its path.
# PRECIFIX_DEMO_NO_BUILD=1 uses the build as it is. Extra arguments go to
# precifix-host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PRECIFIX_BUILD_DIR:-$root/build}
data=${PRECIFIX_DEMO_DATA:-$root/demo-data}
if [ -z "${PRECIFIX_DEMO_NO_BUILD:-}" ]; then
  bash "$root/tools/build.sh" precifix-host precifix-demodata
fi
if [ ! -f "$data/dbconfig.ini" ]; then
  # A folder a former run left half made is made anew.
  "$build/tools/precifix-demodata" --out "$data" --force
fi
# The demo databases are opened embedded, where the password is not checked;
# a real host asks for it.
export PRECIFIX_PASSWORD=${PRECIFIX_PASSWORD:-demo}
host=("$build/host/precifix-host" --config-dir "$data" --database "$data/valdor.fdb"
      --user "${PRECIFIX_DEMO_USER:-DEMO}" --caption "Precifix - Cálculos")
if [ -n "${DISPLAY:-}" ]; then
  exec "${host[@]}" --open "$@"
fi
shot=${PRECIFIX_SCREENSHOT:-$build/demo-screenshot.png}
exec xvfb-run -a -s "-screen 0 1280x800x24" "${host[@]}" --load 1000001 --screenshot "$shot" "$@"
