#!/usr/bin/env bash
# Tries the terminal against the local market: starts the local market server (kqlocalmarket) first, points
# the terminal at it through the files it reads, and stops the server when the terminal quits (after a
# restart, when the last restarted one has quit). A stop ends the run however it comes, to this script or to
# its process group (Ctrl-C, SIGTERM, SIGHUP; the status is the shell's, 128 + the signal), and a kill -9 of
# this script too: the terminal, a restarted one, and the server. A local market that ends by itself (killed,
# or failing) ends the run too, with a line that says so and status 3. Installed as kqterminal-demo beside
# kqterminal and kqlocalmarket, which it runs from its own folder; scripts/run.sh runs it on a build's
# programs. It takes --help, --version and Qt's options, which go on to the terminal (and after
# --webEngineArgs the web engine's); the help, the version and a refusal start nothing.
#
# The demo keeps its files in a folder of its own, $XDG_STATE_HOME/kqterminal-demo (by default
# ~/.local/state/kqterminal-demo; a temporary one, which it names and removes at its end, where that cannot be
# written): the terminal's settings, data, cache, log and socket (config/, data/, cache/, state/, runtime/),
# the local market's data folder (localmarket/) and a home (home/). The terminal and the local market run
# with HOME and every XDG folder there (and KQ_PROFILE_DIR on the folder), so that the libraries they run
# (Qt, the web engine, NSS, the graphics driver) write there too: of the user's home only ~/.Xauthority is
# read (the display's key, when XAUTHORITY names none), and nothing is written or removed; the user's own
# terminal, which may run meanwhile, never meets the demo's. Links the terminal opens go to the user's browser
# in the user's own home. The folder stays for the next run (the demo account's saved login among its files);
# with no demo running, removing it forgets them all. One demo runs at a time; a second start while one runs
# says so and ends. What an earlier run left running on the folder (its script and its watcher killed outright
# together) is ended before this run starts its own.
#
#   KQ_TERMINAL_PROGRAM   the terminal to run (default: kqterminal beside this script)
#   KQ_LOCALMARKET_PROGRAM the local market server to start (default: kqlocalmarket beside this script)
#   KQ_LOCALMARKET_DIR    the local market's data folder (default: localmarket/ in the demo's folder), which
#                         holds its settings file localmarket.ini (demo accounts, ports, seed, rate, an
#                         announced maintenance window: [server] maintenance=), its data root and its
#                         certificate authority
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
version="@KQ_APP_VERSION@"
# Qt's options as Qt 6 takes them, after one dash or two: with a value next, with none, and with the value
# also after '='.
qt_options_with_value=" platform platformpluginpath platformtheme plugin display geometry title icon name visual "
qt_options_with_value+="qwindowgeometry qwindowicon qwindowtitle session style stylesheet qmljsdebugger "
qt_options_alone=" reverse widgetcount nograb dograb testability "
qt_options_joined=" style stylesheet qmljsdebugger "
refuse() {
    printf "kqterminal-demo: %s\nTry 'kqterminal-demo --help' for the options it takes.\n" "$1" >&2
    exit 2
}
terminal_arguments=()
while [ "$#" -gt 0 ]; do
    case $1 in
    -h | --help)
        cat <<'HELP'
Usage: kqterminal-demo [Qt options] [--webEngineArgs web engine options]
Tries the terminal against the local market: starts kqlocalmarket, runs kqterminal on it in a folder of its
own ($XDG_STATE_HOME/kqterminal-demo) and stops the server when the terminal quits; Ctrl-C, SIGTERM and
SIGHUP end the run.

Options:
  -h, --help     Prints the options and exits; nothing starts.
  -v, --version  Prints the version and exits; nothing starts.

