#pragma once

#include "features/stockdetail/core/PricePointRows.h"
#include "marketdata/model/records/CStock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The grouping and overview of the price-point statistics window, free of any drawing: a day's ticks (today's
// or another date's) grouped per price under a type filter, each row's share taken against the list's own
// volume, and the overview figures over the rows.
class PricePointStatistics {
public:
    // Which volumes count: 0 all, 1 active buying, 2 active selling, 3 both, 4 neutral.
    enum Filter : int32_t { kAll = 0, kBuy = 1, kSell = 2, kBuyAndSell = 3, kNeutral = 4 };

    struct Table {
        CStock::TickDataHashTable rows;
        // The number of trades grouped.
        int64_t bishu = 0;
    };

    struct Overview {
        // The plain mean of the listed price levels, each counted once.
        double averagePrice = 0;
        int64_t trades = 0;
        double outer = 0;
        double inner = 0;
        double neutral = 0;
        double total = 0;
    };

    // Every price of the list gets a row, whatever the filter; nothing for an empty list. A list of no volume
    // gives shares of 0, never a division by zero.
    static std::optional<Table> getTickDataHashTableWithArray(const CStock::TickList& ticks, int32_t filter);
    static Overview overviewOf(const PricePointRows::Rows& rows, int64_t trades);

    // The pie's slices in per mille of their total, truncated toward zero; all 0 for a total of 0.
    static std::vector<int32_t> pieSlices(const std::vector<double>& values);
    // A slice's label: its share of the slices' sum as "%0.0f%%"; "" for an empty pie.
    static std::string pieLabel(const std::vector<int32_t>& slices, size_t index);
};

}  // namespace kq
