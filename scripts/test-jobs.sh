#!/usr/bin/env bash
# Prints how many tests one stage of CI runs at once. All stages side by side together run two tests a core, at
# most four more than the cores (a large machine gains little from more and an instrumented test waits on its
# peers and clocks the rest of the time), shared out between the stages, never fewer than one a core for each;
# no more than the memory available now holds at 1 GB a test (an instrumented screen test's peak). On 2 cores
# both stages at two each took 610 s for the instrumented tests, at four each 706 s (docs/build-budget.md): four
# instrumented tests a core spend more CPU than their waits leave idle.
#
#   scripts/test-jobs.sh [GB kept back] [stages side by side]
#       e.g. scripts/test-jobs.sh 6 2     for a stage beside another and a build beside it
set -euo pipefail
kept_gb="${1:-0}"
stages="${2:-1}"
cores=$(nproc)
jobs=$(((2 * cores < cores + 4 ? 2 * cores : cores + 4) / stages))
[ "$jobs" -lt "$cores" ] && jobs=$cores
available_gb=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo)
room=$((available_gb - kept_gb))
[ "$room" -lt "$jobs" ] && jobs=$room
[ "$jobs" -lt "$cores" ] && jobs=$cores
echo "$jobs"
