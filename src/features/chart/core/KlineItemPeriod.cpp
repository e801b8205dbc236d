/*
 * Builds the date axis under day, week, month and year bars and the date text shown on hover. One
 * pass over the visible bars splits each date into year and month, lets the period decide whether
 * the bar is a label candidate, then keeps a candidate only if its measured text fits. The x
 * position advances together with the bars, so a label lines up with the bar it names.
 */
#include "features/chart/core/KlineItemPeriod.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "platform/Log.h"

namespace kq {

namespace {

constexpr double kPeriodLabelFontSize = 12;
constexpr int kWeekMonthStride = 3;
constexpr int kYearStride = 8;
constexpr uint64_t kLanguageEnglish = 3;

}  // namespace

std::vector<DateAndLocationObject> KlineItemPeriod::getDateAndLocation(ChartCanvas& measurer) const {
    std::vector<DateAndLocationObject> labels;
    const auto& series = *kline_data();
    if (!klineWindow() || currentCount() == 0) {
        return labels;
    }
    const float slot = klineWindow()->currentW();
    const auto maxX = static_cast<float>(m_maxX());
    float x = static_cast<float>(m_period == Period::Day ? m_ux() : m_x());
    float lastPlaced = 0;
    int32_t previousYear = -1;
    int32_t previousMonth = -1;
    // Month changes since the last week-axis candidate; the count restarts at each candidate, even
    // one that is then dropped for lack of room.
    int monthChanges = 0;
    int barsSinceCandidate = 0;
    bool first = true;
    const bool skipsYearZero = m_period == Period::Day || m_period == Period::Week;
    for (size_t i = currentFirst(); i < currentFirst() + currentCount(); ++i) {
        const int32_t date = series.date(i);
        // Dates are yyyyMMdd integers: 20240315 gives year 2024 and month 3.
        const int32_t year = date / 10000;
        const int32_t month = (date / 100) % 100;
        if (skipsYearZero && year == 0) {
            KQ_LOG_INFO("{},年份为0了，股票代码:{}  data:{} {}",
                        m_period == Period::Day ? "day axis" : "week axis", stockCode(), date,
                        series.time(i));
            continue;
        }
        bool candidate = false;
        std::string_view format;
        switch (m_period) {
        case Period::Day:
            candidate = month != previousMonth;
            format = year != previousYear ? "yyyy-MM" : "MM";
            break;
        case Period::Week:
            if (month != previousMonth) {
                ++monthChanges;
                // While no label has been placed, each month change is a candidate. After that it
                // takes three: with a label in January, February and March only count and April is
                // the next candidate.
                if (labels.empty() || monthChanges >= kWeekMonthStride) {
                    candidate = true;
                    monthChanges = 0;
                }
            }
            format = year != previousYear ? "yyyy-MM" : "MM";
            break;
        case Period::Month:
            candidate = year != previousYear;
            format = "yyyy-MM";
            break;
        case Period::Year:
            // The counter restarts at 1 on the candidate itself, so with a new year on each bar
            // the candidates are bars 0, 8 and 16 of the visible range.
            candidate = first || (year != previousYear && barsSinceCandidate >= kYearStride);
            barsSinceCandidate = candidate ? 1 : barsSinceCandidate + 1;
            format = "yyyy";
            break;
        }
        if (candidate) {
            std::string text = DateUtils::convertDateToStringWithIntValue(date, "yyyyMMdd", format);
            const auto width = static_cast<float>(measurer.textSize(text, kPeriodLabelFontSize).width);
            // A label needs more than its own width between its x and the last placed one, and
            // must end before the right edge. With a width of 40 and a label at 100, the next is
            // placed only beyond 140.
            if (x - lastPlaced > width && x + width < maxX) {
                labels.push_back(DateAndLocationObject::objectWithDate(std::move(text), x));
                lastPlaced = x;
            }
        }
        previousYear = year;
        previousMonth = month;
        first = false;
        x += slot;
    }
    return labels;
}

std::string KlineItemPeriod::getMouseInsideDateString(int32_t date) {
    const bool english = AppSetting::defaultSetting().lang() == kLanguageEnglish;
    return DateUtils::convertDateToStringWithIntValue(date, "yyyyMMdd",
                                                      english ? "MM/dd/yyyy" : "yyyy-MM-dd");
}

}  // namespace kq
