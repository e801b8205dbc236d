#!/usr/bin/env bash
# Keeps the process's environment unwritten once a thread may read it.
#
# setenv, unsetenv and putenv are not safe while another thread reads the environment, and libcurl and the
# resolver read it inside every transfer without a lock. So in src/ the environment is written by one
# function alone, Environment::setAtStart (and unsetAtStart), which writes nothing once a second thread runs,
# and only the program's main calls it, at its start; in tests/ only a test program's main writes it, before
# its application object, and a module preloaded into the terminal as it is loaded. A child is given its
# environment whole at its start instead (test::environmentWith), and a test gives the program another value
# by an override (test::ScopedVariable).
# Faults: a call of setenv, unsetenv, putenv, clearenv, qputenv or qunsetenv in any other file of src/ or
# tests/; a call of setAtStart or unsetAtStart outside src/app/main.cpp and the environment's own files and
# tests.
#
#   scripts/check-environment-writes.sh [root]      root defaults to this repository
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
# The files that may write the environment itself, each with why.
writers=(
    src/platform/Environment.cpp   # the one writer, which refuses once a second thread runs
    tests/support/MainCore.cpp     # the core tests' main, before anything starts
    tests/support/MainQt.cpp       # the screen tests' main, before the application object
    tests/e2e/WindowWalkDriver.cpp # preloaded into the terminal: writes as it is loaded, before main
)
# The files that may call the one writer.
starters=(src/app/main.cpp src/platform/Environment.cpp src/platform/Environment.h
    tests/platform/EnvironmentTest.cpp)
listed() {
    local file=$1 entry
    shift
    for entry in "$@"; do [ "$entry" = "$file" ] && return 0; done
    return 1
}
# Comments and the text of strings are not code.
code_of() { sed -E -e 's://.*$::' -e 's/"([^"\\]|\\.)*"/""/g' "$1"; }
faults=0
report() {
    local file=$1 why=$2 hits=$3 line
    while IFS= read -r line; do echo "$file:${line%%:*}: $why"; done <<<"$hits"
    faults=$((faults + 1))
}
while IFS= read -r file; do
    if ! listed "$file" "${writers[@]}" &&
        hits=$(code_of "$file" |
            grep -nE '(^|[^A-Za-z0-9_])(setenv|unsetenv|putenv|clearenv|qputenv|qunsetenv)[[:space:]]*\('); then
        report "$file" "writes the process's environment, which other threads read: give a child its environment \
at its start (test::environmentWith), a test's value by test::ScopedVariable, or write it in main's start \
(Environment::setAtStart)" "$hits"
    fi
    if ! listed "$file" "${starters[@]}" &&
        hits=$(code_of "$file" | grep -nE '(setAtStart|unsetAtStart)[[:space:]]*\('); then
        report "$file" "only main's start writes the environment (Environment::setAtStart)" "$hits"
    fi
done < <(find src tests -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) 2>/dev/null | sort)
if [ "$faults" -gt 0 ]; then
    echo "check-environment-writes: $faults file(s) write the environment after the start" >&2
    exit 1
fi
