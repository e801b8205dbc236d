#!/usr/bin/env bash
# Fails when a file under src/ or tools/ includes a header of a layer above its own, or of another component
# of its own layer. The layers are ARCHITECTURE.md's, lowest first; a component includes its own headers and
# those of lower layers only. The test peers stand on the platform alone, so that a fault in the core cannot
# hide in the peer that tests it, and nothing in src/ includes them.
#
#   scripts/lint-layers.sh [root]        root defaults to this repository
#
# Two rules stand beside the layers: screens (src/ui and every feature's ui) reach market data only through the
# service, never including its transport or its messages; and a feature never includes another feature's
# folders (shared logic moves down into a library both link). `scripts/lint-layers.allow` (under root) names
# the includes, one "file header" a line, that still break them and are yet to be moved.
#
# Prints one line per offending include ("file:line: <component> includes <header> of <component>") and exits
# with 1 when there is any; exits with 2 when a file lies in a folder that has no layer yet.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# "<layer> <folder>": the first folder that starts a path owns it, so deeper folders come before their
# parents. A * stands for any one folder: every feature is a component of its own.
layers='
0 src/platform
1 src/foundation
2 src/marketdata/transport
3 src/marketdata/model/records
4 src/marketdata/messages/quote
5 src/marketdata/messages/history
6 src/marketdata/reference
7 src/marketdata/model
8 src/marketdata/service
9 src/marketdata/login
10 src/http
11 src/trade/brokers
12 src/trade/messages
13 src/trade/link
14 src/features/*/*/core
14 src/features/*/core
15 src/ui
17 src/features/*/*/ui
17 src/features/*/ui
18 src/app
0 tools/peers
19 tools/localmarket
19 tools/devconsole
'

folders=()
for folder in src tools; do
    [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -eq 0 ] && exit 0
files=$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort)
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086  # one file name per word: the tree has no spaces in its names
allow=scripts/lint-layers.allow
[ -f "$allow" ] || allow=/dev/null
awk -v layers="$layers" -v allowfile="$allow" '
    # The layer of the component that owns a path, or -1; the component is left in `comp`.
    function owner(path,    i) {
        for (i = 1; i <= n; i++) {
            if (match(path, "^" pat[i] "(/|$)")) {
                comp = substr(path, 1, RLENGTH)
                sub(/\/$/, "", comp)
                # A large feature keeps its areas in folders of their own ("trade/orders/core"): all cores
                # of one feature are one component, and so are all its screens.
                if (comp ~ /^src\/features\/[^\/]+\/[^\/]+\/(core|ui)$/) {
                    tail = comp
                    sub(/^.*\//, "", tail)
                    sub(/\/[^\/]+\/[^\/]+$/, "", comp)
                    comp = comp "/" tail
                }
                return lay[i]
            }
        }
        comp = ""
        return -1
    }
    BEGIN {
        while ((getline line < allowfile) > 0) {
            if (line !~ /^#/ && line != "") allowed[line] = 1
        }
        rows = split(layers, row, "\n")
        for (i = 1; i <= rows; i++) {
            if (split(row[i], f, " ") != 2) continue
            n++
            lay[n] = f[1] + 0
            pat[n] = f[2]
            gsub(/\*/, "[^/]*", pat[n])
        }
        for (i = 1; i < ARGC; i++) {
            if (owner(ARGV[i]) < 0) {
                print ARGV[i] ": no layer for its folder; add it to scripts/lint-layers.sh" > "/dev/stderr"
                unknown = 1
            }
        }
    }
    FNR == 1 {
        fileLayer = owner(FILENAME)
        fileComp = comp
        # Same layer, other component: sideways. The peers stop at the platform.
        ceiling = fileComp == "tools/peers" ? 0 : fileLayer - 1
    }
    fileLayer >= 0 && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        header = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", header)
        sub(/[">].*$/, "", header)
        # Project headers are named from src/ ("platform/Bytes.h"), the tools from tools/ ("peers/Hex.h").
        headerLayer = owner((header ~ /^(peers|localmarket|devconsole)\// ? "tools/" : "src/") header)
        headerComp = comp
        if (headerLayer < 0 || headerComp == fileComp) next
        if (headerLayer > ceiling || (headerComp == "tools/peers" && fileComp ~ /^src\//)) {
            print FILENAME ":" FNR ": " fileComp " includes " header " of " headerComp
            bad = 1
            next
        }
        if ((FILENAME " " header) in allowed) next
        if (fileComp ~ /^src\/(ui|features\/[^\/]+\/ui)$/ && header ~ /^marketdata\/(transport|messages)\//) {
            print FILENAME ":" FNR ": " fileComp " includes " header " of " headerComp \
                " (screens reach market data through the service)"
            bad = 1
            next
        }
        fileFeature = fileComp ~ /^src\/features\// ? fileComp : ""
        headerFeature = headerComp ~ /^src\/features\// ? headerComp : ""
        sub(/\/[^\/]*$/, "", fileFeature)
        sub(/\/[^\/]*$/, "", headerFeature)
        if (fileFeature != "" && headerFeature != "" && fileFeature != headerFeature) {
            print FILENAME ":" FNR ": " fileComp " includes " header " of " headerComp \
                " (another feature: share it through a library below both)"
            bad = 1
        }
    }
    END { exit unknown ? 2 : bad }
' $files
