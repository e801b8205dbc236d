#pragma once

#include "marketdata/model/records/CStock.h"

#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQTickDataHash;

// One row of the price-point tab as it shows: the price, the volume traded at it, the three-part bar (outer,
// inner, and the row's length against the largest row, each 0 to 1) and the row's share of the day.
struct PricePointRow {
    float price = 0;
    std::string priceText;
    std::string volumeText;
    double outer = 0;
    double inner = 0;
    double length = 0;
    std::string percentText;
    std::string tooltip;
};

// The price-point tab's rows from the day's per-price table, free of any drawing.
class PricePointRows {
public:
    using Rows = std::vector<std::shared_ptr<KQTickDataHash>>;

    // Every row of the table, highest price first.
    static Rows pricePointTickData_DicChangeToArray(const CStock::TickDataHashTable& table);
    // The largest volume of the rows, 0 for none.
    static double calculateAbsMax(const Rows& rows);
    // A row without volume, or a largest volume of 0, gives an empty bar: never a division by zero.
    static PricePointRow rowOf(const KQTickDataHash& hash, const std::string& code, double bigVol);
};

}  // namespace kq
