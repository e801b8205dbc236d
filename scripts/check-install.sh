#!/usr/bin/env bash
# Installs a build as a package would and checks what a user and a desktop get from it: the build is
# configured with a library folder of a distribution's (lib64) for the install and back to its own afterwards
# (nothing is built again: the library folder is the install's alone), installed stripped into a DESTDIR
# under /usr; then the programs (nothing else) in bin/, the web engine's module under lib64/kqterminal/, the
# resources under share/kqterminal, the manual pages (rendered, with their options and files), the desktop
# entry and AppStream data (validated as the software centres read them, no message let through) and the
# icons; --help, -v and --version of the terminal, the local market and the demo command (answered with no
# display, nothing written or left running; the manual page lists what the help lists) and an unknown option
# refused with no display either;
# then runs the installed kqterminal-demo, which starts the installed local market and the installed
# terminal, from a folder outside the source tree on a virtual display (Xvfb): the login window and the main
# window carry the icon (_NET_WM_ICON) and the terminal's name in their titles, the demo account logs in, the
# prices come, the F10 window shows its web page, whose storage is the profile's one folder; and stops the
# run as Ctrl-C does, then runs it again for each other stop (SIGTERM, SIGHUP, SIGINT to the demo's script or
# to its group, a kill -9 of its script): each ends with the shell's status for the signal and leaves no
# process of the run 2 s later, and the next run starts clean. The user's own terminal runs meanwhile on the user's files, among a user's home of
# other programs' files: the demo neither reaches it nor changes, adds or removes any path of that home.
#
#   scripts/check-install.sh [build folder]       the folder defaults to build/ (or KQ_BUILD_DIR)
#
# Prints what fails and exits non-zero; the install and the run's folders go when it ends.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${KQ_BUILD_DIR:-$here/build}}" && pwd)
app_id=org.kqterminal.KQTerminal
work=$(mktemp -d "${TMPDIR:-/tmp}/kq-install.XXXXXX")
run_pid=
user_pid=
xvfb_pid=
libdir_before=
reconfigured=
restore_build() {
    [ -n "$reconfigured" ] || return 0
    reconfigured=
    if [ -n "$libdir_before" ]; then
        cmake -DCMAKE_INSTALL_LIBDIR="$libdir_before" "$build" >"$work/restore.log" 2>&1
    else
        cmake -UCMAKE_INSTALL_LIBDIR "$build" >"$work/restore.log" 2>&1
    fi || {
        cat "$work/restore.log" >&2
        echo "check-install: the build's own library folder could not be configured again" >&2
    }
}
cleanup() {
    if [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null; then
        kill -TERM -- "-$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    if [ -n "$user_pid" ]; then
        kill -TERM "$user_pid" 2>/dev/null || true
        wait "$user_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    restore_build
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}
# Waits up to $1 tenths of a second for the command of the other arguments to succeed, while the run lasts.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        [ -z "$run_pid" ] || kill -0 "$run_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# One install check at a time on a build: each configures it.
exec 9>"$build/.kq-install-check.lock"
flock 9
libdir_before=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
reconfigured=1
cmake -DCMAKE_INSTALL_LIBDIR=lib64 "$build" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    fail "the build could not be configured with -DCMAKE_INSTALL_LIBDIR=lib64"
}
root="$work/root"
prefix="$root/usr"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install --strip failed"
}
restore_build

programs=(kqterminal kqdevconsole kqlocalmarket kqterminal-demo)
expected=(share/kqterminal/AppConfiguration.plist share/kqterminal/InstallLayout.ini
    share/kqterminal/images/AppIcon.png "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man1/kqterminal.1 share/man/man1/kqdevconsole.1
    share/man/man1/kqlocalmarket.1)
for program in "${programs[@]}"; do
    expected+=("bin/$program")
done
for language in zh-Hans zh-Hant en; do
    expected+=("share/kqterminal/strings/$language/Localizable.strings")
