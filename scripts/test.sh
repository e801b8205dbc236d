#!/usr/bin/env bash
# Checks the layering, the layout of changed lines and the sources' hygiene, installs what is missing, builds,
# checks that ctest's lines fit 120 columns and runs the tests. Exits non-zero when anything fails.
# Arguments go to ctest: scripts/test.sh -R Quote runs the tests whose names contain "Quote".
# KQ_JOBS sets the parallelism of the build and the tests (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/lint-layers.sh"
"$here/scripts/check-format.sh"
"$here/scripts/check-hygiene.sh"
"$here/scripts/build.sh"
build="${KQ_BUILD_DIR:-$here/build}"
"$here/scripts/check-test-names.sh" "$build"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure --parallel "${KQ_JOBS:-$(nproc)}" --timeout 600 "$@"
