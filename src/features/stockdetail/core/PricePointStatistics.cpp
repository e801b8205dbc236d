/*
 * Groups a day's ticks by displayed price and reduces the result to summary and pie figures.
 * getTickDataHashTableWithArray builds the table, overviewOf adds up its rows once they are in
 * list form, and pieSlices and pieLabel turn volumes into whole-number slices and their
 * percentages. The functions share no state, which lets PricePointDayLoader group on a background
 * queue.
 */
#include "features/stockdetail/core/PricePointStatistics.h"

#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/CheckedInteger.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace kq {

std::optional<PricePointStatistics::Table> PricePointStatistics::getTickDataHashTableWithArray(
    const CStock::TickList& ticks, int32_t filter) {
    if (ticks.empty()) {
        return std::nullopt;
    }
    Table table;
    // The whole list is summed first because every row's percentage divides by it. The filter does
    // not touch this sum or the trade count, so under a filter the percentages are still shares of
    // all the ticks and can add up to less than 1.
    double listVolume = 0;
    for (const auto& tick : ticks) {
        if (tick) {
            listVolume += tick->countedShares();
            ++table.bishu;
        }
    }
    // kBuyAndSell leaves neutral volume out. Ticks the filter excludes still create their price
    // row, which then stays at zero volume.
    const bool outer = filter == kAll || filter == kBuy || filter == kBuyAndSell;
    const bool inner = filter == kAll || filter == kSell || filter == kBuyAndSell;
    const bool neutral = filter == kAll || filter == kNeutral;
    // Each price of the list's own code is formatted and looked up once, however many ticks repeat it.
    const std::optional<std::string> ownCode = ticks.front() ? ticks.front()->itemCode() : std::nullopt;
    // Keyed by the float's bits, a shortcut past formatting. The raw pointers stay valid because
    // the table owns the rows and none is removed during the loop.
    std::unordered_map<uint32_t, KQTickDataHash*> rowOfPrice;
    for (const auto& tick : ticks) {
        if (!tick) {
            continue;
        }
        const float price = tick->price();
        uint32_t bits = 0;
        std::memcpy(&bits, &price, sizeof bits);
        // Formatting takes the code as well as the price, so a tick of another code may not reuse
        // a row found by price bits alone.
        const bool ownTick = tick->itemCode() == ownCode;
        KQTickDataHash* known = nullptr;
        if (ownTick) {
            if (const auto hit = rowOfPrice.find(bits); hit != rowOfPrice.end()) {
                known = hit->second;
            }
        }
        if (!known) {
            const std::string key = ReportBase::formatPrice(price, tick->itemCode().value_or(""));
            // The text decides the row: two floats that format alike share one, which keeps the
            // price of the first.
            auto found = table.rows.find(key);
            if (found == table.rows.end()) {
                auto row = std::make_shared<KQTickDataHash>();
                row->setPrice(price);
                found = table.rows.emplace(key, std::move(row)).first;
            }
            known = found->second.get();
            if (ownTick) {
                rowOfPrice.emplace(bits, known);
            }
        }
        KQTickDataHash& row = *known;
        // Ticks of other trade types add no volume to their row, though they were counted in the
        // list's volume and trades above.
        if (CMarket::IsTradeType_NeiWaiPan(tick->type())) {
            if (tick->inOutFlag() == ItemTradeTick::kOuter) {
                if (outer) {
                    row.setTotalWaipan(row.totalWaipan() + tick->countedShares());
                }
            } else if (tick->inOutFlag() == ItemTradeTick::kInner) {
                if (inner) {
                    row.setTotalNeipan(row.totalNeipan() + tick->countedShares());
                }
            } else if (neutral) {
                row.setUnknownPan(row.unknownPan() + tick->countedShares());
            }
            // Rebuilt from the three parts, so the total always matches what the filter let
            // through.
            row.setTotalVol(row.totalNeipan() + row.totalWaipan() + row.unknownPan());
        }
        // Rewritten at each tick; the last tick of a price leaves the final value. A row of 250
        // out of 1000 shares ends at 0.25.
        row.setPercent(listVolume > 0 ? static_cast<float>(row.totalVol() / listVolume) : 0.0f);
    }
    return table;
}

PricePointStatistics::Overview PricePointStatistics::overviewOf(const PricePointRows::Rows& rows,
                                                                int64_t trades) {
    Overview overview;
    overview.trades = trades;
    double prices = 0;
    for (const auto& row : rows) {
        // Rows must not be null, which holds for those from pricePointTickData_DicChangeToArray.
        prices += row->price();
        overview.outer += row->totalWaipan();
        overview.inner += row->totalNeipan();
        overview.neutral += row->unknownPan();
    }
    // A plain mean over the price rows, not weighted by volume: rows at 10 and 12 give 11 however
    // much was traded at each.
    overview.averagePrice = rows.empty() ? 0 : prices / static_cast<double>(rows.size());
    overview.total = overview.outer + overview.inner + overview.neutral;
    return overview;
}

std::vector<int32_t> PricePointStatistics::pieSlices(const std::vector<double>& values) {
    double total = 0;
    for (const double value : values) {
        total += value;
    }
    std::vector<int32_t> slices;
    slices.reserve(values.size());
    for (const double value : values) {
        // Slices are in thousandths: volumes of 500, 300 and 200 give 500, 300 and 200, and 1 of 4
        // gives 250. A value that does not convert becomes 0, as does every value when the total
        // is not positive.
        slices.push_back(total > 0 ? checkedInteger<int32_t>(value / total * 1000).value_or(0) : 0);
    }
    return slices;
}

std::string PricePointStatistics::pieLabel(const std::vector<int32_t>& slices, size_t index) {
    int64_t sum = 0;
    for (const int32_t slice : slices) {
        sum += slice;
    }
    // An empty label covers both a pie without volume, which would divide by zero, and an index
    // past the end.
    if (sum <= 0 || index >= slices.size()) {
        return std::string();
    }
    char text[16];
    // Divides by the actual sum, not by 1000, because slices need not add up to exactly 1000. A
    // slice of 300 in a sum of 1000 gives "30%".
    std::snprintf(text, sizeof text, "%0.0f%%", 100.0 * slices[index] / static_cast<double>(sum));
    return text;
}

}  // namespace kq
