#!/usr/bin/env bash
# Checks the layering, the layout of changed lines, the sources' hygiene, the notification names, that no
# screen's timer polls market data, that the parsers' bounds are as listed and that README's layout table
# lists every target's folder, installs what is missing, builds, checks that ctest's lines fit 120 columns and
# runs the tests. Exits non-zero when anything fails.
#
#   scripts/test.sh [--sanitize] [ctest arguments]
#
# --sanitize builds every target under AddressSanitizer with UndefinedBehaviorSanitizer and the leak checker
# (in build-asan/) and runs every test there, screens and end-to-end included, each binary whole, with the fuzz
# corpora replayed: what CI runs. Without it, the plain build in build/ with a ctest test per case.
# Arguments go to ctest: scripts/test.sh -R Quote runs the tests whose names contain "Quote".
# KQ_JOBS sets the parallelism of the build and the tests (default: every core), KQ_TEST_JOBS that of the tests
# alone; KQ_BUILD_DIR the folder; KQ_CMAKE_OPTIONS adds configure options (e.g. -DKQ_WARNINGS_AS_ERRORS=ON).
# KQ_BUILD_ONLY=1 stops after the build and its checks.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
configure=()
default_build="$here/build"
if [ "${1:-}" = "--sanitize" ]; then
    shift
    # shellcheck source=sanitizers/options.sh
    . "$here/scripts/sanitizers/options.sh"
    default_build="$here/build-asan"
    configure=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="$kq_asan_flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$kq_asan_flags"
        -DKQ_SANITIZE=ON -DKQ_BUILD_BENCH=OFF)
fi
# shellcheck disable=SC2206
configure+=(${KQ_CMAKE_OPTIONS:-})
export KQ_BUILD_DIR="${KQ_BUILD_DIR:-$default_build}"
"$here/scripts/lint-layers.sh"
"$here/scripts/check-format.sh"
"$here/scripts/check-hygiene.sh"
"$here/scripts/check-notification-names.sh"
"$here/scripts/check-no-polling.sh"
"$here/scripts/check-quote-road.sh"
"$here/scripts/check-parser-bounds.sh"
"$here/scripts/check-json-numbers.sh"
"$here/scripts/check-layout-table.sh"
"$here/scripts/check-static-accessors.sh"
"$here/scripts/check-environment-writes.sh"
"$here/scripts/build.sh" "${configure[@]}"
"$here/scripts/check-test-names.sh" "$KQ_BUILD_DIR"
[ "${KQ_BUILD_ONLY:-}" = 1 ] && exit 0
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$KQ_BUILD_DIR"
ctest --output-on-failure --parallel "${KQ_TEST_JOBS:-${KQ_JOBS:-$(nproc)}}" --timeout 1800 "$@"
