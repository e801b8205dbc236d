/*
 * Holds a checked position in a non-empty bar list: open() refuses a bad index and paging stops at
 * both ends, so the lookups stay in range. While a load is marked as running, paging is refused
 * until stopLoading().
 */
#include "features/chart/core/KQHisOLDayPager.h"

#include <utility>

namespace kq {

std::optional<KQHisOLDayPager> KQHisOLDayPager::open(std::vector<Bar> bars, int64_t index) {
    if (bars.empty() || index < 0 || index >= static_cast<int64_t>(bars.size())) {
        return std::nullopt;
    }
    return KQHisOLDayPager(std::move(bars), index);
}

float KQHisOLDayPager::prevClose() const {
    if (m_index == 0) {
        return m_bars.front().low;
    }
    return m_bars[static_cast<size_t>(m_index - 1)].close;
}

bool KQHisOLDayPager::pageUp() {
    if (m_loading || m_index <= 0) {
        return false;
    }
    --m_index;
    return true;
}

bool KQHisOLDayPager::pageDown() {
    if (m_loading || m_index >= count() - 1) {
        return false;
    }
    ++m_index;
    return true;
}

void KQHisOLDayPager::startLoading(double now) {
    m_loading = true;
    m_deadline = now + kLoadTimeout;
}

bool KQHisOLDayPager::isGreyMarketDay(int32_t date, int32_t listingDate) {
    // Without a positive listing date no day counts as grey-market.
    return listingDate > 0 && date < listingDate;
}

std::optional<std::string_view> KQHisOLDayPager::refusalKey(bool delayedHongKong, bool dayBars) {
    // The delayed-quotes reason wins when both apply.
    if (delayedHongKong) {
        return kDelayedQuotesKey;
    }
    if (!dayBars) {
        return kDayBarsOnlyKey;
    }
    return std::nullopt;
}

}  // namespace kq
