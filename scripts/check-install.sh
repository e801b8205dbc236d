#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what a user and a desktop get from it: the programs, the
# resources under share/kqterminal, the desktop entry and AppStream data (validated as the software centres
# read them) and the icons; then runs the installed terminal against the local market, through scripts/run.sh,
# from a folder outside the source tree, until it has logged where its resources are and fetched the market's
# site list, and stops the run as Ctrl-C does.
#
#   scripts/check-install.sh [build folder]       the folder defaults to build/ (or KQ_BUILD_DIR)
#
# Prints what fails and exits non-zero; the prefix and the run's folders go when it ends.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-${KQ_BUILD_DIR:-$here/build}}" && pwd)
app_id=org.kqterminal.KQTerminal
work=$(mktemp -d "${TMPDIR:-/tmp}/kq-install.XXXXXX")
run_pid=
cleanup() {
    if [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null; then
        kill -TERM -- "-$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
}

expected=(bin/kqterminal bin/kqdevconsole share/kqterminal/AppConfiguration.plist
    share/kqterminal/images/AppIcon.png "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg")
for language in zh-Hans zh-Hant en; do
    expected+=("share/kqterminal/strings/$language/Localizable.strings")
done
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
# The web engine's module goes beside the program, where the program loads it from, in a build that has it.
[ -e "$build/src/app/kqterminal-web.so" ] && expected+=(bin/kqterminal-web.so)
for file in "${expected[@]}"; do
    [ -s "$prefix/$file" ] || fail "the install holds no $file"
done
for program in kqterminal kqdevconsole; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# Every resource of the source tree, sounds and string tables included.
(cd "$here/resources" && find . -type f) | while read -r file; do
    cmp -s "$here/resources/$file" "$prefix/share/kqterminal/$file" || fail "share/kqterminal/${file#./} differs"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
    {
        cat "$work/appstream.log" >&2
        fail "the AppStream data does not validate"
    }

# scripts/run.sh in a tree of its own whose build holds the installed terminal and the build's local market.
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/build/src/app" "$tree/build/tools/localmarket"
cp "$here/scripts/run.sh" "$tree/scripts/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/scripts/build.sh"
chmod +x "$tree/scripts/build.sh"
ln -s "$prefix/bin/kqterminal" "$tree/build/src/app/kqterminal"
ln -s "$build/tools/localmarket/kqlocalmarket" "$tree/build/tools/localmarket/kqlocalmarket"
home="$work/home"
outside="$work/elsewhere"
mkdir -p "$home" "$outside"
state="$home/state"
cache="$home/cache"
# A process group of its own (job control), led by run.sh: a stop reaches all of it, as Ctrl-C does.
set -m
(
    cd "$outside"
    export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$cache" XDG_DATA_HOME="$home/data" \
        XDG_STATE_HOME="$state" KQ_BUILD_DIR="$tree/build" QT_QPA_PLATFORM=offscreen
    exec "$tree/scripts/run.sh" >"$work/run.log" 2>&1 </dev/null
) &
run_pid=$!
set +m

# The log's file carries the day in its name.
logs="$state/kqterminal"
sites="$cache/kqterminal/bin/VUV_Internet.ini"
started=
for _ in $(seq 1200); do
    if [ -s "$sites" ] && grep -rqF "resources in $prefix/share/kqterminal" "$logs" 2>/dev/null; then
        started=1
        break
    fi
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$started" ]; then
    cat "$work/run.log" >&2
    fail "the installed terminal did not log its resources under $prefix/share/kqterminal and fetch the site list"
fi
# The list the terminal keeps is the one the local market serves (run.sh names its file).
served=$(sed -n 's/^run\.sh: market-data sites from \(.*\), served at .*$/\1/p' "$work/run.log")
if [ -z "$served" ] || ! cmp -s "$served" "$sites"; then
    fail "the terminal's site list is not the local market's (${served:-none named})"
fi
if grep -rE 'cannot (read|load|open)' "$logs" >&2; then
    fail "the installed terminal missed a resource"
fi
# As Ctrl-C reaches the run: every process of its group, the terminal among them.
kill -TERM -- "-$run_pid"
status=0
wait "$run_pid" || status=$?
run_pid=
[ "$status" = 130 ] || {
    cat "$work/run.log" >&2
    fail "the run ended with $status, not as a stopped run (130)"
}
echo "check-install: installed into a fresh prefix; the desktop files validate; the installed terminal ran" \
    "against the local market with its resources from share/kqterminal"
