#!/usr/bin/env bash
# Compiles every header of a Qt-free trade target with the target's own flags after poisoning the name
# QWidget, which must compile: a header of the trade core that names a window, even one only declared ahead
# (`class QWidget;`), would hand its callers a screen's type below the screens. The include probes cannot see
# such a name, since a forward declaration needs no Qt header.
#
#   probe-no-widget.sh <compiler> <flags of the target> <folder of the target's headers>
set -euo pipefail
compiler=$1
flagsFile=$2
folder=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t flags <"$flagsFile"

compile() {
    "$compiler" -std=c++20 -fPIC -fsyntax-only "${flags[@]}" "$1" >"$work/out" 2>&1
}

# The poison itself holds: a declaration ahead of the name fails.
printf '#pragma GCC poison QWidget\nclass QWidget;\n' >"$work/self.cpp"
if compile "$work/self.cpp"; then
    echo "the poisoned name compiles: the probe would find nothing" >&2
    exit 1
fi
headers=$(find "$folder" -maxdepth 1 -name '*.h' | sort)
[ -n "$headers" ] || { echo "$folder: no headers" >&2; exit 1; }
{
    echo '#pragma GCC poison QWidget'
    for header in $headers; do printf '#include "%s"\n' "$header"; done
} >"$work/probe.cpp"
if ! compile "$work/probe.cpp"; then
    echo "a header under $folder names QWidget, or does not compile alone with its target's flags:" >&2
    grep -E "error" "$work/out" | head -20 >&2
    exit 1
fi
echo "$(wc -w <<<"$headers") headers under $folder name no QWidget"
