#!/usr/bin/env bash
# Measures a cold build: clones a commit (default HEAD) into a temporary folder, builds every target with
# ccache off, and prints the CPU time (user + sys) of the whole build, its wall time and the slowest files.
#
#   scripts/measure-build.sh [commit] [jobs]      e.g. scripts/measure-build.sh HEAD~3 4
#
# Each compile runs under /usr/bin/time through a wrapper given to CMake as the compiler, so the per-file
# figures are CPU time too and do not depend on how busy the machine is. The clone and its build stay in
# $KQ_MEASURE_DIR (default /tmp/kq-measure-<commit>) for a look at .ninja_log afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rev=$(git -C "$here" rev-parse --short "${1:-HEAD}")
jobs="${2:-4}"
work="${KQ_MEASURE_DIR:-/tmp/kq-measure-$rev}"

rm -rf "$work"
mkdir -p "$work"
git clone -q --no-checkout "$here" "$work/src"
git -C "$work/src" checkout -q "$rev"

cat > "$work/g++" <<EOF
#!/bin/sh
# The object file follows -o; compiler checks without one are logged as "-".
out=-
prev=
for a in "\$@"; do
    [ "\$prev" = "-o" ] && out=\$a
    prev=\$a
done
exec /usr/bin/time -a -o "$work/compile-times.txt" -f "%U %S \$out" /usr/bin/g++ "\$@"
EOF
chmod +x "$work/g++"

export CCACHE_DISABLE=1
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$work/g++" > "$work/configure.log"
: > "$work/compile-times.txt"
/usr/bin/time -o "$work/build-time.txt" -f "%U %S %e" ninja -C "$work/build" -j "$jobs" > "$work/build.log"

read -r user sys wall < "$work/build-time.txt"
echo "commit $rev, $(nproc) cores, ninja -j $jobs, ccache off"
awk -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN {
    printf "cold build: %.0f s CPU (user %.0f + sys %.0f) = %.1f CPU-minutes, wall %.0f s\n", u + s, u, s, (u + s) / 60, w
}'
echo "slowest files (CPU seconds):"
awk '$3 != "-" { printf "%8.1f  %s\n", $1 + $2, $3 }' "$work/compile-times.txt" | sort -rn |
    sed -n "1,${KQ_MEASURE_SLOWEST:-5}p"
