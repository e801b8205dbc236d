#!/usr/bin/env bash
# Runs test binaries again and again to find the flaky ones: every test of a build folder, whatever its label
# (core, screens and end-to-end, the fuzz corpora's replays), the given number of times, on the given cores,
# and prints the failures with the case that failed. A binary runs whole over the cases ctest lists for it (a case ctest leaves out, such
# as one a test starts in a process of its own, stays out); a binary whose cases each need a process of their
# own (PER_CASE in tests/CMakeLists.txt) runs case by case, as ctest runs it.
#
#   scripts/repeat-tests.sh <build folder> [runs] [cores] [parallel]
#       e.g. scripts/repeat-tests.sh build 20 0          one after another on core 0
#            scripts/repeat-tests.sh build 20 one:2-9 8  eight at once, each pinned to a core of its own
#            scripts/repeat-tests.sh build 20 0-14 15    all at once on every core, the machine loaded
#
# KQ_REPEAT_LABEL keeps the tests of one ctest label (e.g. "screens", or "core" in a ThreadSanitizer build),
# KQ_REPEAT_REGEX the tests whose ctest names match it (ctest -R: the binaries a change touched).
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
# The sanitizers' options and suppressions, as the scripts that run an instrumented build's tests give them
# (a plain build ignores them): without, the leak checker reports what the suppressions know.
# shellcheck source=sanitizers/options.sh
. "$(dirname "$0")/sanitizers/options.sh"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# One line per run of a pass: "<name>\t<working folder>\t<pass|fail: what the test must do, as ctest's WILL_FAIL
# has it>\t<command, quoted for the shell>".
label=()
[ -n "${KQ_REPEAT_LABEL:-}" ] && label=(-L "$KQ_REPEAT_LABEL")
[ -n "${KQ_REPEAT_REGEX:-}" ] && label+=(-R "$KQ_REPEAT_REGEX")
(cd "$build" && ctest --show-only=json-v1 "${label[@]}") | python3 -c '
import json, shlex, sys, os
perCase = set(open(sys.argv[1]).read().split()) if os.path.exists(sys.argv[1]) else set()
groups = {}
mustFail = set()
for test in json.load(sys.stdin)["tests"]:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    if properties.get("DISABLED"):
        continue
    if "command" not in test:
        sys.exit("repeat-tests: " + test["name"] + " has no command: build the folder first")
    command = test["command"]
    # The slot launcher (scripts/test-slot.sh) belongs to CI runs: here the test runs directly.
    if os.path.basename(command[0]) == "test-slot.sh":
        command = command[1:]
    binary = command[0]
    name = os.path.basename(binary)
    environment = list(properties.get("ENVIRONMENT", []))
    # As ctest applies them, against the environment this script runs in.
    for modification in properties.get("ENVIRONMENT_MODIFICATION", []):
        variable, _, rest = modification.partition("=")
        operation, _, value = rest.partition(":")
        now = os.environ.get(variable, "")
        if operation == "set":
            environment.append(variable + "=" + value)
        elif operation == "string_append":
            environment.append(variable + "=" + now + value)
        elif operation == "string_prepend":
            environment.append(variable + "=" + value + now)
        elif operation == "unset":
            environment.append(variable + "=")
        else:
            sys.exit("repeat-tests: no support for ENVIRONMENT_MODIFICATION " + modification)
    workdir = properties.get("WORKING_DIRECTORY", os.path.dirname(binary))
    filters = [a[len("--gtest_filter="):] for a in command[1:] if a.startswith("--gtest_filter=")]
    others = [a for a in command[1:] if not a.startswith("--gtest_filter=")]
    whole = "whole" in properties.get("LABELS", [])
    if whole or name in perCase or not filters:
        # Already whole (a sanitizer build), or a case that needs a process of its own: as ctest runs it. A
        # command of no cases (a corpus replay, a script) goes by its test name, which is unique.
        label = test["name"] if not filters else name if whole else name + ":" + filters[0]
        groups[label] = (workdir, environment, command)
        if properties.get("WILL_FAIL"):
            mustFail.add(label)
    else:
        entry = groups.setdefault(name, (workdir, environment, [binary] + others, []))
        entry[3].append(filters[0])
for label, entry in groups.items():
    workdir, environment, command = entry[0], entry[1], list(entry[2])
    if len(entry) == 4:
        command.append("--gtest_filter=" + ":".join(entry[3]))
    expected = "fail" if label in mustFail else "pass"
    print(label, workdir, expected, " ".join(shlex.quote(w) for w in ["env"] + environment + command), sep="\t")
' "$build/per-case-binaries.txt" > "$logs/commands.txt"
count=$(wc -l < "$logs/commands.txt")
echo "$count runs a pass ($(cut -f1 "$logs/commands.txt" | cut -d: -f1 | sort -u | wc -l) binaries)," \
     "$runs passes, cores $cores, $parallel at a time; logs in $logs"
jobs=()
for ((run = 1; run <= runs; run++)); do
    for ((line = 1; line <= count; line++)); do
        jobs+=("${#jobs[@]} $run $line")
    done
done
# "one:<first>-<last>": each run on a single core of that range, in turn.
runOne() {
    local index=$1 run=$2 line=$3 log pin=$cores label workdir expected command
    IFS=$'\t' read -r label workdir expected command < <(sed -n "${line}p" "$logs/commands.txt")
    if [[ $cores == one:* ]]; then
        local first=${cores#one:} last
        last=${first#*-}
        first=${first%-*}
        pin=$(( first + index % (last - first + 1) ))
    fi
    log="$logs/${label//[^A-Za-z0-9_.-]/_}.$run.log"
    local status=0
    (cd "$workdir" && eval "taskset -c $pin $command" > "$log" 2>&1) || status=$?
    if { [ "$expected" = pass ] && [ "$status" -eq 0 ]; } || { [ "$expected" = fail ] && [ "$status" -ne 0 ]; }; then
        rm -f "$log"
    else
        echo "FAILED run $run of $label: $(grep -m3 -E '^\[  FAILED  \]|ERROR: |Sanitizer' "$log" |
            tr '\n' ' ')"
    fi
}
export -f runOne
export logs cores
printf '%s\n' "${jobs[@]}" | xargs -P "$parallel" -L 1 bash -c 'runOne $0 $1 $2' | tee "$logs/failures.txt"
failed=$(wc -l < "$logs/failures.txt")
echo "$failed failed runs of $(( runs * count ))"
[ "$failed" -eq 0 ]
