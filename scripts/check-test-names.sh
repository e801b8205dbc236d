#!/usr/bin/env bash
# Fails when a test's name, as ctest lists it, is longer than 73 characters. ctest pads every line of its
# output to the longest name of the run, so one long name widens them all. A run of a thousand tests or more
# prints "1234/2345 Test #1234: " (22 columns), the name, at least " ..." and "   Passed    0.12 sec" (21):
# a name of 73 fills 120 columns.
#
#   scripts/check-test-names.sh [build folder]       the folder defaults to build/ (or KQ_BUILD_DIR)
#
# Prints each longer name with its length and exits with 1 when there is any.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-${KQ_BUILD_DIR:-$here/build}}"
limit=73
listing=$(cd "$build" && ctest -N)
long=$(awk -v limit="$limit" '/^ *Test +#[0-9]+:/ && length($3) > limit { print length($3) " " $3 }' \
    <<<"$listing")
if [[ -n "$long" ]]; then
    echo "Test names longer than $limit characters (ctest's lines would pass 120 columns):" >&2
    echo "$long" >&2
    exit 1
fi
