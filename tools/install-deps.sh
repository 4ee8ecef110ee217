#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Idempotent and non-interactive; runs as root (CI) or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-tools-dev libqt6opengl6-dev libgl-dev
  firebird3.0-server firebird3.0-server-core firebird3.0-utils firebird-dev
  libgtest-dev libexpat1-dev libzip-dev libxlsxwriter-dev
  python3 python3-openpyxl python3-xlsxwriter python3-xlwt python3-odf
  xvfb xauth
  lintian  # the package check of the suite
  locales  # the stores' locale, pt_BR.UTF-8, for the tests that run in it
  clang libclang-rt-dev  # the libFuzzer targets of the batch readers
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  # sudo clears the environment, so the front end is set on the command itself.
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  # The server package must not start a system-wide service: the tests run their own.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
    $SUDO chmod +x /usr/sbin/policy-rc.d
    trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  echo "Installing: ${missing[*]}"
  $SUDO "${apt[@]}" update -qq
  $SUDO "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The stores' machines run pt_BR.UTF-8 and part of the suite runs in it; the
# locale is compiled once, the machine's default stays as it is.
installed=$(locale -a 2>/dev/null || true)
if ! grep -qix 'pt_BR\.utf-\?8' <<<"$installed"; then
  $SUDO localedef -i pt_BR -c -f UTF-8 -A /usr/share/locale/locale.alias pt_BR.UTF-8
fi
