#!/usr/bin/env bash
# Measures the CI run stage by stage: clones a commit (default HEAD) into a temporary folder and runs .ci/run
# there with an empty ccache on the given cores, then prints the wall and CPU time (user + sys) of each
# configure, build and ctest step and of the whole run, the load average and the slowest files.
#
#   scripts/measure-ci.sh [commit] [cores]      e.g. scripts/measure-ci.sh HEAD 0,1
#
# cmake and ctest are reached through small wrappers early in PATH that log their own CPU time, and the C++
# compiler through a wrapper given to CMake that logs each compile's; .ci/run itself runs unchanged. The clone
# and the logs stay in $KQ_MEASURE_DIR (default /tmp/kq-ci-<commit>).
#
# KQ_MEASURE_CCACHE=<folder> runs it with that ccache instead of an empty one (for example the one a
# developer's builds of the same commit filled, in another folder) and prints its hits and misses. The
# compiler is then not wrapped: the wrapper is another compiler to ccache, which no object made before would
# match, so the slowest files are not listed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rev=$(git -C "$here" rev-parse --short "${1:-HEAD}")
cores="${2:-0,1}"
work="${KQ_MEASURE_DIR:-/tmp/kq-ci-$rev}"

rm -rf "$work"
mkdir -p "$work/bin" "$work/cc" "$work/logs" "$work/ccache"
cache="${KQ_MEASURE_CCACHE:-$work/ccache}"
git clone -q --no-checkout "$here" "$work/src"
git -C "$work/src" checkout -q "$rev"

for tool in cmake ctest; do
    cat > "$work/bin/$tool" <<EOF
#!/bin/sh
start=\$(date +%s)
/usr/bin/time -o "$work/logs/time.\$\$" -f "%U %S %e" /usr/bin/$tool "\$@"
status=\$?
# time writes "Command exited with non-zero status N" before its figures when the step fails.
echo "$tool \$start \$(tail -n 1 "$work/logs/time.\$\$") \$(pwd) \$*" >> "$work/logs/steps.txt"
rm -f "$work/logs/time.\$\$"
exit \$status
EOF
    chmod +x "$work/bin/$tool"
done
# Named g++ so that ccache recognises the compiler. The object file follows -o.
cat > "$work/cc/g++" <<EOF
#!/bin/sh
out=-
prev=
for a in "\$@"; do
    [ "\$prev" = "-o" ] && out=\$a
    prev=\$a
done
exec /usr/bin/time -a -o "$work/logs/compile-times.txt" -f "%U %S %e \$(pwd) \$out" /usr/bin/g++ "\$@"
EOF
chmod +x "$work/cc/g++"

( while true; do echo "$(date +%s) $(cut -d' ' -f1-3 /proc/loadavg)"; sleep 30; done ) > "$work/logs/load.txt" &
sampler=$!
trap 'kill $sampler 2>/dev/null || true' EXIT

status=0
(
    cd "$work/src"
    export CCACHE_DIR="$cache" CCACHE_STATSLOG="$work/logs/ccache-stats.log" PATH="$work/bin:$PATH"
    [ -n "${KQ_MEASURE_CCACHE:-}" ] || export CXX="$work/cc/g++"
    /usr/bin/time -o "$work/logs/total.txt" -f "%U %S %e" taskset -c "$cores" .ci/run > "$work/logs/ci.log" 2>&1
) || status=$?
kill $sampler 2>/dev/null || true
rm -rf "$work/ccache"

echo "commit $rev, cores $cores of $(nproc), ccache ${KQ_MEASURE_CCACHE:-empty}: .ci/run exited with $status" \
    "(log: $work/logs/ci.log)"
printf "%-12s %-9s %8s %8s\n" stage step "wall s" "CPU s"
awk -v src="$work/src/" '{
    # The folder: ctest runs in it, cmake names it after -B (configure) or --build.
    dir = $6
    step = "ctest"
    for (i = 7; i < NF; i++) {
        if ($i == "-B") { dir = $(i + 1); step = "configure" }
        if ($i == "--build") { dir = $(i + 1); step = "build" }
    }
    sub(src, "", dir)
    printf "%-12s %-9s %8.0f %8.0f\n", dir, step, $5, $3 + $4
}' "$work/logs/steps.txt"
read -r user sys wall < <(tail -n 1 "$work/logs/total.txt")
awk -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN {
    printf "%-12s %-9s %8.0f %8.0f  (%.1f minutes)\n", "total", ".ci/run", w, u + s, w / 60
}'
awk '{ n++; s += $2 } END { if (n) printf "load average (1 min) while running: mean %.1f\n", s / n }' \
    "$work/logs/load.txt"
CCACHE_STATSLOG="$work/logs/ccache-stats.log" ccache --show-log-stats | grep -E "Hits|Misses" || true
if [ -z "${KQ_MEASURE_CCACHE:-}" ]; then
    echo "slowest files (CPU seconds):"
    # sed reads to the end: head's early exit broke sort's pipe and, under pipefail, failed a green run.
    awk '$5 != "-" { printf "%8.1f  %s\n", $1 + $2, $5 }' "$work/logs/compile-times.txt" | sort -rn |
        sed -n "1,${KQ_MEASURE_SLOWEST:-5}p"
fi
exit "$status"
