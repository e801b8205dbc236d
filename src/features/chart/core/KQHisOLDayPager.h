#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kq {

// The one-day viewer's place in the day bars it was opened with: which day it shows, that day's previous
// close, paging, and the loading state that paging waits for.
//
// A load that never hears back must not leave the viewer spinning with paging blocked: after kLoadTimeout
// seconds it counts as failed. Times are seconds on any steady clock the caller reads.
class KQHisOLDayPager {
public:
    static constexpr double kLoadTimeout = 8.0;
    // Why Return on a chart does not open the viewer: a localized key, or none.
    static constexpr std::string_view kDelayedQuotesKey = "CantShowHistoryTickData";
    static constexpr std::string_view kDayBarsOnlyKey = "历史明细仅在日K中可看";

    struct Bar {
        int32_t date = 0;  // yyyyMMdd
        float close = 0;
        float low = 0;
    };

    // Null for an empty list or an index outside it: the viewer does not open.
    static std::optional<KQHisOLDayPager> open(std::vector<Bar> bars, int64_t index);

    int64_t index() const { return m_index; }
    int64_t count() const { return static_cast<int64_t>(m_bars.size()); }
    int32_t date() const { return m_bars[static_cast<size_t>(m_index)].date; }
    // The earlier bar's close; the first bar has none before it in the list, so its low stands in.
    float prevClose() const;

    // True when the shown day changed and must be loaded; ignored while loading and at either end.
    bool pageUp();
    bool pageDown();

    void startLoading(double now);
    void stopLoading() { m_loading = false; }
    bool isLoading() const { return m_loading; }
    // Whether the load started at startLoading() has run out of time at `now`.
    bool hasTimedOut(double now) const { return m_loading && now >= m_deadline; }
    double deadline() const { return m_deadline; }

    // A day before the security's listing shows grey-market data; the listing day itself does not.
    static bool isGreyMarketDay(int32_t date, int32_t listingDate);
    // Return on a chart: delayed Hong Kong quotes never show past ticks; the other tabs than day bars say so.
    static std::optional<std::string_view> refusalKey(bool delayedHongKong, bool dayBars);

private:
    KQHisOLDayPager(std::vector<Bar> bars, int64_t index) : m_bars(std::move(bars)), m_index(index) {}

    std::vector<Bar> m_bars;
    int64_t m_index = 0;
    bool m_loading = false;
    double m_deadline = 0;
};

}  // namespace kq
