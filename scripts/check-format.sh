#!/usr/bin/env bash
# Fails when a C++ line changed against the base branch is not laid out as .clang-format says; lines nobody
# touched keep their layout, so that the tree is never reformatted wholesale under someone's work.
#
#   scripts/check-format.sh [base]      base: a commit; by default KQ_FORMAT_BASE, else where this branch
#                                       left origin/main, else main; on main itself (or a clone of it, where
#                                       that is HEAD) the last landed commit named in .ci/format-base
#
# Prints the changes clang-format would make and exits with 1; without a base or without git-clang-format
# it says so and checks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-${KQ_FORMAT_BASE:-}}"
if [ -z "$base" ]; then
    for ref in origin/main main; do
        if git rev-parse --verify -q "$ref^{commit}" >/dev/null 2>&1; then
            base=$(git merge-base HEAD "$ref") && break
        fi
    done
    # On main the merge-base is HEAD and would check nothing: compare with the last landed commit instead.
    if [ "$base" = "$(git rev-parse HEAD)" ] && [ -s .ci/format-base ]; then
        landed=$(tr -d '[:space:]' <.ci/format-base)
        git rev-parse --verify -q "$landed^{commit}" >/dev/null 2>&1 && base=$landed
    fi
fi
if [ -z "$base" ]; then
    echo "check-format: no base branch to compare with; nothing checked"
    exit 0
fi
formatter=$(command -v git-clang-format || command -v git-clang-format-14 || true)
if [ -z "$formatter" ]; then
    echo "check-format: git-clang-format is not installed; nothing checked"
    exit 0
fi
clang=$(command -v clang-format || command -v clang-format-14)
out=$("$formatter" --binary "$clang" --diff --extensions h,cpp "$base" -- src tests tools bench fuzz 2>&1 || true)
case "$out" in
    "" | "no modified files to format" | "clang-format did not modify any files")
        exit 0
        ;;
esac
echo "$out"
echo "check-format: the lines above differ from .clang-format (changes against $base)" >&2
exit 1
