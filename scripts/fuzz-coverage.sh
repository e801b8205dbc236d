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
# The list cannot fall behind the code: scripts/fuzz-entry-candidates.sh derives from the sources every
# function that takes what a server sends (the callers of the JSON, byte, XML and file readers, the reply and
# file classes' functions that take bytes, text or JSON, the reply and file readers by name), and every one
# of them must be in fuzz/entry-points.txt or, with the reason no server's bytes reach it or no target can,
# in fuzz/entry-points.skip (a name, two spaces or more, the reason). A file-local function is listed as
# kq::(anonymous namespace)::name@path/of/its/file.cpp, and is reached only in that file. Exits non-zero when
# a candidate is in neither, a skipped one has no reason, or an entry point is uncovered.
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
# A skipped name ends at the first run of two spaces or a tab, the reason follows.
skipped() { [ -f "$skip" ] && { grep -v '^\s*\(#\|$\)' "$skip" || true; }; }
unreasoned=$(skipped | grep -v -P '^\S.*?(  +|\t)\s*\S' || true)
if [ -n "$unreasoned" ]; then
    echo "$unreasoned" | sed 's/^/skipped without a reason: /'
    echo "every line of fuzz/entry-points.skip says why its function needs no target" >&2
    exit 1
fi
{
    grep -v '^\s*\(#\|$\)' "$entries" || true
    skipped | perl -pe 's/(  +|\t).*//'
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
    # In a build folder the target is built every time (nothing to do when nothing changed): a binary left
    # from before a change of its target or of a reader it enters would report code that is no longer there.
    if [ ! -x "$build/fuzz/fuzz_$target" ] || [ -f "$build/CMakeCache.txt" ]; then
        KQ_FUZZ_OPT=-O0 KQ_FUZZ_BUILD_DIR="$build" "$here/scripts/fuzz.sh" "$target" 0 >&2
    fi
    python3 "$here/fuzz/corpus_archive.py" unpack "$target" "$build/seeds/$target" >&2
    dirs=("$build/seeds/$target" "$build/seeds/$target/pending")
    [ -d "$build/corpus/$target" ] && dirs+=("$build/corpus/$target")
    # -runs=0 runs the corpus once and stops; the covered functions come out on stderr.
    before=$(wc -l <"$covered")
    ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1" \
        "$build/fuzz/fuzz_$target" -runs=0 -print_coverage=1 -timeout=30 "${dirs[@]}" 2>&1 |
        sed -n 's/^COVERED_FUNC: hits: [1-9][0-9]* edges: [0-9]*\/[0-9]* \(.*\) \([^ ]*\):[0-9]*$/\1\t\2/p' >>"$covered" ||
        true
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
# return type of an instance; each covered line carries the function's file after a tab. A name@file entry
# is reached only by a function of a file whose path ends in that file.
reached() {
    awk -F '\t' -v entry="$1" 'BEGIN { at = index(entry, "@"); name = at ? substr(entry, 1, at - 1) : entry
                                        file = at ? "/" substr(entry, at + 1) : "" }
        { line = " " $1; path = "/" $2 }
        file != "" && (length(path) < length(file) || substr(path, length(path) - length(file) + 1) != file) { next }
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
