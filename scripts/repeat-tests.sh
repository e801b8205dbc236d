#!/usr/bin/env bash
# Runs test binaries again and again to find the flaky ones: every screen and end-to-end binary of a build
# folder (ctest label "screens"), each whole, the given number of times, on the given cores, and prints the
# failures with the case that failed.
#
#   scripts/repeat-tests.sh <build folder> [runs] [cores] [parallel]
#       e.g. scripts/repeat-tests.sh build 20 0          one after another on core 0
#            scripts/repeat-tests.sh build 20 one:2-9 8  eight at once, each pinned to a core of its own
#            scripts/repeat-tests.sh build 20 0-14 15    all at once on every core, the machine loaded
#
# Exits non-zero when any run failed. The logs of failed runs stay in $KQ_REPEAT_DIR (default: a temporary
# folder, named at the end).
set -euo pipefail
build=$(cd "${1:?usage: $0 <build folder> [runs] [cores] [parallel]}" && pwd)
runs="${2:-20}"
cores="${3:-0}"
parallel="${4:-1}"
logs="${KQ_REPEAT_DIR:-$(mktemp -d)}"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# The binaries of the screen tests, once each, whichever way the build registered them.
mapfile -t binaries < <(cd "$build" && ctest -N -V -L screens | sed -n 's/^.*Test command: //p' |
    awk '{ print $1 }' | sort -u)
echo "${#binaries[@]} binaries, $runs runs each, cores $cores, $parallel at a time; logs in $logs"
jobs=()
for ((run = 1; run <= runs; run++)); do
    for binary in "${binaries[@]}"; do
        jobs+=("${#jobs[@]} $run $binary")
    done
done
# "one:<first>-<last>": each run on a single core of that range, in turn.
runOne() {
    local index=$1 run=$2 binary=$3 log pin=$cores
    if [[ $cores == one:* ]]; then
        local first=${cores#one:} last
        last=${first#*-}
        first=${first%-*}
        pin=$(( first + index % (last - first + 1) ))
    fi
    log="$logs/$(basename "$binary").$run.log"
    if (cd "$(dirname "$binary")" && taskset -c "$pin" "$binary" > "$log" 2>&1); then
        rm -f "$log"
    else
        echo "FAILED run $run of $(basename "$binary"): $(grep -m3 -E '^\[  FAILED  \]|ERROR: |Sanitizer' "$log" |
            tr '\n' ' ')"
    fi
}
export -f runOne
export logs cores
printf '%s\n' "${jobs[@]}" | xargs -P "$parallel" -L 1 bash -c 'runOne $0 $1 $2' | tee "$logs/failures.txt"
failed=$(wc -l < "$logs/failures.txt")
echo "$failed failed runs of $(( runs * ${#binaries[@]} ))"
[ "$failed" -eq 0 ]
