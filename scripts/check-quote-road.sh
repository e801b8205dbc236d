#!/usr/bin/env bash
# Keeps screens on the market-data service's one road for quotes:
#
#  - no file under src/features/*/ui, src/features/*/*/ui, src/ui or src/app includes the quote cache's
#    record (ItemReport.h) or reads it through itemReportOfStockCode: screens read the updates and
#    snapshots they subscribed to;
#  - no file outside src/marketdata/service subscribes to every message the service parses
#    (subscribeWithSender): subscribers name the codes and kinds they want;
#  - no file casts the service to the quote cache (KQCacheProtocol): the service is not one, and such a cast
#    finds nothing; ask the service for its cache().
#  - no file under src/features or src/ui opens or closes push channels by hand (sendQuoteChannels): a
#    channel is held by a lease or a port subscription, whose end closes exactly what it opened.
#  - no file under src/features or src/ui reaches past its market-data port: no process-wide service
#    (defaultManager()), no channel by hand (sendQuoteChannels), no quote cache record (itemReportOfStockCode,
#    ItemReport): a screen or feature core is made with its port and reads the copies it hands out.
#  - no file under src/features/*/ui, src/features/*/*/ui or src/ui subscribes on a port (a call of
#    subscribe( with arguments): a screen's channels and pushes are held by a Qt-free feed of its feature or
#    of the quotes library, which applies the pushes and tells the screen what changed. A feed's own
#    subscribe() without arguments is no port's.
#
# Files that still do are listed in scripts/check-quote-road.allow, one path a line with the rule it may
# break ("record", "broadcast", "cache", "channels", "port" or "subscribe"); a listed file that no longer
# breaks its rule is a fault too, so that the list only shrinks.
#
#   scripts/check-quote-road.sh [root]        root defaults to this repository
#
# Prints one line per fault and exits with 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
[ -d src ] || exit 0
allow="scripts/check-quote-road.allow"

allowed() {
    grep -v '^\s*#' "$allow" 2>/dev/null | awk -v rule="$1" '$2 == rule { print $1 }' | sort -u
}

screenFiles() {
    find src/features/*/ui src/features/*/*/ui src/ui src/app -type f \( -name '*.h' -o -name '*.cpp' \) \
        2>/dev/null | sort -u
}

breakers() {
    case "$1" in
    record)
        screenFiles | xargs -r grep -lE '#include "marketdata/model/live/ItemReport\.h"|itemReportOfStockCode' |
            sort -u
        ;;
    broadcast)
        find src -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'src/marketdata/service/*' |
            xargs -r grep -l 'subscribeWithSender' | sort -u
        ;;
    channels)
        find src/features src/ui -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null |
            xargs -r grep -l 'sendQuoteChannels' | sort -u
        ;;
    port)
        find src/features src/ui -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null |
            xargs -r grep -l 'defaultManager()\|sendQuoteChannels\|itemReportOfStockCode\|ItemReport' | sort -u
        ;;
    subscribe)
        find src/features/*/ui src/features/*/*/ui src/ui -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null |
            sort -u | xargs -r grep -lE '(->|\.)subscribe\(([^)]|$)' | sort -u
        ;;
    cache)
        find src tests bench tools -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'tests/scripts/*' 2>/dev/null |
            xargs -r grep -lE 'dynamic(_pointer)?_cast<(const )?KQCacheProtocol' | sort -u
        ;;
    esac
}

faults=0
for rule in record broadcast cache channels port subscribe; do
    while read -r file; do
        [ -n "$file" ] || continue
        case "$rule" in
        record) echo "$file: a screen reads the quote cache's record (ItemReport): read the subscribed updates" ;;
        broadcast) echo "$file: subscribes to every message (subscribeWithSender): subscribe to codes and kinds" ;;
        cache) echo "$file: casts the service to the quote cache, which it is not: ask the service for its cache()" ;;
        channels) echo "$file: opens channels by hand (sendQuoteChannels): hold them by a lease (leaseQuoteChannels)" ;;
        port) echo "$file: reaches past the market-data port (defaultManager, channels by hand, ItemReport): hold the port" ;;
        subscribe) echo "$file: a screen subscribes on its port: hold the channels and hear the pushes in a feed of its core" ;;
        esac
        faults=$((faults + 1))
    done < <(comm -23 <(breakers "$rule") <(allowed "$rule"))
    while read -r file; do
        [ -n "$file" ] || continue
        echo "$file: listed in $allow for \"$rule\" but no longer breaks it: take it off the list"
        faults=$((faults + 1))
    done < <(comm -13 <(breakers "$rule") <(allowed "$rule"))
done
[ "$faults" -eq 0 ]
