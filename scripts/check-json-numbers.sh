#!/usr/bin/env bash
# Fails when code under src/ reads a JSON number with nlohmann's get<int…>() or get<double>(): on a number
# stored in another form that is a plain cast, undefined for a double no integer holds (a server's 1e19).
# Numbers of server replies go through JsonNumber (src/foundation/JsonNumber.h), which refuses what does not
# fit; that header is the one file allowed to read them directly.
#
#   scripts/check-json-numbers.sh [root]        root defaults to this repository
#
# Comments are not code; std::get<…>() of a variant is not a JSON read. Prints one line per fault
# ("file:line: ...") and exits with 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
find src -type f \( -name '*.h' -o -name '*.cpp' \) ! -path src/foundation/JsonNumber.h -print0 | sort -z |
    xargs -0 -r perl -ne '
    BEGIN { $faults = 0; }
    s{//.*$}{};
    if (/(?:\.|->)\s*get\s*<\s*((?:std::)?(?:u?int\d*_t|int|long(?:\s+long)?|unsigned(?:\s+\w+)?|short|size_t|ssize_t|ptrdiff_t|double|float|long\s+double|q(?:u)?int\d*|qsizetype))\s*>\s*\(/) {
        print "$ARGV:$.: get<$1>() reads a JSON number unchecked; use JsonNumber::of<$1>()\n";
        $faults++;
    }
    close ARGV if eof;
    END { exit($faults ? 1 : 0); }' || exit 1
