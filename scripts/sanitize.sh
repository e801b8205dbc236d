#!/usr/bin/env bash
# Builds the core's test binaries under a sanitizer, in a build folder of their own, and runs them:
#   scripts/sanitize.sh asan   AddressSanitizer, UndefinedBehaviorSanitizer and the leak checker (build-asan/);
#                              also replays every fuzz corpus
#   scripts/sanitize.sh tsan   ThreadSanitizer (build-tsan/)
# Screens stay in the normal build. Exits non-zero when a test fails or a sanitizer reports anything.
# KQ_SANITIZE_BUILD_DIR overrides the folder, KQ_JOBS the parallelism (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kind="${1:-}"
case "$kind" in
asan) option=KQ_SANITIZE ;;
tsan) option=KQ_SANITIZE_THREAD ;;
*)
    echo "usage: $0 asan|tsan" >&2
    exit 2
    ;;
esac
build="${KQ_SANITIZE_BUILD_DIR:-$here/build-$kind}"
jobs="${KQ_JOBS:-$(nproc)}"

"$here/scripts/install-deps.sh"
# -O1 keeps the instrumented tests quick without hiding findings behind inlining; -g1 gives reports
# their lines at a fraction of the full debug information's compile and link time.
flags="-O1 -g1 -DNDEBUG"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
    -D"$option"=ON -DKQ_BUILD_TESTS=ON -DKQ_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target kq_core_tests

supp="$here/scripts/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest -L core --output-on-failure --parallel "$jobs" --timeout 600
