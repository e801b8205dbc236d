#!/usr/bin/env bash
# Installs what is missing, builds, and starts the terminal.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/build.sh" >&2
build="${KQ_BUILD_DIR:-$here/build}"
exec "$build/src/app/kqterminal" "$@"
