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
# LeakSanitizer's own stop-the-world tracer now and then faults as a process exits under load ("Tracer caught
# signal 11", then "LeakSanitizer has encountered a fatal error"): the run ends in error with no leak found and
# every case passed. Such a run alone is run once more; any other end, a leak report among them, stands.
output=$(mktemp)
"$@" {lock}>&- 2>&1 | tee "$output" {lock}>&-
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$output" &&
    ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$output" && ! grep -q "\[  FAILED  \]" "$output"; then
    echo "test-slot.sh: the leak checker's tracer failed at the exit, not the test: it runs once more" >&2
    "$@" {lock}>&-
    status=$?
fi
rm -f "$output"
exit "$status"

