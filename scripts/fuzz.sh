#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET [MINUTES]   (default 10 minutes; 0 only builds)
# TARGET is a name from fuzz/ (FrameCutter, ProtocolParser, ...; scripts/fuzz.sh --list names them).
# Builds the libFuzzer programs with clang in build-fuzz/ (KQ_FUZZ_BUILD_DIR overrides), unpacks the target's
# corpus archive fuzz/corpus/TARGET.zip into build-fuzz/seeds/TARGET/, starts from it and keeps what it finds
# in build-fuzz/corpus/TARGET/; crashing inputs go to build-fuzz/findings/TARGET/. KQ_FUZZ_JOBS runs that
# many fuzzing processes side by side (default 1). Exits non-zero on a finding.
#
#   scripts/fuzz.sh --merge TARGET   adds to the archive the inputs of build-fuzz/corpus/TARGET/ that reach
#                                    code its inputs do not (libFuzzer's -merge=1), as found-<digest>; every
#                                    input the archive held stays. Commit the archive, never the inputs.
#                                    KQ_FUZZ_EDGES_ONLY=1 adds only inputs that reach new edges, not new hit
#                                    counts of known ones (-use_counters=0): far fewer, for large inputs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--list" ]; then
    ls "$here/fuzz" | sed -n 's/^\(.*\)Fuzzer\.cpp$/\1/p'
    exit 0
fi
merge=
if [ "${1:-}" = "--merge" ]; then
    merge=1
    shift
fi
target="${1:?usage: $0 TARGET [MINUTES] (or --list, or --merge TARGET)}"
minutes="${2:-10}"
[ -n "$merge" ] && minutes=0
if [ ! -f "$here/fuzz/${target}Fuzzer.cpp" ]; then
    echo "no fuzz target $target; these exist:" >&2
    "$0" --list >&2
    exit 2
fi
build="${KQ_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${KQ_FUZZ_JOBS:-1}"

# KQ_FUZZ_OPT sets the optimisation (default -O1); scripts/fuzz-coverage.sh builds at -O0, where no function is
# inlined out of sight of the coverage report.
flags="${KQ_FUZZ_OPT:--O1} -gline-tables-only -DNDEBUG"
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
        -DKQ_FUZZ=ON -DKQ_BUILD_TESTS=OFF -DKQ_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "${KQ_JOBS:-$(nproc)}" --target "fuzz_$target"

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
python3 "$here/fuzz/corpus_archive.py" unpack "$target" "$seeds" >&2
# The logs of the code under test would drown the fuzzer's own output; reports still get through.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

if [ -n "$merge" ]; then
    before=$(mktemp)
    trap 'rm -f "$before"' EXIT
    ls "$seeds" >"$before"
    # The archive's inputs come first: libFuzzer keeps them all and adds what reaches further.
    "$build/fuzz/fuzz_$target" -merge=1 -max_len=8192 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
        $([ "${KQ_FUZZ_EDGES_ONLY:-0}" = 1 ] && echo -use_counters=0) "$seeds" "$corpus"
    added=0
    for input in "$seeds"/*; do
        [ -f "$input" ] || continue
        name=$(basename "$input")
        grep -qxF -- "$name" "$before" && continue
        mv "$input" "$seeds/found-$name"
        added=$((added + 1))
    done
    python3 "$here/fuzz/corpus_archive.py" pack "$target" "$seeds"
    echo "$target: $added inputs added to fuzz/corpus/$target.zip" >&2
    exit 0
fi
[ "$minutes" -eq 0 ] && exit 0

cd "$findings"
exec "$build/fuzz/fuzz_$target" "$corpus" "$seeds" \
    -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
    -artifact_prefix="$findings/" -print_final_stats=1 \
    $([ "$jobs" -gt 1 ] && echo "-fork=$jobs -ignore_crashes=1")
