#!/usr/bin/env bash
# What each screen costs while prices flow: the local market and the terminal on an X server of its own
# (Xvfb), logged in as the demo user, one screen open per run. Prints per cent of one core, the main thread's
# wake-ups (voluntary context switches) and preemptions a second and the resident memory, from /proc over the
# measuring time (bench/ScreenCpuBench.cpp).
#
#   scripts/measure-cpu.sh [--still] [--seconds N] [--runs N] [SCREEN...]
#
# SCREEN: stock, hklist, watchlist, trade, tickers, rankings, moneyflow, radar, queue (a broker-queue window),
# radarqueue (the radar and a broker-queue window together) (default: all ten); all: the first five opened one
# after another in one process (its RSS is what they hold together). --still: the local market makes no
# trades. --seconds: the measuring time (60). --runs: runs of each screen (1). Pinned to cores 2-14 unless
# KQ_CPU_CORES names others (a taskset list, e.g. KQ_CPU_CORES=2 for one quiet core; KQ_CPUS is the older
# name). Builds bench_ScreenCpuBench in build/ first (KQ_BUILD_BENCH on), unless KQ_CPU_BENCH names the
# program to run instead (a copy built from another commit, to measure before and after side by side).
set -euo pipefail
cd "$(dirname "$0")/.."

prices=moving
seconds=60
runs=1
screens=()
while [ $# -gt 0 ]; do
    case "$1" in
    --still) prices=still ;;
    --seconds) seconds="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    stock | hklist | watchlist | trade | tickers | rankings | moneyflow | radar | queue | radarqueue | all)
        screens+=("$1") ;;
    *) echo "measure-cpu: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
[ ${#screens[@]} -gt 0 ] || screens=(stock hklist watchlist trade tickers rankings moneyflow radar queue radarqueue)
cpus="${KQ_CPU_CORES:-${KQ_CPUS:-2-14}}"
bench="${KQ_CPU_BENCH:-}"

benchmarkOf() {
    case "$1" in
    stock) echo BM_StockScreen ;;
    hklist) echo BM_HongKongList ;;
    watchlist) echo BM_Watchlist ;;
    trade) echo BM_TradingWindow ;;
    tickers) echo BM_StatusBarTickers ;;
    rankings) echo BM_Rankings ;;
    moneyflow) echo BM_MoneyFlow ;;
    radar) echo BM_RadarWindow ;;
    queue) echo BM_BrokerQueueWindow ;;
    radarqueue) echo BM_RadarAndBrokerQueue ;;
    all) echo BM_AllScreens ;;
    esac
}

command -v Xvfb >/dev/null || { echo "measure-cpu: Xvfb is not installed (scripts/install-deps.sh)" >&2; exit 1; }
if [ -z "$bench" ]; then
    taskset -c "$cpus" cmake --build build --parallel 3 --target bench_ScreenCpuBench >/dev/null
    bench=build/bench/bench_ScreenCpuBench
fi

display=$((200 + RANDOM % 300))
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
taskset -c "$cpus" Xvfb ":$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    sleep 0.1
done

printf '%-10s %-7s %4s %10s %14s %13s %8s\n' screen prices run "cpu %" "wake-ups/s" "preempted/s" "RSS MB"
for screen in "${screens[@]}"; do
    for run in $(seq "$runs"); do
        line=$(DISPLAY=":$display" QT_QPA_PLATFORM=xcb KQ_CPU_SECONDS="$seconds" KQ_CPU_PRICES="$prices" \
            taskset -c "$cpus" "$bench" --benchmark_filter="^$(benchmarkOf "$screen")/" \
            --benchmark_format=csv 2>/dev/null | grep "^\"$(benchmarkOf "$screen")/" || true)
        value() { echo "$line" | tr ',' '\n' | sed -n "$1p"; }
        # csv: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,
        # error_occurred,error_message, then the counters in name order.
        if [ -z "$line" ] || [ "$(value 9)" = "true" ]; then
            printf '%-10s %-7s %4s %s\n' "$screen" "$prices" "$run" "failed"
            continue
        fi
        # counters: cpu_percent, main_preempted_per_s, main_wakeups_per_s, rss_mb
        printf '%-10s %-7s %4s %10.2f %14.1f %13.1f %8.1f\n' "$screen" "$prices" "$run" "$(value 11)" "$(value 13)" \
            "$(value 12)" "$(value 14)"
    done
done