Qt's options (kqterminal --help-all lists them) go on to the terminal, and after --webEngineArgs the web
engine's. See kqterminal(1) for the files it keeps and the variables it reads.
HELP
        exit 0
        ;;
    -v | --version)
        echo "kqterminal-demo $version"
        exit 0
        ;;
    --webEngineArgs)
        terminal_arguments+=("$@")
        break
        ;;
    -?*)
        word=${1#-}
        word=${word#-}
        if [[ "$qt_options_alone" == *" $word "* ]]; then
            terminal_arguments+=("$1")
        elif [[ "$word" == *=* && "$qt_options_joined" == *" ${word%%=*} "* ]]; then
            terminal_arguments+=("$1")
        elif [[ "$qt_options_with_value" == *" $word "* ]]; then
            [ "$#" -ge 2 ] || refuse "missing value after '$1'"
            terminal_arguments+=("$1" "$2")
            shift
        else
            refuse "unknown option '$1'"
        fi
        ;;
    *) refuse "unexpected argument '$1'" ;;
    esac
    shift
done

programs=$(dirname "$(readlink -f "$0")")
terminal="${KQ_TERMINAL_PROGRAM:-$programs/kqterminal}"
market="${KQ_LOCALMARKET_PROGRAM:-$programs/kqlocalmarket}"

# The XDG rules ignore a relative folder.
state_home=${XDG_STATE_HOME:-}
[[ "$state_home" == /* ]] || state_home="${HOME:?}/.local/state"
demo="$state_home/kqterminal-demo"
temporary=
if ! mkdir -p "$demo" 2>/dev/null || [ ! -w "$demo" ]; then
    wanted=$demo
    demo=$(mktemp -d "${TMPDIR:-/tmp}/kqterminal-demo.XXXXXX")
    temporary=1
    echo "kqterminal-demo: $wanted cannot be written: this run keeps its files in $demo, removed at its end" >&2
fi
# Held while the run lasts, by this script alone: what it starts gets the lock's descriptor closed, so that a
# browser the terminal opens cannot keep it after the run. Opened for appending: a second start truncates
# nothing.
exec {lock}>>"$demo/demo.lock"
if ! flock -n "$lock"; then
    echo "kqterminal-demo: a demo already runs (process $(cat "$demo/demo.pid" 2>/dev/null || echo "?")," \
        "its files in $demo): this start ends; quit that one first" >&2
    exit 1
fi
echo "$$" >"$demo/demo.pid"
# A process that ended is gone once its parent (init, for an orphan) has collected it: ended, it is a zombie.
has_ended() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
# The processes that run on the demo's folder, one a line: the terminals and local markets of a run, the web
# engine's processes of its terminals. Nothing else carries the folder: the user's browser a link opens is
# started without it.
processes_on_folder() {
    local environment p
    for environment in $(grep -laxFz "KQ_PROFILE_DIR=$demo" /proc/[0-9]*/environ 2>/dev/null || true); do
        p=${environment%/environ}
        has_ended "${p#/proc/}" || echo "${p#/proc/}"
    done
}
# What an earlier run left running (its script and its watcher ended outright, a kill -9 of its whole group)
# holds the demo's folder on servers no one answers for: this run's terminal would hand over to it. Its
# terminals and local market are asked to end, as a stop asks them; what still runs after 10 s is killed.
left=$(processes_on_folder)
if [ -n "$left" ]; then
    for earlier in $left; do
        name=$(cat "/proc/$earlier/comm" 2>/dev/null || true)
        case $name in
        kqterminal | kqlocalmarket)
            echo "kqterminal-demo: the $name of an earlier demo run still runs (process $earlier): ending it" >&2
            kill "$earlier" 2>/dev/null || true
            ;;
        esac
    done
    for _ in $(seq 100); do
        left=$(processes_on_folder)
        [ -n "$left" ] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086 # one word a process
    [ -z "$left" ] || kill -KILL $left 2>/dev/null || true
fi
mkdir -p "$demo/config/kqterminal" "$demo/runtime" "$demo/home"
chmod 700 "$demo/runtime"
# What a run killed outright left of its own: its servers' addresses are no one's now.
rm -f "$demo/runtime"/ready.*
echo "kqterminal-demo: the demo's terminal and local market keep their files in $demo" >&2

