#!/usr/bin/env bash
# Proves that the fuzz corpora reach every server-fed entry point: runs each fuzz target once over its corpus
# archive (fuzz/corpus/TARGET.zip, unpacked into the build folder's seeds/TARGET/) and what fuzzing kept (the
# build folder's corpus/TARGET/), collects the functions the runs covered, and prints the entry points of
# fuzz/entry-points.txt that none of them reached.
#
# The targets are built at -O0 in build-fuzz-O0/ (KQ_FUZZ_BUILD_DIR overrides the folder), as scripts/fuzz.sh
# builds them otherwise: at -O1 a small parser inlined into its caller has no function of its own in the
# report and looks unreached.
#
# The list cannot fall behind the code: scripts/fuzz-entry-candidates.sh derives the reply, file-reader and
# push-handler functions from the sources, and every one of them must be in fuzz/entry-points.txt or, with
# the reason it takes nothing from a server, in fuzz/entry-points.skip. Exits non-zero when a candidate is in
# neither or an entry point is uncovered.
#
#   scripts/fuzz-coverage.sh [TARGET...]   with targets named, only they run, and the script prints the entry
#                                          points they reach rather than failing on those left to the others
#   scripts/fuzz-coverage.sh --list-only   checks the list against the candidates and builds nothing
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KQ_FUZZ_BUILD_DIR:-$here/build-fuzz-O0}"
entries="$here/fuzz/entry-points.txt"
skip="$here/fuzz/entry-points.skip"
covered=$(mktemp)
listed=$(mktemp)
trap 'rm -f "$covered" "$listed"' EXIT

# Every candidate is listed or skipped.
{
    grep -v '^\s*\(#\|$\)' "$entries" || true
    [ -f "$skip" ] && { grep -v '^\s*\(#\|$\)' "$skip" | awk '{print $1}' || true; }
} | sort -u >"$listed"
unlisted=$("$here/scripts/fuzz-entry-candidates.sh" "$here" | comm -23 - "$listed")
if [ -n "$unlisted" ]; then
    echo "$unlisted" | sed 's/^/not in fuzz\/entry-points.txt: /'
    echo "$(echo "$unlisted" | wc -l) server-fed functions are neither listed nor skipped" >&2
    exit 1
fi
[ "${1:-}" = "--list-only" ] && { echo "every candidate listed or skipped" >&2; exit 0; }

targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <("$here/scripts/fuzz.sh" --list)
for target in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/fuzz_$target" ]; then
        KQ_FUZZ_OPT=-O0 KQ_FUZZ_BUILD_DIR="$build" "$here/scripts/fuzz.sh" "$target" 0 >&2
    fi
    python3 "$here/fuzz/corpus_archive.py" unpack "$target" "$build/seeds/$target" >&2
    dirs=("$build/seeds/$target" "$build/seeds/$target/pending")
    [ -d "$build/corpus/$target" ] && dirs+=("$build/corpus/$target")
    # -runs=0 runs the corpus once and stops; the covered functions come out on stderr.
    before=$(wc -l <"$covered")
    ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1" \
        "$build/fuzz/fuzz_$target" -runs=0 -print_coverage=1 -timeout=30 "${dirs[@]}" 2>&1 |
        sed -n 's/^COVERED_FUNC: hits: [1-9][0-9]* edges: [0-9]*\/[0-9]* \(.*\) [^ ]*:[0-9]*$/\1/p' >>"$covered" || true
    # Every run reaches the target's own entry at least; a run that reports nothing had no line tables to
    # name functions with (a binary stripped after its link), and every entry point would pass for unreached.
    if [ "$(wc -l <"$covered")" -eq "$before" ]; then
        echo "$target: the run named no covered function; is $build/fuzz/fuzz_$target without its line tables?" >&2
        exit 1
    fi
    echo "$target: $(wc -l <"$covered") covered functions so far" >&2
done

# An entry point is a function's qualified name: it covers that function's overloads and instances and
# nothing whose name merely starts the same. The report prints a function's parameters, before them the
# template arguments of an instance or the ABI tag of a function that returns a text, and before the name the
# return type of an instance.
reached() {
    awk -v name="$1" '{ line = " " $0 }
        line == " " name || index(line, " " name "(") || index(line, " " name "<") || index(line, " " name "[abi:") {
            found = 1; exit }
        END { exit !found }' \
        "$covered"
}

missing=0
while IFS= read -r entry; do
    case "$entry" in '' | '#'*) continue ;; esac
    if [ $# -gt 0 ]; then
        if reached "$entry"; then echo "covered: $entry"; fi
        continue
    fi
    if ! reached "$entry"; then
        echo "uncovered: $entry"
        missing=$((missing + 1))
    fi
done <"$entries"
if [ $# -gt 0 ]; then
    echo "the entry points above are reached by $*" >&2
    exit 0
fi
if [ "$missing" -gt 0 ]; then
    echo "$missing entry points uncovered" >&2
    exit 1
fi
echo "every entry point covered" >&2
