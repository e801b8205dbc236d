#pragma once

#include "features/chart/core/KlineItemKline.h"

#include <string>
#include <vector>

namespace kq {

// The candlestick items of day, week, month and year bars: the candlestick item with the date axis and the
// hover date of their period.
class KlineItemPeriod : public KlineItemKline {
public:
    enum class Period { Day, Week, Month, Year };

    KlineItemPeriod(Period period, std::string stockCode, int32_t mode, int16_t candleStyle = kHollowRising)
        : KlineItemKline(std::move(stockCode), mode, candleStyle), m_period(period) {}

    Period period() const { return m_period; }
    std::vector<DateAndLocationObject> getDateAndLocation(ChartCanvas& measurer) const override;
    // "MM/dd/yyyy" in English, "yyyy-MM-dd" otherwise.
    static std::string getMouseInsideDateString(int32_t date);
    std::string mouseInsideDateText(int32_t date, int32_t /*time*/) const override {
        return getMouseInsideDateString(date);
    }

private:
    Period m_period;
};

// The four period items under the names the chart screens use.
class KlineItemRK : public KlineItemPeriod {
public:
    explicit KlineItemRK(std::string stockCode = {}, int32_t mode = kModeFull,
                         int16_t candleStyle = kHollowRising)
        : KlineItemPeriod(Period::Day, std::move(stockCode), mode, candleStyle) {}
};

class KlineItemWK : public KlineItemPeriod {
public:
    explicit KlineItemWK(std::string stockCode = {}, int32_t mode = kModeFull,
                         int16_t candleStyle = kHollowRising)
        : KlineItemPeriod(Period::Week, std::move(stockCode), mode, candleStyle) {}
};

class KlineItemMK : public KlineItemPeriod {
public:
    explicit KlineItemMK(std::string stockCode = {}, int32_t mode = kModeFull,
                         int16_t candleStyle = kHollowRising)
        : KlineItemPeriod(Period::Month, std::move(stockCode), mode, candleStyle) {}
};

class KlineItemYK : public KlineItemPeriod {
public:
    explicit KlineItemYK(std::string stockCode = {}, int32_t mode = kModeFull,
                         int16_t candleStyle = kHollowRising)
        : KlineItemPeriod(Period::Year, std::move(stockCode), mode, candleStyle) {}
};

}  // namespace kq
