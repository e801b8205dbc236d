#!/usr/bin/env bash
# Prints how many tests CI runs at once: two a core, at most four more than the cores (a large machine gains
# little from more and an instrumented test waits on its peers and clocks the rest of the time), no more than
# the memory available now holds at 1 GB a test (an instrumented screen test's peak), and never fewer than
# one a core.
#
#   scripts/test-jobs.sh [GB kept back]     e.g. for a build that runs beside the tests
set -euo pipefail
kept_gb="${1:-0}"
cores=$(nproc)
jobs=$((2 * cores < cores + 4 ? 2 * cores : cores + 4))
available_gb=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo)
room=$((available_gb - kept_gb))
[ "$room" -lt "$jobs" ] && jobs=$room
[ "$jobs" -lt "$cores" ] && jobs=$cores
echo "$jobs"
