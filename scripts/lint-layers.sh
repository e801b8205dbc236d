#!/usr/bin/env bash
# Fails when a file under src/ or tools/ includes a header of a target its own target does not link. The
# targets and their links are the layer graph of cmake/KQLayers.txt, which the configure holds to the links
# CMake makes; a file includes headers of its own target and of the targets that target links, directly or
# through others. A target a row names after the word "private" is seen by that row's files alone, not through
# it by the targets above. The build refuses the same includes (each target publishes its own folder only);
# this check names them all at once, before a build.
#
#   scripts/lint-layers.sh [root]           root defaults to this repository
#   scripts/lint-layers.sh --graph [root]   prints the targets by level, lowest first, with their folders and
#                                           the targets each one links
#
# Two rules stand beside the graph: screens (src/ui and every feature's ui) reach market data only through the
# port, never including the transport, the messages or the links below them (src/net); and a feature never
# includes another feature's folders (shared logic moves down into a library both link; the graph lets no
# feature link another). `scripts/lint-layers.allow` (under root) names the includes, one "file header" a line,
# that still break them and are yet to be moved. A graph that names a target without a row, or a feature that
# links another feature, exits with 2.
#
# Prints one line per offending include ("file:line: <target> includes <header> of <target>…") and exits with
# 1 when there is any; exits with 2 when a file lies in a folder that has no target in the graph.
set -euo pipefail
graph_only=0
if [ "${1:-}" = "--graph" ]; then
    graph_only=1
    shift
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
graph=cmake/KQLayers.txt
[ -f "$graph" ] || { echo "$graph: no layer graph" >&2; exit 2; }

