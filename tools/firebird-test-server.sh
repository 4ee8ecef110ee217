#!/usr/bin/env bash
# A private Firebird server for the tests, listening on a free loopback port.
#
#   firebird-test-server.sh start DIR   configure DIR, start the server, wait for it
#   firebird-test-server.sh stop DIR    stop the server started in DIR (by its pid)
#   firebird-test-server.sh restart DIR start the server of DIR again, on the same
#                                       port, password and databases (after a stop
#                                       or a kill: a server restart as clients see it)
#
# DIR receives the configuration (firebird.conf, databases.conf), a security
# database of its own with the SYSDBA password set, the lock folder, the log,
# a client configuration (client/) whose default port is the server's, and
# the files the tests read: port, password (mode 600), pid. The password
# is PRECIFIX_TEST_SERVER_PASSWORD when set, otherwise drawn at random.
# Nothing outside DIR is changed.
set -euo pipefail

fb_lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
fb_system=/var/lib/firebird/3.0/system
server=/usr/sbin/firebird

usage() { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
cmd=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

accepts() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

stop() {
  [ -f "$dir/pid" ] || return 0
  local pid
  pid=$(cat "$dir/pid")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  fi
  rm -f "$dir/pid"
}

start() {
  stop
  rm -rf "$dir/lock" "$dir/databases" "$dir/security3.fdb" "$dir/firebird.log" "$dir/server.out"
  mkdir -p "$dir/lock" "$dir/databases"
  local port password
  port=$(free_port)
  if [ -n "${PRECIFIX_TEST_SERVER_PASSWORD:-}" ]; then
    password=$PRECIFIX_TEST_SERVER_PASSWORD
  else
    password=$(head -c 64 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  fi

  cat >"$dir/firebird.conf" <<CONF
# Private test server: loopback only, its own port, security database and locks.
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $dir/security3.fdb
ServerMode = Super
UdfAccess = None
CONF
  cat >"$dir/databases.conf" <<CONF
security.db = $dir/security3.fdb
CONF
  cp "$fb_lib/plugins.conf" "$dir/plugins.conf" 2>/dev/null || cp /etc/firebird/3.0/plugins.conf "$dir/"
  ln -sf "$fb_lib/firebird.msg" "$dir/firebird.msg"
  cp "$fb_system/security3.fdb" "$dir/security3.fdb"
  chmod 600 "$dir/security3.fdb"

  # FIREBIRD points the configuration, messages and log at DIR; the plugins
  # and character sets still come from the installed engine.
  export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$password" |
    isql-fb -q -user SYSDBA "$dir/security3.fdb" >/dev/null

  # A client configuration whose default port is the server's, so that a
  # "host:path" without a port reaches it too (FIREBIRD=$dir/client).
  mkdir -p "$dir/client"
  printf 'RemoteServicePort = %s\n' "$port" >"$dir/client/firebird.conf"
  ln -sf "$fb_lib/firebird.msg" "$dir/client/firebird.msg"

  (umask 077 && printf '%s' "$password" >"$dir/password")
  printf '%s' "$port" >"$dir/port"

  launch
}

# Starts the server configured in DIR and waits until it accepts connections.
launch() {
  local port
  port=$(cat "$dir/port")
  export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock
  setsid "$server" >>"$dir/server.out" 2>&1 </dev/null &
  echo $! >"$dir/pid"
  for _ in $(seq 100); do
    if accepts "$port"; then
      echo "Firebird test server on 127.0.0.1/$port (pid $(cat "$dir/pid"))"
      return 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "The Firebird test server did not start; see $dir/server.out and $dir/firebird.log" >&2
  stop
  return 1
}

restart() {
  [ -f "$dir/port" ] && [ -f "$dir/firebird.conf" ] || { echo "no server configured in $dir" >&2; return 1; }
  stop
  launch
}

case $cmd in
  start) start ;;
  stop) stop ;;
  restart) restart ;;
  *) usage ;;
esac