# The user's display, session bus and sound server are found through the user's runtime folder and home:
# named outright, they are reached from the demo's own.
user_runtime=${XDG_RUNTIME_DIR:-}
if [ -n "${WAYLAND_DISPLAY:-}" ] && [[ "$WAYLAND_DISPLAY" != /* ]] && [ -n "$user_runtime" ]; then
    export WAYLAND_DISPLAY="$user_runtime/$WAYLAND_DISPLAY"
fi
if [ -z "${XAUTHORITY:-}" ] && [ -f "${HOME:-}/.Xauthority" ]; then
    export XAUTHORITY="$HOME/.Xauthority"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -S "$user_runtime/bus" ]; then
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$user_runtime/bus"
fi
if [ -z "${PULSE_SERVER:-}" ] && [ -S "$user_runtime/pulse/native" ]; then
    export PULSE_SERVER="unix:$user_runtime/pulse/native"
fi
# A link goes to the user's browser as the user's own desktop opens it, in the user's home and folders, out of
# the run: neither its folder nor its mark go with it.
# env takes its -u options before the first assignment only: a later one would be the command it runs.
user_unset=(-u KQ_RUN_MARK)
user_set=()
for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR KQ_PROFILE_DIR; do
    if [ -n "${!variable:-}" ]; then
        user_set+=("$variable=${!variable}")
    else
        user_unset+=(-u "$variable")
    fi
done
opener=$(command -v xdg-open || true)
mkdir -p "$demo/bin"
if [ -n "$opener" ]; then
    printf '#!/usr/bin/env bash\nexec env %s %q "$@"\n' "$(printf '%q ' "${user_unset[@]}" "${user_set[@]}")" \
        "$opener" >"$demo/bin/xdg-open"
    chmod 755 "$demo/bin/xdg-open"
else
    rm -f "$demo/bin/xdg-open"
fi
own_home=(KQ_PROFILE_DIR="$demo" HOME="$demo/home" XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data"
    XDG_CACHE_HOME="$demo/cache" XDG_STATE_HOME="$demo/state" XDG_RUNTIME_DIR="$demo/runtime")

data="${KQ_LOCALMARKET_DIR:-$demo/localmarket}"
ready=$(mktemp "$demo/runtime/ready.XXXXXX")
# Started by this shell itself, which it ends with (--parent), a kill -9 of the script too.
env "${own_home[@]}" "$market" --data-dir "$data" --ready-file "$ready" --parent "$$" \
    ${KQ_LOCALMARKET_CLOCK:+--clock "$KQ_LOCALMARKET_CLOCK"} >&2 {lock}>&- &
server=$!
# The terminal's HTTP API settings point at this run's server: they go when it stops.
api_settings="$demo/config/kqterminal/HttpApi.ini"
notice_settings="$demo/config/kqterminal/CashNotice.ini"
# The preferences' restart starts a new instance and quits this one: the local market serves the run until
# the last instance of this run's terminal has quit. The instances carry the run's mark in their environment;
# a restarted one runs in a session of its own, out of reach of a stop of this script's group.
run_mark="$$.$(date +%s%N)"
# The process ids of this run's terminal instances, one a line.
instances_of_run() {
    local environment p exe
    exe=$(readlink -f "$terminal")
    # One grep over every process's environment: a grep for each process took seconds on a busy machine,
    # and Ctrl-C waits on this.
    for environment in $(grep -laxFz "KQ_RUN_MARK=$run_mark" /proc/[0-9]*/environ 2>/dev/null || true); do
        p=${environment%/environ}
        # The terminal itself, not something it started (the web engine's processes inherit the mark too).
        if [ "$(readlink "$p/exe" 2>/dev/null)" = "$exe" ] ||
            grep -qaxFz -e "$terminal" -e "$exe" "$p/cmdline" 2>/dev/null; then
            echo "${p#/proc/}"
        fi
    done
}
# The same, believed empty only when seen empty twice, a beat apart: a process in the middle of an exec shows no
# environment for a moment, and a restart goes through one or more.
current_instances() {
    local pids
    pids=$(instances_of_run)
    [ -n "$pids" ] || {
        sleep 0.2
        pids=$(instances_of_run)
    }
    [ -z "$pids" ] || echo "$pids"
}
# Ends the run's terminal instances: asked as a stop asks them, killed when one still runs after 10 s. Each round
# stops what it finds, so that an instance in the middle of an exec in one round is not missed.
end_instances() {
    local pids tries=0
    while pids=$(current_instances) && [ -n "$pids" ] && [ "$tries" -lt 150 ]; do
        # shellcheck disable=SC2086 # one word a process
        if [ "$tries" -lt 100 ]; then kill $pids 2>/dev/null || true; else kill -KILL $pids 2>/dev/null || true; fi
        sleep 0.1
        tries=$((tries + 1))
    done
}
# The run's watcher reads a pipe whose writing end this script alone holds (what it starts gets it closed): the
# script's end, however it comes, is the pipe's. An orderly end says so first, and the watcher has nothing to
# do; at the end of a script killed outright (kill -9) it ends what the run left, the terminal instances, and
# what the run's stop removes (the local market ends with the script itself). It does so holding the demo's
# lock, unless a next demo took it first, which ends all of it itself; a stop that reaches the whole group
# does not cut it short.
watch_run() {
    trap '' INT TERM HUP
    # For good: a redirection of the call would keep a copy of the descriptor, and with it the lock.
    exec {lock}>&-
    local word=
    read -r word || true
    [ "$word" != ended ] || exit 0
    # The killed script's lock goes a moment after its pipe.
    exec {guard}>>"$demo/demo.lock"
    flock -w 5 "$guard" || exit 0
    echo "kqterminal-demo: the demo's script (process $$) was killed: ending its terminal and local market" >&2
    end_instances
    for _ in $(seq 100); do
        has_ended "$server" && break
        sleep 0.1
    done
    rm -f "$ready" "$api_settings" "$notice_settings"
    [ -z "$temporary" ] || rm -rf "$demo"
}
exec {life}> >(watch_run)
stop_server() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -f "$ready" "$api_settings" "$notice_settings"
    [ -z "$temporary" ] || rm -rf "$demo"
    # In a subshell of its own: a watcher that is gone ends that one with the broken pipe, not this script.
    (echo ended >&"$life") 2>/dev/null || true
}
trap stop_server EXIT
# A stop ends the whole run, with the shell's status for the signal: the restarted terminals are ended here
# before their server goes. It may come while the server is being stopped (the EXIT trap waits for it): it
# stops the server itself, so the settings go all the same; a second Ctrl-C does not cut that short.
end_run() {
    trap '' INT TERM HUP
    # The terminal this script started is asked at once; a restarted one is found among the run's.
    [ -z "${terminal_process:-}" ] || kill "$terminal_process" 2>/dev/null || true
    end_instances
    stop_server
    trap - EXIT "$1"
    kill -s "$1" "$$"
    exit $((128 + $(kill -l "$1")))
}
trap 'end_run INT' INT
trap 'end_run TERM' TERM
trap 'end_run HUP' HUP

