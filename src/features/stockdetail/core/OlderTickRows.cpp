/*
 * Lays a tick list out as a fixed grid of ten rows with two slots each. hisData first cuts the
 * list for delayed users, then rowsOfTicks fills the grid from what is left. The rows shown before
 * are an input, because their newest tick id decides which ticks are marked new.
 */
#include "features/stockdetail/core/OlderTickRows.h"

#include "foundation/DateUtils.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"

#include <cstddef>

namespace kq {

CStock::TickList OlderTickRows::hisData(const Input& input) {
    if (!input.ticks) {
        return {};
    }
    // Works on a copy, so the cut leaves the caller's list as it was.
    CStock::TickList ticks = *input.ticks;
    // The size check keeps end() - 4 from falling before begin(); a list of exactly four loses
    // nothing.
    if (ticks.size() >= kDelayedTicks && input.delayedHongKong && ReportBase::isHK(input.stockCode) &&
        !input.anpan) {
        ticks.erase(ticks.begin(), ticks.end() - static_cast<std::ptrdiff_t>(kDelayedTicks));
    }
    return ticks;
}

double OlderTickRows::volumeUnit(const std::string& itemCode) {
    // A mainland tick of 1500 shares shows as 15, while a science and technology board or Hong
    // Kong tick of 1500 shows as 1500.
    return ReportBase::isChinaMarket(itemCode) && !ReportBase::isKeChuang(itemCode) ? 100.0 : 1.0;
}

std::vector<TickBean> OlderTickRows::rowsOfTicks(const CStock::TickList& ticks, float preClose,
                                                 const std::vector<TickBean>& shown) {
    std::vector<TickBean> rows;
    // A null entry counts as no tick at all.
    CStock::TickList present;
    for (const auto& tick : ticks) {
        if (tick) {
            present.push_back(tick);
        }
    }
    const auto n = static_cast<int64_t>(present.size());
    if (n == 0) {
        return rows;
    }
    int32_t threshold = kNoThreshold;
    if (!shown.empty()) {
        const TickBean& last = shown.back();
        // The last row's second slot holds the newest tick on display; 0 there means it was empty.
        // Ids of another security are not comparable, so a changed code falls back to
        // kNoThreshold.
        if (last.nTime(2) != 0 && last.itemCode() == present.back()->itemCode()) {
            threshold = last.nTime(2);
        }
    }
    const bool full = n >= 2 * kRows;
    const auto fill = [&](TickBean& row, int k, const ItemTradeTick& tick) {
        const std::string code = tick.itemCode().value_or("");
        const double unit = volumeUnit(code);
        // The nTime slot carries the tick id, not a time. The next rebuild reads it back as its
        // threshold: after 120 was shown, 121 is new and 120 is not.
        row.setNTime(k, tick.tickId());
        row.setTime(k, DateUtils::convertTimeToStringWithIntValue(tick.time(), "HHmmss", "HH:mm"));
        row.setNewTick(k, tick.tickId() > threshold);
        row.setType(k, tick.type());
        row.setPrice(k, tick.price());
        row.setVolume(k, ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.shares() / unit, 0));
        row.setInOutFlag(k, tick.inOutFlag());
        row.setWBrokerNo(k, tick.wBrokerNo());
        row.setPreClosePrice(preClose);
        row.setItemCode(tick.itemCode());
        if (full) {
            row.setFVolume(k, tick.shares() / unit);
        }
    };
    for (int r = 0; r < kRows; ++r) {
        TickBean row;
        // Set here as well as in fill, so that a row left without ticks still has its previous
        // close.
        row.setPreClosePrice(preClose);
        // With 25 ticks, row 0 takes indexes 5 and 15 and row 9 takes 14 and 24; the oldest five
        // are not shown.
        if (full) {
            fill(row, 1, *present[static_cast<size_t>(n - 2 * kRows + r)]);
            fill(row, 2, *present[static_cast<size_t>(n - kRows + r)]);
        } else if (n > kRows) {
            // With 13 ticks, rows 0 to 2 take indexes 0 to 2 in the first slot, and the second
            // slots run from 3 to 12.
            if (r <= n - kRows - 1) {
                fill(row, 1, *present[static_cast<size_t>(r)]);
            }
            fill(row, 2, *present[static_cast<size_t>(n - kRows + r)]);
        } else if (r >= kRows - n) {
            fill(row, 2, *present[static_cast<size_t>(r - (kRows - n))]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace kq
