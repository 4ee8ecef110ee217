#!/usr/bin/env bash
# install-deps.sh as a developer without root runs it: packages missing, and
# apt-get reached through sudo, which clears the environment. Stand-ins for
# id, sudo, dpkg-query and apt-get record what apt-get saw; nothing is
# installed and no system file is written.
set -euo pipefail
script=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

printf '#!/bin/sh\necho 1000\n' >"$fake/id"
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
cat >"$fake/sudo" <<EOF
#!/bin/sh
case \$1 in
  apt-get|env) exec env -i PATH="$fake:/usr/bin:/bin" "\$@" ;;
  tee) cat >/dev/null ;;
esac
exit 0
EOF
cat >"$fake/apt-get" <<EOF
#!/bin/sh
echo "\${DEBIAN_FRONTEND:-interactive} \$1" >>"$fake/apt-get.log"
EOF
chmod +x "$fake"/*

PATH="$fake:$PATH" bash "$script" </dev/null >/dev/null
cat "$fake/apt-get.log"
[ "$(cat "$fake/apt-get.log")" = "$(printf 'noninteractive update\nnoninteractive install')" ]
