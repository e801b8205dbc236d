#pragma once

#include "features/chart/core/KlineItemKline.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// The candlestick item of intraday bars of `period` minutes: the time axis labels the start of each day, and
// on the short periods the time of day as well.
class KlineItemMultiMinutes : public KlineItemKline {
public:
    using KlineItemKline::KlineItemKline;

    int32_t period() const { return m_period; }
    void setPeriod(int32_t minutes) { m_period = minutes; }

    std::vector<DateAndLocationObject> getDateAndLocation(ChartCanvas& measurer) const override;

    // By period: 15 or less the time-of-day labels, 30 and 60 a label at each day start, longer periods a
    // day start only every 180 points.
    std::vector<DateAndLocationObject> getDateAndLocationComm_Min() const;
    std::vector<DateAndLocationObject> getDateAndLocation30(ChartCanvas& measurer) const;
    std::vector<DateAndLocationObject> getDateAndLocation60(ChartCanvas& measurer) const {
        return getDateAndLocation30(measurer);
    }
    std::vector<DateAndLocationObject> getDateAndLocationComm(ChartCanvas& measurer) const;

    // Points between the time-of-day labels, the least distance a day label keeps from the label before,
    // and the spacing of the day starts on the long periods.
    static constexpr float kTimeLabelSpacing = 50;
    static constexpr float kDayLabelClearance = 32;
    static constexpr float kLongPeriodSpacing = 180;

private:
    // Logs and answers true for a bar the axis skips (year 0).
    bool skipsBar(size_t bar, std::string_view builder) const;

    int32_t m_period = 0;
};

}  // namespace kq
