#!/usr/bin/env bash
# Fails when a bound of docs/parser-bounds.md is no longer defined with its value in the file its row names:
# each table row's constant, file and value, as `constant = value;` in that file.
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0
while IFS='|' read -r _ _ _ constant file value _; do
    constant=$(echo "$constant" | tr -d '` ')
    file=$(echo "$file" | tr -d ' ')
    value=$(echo "$value" | sed 's/^ *//; s/ *$//')
    case "$constant" in k[A-Z]*) ;; *) continue ;; esac
    if ! grep -qF -- "$constant = $value;" "$file" 2>/dev/null; then
        echo "check-parser-bounds: $file does not define $constant = $value"
        failed=1
    fi
done < <(grep '^| ' docs/parser-bounds.md)
exit "$failed"
