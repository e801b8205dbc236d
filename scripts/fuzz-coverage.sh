#!/usr/bin/env bash
# Proves that the fuzz corpora reach every server-fed entry point: runs each fuzz target once over its corpus
# archive (fuzz/corpus/TARGET.zip, unpacked into build-fuzz/seeds/TARGET/) and what fuzzing kept
# (build-fuzz/corpus/TARGET/), collects the functions the runs covered, and prints the entry points of
# fuzz/entry-points.txt that none of them reached.
# Builds the targets as scripts/fuzz.sh does (KQ_FUZZ_BUILD_DIR overrides the folder). Exits non-zero when an
# entry point is uncovered.
#
#   scripts/fuzz-coverage.sh [TARGET...]   with targets named, only they run, and the script prints the entry
#                                          points they reach rather than failing on those left to the others
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${KQ_FUZZ_BUILD_DIR:-$here/build-fuzz}"
covered=$(mktemp)
trap 'rm -f "$covered"' EXIT

targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <("$here/scripts/fuzz.sh" --list)
for target in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/fuzz_$target" ]; then
        KQ_FUZZ_BUILD_DIR="$build" "$here/scripts/fuzz.sh" "$target" 0 >&2
    fi
    python3 "$here/fuzz/corpus_archive.py" unpack "$target" "$build/seeds/$target" >&2
    dirs=("$build/seeds/$target" "$build/seeds/$target/pending")
    [ -d "$build/corpus/$target" ] && dirs+=("$build/corpus/$target")
    # -runs=0 runs the corpus once and stops; the covered functions come out on stderr.
    ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1" \
        "$build/fuzz/fuzz_$target" -runs=0 -print_coverage=1 -timeout=30 "${dirs[@]}" 2>&1 |
        sed -n 's/^COVERED_FUNC: hits: [1-9][0-9]* edges: [0-9]*\/[0-9]* \(.*\) [^ ]*:[0-9]*$/\1/p' >>"$covered" || true
    echo "$target: $(wc -l <"$covered") covered functions so far" >&2
done

missing=0
while IFS= read -r entry; do
    case "$entry" in '' | '#'*) continue ;; esac
    if [ $# -gt 0 ]; then
        if grep -qF -- "$entry" "$covered"; then echo "covered: $entry"; fi
        continue
    fi
    # A name covers its overloads and, for a class name alone, its constructors and members.
    if ! grep -qF -- "$entry" "$covered"; then
        echo "uncovered: $entry"
        missing=$((missing + 1))
    fi
done <"$here/fuzz/entry-points.txt"
if [ $# -gt 0 ]; then
    echo "the entry points above are reached by $*" >&2
    exit 0
fi
if [ "$missing" -gt 0 ]; then
    echo "$missing entry points uncovered" >&2
    exit 1
fi
echo "every entry point covered" >&2