done
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
# The web engine's module in a folder of its own under the library folder, in a build that has it.
module=
if [ -e "$build/src/app/kqterminal-web.so" ]; then
    module=lib64/kqterminal/kqterminal-web.so
    expected+=("$module")
fi
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "the install holds no $file"
done
# Programs only in bin/, each executable; the binaries stripped of their debugging data.
listed=$(find "$prefix/bin" -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "${programs[@]}" | sort | tr '\n' ' ')
[ "$listed" = "$wanted" ] || fail "bin/ holds '$listed', not the programs '$wanted'"
for program in "${programs[@]}"; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
for binary in bin/kqterminal bin/kqdevconsole bin/kqlocalmarket ${module:+"$module"}; do
    if readelf -S "$prefix/$binary" | grep '\.debug_info' >/dev/null; then
        fail "$binary is not stripped"
    fi
done
# Every resource of the source tree, sounds and string tables included.
(cd "$here/resources" && find . -type f) | while read -r file; do
    cmp -s "$here/resources/$file" "$prefix/share/kqterminal/$file" || fail "share/kqterminal/${file#./} differs"
done

# As the software centres of Debian 12 read them (desktop-file-utils 0.26, AppStream 0.16): any message of the
# desktop entry's validator is a fault, a hint or a warning too.
entry="$prefix/share/applications/$app_id.desktop"
validation=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry does not validate: $validation"
[ -z "$validation" ] || fail "the desktop entry's validator says: $validation"
grep -qx 'X-GNOME-SingleWindow=true' "$entry" || fail "the desktop entry does not say X-GNOME-SingleWindow=true"
# The data names no web pages and no screenshots (the project has no site that would serve them): nothing to
# reach, and the check reaches nothing.
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log" >&2
    fail "the AppStream data does not validate"
}
if grep -E '<url|<screenshot|\.example' "$metainfo" >&2; then
    fail "the AppStream data names an address"
fi
for page in kqterminal kqdevconsole kqlocalmarket; do
    MANWIDTH=100 man --warnings -l "$prefix/share/man/man1/$page.1" >"$work/$page.txt" 2>"$work/$page.warnings" ||
        fail "man -l does not render the page of $page"
    [ ! -s "$work/$page.warnings" ] || fail "the page of $page: $(cat "$work/$page.warnings")"
    for section in SYNOPSIS OPTIONS FILES; do
        grep -q "^$section" "$work/$page.txt" || fail "the page of $page has no ${section,,}"
    done
done
# The options a manual page lists: those of the first line of each item of its OPTIONS.
page_options() {
    awk '/^\.SH/ {options = ($2 == "OPTIONS")} options && item {print} {item = options && /^\.TP/}' "$1" |
        sed 's/\\-/-/g' | grep -oE -- '(^| )-{1,2}[a-z][a-z-]*' | tr -d ' ' | sort -u
}
# The options a help lists: the words with a dash of each line that names options ("  -h, --help  text").
help_options() {
    sed -n 's/^  \(-[^ ].*\)$/\1/p' | sed 's/  .*//' | grep -oE -- '(^| )-{1,2}[a-z][a-z-]*' | tr -d ' ' |
        sort -u
}

