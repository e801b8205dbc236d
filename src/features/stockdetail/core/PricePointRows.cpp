/*
 * Turns the per-price table into sorted rows and each row into the texts and bar fractions to
 * draw. The expected order is pricePointTickData_DicChangeToArray, then calculateAbsMax over its
 * result, then rowOf for each row with that maximum as bigVol.
 */
#include "features/stockdetail/core/PricePointRows.h"

#include "features/stockdetail/core/TickListLayout.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cstdio>

namespace kq {

PricePointRows::Rows PricePointRows::pricePointTickData_DicChangeToArray(
    const CStock::TickDataHashTable& table) {
    Rows rows;
    rows.reserve(table.size());
    for (const auto& [text, row] : table) {
        // Null entries are dropped here, and the sort below and calculateAbsMax rely on it, as
        // they dereference every row.
        if (row) {
            rows.push_back(row);
        }
    }
    // By the number, not the text: 10.02 above 9.98.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->price() > b->price(); });
    return rows;
}

double PricePointRows::calculateAbsMax(const Rows& rows) {
    double biggest = 0;
    for (const auto& row : rows) {
        biggest = std::max(biggest, row->totalVol());
    }
    return biggest;
}

PricePointRow PricePointRows::rowOf(const KQTickDataHash& hash, const std::string& code, double bigVol) {
    PricePointRow row;
    const double unit = TickListLayout::volumeUnit(code);
    row.price = hash.price();
    row.priceText = ReportBase::formatPrice(code, hash.price());
    row.volumeText = ReportBase::ZXG_alloc_bigFloatPrecision_2(hash.totalVol() / unit, 0);
    const double total = hash.totalVol();
    // Of 600 shares with 300 outer and 150 inner, the parts are 0.5 and 0.25, and the remaining
    // 0.25 is neutral. Against a bigVol of 1200 the length is 0.5. Both volumes are in shares, so
    // the display unit plays no part in the bar.
    if (total > 0) {
        row.outer = hash.totalWaipan() / total;
        row.inner = hash.totalNeipan() / total;
    }
    if (bigVol > 0) {
        row.length = std::min(1.0, total / bigVol);
    }
    char percent[32];
    // The stored percent is a fraction: 0.125 gives "12.50%".
    std::snprintf(percent, sizeof percent, "%0.2f%%", static_cast<double>(hash.percent()) * 100);
    row.percentText = percent;
    const auto part = [&](const char* key, double volume) {
        return LocalizedString(key) + ":" + ReportBase::ZXG_alloc_bigFloatPrecision_2(volume / unit);
    };
    if (hash.totalWaipan() > 0) {
        row.tooltip = part("外盘", hash.totalWaipan());
    }
    if (hash.totalNeipan() > 0) {
        // Parts without volume are left out, and the space is added only when one stands before
        // it.
        row.tooltip += (row.tooltip.empty() ? "" : " ") + part("内盘", hash.totalNeipan());
    }
    if (hash.unknownPan() > 0) {
        row.tooltip += (row.tooltip.empty() ? "" : " ") + part("中性盘", hash.unknownPan());
    }
    return row;
}

}  // namespace kq