# The ready file is written in one step once both servers listen; a server that dies first ends the wait.
for _ in $(seq 300); do
    [ -s "$ready" ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "kqterminal-demo: the local market did not start (why is in its log, in $demo/state/kqlocalmarket)" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$ready" ]; then
    echo "kqterminal-demo: the local market is not listening after 30 s" >&2
    exit 1
fi
site_list=$(sed -n 's/^KQ_LOCALMARKET_SITE_LIST=//p' "$ready")
api_url=$(sed -n 's/^KQ_LOCALMARKET_API_URL=//p' "$ready")
plain_api_url=$(sed -n 's/^KQ_LOCALMARKET_PLAIN_API_URL=//p' "$ready")
ca_file=$(sed -n 's/^KQ_LOCALMARKET_CA_FILE=//p' "$ready")

# The login window fetches the market-data site list from the configuration host, the local market, which
# names its own servers there; an earlier run's list (other ports) is not offered meanwhile.
rm -f "$demo/cache/kqterminal/bin/VUV_Internet.ini"
echo "kqterminal-demo: market-data sites from $site_list, served at $api_url" >&2
# The terminal takes its HTTP API address, the authority to trust, the account its login form offers and the
# games site of its registration page (the local market's web login) from its settings file.
demo_account=$(sed -n 's/^KQ_LOCALMARKET_DEMO_ACCOUNT=//p' "$ready")
# The local broker: its organisation, trade server and public key; the API host also serves its trade
# configuration and the list of supported brokers.
broker_org=$(sed -n 's/^KQ_LOCALMARKET_BROKER_ORG=//p' "$ready")
broker_port=$(sed -n 's/^KQ_LOCALMARKET_BROKER_PORT=//p' "$ready")
broker_modulus=$(sed -n 's/^KQ_LOCALMARKET_BROKER_MODULUS=//p' "$ready")
broker_exponent=$(sed -n 's/^KQ_LOCALMARKET_BROKER_EXPONENT=//p' "$ready")
umask_before=$(umask)
umask 077
printf '[api]\nhost=%s\nplainHost=%s\ncaFile=%s\n[login]\nofferedAccount=%s\ngamesSite=%s/\norg=%s\n' \
    "${api_url#https://}" "${plain_api_url#http://}" "$ca_file" "$demo_account" "$api_url" "${KQ_LOGIN_ORG:-}" \
    >"$api_settings"
printf '[config]\nhost=%s\n[trade]\norg=%s\nhost=127.0.0.1\nport=%s\nmodulus=%s\nexponent=%s\n' \
    "${api_url#https://}" "$broker_org" "$broker_port" "$broker_modulus" "$broker_exponent" >>"$api_settings"
# A broker's own edition, when asked for: the build's edition otherwise.
if [ -n "${KQ_BROKER_EDITION:-}" ]; then
    edition_org=$KQ_BROKER_EDITION
    [ "$edition_org" = 1 ] && edition_org=$broker_org
    printf '[edition]\norg=%s\n' "$edition_org" >>"$api_settings"
fi
# The local market serves the IPO calculator's pages too.
printf '[ipo]\ncalculator=%s\n' "$api_url" >>"$api_settings"
# The simulated-trading tab logs in to the local market's simulated-trading server, on the broker's key.
printf '[simulated]\nhost=127.0.0.1\nport=%s\npassword=%s\n' \
    "$(sed -n 's/^KQ_LOCALMARKET_SIMULATED_PORT=//p' "$ready")" \
    "$(sed -n 's/^KQ_LOCALMARKET_SIMULATED_PASSWORD=//p' "$ready")" >>"$api_settings"
# The broker with a security master of its own fetches its trade-mode file and master from the local market.
master_org=$(sed -n 's/^KQ_LOCALMARKET_STOCK_MASTER_ORG=//p' "$ready")
printf '[tradeMode]\n%s=%s\n[stockMaster]\n%s=%s\n' \
    "$master_org" "$(sed -n 's/^KQ_LOCALMARKET_STOCK_MASTER_TRADE_MODE_URL=//p' "$ready")" \
    "$master_org" "$(sed -n 's/^KQ_LOCALMARKET_STOCK_MASTER_URL=//p' "$ready")" >>"$api_settings"
# The trading competition's picture is one of the activity pictures the local market serves.
printf '[activities]\ncompetitionPicture=%s/kthapp/h5service/activitypicture?n=0\n' "$api_url" >>"$api_settings"
# The pages the user's browser opens come from the local market's plain listener on the loopback: the browser
# knows nothing of the local market's authority, and would show them behind a certificate warning.
# The covers of delayed data open the level-2 purchase page: the local market serves one, under its own key.
printf '[level2]\npaymentHost=%s\npageKey=localmarket-level2-page\n' "$plain_api_url" >>"$api_settings"
# The help menu's contact item and the navigation's feedback button open the local market's pages, and the
# users' group panel shows the group account's head picture, which the local market serves in plain HTTP.
printf '[links]\nproductWebHost=%s\nfeedbackFormAddress=%s%s\nuserGroupAccountUid=%s\n' "$plain_api_url" \
    "$plain_api_url" /web/feedback.html "$(sed -n 's/^KQ_LOCALMARKET_USERS_GROUP_UID=//p' "$ready")" >>"$api_settings"
# The local broker's voucher receiver takes both kinds of voucher upload; its password only as its field text.
voucher_port=$(sed -n 's/^KQ_LOCALMARKET_VOUCHER_FTP_PORT=//p' "$ready")
voucher_user=$(sed -n 's/^KQ_LOCALMARKET_VOUCHER_FTP_USER=//p' "$ready")
voucher_password=$(sed -n 's/^KQ_LOCALMARKET_VOUCHER_FTP_PASSWORD_FIELD=//p' "$ready")
for section in voucherFtp voucherPreUpload; do
    printf '[%s]\nhost=127.0.0.1\nport=%s\nuser=%s\npassword=%s\n' "$section" "$voucher_port" "$voucher_user" \
        "$voucher_password" >>"$api_settings"
done
# The local broker's deposit and withdrawal notice forms put their vouchers on the local market's FTP receiver.
printf '[%s]\nftpHost=127.0.0.1\nftpPort=%s\nftpUser=%s\nftpPassword=%s\nphone=2888 0000\nemail=cs@example.com\n' \
    "$broker_org" "$(sed -n 's/^KQ_LOCALMARKET_NOTICE_FTP_PORT=//p' "$ready")" \
    "$(sed -n 's/^KQ_LOCALMARKET_NOTICE_FTP_USER=//p' "$ready")" \
    "$(cat "$(sed -n 's/^KQ_LOCALMARKET_NOTICE_FTP_PASSWORD_FILE=//p' "$ready")")" >"$notice_settings"
umask "$umask_before"
market_clock=$(sed -n 's/^KQ_LOCALMARKET_CLOCK=//p' "$ready")
echo "kqterminal-demo: local market ready: API $api_url (authority $ca_file), $market_clock clock;" \
    "log in as the demo account" >&2
[ -z "${edition_org:-}" ] || echo "kqterminal-demo: the terminal runs as the own edition of broker $edition_org" >&2
echo "kqterminal-demo: local broker $broker_org on 127.0.0.1:$broker_port (accounts and trade password in $data/localmarket.ini)" >&2
echo "kqterminal-demo: notice vouchers and records arrive in $(sed -n 's/^KQ_LOCALMARKET_NOTICE_FTP_FOLDER=//p' "$ready")" >&2

# A local market that ends by itself (killed, or failing) leaves the terminal on a dead server, reconnecting
# for good, and the next demo refused while it runs: the run ends with the server, with a status of its own.
market_ended() {
    echo "kqterminal-demo: the local market (process $server) ended while the demo ran (its status $1):" \
        "ending the terminal; the demo ends with status $market_ended_status" >&2
    [ -z "${terminal_process:-}" ] || kill "$terminal_process" 2>/dev/null || true
    end_instances
    exit "$market_ended_status"
}
market_ended_status=3

# In the background, waited for together with the local market: a stop that comes meanwhile is taken at once.
PATH="$demo/bin:$PATH" env "${own_home[@]}" KQ_RUN_MARK="$run_mark" "$terminal" "${terminal_arguments[@]}" \
    {lock}>&- {life}>&- &
terminal_process=$!
status=0
ended=
wait -n -p ended "$terminal_process" "$server" || status=$?
[ "$ended" != "$server" ] || market_ended "$status"
while [ -n "$(current_instances)" ]; do
    sleep 1 {lock}>&- {life}>&- &
    ended= code=0
    wait -n -p ended "$!" "$server" || code=$?
    [ "$ended" != "$server" ] || market_ended "$code"
done
exit "$status"
