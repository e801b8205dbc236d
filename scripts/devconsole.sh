#!/usr/bin/env bash
# Builds and starts the developer console (tools/devconsole) against the local market: the local market is
# started as scripts/run.sh starts it, its market-data address and demo account are written into the
# console's settings ($XDG_CONFIG_HOME/kqdevconsole/devconsole.ini, private to its owner), and the server is
# stopped when the console quits. Arguments go on to the console.
#
#   KQ_DEVCONSOLE_SERVER=host:port   point the console at another private test server and start nothing
#                                    local; console 2's remote test server stays as the settings name it
#   KQ_LOCALMARKET_DIR               the local market's data folder (default $XDG_DATA_HOME/kqlocalmarket)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" >&2
build="${KQ_BUILD_DIR:-$here/build}"
console="$build/tools/devconsole/kqdevconsole"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/kqdevconsole/devconsole.ini"

# Rewrites one key of one section of the settings file, keeping the rest.
set_setting() {
    local section=$1 key=$2 value=$3 tmp
    tmp=$(mktemp "$settings.XXXXXX")
    awk -v section="[$section]" -v key="$key" -v value="$value" '
        $0 == section { inside = 1; print; next }
        /^\[/ { if (inside && !done) { print key "=" value; done = 1 } inside = 0 }
        inside && index($0, key "=") == 1 { if (!done) print key "=" value; done = 1; next }
        { print }
        END { if (!done) { if (!inside) print section; print key "=" value } }
    ' "$settings" >"$tmp"
    chmod 600 "$tmp"
    mv "$tmp" "$settings"
}

prepare_settings() {
    mkdir -p "$(dirname "$settings")"
    umask 077
    [ -f "$settings" ] || : >"$settings"
    chmod 600 "$settings"
}

if [ -n "${KQ_DEVCONSOLE_SERVER:-}" ]; then
    prepare_settings
    set_setting server host "${KQ_DEVCONSOLE_SERVER%:*}"
    set_setting server port "${KQ_DEVCONSOLE_SERVER##*:}"
    exec "$console" "$@"
fi

data="${KQ_LOCALMARKET_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kqlocalmarket}"
ready=$(mktemp)
"$build/tools/localmarket/kqlocalmarket" --data-dir "$data" --ready-file "$ready" >&2 &
server=$!
stop_server() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -f "$ready"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# The ready file is written in one step once the servers listen; a server that dies first ends the wait.
for _ in $(seq 300); do
    [ -s "$ready" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "devconsole.sh: the local market did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$ready" ]; then
    echo "devconsole.sh: the local market is not listening after 30 s" >&2
    exit 1
fi
host=$(sed -n 's/^KQ_LOCALMARKET_HOST=//p' "$ready")
port=$(sed -n 's/^KQ_LOCALMARKET_MD_PORT=//p' "$ready")
account=$(sed -n 's/^KQ_LOCALMARKET_DEMO_ACCOUNT=//p' "$ready")
# Console 2's server-list download asks the local market's configuration host.
api_url=$(sed -n 's/^KQ_LOCALMARKET_API_URL=//p' "$ready")
# It is served over https under the local market's own authority.
ca_file=$(sed -n 's/^KQ_LOCALMARKET_CA_FILE=//p' "$ready")
# The ready file names the account; its password is the one the local market's settings file gives it.
password=$(sed -n 's/^accounts=//p' "$data/localmarket.ini" | tr ',' '\n' | sed -n "s/^$account://p" | head -n 1)

prepare_settings
set_setting server host "$host"
set_setting server port "$port"
# The local market stands for console 2's remote test server as well, on both of its ports.
set_setting remote host "$host"
set_setting remote port "$port"
set_setting remote loginPort "$port"
set_setting account user "$account"
set_setting account password "$password"
set_setting console2 configAddress "$api_url"
set_setting console2 caFile "$ca_file"
"$console" "$@"
