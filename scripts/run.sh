#!/usr/bin/env bash
# Installs what is missing, builds, and starts the terminal against the local market: the local market
# server (tools/localmarket) is started first, the terminal is pointed at it through the files it reads, and
# the server is stopped when the terminal quits (after a restart, when the last restarted one has quit).
# Ctrl-C (or SIGTERM) ends the run: the terminal, a restarted one, and the server. The run is the installed
# kqterminal-demo's (tools/localmarket/kqterminal-demo.sh, as the build makes it) on the build's programs.
# Arguments go on to the terminal.
#
#   KQ_REAL_SERVERS=1     start no local market; the terminal runs against the real servers of its own settings
#   KQ_LOCALMARKET_DIR    the local market's data folder (default: localmarket/ in the demo's folder,
#                         $XDG_STATE_HOME/kqterminal-demo, which holds the terminal's files of the run too), which
#                         holds its settings file localmarket.ini (demo accounts, ports, seed, rate), its data root
#                         and its certificate authority
#   KQ_LOCALMARKET_CLOCK  "session" (each market starts at its open now), "real" (the exchanges' real
#                         hours) or "greymarket" (as session, but Hong Kong starts at the grey-market open,
#                         16:15, after its whole day: only the day's grey-market securities trade, until
#                         18:30); default: the clock setting of localmarket.ini, itself "session"
#   KQ_LOGIN_ORG=JQW      the login window opens on that broker's own login form (broker JQW: phone number,
#                         demo phone 852 91234567 with the broker's trade password, SMS code = otpCode)
#   KQ_BROKER_EDITION=1   the terminal runs as the local broker's own edition instead of the public one: its
#                         login window is that broker's, with the market-data-only mode and the visitor
#                         (游客登录); another value names the broker by its organisation code
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" >&2
build="${KQ_BUILD_DIR:-$here/build}"
terminal="$build/src/app/kqterminal"

if [ "${KQ_REAL_SERVERS:-0}" = 1 ]; then
    exec "$terminal" "$@"
fi

KQ_TERMINAL_PROGRAM="$terminal" KQ_LOCALMARKET_PROGRAM="$build/tools/localmarket/kqlocalmarket" \
    exec "$build/tools/localmarket/kqterminal-demo" "$@"