files=""
if [ $graph_only -eq 0 ]; then
    folders=()
    for folder in src tools; do
        [ -d "$folder" ] && folders+=("$folder")
    done
    [ ${#folders[@]} -eq 0 ] && exit 0
    files=$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sed 's#^\./##' | sort)
    [ -z "$files" ] && exit 0
fi
allow=scripts/lint-layers.allow
[ -f "$allow" ] || allow=/dev/null
# shellcheck disable=SC2086  # one file name per word: the tree has no spaces in its names
awk -v graphfile="$graph" -v allowfile="$allow" -v graphonly=$graph_only '
    # The target whose folder (or program file) holds `path`, the longest match; "" when none does.
    function owner(path,    i, best, bestLength) {
        best = ""
        bestLength = 0
        for (i = 1; i <= n; i++) {
            if ((path == folder[i] || index(path, folder[i] "/") == 1) && length(folder[i]) > bestLength) {
                best = name[i]
                bestLength = length(folder[i])
            }
        }
        return best
    }
    # Marks in reach[] every target `target` links, directly (privately too when `direct`) or through the
    # public links of others.
    function reachFrom(target, direct,    count, i, e) {
        count = split(direct ? edges[target] : publicEdges[target], e, " ")
        for (i = 1; i <= count; i++) {
            if (!(e[i] in reach)) {
                reach[e[i]] = 1
                reachFrom(e[i], 0)
            }
        }
    }
    function level(target,    count, i, e, l, best) {
        if (target in levels) return levels[target]
        levels[target] = 0
        best = 0
        count = split(edges[target], e, " ")
        for (i = 1; i <= count; i++) {
            l = level(e[i]) + 1
            if (l > best) best = l
        }
        levels[target] = best
        return best
    }
    # A feature is src/features/<name>: all its cores and screens are one feature.
    function feature(target,    f) {
        f = folderOf[target]
        if (f !~ /^src\/features\/[^\/]+\//) return ""
        sub(/^src\/features\//, "", f)
        sub(/\/.*$/, "", f)
        return f
    }
    function isScreen(target) {
        return folderOf[target] ~ /^src\/ui(\/|$)/ || folderOf[target] ~ /^src\/features\/.*\/ui$/
    }
    BEGIN {
        while ((getline line < graphfile) > 0) {
            if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
            if (line ~ /^[ \t]/) {
                sub(/^[ \t]+/, "", line)
                edges[current] = edges[current] " " line
                continue
            }
            split(line, f, " ")
            current = f[1]
            n++
            name[n] = f[1]
            folder[n] = f[2]
            folderOf[f[1]] = f[2]
            sub(/^[^ \t]+[ \t]+[^ \t]+[ \t]*/, "", line)
            edges[current] = line
        }
        # edges[] every target a row links, publicEdges[] those before the word "private".
        for (i = 1; i <= n; i++) {
            count = split(edges[name[i]], e, " ")
            all = ""
            pub = ""
            private = 0
            for (j = 1; j <= count; j++) {
                if (e[j] == "private") {
                    private = 1
                    continue
                }
                all = all " " e[j]
                if (!private) pub = pub " " e[j]
            }
            edges[name[i]] = all
            publicEdges[name[i]] = pub
        }
        for (i = 1; i <= n; i++) {
            count = split(edges[name[i]], e, " ")
            for (j = 1; j <= count; j++) {
                if (!(e[j] in folderOf)) {
                    print graphfile ": " name[i] " links " e[j] ", which has no row" > "/dev/stderr"
                    broken = 1
                } else if (feature(name[i]) != "" && feature(e[j]) != "" && feature(name[i]) != feature(e[j])) {
                    # Then no feature sees the headers of another in the build either.
                    print graphfile ": " name[i] " links " e[j] " of another feature" > "/dev/stderr"
                    broken = 1
                }
            }
        }
        if (broken) exit 2
        if (graphonly) {
            top = 0
            for (i = 1; i <= n; i++) if (level(name[i]) > top) top = level(name[i])
            for (l = 0; l <= top; l++) {
                for (i = 1; i <= n; i++) {
                    if (levels[name[i]] != l) continue
                    list = edges[name[i]]
                    gsub(/[ \t]+/, " ", list)
                    sub(/^ /, "", list)
                    printf "%d %-24s %-34s -> %s\n", l, name[i], folder[i], list == "" ? "(nothing)" : list
                }
            }
            exit 0
        }
        while ((getline line < allowfile) > 0) {
            if (line !~ /^#/ && line != "") allowed[line] = 1
        }
        for (i = 1; i < ARGC; i++) {
            exists[ARGV[i]] = 1
            if (owner(ARGV[i]) == "") {
                print ARGV[i] ": no target for its folder; add its row to " graphfile > "/dev/stderr"
                unknown = 1
            }
        }
    }
    FNR == 1 {
        fileTarget = owner(FILENAME)
        delete reach
        if (fileTarget != "") reachFrom(fileTarget, 1)
    }
    fileTarget != "" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        header = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", header)
        quoted = header ~ /^"/
        sub(/^["<]/, "", header)
        sub(/[">].*$/, "", header)
        # A path that climbs ("../../trade/link/X.h") names no target the graph could check it against.
        if (quoted && header ~ /(^|\/)\.\.(\/|$)/) {
            print FILENAME ":" FNR ": " fileTarget " includes " header \
                " by a relative path out of its folder (name it from src/ or tools/)"
            bad = 1
            next
        }
        # Project headers are named from src/ ("platform/Bytes.h"), the tools from tools/ ("peers/Hex.h").
        # A system header may share a folder name with one of ours (<net/if.h>): in angle brackets, only a
        # header of the tree counts.
        headerPath = (header ~ /^(peers|localmarket|devconsole)\// ? "tools/" : "src/") header
        if (!quoted && !(headerPath in exists)) next
        headerTarget = owner(headerPath)
        if (headerTarget == "" || headerTarget == fileTarget) next
        if (!(headerTarget in reach)) {
            print FILENAME ":" FNR ": " fileTarget " includes " header " of " headerTarget ", which it does not link"
            bad = 1
            next
        }
        if ((FILENAME " " header) in allowed) next
        if (isScreen(fileTarget) && header ~ /^(net|marketdata\/(transport|messages))\//) {
            print FILENAME ":" FNR ": " fileTarget " includes " header " of " headerTarget \
                " (screens reach market data through the port)"
            bad = 1
            next
        }
        if (feature(fileTarget) != "" && feature(headerTarget) != "" && feature(fileTarget) != feature(headerTarget)) {
            print FILENAME ":" FNR ": " fileTarget " includes " header " of " headerTarget \
                " (another feature: share it through a library below both)"
            bad = 1
        }
    }
    END { if (broken) exit 2; if (graphonly) exit 0; exit unknown ? 2 : bad }
' $files
