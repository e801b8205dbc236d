#!/usr/bin/env bash
# Builds the core's test binaries under a sanitizer, in a build folder of their own, and runs them:
#   scripts/sanitize.sh asan   AddressSanitizer, UndefinedBehaviorSanitizer and the leak checker (build-asan/);
#                              also replays every fuzz corpus
#   scripts/sanitize.sh tsan   ThreadSanitizer (build-tsan/)
# The core only, for a quick instrumented run: `scripts/test.sh --sanitize` runs every test, screens included,
# under AddressSanitizer. Exits non-zero when a test fails or a sanitizer reports anything.
# KQ_SANITIZE_BUILD_DIR overrides the folder, KQ_JOBS the parallelism (default: every core), KQ_TEST_JOBS that of
# the tests alone, KQ_CMAKE_OPTIONS adds configure options, KQ_BUILD_ONLY=1 stops after the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind="${1:-}"
case "$kind" in
asan) option=KQ_SANITIZE flags_of=kq_asan_flags ;;
tsan) option=KQ_SANITIZE_THREAD flags_of=kq_tsan_flags ;;
*)
    echo "usage: $0 asan|tsan" >&2
    exit 2
    ;;
esac
build="${KQ_SANITIZE_BUILD_DIR:-$here/build-$kind}"
jobs="${KQ_JOBS:-$(nproc)}"

"$here/scripts/install-deps.sh"
# shellcheck source=sanitizers/options.sh
. "$here/scripts/sanitizers/options.sh"
flags=${!flags_of}
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -D"$option"=ON -DKQ_BUILD_TESTS=ON -DKQ_BUILD_BENCH=OFF ${KQ_CMAKE_OPTIONS:-}
cmake --build "$build" --parallel "$jobs" --target kq_core_tests
[ "${KQ_BUILD_ONLY:-}" = 1 ] && exit 0
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest -L core --output-on-failure --parallel "${KQ_TEST_JOBS:-$jobs}" --timeout 600
