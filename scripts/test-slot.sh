#!/usr/bin/env bash
# Runs a test holding one of the test slots that the CI stages share, so that both stages' ctest runs together
# keep to one count of tests at once and either takes the whole count once the other is done: without, each
# stage had a fixed half and the instrumented tests ran on at half the count for minutes after the others
# ended. $KQ_TEST_SLOTS is a folder of lock files, one a slot (.ci/run makes it); without it the test just runs.
# A slot is an flock on its file, which the kernel lets go of however the holder ends (ctest's time-out kills
# this script and the test with it).
#
#   scripts/test-slot.sh <test command…>
set -uo pipefail
[ -n "${KQ_TEST_SLOTS:-}" ] || exec "$@"
slots=("$KQ_TEST_SLOTS"/slot.*)
held=
while [ -z "$held" ]; do
    for slot in "${slots[@]}"; do
        exec {lock}>> "$slot"
        if flock -n "$lock"; then
            held=$slot
            break
        fi
        exec {lock}>&-
    done
    # No call waits on any one of several locks: look again shortly (a test runs for seconds to minutes).
    [ -n "$held" ] || sleep 0.2
done
# The test and what it starts do not inherit the lock: a process a test leaves behind cannot keep the slot.
"$@" {lock}>&-
