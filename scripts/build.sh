#!/usr/bin/env bash
# Configures and builds into build/ (override with KQ_BUILD_DIR). Installs what is missing first.
# KQ_JOBS sets the parallelism (default: every core).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="${KQ_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KQ_BUILD_TYPE:-RelWithDebInfo}" "$@"
cmake --build "$build" --parallel "${KQ_JOBS:-$(nproc)}"