# --help and --version answer before anything starts: with no display to reach (a program that reached for one
# would end on its absence), in a home where nothing gets written (no settings, data, lock, log or server).
asks="$work/asks"
mkdir -p "$asks/runtime"
chmod 700 "$asks/runtime"
ask() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$asks" XDG_CONFIG_HOME="$asks/config" \
        XDG_DATA_HOME="$asks/data" XDG_CACHE_HOME="$asks/cache" XDG_STATE_HOME="$asks/state" \
        XDG_RUNTIME_DIR="$asks/runtime" "$prefix/bin/$1" "${@:2}"
}
for program in kqterminal kqlocalmarket; do
    version=$(ask "$program" --version 2>&1) || fail "$program --version ended with $?: $version"
    [[ "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version says '$version'"
    short=$(ask "$program" -v 2>&1) || fail "$program -v ended with $?: $short"
    [ "$short" = "$version" ] || fail "$program -v says '$short', --version '$version'"
    ask "$program" --help >"$work/$program.help" 2>&1 || fail "$program --help ended with $?: $(cat "$work/$program.help")"
    grep -q -- '--version' "$work/$program.help" || fail "$program --help lists no --version"
    listed=$(help_options <"$work/$program.help" | tr '\n' ' ')
    paged=$(page_options "$prefix/share/man/man1/$program.1" | tr '\n' ' ')
    [ "$listed" = "$paged" ] || fail "$program --help lists '$listed', its manual page '$paged'"
    # Refused before any display is reached: with none, and no platform named.
    status=0
    ask "$program" --no-such-option >"$work/$program.refused" 2>&1 || status=$?
    [ "$status" = 2 ] || fail "$program --no-such-option ended with $status, not 2: $(cat "$work/$program.refused")"
    grep -qF -- "no-such-option" "$work/$program.refused" || fail "$program refused without naming the option"
done
# The demo reads its own command line first: it answers or refuses, naming itself, and starts nothing.
started_in_asks() { grep -laxFz "HOME=$asks" /proc/[0-9]*/environ 2>/dev/null | grep -v "^/proc/$$/" || true; }
for case in "0 --help Usage: kqterminal-demo" "0 --version kqterminal-demo " "0 -v kqterminal-demo " \
    "2 --no-such-option kqterminal-demo: unknown option '--no-such-option'"; do
    read -r wanted option says <<<"$case"
    status=0
    ask kqterminal-demo "$option" >"$work/demo.asked" 2>&1 || status=$?
    [ "$status" = "$wanted" ] || fail "kqterminal-demo $option ended with $status, not $wanted: $(cat "$work/demo.asked")"
    grep -qF -- "$says" "$work/demo.asked" || fail "kqterminal-demo $option says: $(cat "$work/demo.asked")"
    [ -z "$(started_in_asks)" ] || fail "kqterminal-demo $option left processes running: $(started_in_asks)"
done
demo_version=$(ask kqterminal-demo --version)
[ "$demo_version" = "kqterminal-demo ${version##* }" ] || fail "kqterminal-demo --version says '$demo_version'"
left=$(cd "$asks" && find . -mindepth 1 -not -path ./runtime)
[ -z "$left" ] || fail "--help, --version or a refused option wrote: $left"
echo "check-install: $(head -1 "$work/kqterminal.help"); $version"

# The run: the installed demo command from a folder outside the source tree, on a display of its own.
display=$((RANDOM % 300 + 700))
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
within 100 xprop -root >/dev/null 2>&1 || fail "the virtual display did not start: $(cat "$work/xvfb.log")"

home="$work/home"
outside="$work/elsewhere"
mkdir -p "$home/runtime" "$outside"
chmod 700 "$home/runtime"
state="$home/state"
cache="$home/cache"
user_environment=(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$cache" XDG_DATA_HOME="$home/data"
    XDG_STATE_HOME="$state" XDG_RUNTIME_DIR="$home/runtime")
# The user's own terminal, with its files, runs meanwhile (off the display: its windows are not the demo's).
# The demo neither reaches it nor touches its files.
users_files=(config/kqterminal/HttpApi.ini config/kqterminal/CashNotice.ini
    data/kqterminal/AnonymousePortfolio/100001_PortfolioPath data/kqterminal/trade/order_ledger.json
    cache/kqterminal/bin/VUV_Internet.ini)
for file in "${users_files[@]}"; do
    mkdir -p "$(dirname "$home/$file")"
done
printf '[api]\nhost=127.0.0.1:1\n[login]\nofferedAccount=ann\n' >"$home/config/kqterminal/HttpApi.ini"
printf '[KQL]\nftpHost=127.0.0.1\nftpPort=1\n' >"$home/config/kqterminal/CashNotice.ini"
printf 'E00700\nE00005\n' >"$home/data/kqterminal/AnonymousePortfolio/100001_PortfolioPath"
printf '{"intents":[]}\n' >"$home/data/kqterminal/trade/order_ledger.json"
printf '[sites]\n' >"$cache/kqterminal/bin/VUV_Internet.ini"
# The copy of the last good site list a run of the user's terminal keeps, as its earlier runs left it.
mkdir -p "$cache/kqterminal/bin/backup"
cp "$cache/kqterminal/bin/VUV_Internet.ini" "$cache/kqterminal/bin/backup/"
# Other programs' files in the home, among them those of the libraries the terminal runs (Qt's settings, the
# certificate store), and a document.
mkdir -p "$home/.pki/nssdb" "$home/Documents"
printf '[Qt]\nuser=1\n' >"$home/config/QtProject.conf"
printf "the user's certificates" >"$home/.pki/nssdb/cert9.db"
printf "the user's notes\n" >"$home/Documents/notes.txt"
(cd "$outside" && exec env "${user_environment[@]}" QT_QPA_PLATFORM=offscreen "$prefix/bin/kqterminal" \
    >"$work/user.log" 2>&1 </dev/null) &
user_pid=$!
user_runs() { grep -qF 'terminal started' "$work/user.log"; }
within 300 user_runs || fail "the user's own terminal did not start: $(cat "$work/user.log")"
mkdir "$work/users-files"
(cd "$home" && cp --parents "${users_files[@]}" "$work/users-files/")
# Every path under the user's home but the demo's folder, a line each: its type and, for a file, its hash;
# the log of the user's running terminal, which it writes as it runs, by its name alone.
home_listing() {
    (cd "$home" && find . -path ./state/kqterminal-demo -prune -o -printf '%y %p\n' | LC_ALL=C sort -k2 |
        while read -r type path; do
            case "$type:$path" in
            f:./state/kqterminal/*.log) echo "log $path" ;;
            f:*) echo "file $path $(sha256sum <"$path" | cut -c1-16)" ;;
            *) echo "$type $path" ;;
            esac
        done)
}
home_listing >"$work/home-before"
# A process group of its own (job control), led by the demo command: a stop reaches all of it, as Ctrl-C does.
start_run() {
    set -m
    (
        cd "$outside"
        unset QT_QPA_PLATFORM
        # The interface language of a fresh profile: the window titles name the terminal in it.
        export LANGUAGE=zh_CN:zh "${user_environment[@]}"
        exec "$prefix/bin/kqterminal-demo" >"$work/run.log" 2>&1 </dev/null
    ) &
    run_pid=$!
    set +m
}
start_run

# The demo's terminal keeps its files in the demo's folder; the log's file carries the day in its name.
logs="$state/kqterminal-demo/state/kqterminal"
sites="$state/kqterminal-demo/cache/kqterminal/bin/VUV_Internet.ini"
started() { [ -s "$sites" ] && grep -rqF "resources in $prefix/share/kqterminal" "$logs" 2>/dev/null; }
if ! within 1200 started; then
    cat "$work/run.log" >&2
    fail "the installed terminal did not log its resources under $prefix/share/kqterminal and fetch the site list"
fi
# The list the terminal keeps is the one the local market serves (the demo command names its file).
served=$(sed -n 's/^kqterminal-demo: market-data sites from \(.*\), served at .*$/\1/p' "$work/run.log")
if [ -z "$served" ] || ! cmp -s "$served" "$sites"; then
    fail "the terminal's site list is not the local market's (${served:-none named})"
fi

# The terminal's shown windows, largest last ("id area"), one a line.
windows() {
    local id
    for id in $(xdotool search --onlyvisible --class kqterminal 2>/dev/null); do
        xdotool getwindowgeometry "$id" | awk -v id="$id" '/Geometry/ {split($2, s, "x"); print id, s[1] * s[2]}'
    done | sort -k2 -n
}
# Read whole: a reader that stops at the first line would end xprop with SIGPIPE, a failed pipe here.
has_icon() { [[ "$(xprop -id "$1" _NET_WM_ICON)" == *'_NET_WM_ICON(CARDINAL) = '* ]]; }
# The login window: the largest before the log-in (the others are a few pixels wide: the shell's own).
login_window() { windows | awk '$2 > 100000 {print $1}' | tail -1; }
login_shows() { [ -n "$(login_window)" ]; }
within 300 login_shows || fail "the login window did not show"
login=$(login_window)
# A window is mapped before Qt has set all of its properties: its icon comes a moment later.
within 100 has_icon "$login" || fail "the login window has no icon: $(xprop -id "$login" _NET_WM_ICON)"
login_title=$(xdotool getwindowname "$login")
# Qt ends every title with the application's display name, in the interface language.
[[ "$login_title" == *" — KQ 证券终端" ]] || fail "the login window's title \"$login_title\" does not name the terminal"
echo "check-install: the login window \"$login_title\": $(xprop -id "$login" _NET_WM_ICON | head -1)"
# The login window offers the demo account; its password is the second field.
xdotool mousemove --window "$login" 200 267 click 1 key ctrl+a type --delay 20 demo1234
xdotool key Return
# The market-data log-in's answer, as the terminal logs it (login type 8: the account's).
within 600 grep -rqF '登录结果：(0)成功' "$logs" || {
    tail -20 "$logs"/*.log >&2
    fail "the demo account did not log in"
}
main_window() { windows | awk -v login="$login" '$1 != login {print $1}' | tail -1; }
main_shows() { [ -n "$(main_window)" ]; }
within 600 main_shows || fail "no main window after the log-in; shown: $(windows | tr '\n' ' ')"
main=$(main_window)
within 100 has_icon "$main" || fail "the main window has no icon: $(xprop -id "$main" _NET_WM_ICON)"
main_title=$(xdotool getwindowname "$main")
[ "$main_title" = "KQ 证券终端" ] || fail "the main window's title is \"$main_title\", not the terminal's name"
echo "check-install: the main window \"$main_title\": $(xprop -id "$main" _NET_WM_ICON | head -1)"
# The prices: the main window opens on the stock screen of 00001, whose day bars the local market sends.
within 600 grep -rqF 'file transfer: HK00001.Day written' "$logs" || {
    tail -20 "$logs"/*.log >&2
    fail "the logged-in terminal received no prices of the stock it shows"
}
if grep -rE 'cannot (read|load|open)|module did not load' "$logs" >&2; then
    fail "the installed terminal missed a resource or its web module"
fi
# The screens the run shows at start: over the main window the US quotes' agreement, which the demo account
# agrees to (its first choice, below the title bar the panel draws itself on a display without a window
# manager, then its default button).
agreement_window() { xdotool search --onlyvisible --name '美股行情使用协议' 2>/dev/null | head -1; }
agreement_shows() { [ -n "$(agreement_window)" ]; }
within 600 agreement_shows || fail "the US quotes' agreement did not show; shown: $(windows | tr '\n' ' ')"
agreement=$(agreement_window)
xdotool mousemove --window "$agreement" 31 394 click 1 key Return
agreement_closed() { ! agreement_shows; }
within 100 agreement_closed || fail "the US quotes' agreement stayed after it was agreed to"
# A web page: the F10 window of the stock shown, served by the local market.
# The F10 window: one more large window than before.
shown_before=$(windows | awk '$2 > 100000 {print $1}' | tr '\n' ' ')
f10_window() { windows | awk -v before=" $shown_before" '$2 > 100000 && index(before, " " $1 " ") == 0 {print $1}' | tail -1; }
f10_shows() { [ -n "$(f10_window)" ]; }
xdotool mousemove --window "$main" 700 400 click 1 key F10
within 300 f10_shows || fail "F10 opened no window; shown: $(windows | tr '\n' ' ')"
storage="$state/kqterminal-demo/data/kqterminal/QtWebEngine/WebData"
page_stored() { [ -n "$(find "$state/kqterminal-demo/data" -name 'Visited Links' -size +0)" ]; }
within 600 page_stored || fail "the F10 window's page stored nothing: $(ls -R "$state/kqterminal-demo/data")"
echo "check-install: the F10 window \"$(xdotool getwindowname "$(f10_window)")\" showed its page"
# The web engine's files, wherever the demo's terminal made them, lie in the profile's one folder.
stray=$(find "$state/kqterminal-demo" \( -name user_prefs.json -o -name 'Visited Links' -o -name Cookies \) \
    -not -path "$storage/*")
[ -z "$stray" ] || fail "the web engine wrote outside the profile's folder $storage: $stray"
# A stop ends the whole run, with the shell's status for the signal (128 + its number): a signal to the demo's
# script or to its process group (as Ctrl-C reaches it), and a kill -9 of the script, whose terminal and local
# market follow it out. Nothing of the run is left 2 s later.
demo_folder="$state/kqterminal-demo"
# The processes of the run led by $1, one a line: its process group's, and those on the demo's folder (a
# restarted terminal, the web engine's processes).
run_processes() {
    { pgrep -g "$1" || true; grep -laxFz "KQ_PROFILE_DIR=$demo_folder" /proc/[0-9]*/environ 2>/dev/null |
        cut -d/ -f3; } | sort -u | while read -r p; do
        [ "$(awk '{print $3}' "/proc/$p/stat" 2>/dev/null || echo Z)" = Z ] || echo "$p"
    done
}
no_run_processes() { [ -z "$(run_processes "$1")" ]; }
stop_run() {
    local signal=$1 target=$2 wanted=$3 status=0 group=$run_pid began
    began=$(date +%s%N)
    if [ "$target" = group ]; then kill -s "$signal" -- "-$run_pid"; else kill -s "$signal" "$run_pid"; fi
    wait "$run_pid" || status=$?
    run_pid=
    [ "$status" = "$wanted" ] || {
        cat "$work/run.log" >&2
        fail "SIG$signal to the demo's $target ended it with $status, not $wanted"
    }
    within 20 no_run_processes "$group" ||
        fail "SIG$signal to the demo's $target left: $(run_processes "$group" | xargs -r ps -o pid,comm -p)"
    echo "check-install: SIG$signal to the demo's $target: status $status, nothing of the run left" \
        "$((($(date +%s%N) - began) / 1000000)) ms later"
}
stop_run TERM group 143
# The user's terminal ran on through the demo, never reached; its files are as they were.
kill -0 "$user_pid" 2>/dev/null || fail "the user's own terminal ended during the demo: $(cat "$work/user.log")"
if grep -F 'handed over' "$work/user.log" "$work/run.log" >&2; then
    fail "the demo's terminal and the user's met"
fi
# Each other stop, each run after the one before starting clean: nothing of an earlier run to end.
for stop in "HUP group 129" "INT group 130" "TERM script 143" "HUP script 129" "INT script 130" \
    "KILL script 137"; do
    start_run
    within 600 grep -qF 'terminal started' "$work/run.log" || fail "the demo did not start: $(cat "$work/run.log")"
    if grep -F 'earlier demo run' "$work/run.log" >&2; then
        fail "a run after a stop met what the stopped one left"
    fi
    # shellcheck disable=SC2086 # the signal, the target and the status
    stop_run $stop
done
for file in "${users_files[@]}"; do
    cmp -s "$home/$file" "$work/users-files/$file" || fail "the demo changed the user's $file"
done
home_listing >"$work/home-after"
if ! diff "$work/home-before" "$work/home-after" >&2; then
    fail "the demo changed the user's home (above: < before, > after)"
fi
echo "check-install: the user's home, $(wc -l <"$work/home-after") paths, as it was"
kill -TERM "$user_pid"
wait "$user_pid" || fail "the user's own terminal did not stop cleanly: $(tail -5 "$work/user.log")"
user_pid=
echo "check-install: installed stripped into a DESTDIR with lib64; the desktop files validate, the manual pages" \
    "render; the installed terminal ran against the installed local market, its windows with the icon and the" \
    "terminal's name, logged in and saw prices, beside the user's own terminal, which it left alone"
