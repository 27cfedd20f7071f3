#!/usr/bin/env bash
# A private Firebird network server for the tests, listening on 127.0.0.1 only.
#
#   fbserver.sh start <dir>   prepares <dir> as the server's root folder, starts the server on a
#                             free port and prints "export NAME=value" lines for the test run
#   fbserver.sh stop <dir>    stops the server started with that folder
#
# A start with a folder that a stopped server used starts it again on the same port with the
# same password and databases (a test that takes the server away and brings it back).
#
# <dir> holds the server's own firebird.conf, databases.conf, security database (with a
# SYSDBA password made up at start), message file, plugins and character sets. <dir>/client
# is a client root whose firebird.conf points "host:path" strings without a port at the private
# port; the embedded engine works from it as well, so the tests run with FIREBIRD set to it.
# The system's Firebird service and configuration are never used or changed.
set -euo pipefail

FB_LIB=/usr/lib/x86_64-linux-gnu/firebird/3.0
FB_SERVER=/usr/sbin/firebird
ISQL=/usr/bin/isql-fb
ALIAS=dodotest

die() {
    echo "fbserver.sh: $*" >&2
    exit 1
}

# Copies what an engine needs into a root folder. Real copies: the character set module is
# found relative to its configuration file, so a symbolic link leaves WIN1251 undefined.
fill_root() {
    local root=$1
    mkdir -p "$root/plugins" "$root/intl"
    cp "$FB_LIB/firebird.msg" "$root/"
    cp -L "$FB_LIB/plugins.conf" "$root/plugins.conf"
    local p
    for p in libEngine12.so libSrp.so libLegacy_Auth.so; do
        cp "$FB_LIB/plugins/$p" "$root/plugins/"
    done
    cp -L "$FB_LIB/intl/libfbintl.so" "$root/intl/libfbintl.so"
    cp -L "$FB_LIB/intl/fbintl.conf" "$root/intl/fbintl.conf"
}

port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

random_port() {
    echo $((20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 40000))
}

start() {
    local dir=$1
    [ -e "$dir/server.pid" ] && die "a server already runs with root $dir"
    mkdir -p "$dir/lock" "$dir/client/lock"
    chmod 700 "$dir"
    dir=$(cd "$dir" && pwd)
    fill_root "$dir"
    fill_root "$dir/client"

    local password kept_port=""
    if [ -s "$dir/password" ] && [ -s "$dir/port" ] && [ -e "$dir/security3.fdb" ]; then
        password=$(cat "$dir/password")
        kept_port=$(cat "$dir/port")
    else
        password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
        (umask 077 && echo "$password" >"$dir/password")
    fi

    local port="" attempt pid=""
    for attempt in 1 2 3 4 5; do
        if [ -n "$kept_port" ]; then
            port=$kept_port
            # The old server's socket may linger for a moment.
            local waited=0
            while port_open "$port" && [ $waited -lt 50 ]; do
                sleep 0.1
                waited=$((waited + 1))
            done
        else
            port=$(random_port)
            port_open "$port" && continue
        fi
        cat >"$dir/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
ServerMode = Super
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
EOF
        cat >"$dir/databases.conf" <<EOF
$ALIAS = $dir/alias.fdb
EOF
        cat >"$dir/client/firebird.conf" <<EOF
RemoteServicePort = $port
EOF
        if [ ! -e "$dir/security3.fdb" ]; then
            # Embedded engine: the security database and the alias database exist before the
            # server opens them, and nothing else has them open.
            FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock "$ISQL" -q >"$dir/isql.log" 2>&1 <<EOF ||
create database '$dir/security3.fdb' user 'SYSDBA';
create user SYSDBA password '$password' using plugin Srp;
commit;
quit;
EOF
                die "cannot create the security database (see $dir/isql.log)"
            FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock "$ISQL" -q >>"$dir/isql.log" 2>&1 <<EOF ||
create database '$dir/alias.fdb' user 'SYSDBA' default character set WIN1251;
quit;
EOF
                die "cannot create the alias database (see $dir/isql.log)"
        fi
        FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock setsid "$FB_SERVER" </dev/null >"$dir/server.log" 2>&1 &
        pid=$!
        echo "$pid" >"$dir/server.pid"
        local waited=0
        while [ $waited -lt 100 ] && kill -0 "$pid" 2>/dev/null && ! port_open "$port"; do
            sleep 0.1
            waited=$((waited + 1))
        done
        if kill -0 "$pid" 2>/dev/null && port_open "$port"; then
            echo "$port" >"$dir/port"
            break
        fi
        stop "$dir"
        pid=""
    done
    [ -n "$pid" ] || die "the Firebird server did not accept connections on 127.0.0.1 (see $dir/server.log)"

    echo "export DODO_FBSERVER_HOST=127.0.0.1"
    echo "export DODO_FBSERVER_PORT=$port"
    echo "export DODO_FBSERVER_USER=SYSDBA"
    echo "export DODO_FBSERVER_PASSWORD=$password"
    echo "export DODO_FBSERVER_ROOT=$dir"
    echo "export DODO_FBSERVER_ALIAS=$ALIAS"
    echo "export FIREBIRD=$dir/client"
}

stop() {
    local dir=$1
    [ -f "$dir/server.pid" ] || return 0
    local pid i
    pid=$(cat "$dir/server.pid")
    rm -f "$dir/server.pid"
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

[ $# -eq 2 ] || die "usage: fbserver.sh start|stop <dir>"
case $1 in
start) start "$2" ;;
stop) stop "$2" ;;
*) die "usage: fbserver.sh start|stop <dir>" ;;
esac
