#include "features/chart/core/KlineItemMultiMinutes.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

struct Label {
    std::string text;
    float offset;  // from the item's left edge
    bool operator==(const Label&) const = default;
};

void PrintTo(const Label& label, std::ostream* out) {
    *out << label.text << "@" << label.offset;
}

// `perDay` bars on each day from 2024-03-04, the first day's bars from `firstTime` on, 5 minutes apart.
std::vector<DayBarDiao> minuteBars(const std::vector<int>& perDay, int32_t firstTime = 93000) {
    std::vector<DayBarDiao> bars;
    for (size_t day = 0; day < perDay.size(); ++day) {
        for (int k = 0; k < perDay[day]; ++k) {
            DayBarDiao bar;
            bar.setDate(20240304 + static_cast<int32_t>(day));
            const int minutes = (firstTime / 10000) * 60 + (firstTime / 100) % 100 + 5 * k;
            bar.setTime((minutes / 60) * 10000 + (minutes % 60) * 100);
            bar.setOpen(10);
            bar.setHigh(11);
            bar.setLow(9);
            bar.setClose(10.5f);
            bar.setShare(100);
            bars.push_back(bar);
        }
    }
    return bars;
}

std::vector<Label> labelsOf(int32_t period, const std::vector<DayBarDiao>& bars, float slot, double width = 4000) {
    KlineItemMultiMinutes item("SH600000", KlineItem::kModeFull);
    item.setPeriod(period);
    item.setHostBounds(ChartSize{width, 500});
    item.setKlineDataWithData(bars, false);
    EXPECT_TRUE(item.calculateData());
    item.klineWindow()->setCurrentW(slot);
    RecordingCanvas measurer;
    std::vector<Label> labels;
    for (const auto& label : item.getDateAndLocation(measurer)) {
        labels.push_back({label.date, label.x - static_cast<float>(item.m_x())});
    }
    return labels;
}

TEST(KlineItemMultiMinutesTest, TimeOfDayLabels) {
    // Slot 6: a time every 9 bars (54 points); the next day's date removes a label 30 points before it and
    // keeps one 36 points before it.
    EXPECT_EQ(labelsOf(15, minuteBars({14, 3}), 6),
              (std::vector<Label>{{"03/04", 0}, {"03/05", 84}}));
    EXPECT_EQ(labelsOf(5, minuteBars({15, 3}), 6),
              (std::vector<Label>{{"03/04", 0}, {"10:15", 54}, {"03/05", 90}}));
    EXPECT_EQ(labelsOf(0, minuteBars({10}, 0), 6), (std::vector<Label>{{"03/04", 0}, {"00:45", 54}}))
        << "just after midnight: hour 0";
}

TEST(KlineItemMultiMinutesTest, DayStartLabels) {
    for (int32_t period : {30, 60}) {
        // The window starts mid-day: no label on the first bar, one at the next day's first bar.
        EXPECT_EQ(labelsOf(period, minuteBars({5, 5, 5}), 20),
                  (std::vector<Label>{{"03/05", 100}, {"03/06", 200}}))
            << period;
    }
}

TEST(KlineItemMultiMinutesTest, SpacedDayStartLabels) {
    // Three bars a day at slot 20: day starts every 60 points; labels at 180 and 360.
    EXPECT_EQ(labelsOf(120, minuteBars({3, 3, 3, 3, 3, 3, 3, 3}), 20),
              (std::vector<Label>{{"03/07", 180}, {"03/10", 360}}));
}

}  // namespace
}  // namespace kq
