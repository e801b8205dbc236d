/*
 * Builds the labels of the time axis under a chart of intraday bars. The bar period selects one of
 * the builders, and each walks the visible bars from left to right, advancing a position by one
 * slot per bar and comparing the bar's day with the day before it. Where the day changes a date
 * label is due, and the builders differ in how much room they demand and in whether times of day
 * are added between. Bars without a year are passed over by all of them, and without a window or
 * visible bars the result is empty.
 */
#include "features/chart/core/KlineItemMultiMinutes.h"

#include "foundation/DateUtils.h"
#include "platform/Log.h"

#include <cstdio>

namespace kq {

namespace {

constexpr double kLabelFontSize = 12;

std::string dayText(int32_t date) {
    return DateUtils::convertDateToStringWithIntValue(date, "yyyyMMdd", "MM/dd");
}

}  // namespace

// Periods between the named ones fall through to the last builder: 20 or 45 minutes are handled
// like 120. A period never set is 0 and gets the time-of-day labels.
std::vector<DateAndLocationObject> KlineItemMultiMinutes::getDateAndLocation(ChartCanvas& measurer) const {
    if (m_period <= 15) {
        return getDateAndLocationComm_Min();
    }
    if (m_period == 30) {
        return getDateAndLocation30(measurer);
    }
    if (m_period == 60) {
        return getDateAndLocation60(measurer);
    }
    return getDateAndLocationComm(measurer);
}

// Dates are yyyyMMdd numbers, so 20240315 / 10000 is 2024, while a date of 315 gives 0. The
// builder's name only tells the log which axis met the bar.
bool KlineItemMultiMinutes::skipsBar(size_t bar, std::string_view builder) const {
    const auto& series = *kline_data();
    if (series.date(bar) / 10000 != 0) {
        return false;
    }
    KQ_LOG_INFO("{},年份为0了，股票代码:{}  data:{} {}", builder, stockCode(), series.date(bar), series.time(bar));
    return true;
}

std::vector<DateAndLocationObject> KlineItemMultiMinutes::getDateAndLocation30(ChartCanvas& measurer) const {
    std::vector<DateAndLocationObject> labels;
    if (!klineWindow() || currentCount() == 0) {
        return labels;
    }
    const auto& series = *kline_data();
    const float slot = klineWindow()->currentW();
    const auto maxX = static_cast<float>(m_maxX());
    float x = static_cast<float>(m_x());
    float lastPlaced = 0;
    const int32_t firstDate = series.date(currentFirst());
    // Starting from the first visible day means that the bar at the left edge gets no label, since
    // its day may have begun out of view. If that bar has no year, 0 is used, which matches no
    // real day, so the first dated bar counts as a day start.
    int32_t previousDay = firstDate / 10000 == 0 ? 0 : firstDate % 100;
    for (size_t i = currentFirst(); i < currentFirst() + currentCount(); ++i) {
        if (skipsBar(i, "minute axis, day starts")) {
            continue;
        }
        const int32_t day = series.date(i) % 100;
        if (day != previousDay) {
            std::string text = dayText(series.date(i));
            const auto width = static_cast<float>(measurer.textSize(text, kLabelFontSize).width);
            // A label is drawn only if it clears the last one and ends before the right edge;
            // otherwise it is dropped, not moved. With a width of 30 and a label at 100, a day
            // starting at 120 is dropped and one at 140 is kept.
            if (x - lastPlaced > width && x + width < maxX) {
                labels.push_back(DateAndLocationObject::objectWithDate(std::move(text), x));
                lastPlaced = x;
            }
        }
        // Updated even when the label was dropped, or the next bar of the same day would be taken
        // for its start.
        previousDay = day;
        x += slot;
    }
    return labels;
}

// Thins the day starts out by distance. With slots of 6 points and four bars a day, days start
// every 24 points, so every eighth one, 192 points on, is far enough from the last anchor.
std::vector<DateAndLocationObject> KlineItemMultiMinutes::getDateAndLocationComm(ChartCanvas& measurer) const {
    std::vector<DateAndLocationObject> labels;
    if (!klineWindow() || currentCount() == 0) {
        return labels;
    }
    const auto& series = *kline_data();
    const float slot = klineWindow()->currentW();
    const auto maxX = static_cast<float>(m_maxX());
    float x = static_cast<float>(m_x());
    float anchor = x;
    float lastPlaced = 0;
    int32_t previousDay = -1;
    for (size_t i = currentFirst(); i < currentFirst() + currentCount(); ++i) {
        if (skipsBar(i, "minute axis, spaced day starts")) {
            continue;
        }
        const int32_t day = series.date(i) % 100;
        if (day != previousDay && x - anchor >= kLongPeriodSpacing) {
            // The anchor moves before the text is tested for room, so a label that does not fit
            // still opens a new span.
            anchor = x;
            std::string text = dayText(series.date(i));
            const auto width = static_cast<float>(measurer.textSize(text, kLabelFontSize).width);
            if (x - lastPlaced > width && x + width < maxX) {
                labels.push_back(DateAndLocationObject::objectWithDate(std::move(text), x));
                lastPlaced = x;
            }
        }
        previousDay = day;
        x += slot;
    }
    return labels;
}

// Works with r, the distance from the chart's left edge. The first dated bar always counts as a
// new day because previousDay starts at -1, so the axis begins with a date.
std::vector<DateAndLocationObject> KlineItemMultiMinutes::getDateAndLocationComm_Min() const {
    std::vector<DateAndLocationObject> labels;
    if (!klineWindow() || currentCount() == 0) {
        return labels;
    }
    const auto& series = *kline_data();
    const float slot = klineWindow()->currentW();
    const auto x0 = static_cast<float>(m_x());
    float r = 0;
    float lastR = 0;
    int32_t previousDay = -1;
    for (size_t i = currentFirst(); i < currentFirst() + currentCount(); ++i) {
        if (skipsBar(i, "minute axis, times of day")) {
            continue;
        }
        const int32_t date = series.date(i);
        const int32_t day = date % 100;
        const bool newDay = day != previousDay;
        if (r == 0 || r - lastR >= kTimeLabelSpacing || newDay) {
            std::string text;
            if (newDay) {
                text = dayText(date);
                // A date takes precedence over a label too close before it: with a time at 50 and
                // a new day at 70, the gap of 20 is under 32, so the time is removed. The empty
                // test must come first, as back() needs an element.
                if (!labels.empty() && (x0 + r) - labels.back().x < kDayLabelClearance) {
                    labels.pop_back();
                }
            } else {
                const int32_t time = series.time(i);
                char buffer[16];
                // Times are HHmmss numbers: 93000 gives 9 and 30, printed as "09:30".
                std::snprintf(buffer, sizeof buffer, "%02d:%02d", time / 10000, (time / 100) % 100);
                text = buffer;
            }
            labels.push_back(DateAndLocationObject::objectWithDate(std::move(text), x0 + r));
            // Date labels reset the distance as well, so the next time stands a full spacing after
            // the day's start.
            lastR = r;
        }
        previousDay = day;
        r += slot;
    }
    return labels;
}

}  // namespace kq
