#!/usr/bin/env bash
# Fails when a program holds code of the developer console: every object of tools/devconsole defines names
# in kq::devconsole, so their absence from the program's symbols means none was linked into it.
#
#   scripts/check-terminal-links.sh <program>
set -euo pipefail
program="${1:?usage: check-terminal-links.sh <program>}"
[ -f "$program" ] || { echo "no program at $program" >&2; exit 2; }
found=$(nm -C --defined-only "$program" | grep -c 'kq::devconsole::' || true)
if [ "$found" -ne 0 ]; then
    echo "$program holds $found symbols of the developer console:" >&2
    nm -C --defined-only "$program" | grep 'kq::devconsole::' | sed -n 1,5p >&2
    exit 1
fi
echo "$program holds nothing of the developer console"
