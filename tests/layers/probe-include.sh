#!/usr/bin/env bash
# Compiles a file that includes <header> once with the flags of a target that links the header's target, which
# must compile, and once with the flags of one that does not, which must fail for that header alone: the build
# itself keeps the layers, not only scripts/lint-layers.sh.
#
#   probe-include.sh <compiler> <flags of the target that sees it> <flags of the one that must not> <header>
#                    [statement]
#
# "-" for the first flags leaves the compile that must succeed to another probe of the same header and target.
# A flags file holds one compiler argument a line (the targets' include folders and defines, written by
# tests/layers/CMakeLists.txt). <header> is written as it is included: "trade/link/TradeProxy.h" or <QString>. A statement, when given, is
# compiled in a function after the include: the call that must not compile where the header is not seen.
set -euo pipefail
compiler=$1
seen=$2
unseen=$3
header=$4
statement=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$header" in
    \<*) printf '#include %s\n' "$header" >"$work/probe.cpp" ;;
    *) printf '#include "%s"\n' "$header" >"$work/probe.cpp" ;;
esac
if [ -n "$statement" ]; then
    printf 'void layerProbe() { %s; }\n' "$statement" >>"$work/probe.cpp"
fi
name=${header#<}
name=${name%>}

compile() {
    local flags=()
    mapfile -t flags <"$1"
    "$compiler" -std=c++20 -fPIC -fsyntax-only "${flags[@]}" "$work/probe.cpp" >"$work/out" 2>&1
}

if [ "$seen" != - ] && ! compile "$seen"; then
    echo "$header does not compile with the flags of a target that links it ($seen):" >&2
    cat "$work/out" >&2
    exit 1
fi
if compile "$unseen"; then
    echo "$header compiles with the flags of a target that does not link it ($unseen)" >&2
    exit 1
fi
# GCC: "fatal error: a/B.h: No such file or directory"; Clang: "fatal error: 'a/B.h' file not found".
if ! grep -Eq "fatal error: ('?)$name('?)(: No such file or directory| file not found)" "$work/out"; then
    echo "$header failed with the flags of $unseen, but not as a header it cannot see:" >&2
    cat "$work/out" >&2
    exit 1
fi
if [ "$seen" = - ]; then
    echo "$header: not found by $unseen"
else
    echo "$header: seen by the target that links it, not found by $unseen"
fi
