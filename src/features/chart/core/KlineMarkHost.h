#pragma once

#include "features/chart/core/ChartCanvas.h"

#include <cstdint>
#include <string>

namespace kq {

// What the candlestick item asks of its host view for the marks on its price pane: a tip bubble beside a
// mark or the signal disc, the pointing hand while the pointer rests on a mark, and the table of ex-rights
// events when one is clicked. The item decides which mark is meant and what it says; the host only shows it.
// Every operation is optional. Coordinates are the host view's.
class KlineMarkHost {
public:
    virtual ~KlineMarkHost() = default;

    // A new bubble with `text` beside `rect`, kept between `minX` and `maxX`; the host keeps it as the last.
    virtual void showTipsView(const ChartRect& /*rect*/, const std::string& /*text*/, double /*minX*/,
                              double /*maxX*/) {}
    // Takes the last bubble away, if there is one.
    virtual void removeTipsView() {}
    // The pointing hand while the pointer rests on an ex-rights mark; the host's own cursor otherwise.
    virtual void setPointingCursor(bool /*pointing*/) {}
    // Opens the table of the security's ex-rights events (the Hong Kong list when `hongKong`, else the
    // mainland one), `selectedIndex` selected, beside the small square at `location`.
    virtual void showPowerDataTable(const std::string& /*stockCode*/, bool /*hongKong*/,
                                    int64_t /*selectedIndex*/, const ChartPoint& /*location*/) {}
};

}  // namespace kq
