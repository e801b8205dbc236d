#!/usr/bin/env bash
# Fails when a test's name, as ctest lists it, is longer than 73 characters. ctest pads every line of its
# output to the longest name of the run, so one long name widens them all. A run of a thousand tests or more
# prints "1234/2345 Test #1234: " (22 columns), the name, at least " ..." and "   Passed    0.12 sec" (21):
# a name of 73 fills 120 columns.
#
#   scripts/check-test-names.sh [build folder]       the folder defaults to build/ (or KQ_BUILD_DIR)
#
# Prints each longer name with its length and exits with 1 when there is any. In a build that runs each binary
# whole (label "whole"), the names of the binaries' cases are checked.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-${KQ_BUILD_DIR:-$here/build}}"
limit=73
listing=$(cd "$build" && ctest -N)
names=$(awk '/^ *Test +#[0-9]+:/ { print $3 }' <<<"$listing")
# A build that runs each test binary whole (the sanitizer builds) lists binaries, not cases: the names a plain
# build would give its cases come from the binaries themselves, as GoogleTest lists them.
# A command may carry arguments (a filter of its cases): the binary is its first word after the launcher.
whole=$(cd "$build" && ctest -N -V -L whole | sed -n 's/^.*Test command: //p' |
    awk '{ binary = $1 ~ /test-slot\.sh$/ ? $2 : $1; gsub(/"/, "", binary); print binary }')
for binary in $whole; do
    names+=$'\n'$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$binary" --gtest_list_tests |
        awk '/^[^ ]/ { suite = $1; next } /^  / { print suite $1 }')
done
long=$(awk -v limit="$limit" 'length($0) > limit { print length($0) " " $0 }' <<<"$names")
if [[ -n "$long" ]]; then
    echo "Test names longer than $limit characters (ctest's lines would pass 120 columns):" >&2
    echo "$long" >&2
    exit 1
fi
