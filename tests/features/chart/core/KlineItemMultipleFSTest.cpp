/*
 * Checks the chart that sets several days of minute prices side by side: x positions, axis labels,
 * price range, lines, volume bars and hovering. All cases but the last start from threeDays, which
 * sizes the host for a 990-point pane, supplies the sessions and hands the days over as shared
 * constant data; calculateData then works out the range before drawBusinessGraph draws. With three
 * days of 330 minutes one point is one minute, so offsets read as minute numbers.
 */
#include "features/chart/core/KlineItemMultipleFS.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

// A full day of 330 minutes on the Hong Kong sessions, every minute at `price`.
KlineItemFS::Points hongKongDay(int32_t date, float price) {
    KlineItemFS::Points day;
    for (int32_t m = 0; m < 330; ++m) {
        // Minutes 0 to 149 are 9:30 to 11:59, minutes 150 to 329 are 13:00 to 15:59. Minute 150
        // gives 780 and so the time 130000; the session ends 12:00 and 16:00 have no point.
        const int32_t total = m < 150 ? 9 * 60 + 30 + m : 13 * 60 + (m - 150);
        VQMinutesData point;
        point.setDate(date);
        point.setTime((total / 60) * 10000 + (total % 60) * 100);
        point.setPrice(price);
        point.setAvg(price);
        point.setVolume(100);
        day.push_back(point);
    }
    return day;
}

// Three days on a price pane 990 wide and 250 high, with the sessions the history look-up gives.
std::unique_ptr<KlineItemMultipleFS> threeDays(std::vector<KlineItemFS::Points> days) {
    auto item = std::make_unique<KlineItemMultipleFS>("SH600000", KlineItem::kModeFull);
    // With no share for the lower pane, the price pane is the view's height less 18, hence 250 +
    // 18 below.
    item->setTaiHeightRate(0);
    const EdgeInsets& inset = item->edgeInset();
    item->setHostBounds(ChartSize{990 + inset.left + inset.right, 250 + 18 + inset.top + inset.bottom});
    // The date is ignored, so each day gets the same 150 + 180 = 330 minutes.
    item->setHistorySessions([](int32_t) {
        return FSTimeObject::SessionList{{93000, 120000}, {130000, 160000}};
    });
    item->setFsDatas(std::make_shared<const KlineItemMultipleFS::Days>(std::move(days)));
    return item;
}

TEST(KlineItemMultipleFSTest, ThreeDaysSideBySide) {
    auto item =
        threeDays({hongKongDay(20240102, 10), hongKongDay(20240103, 10.2f), hongKongDay(20240104, 10.1f)});
    ASSERT_EQ(item->timeObjects().size(), 3u);
    ASSERT_TRUE(item->calculateData());
    EXPECT_DOUBLE_EQ(item->slotWidth(), 330);
    // The lunch break takes no width, so 13:00 lies 150 points into its day.
    EXPECT_DOUBLE_EQ(item->getXPositonByTime(130000, 1), item->m_ux() + 330 + 150);
    EXPECT_EQ(item->allFSDatas().size(), 990u);

    RecordingCanvas canvas;
    const auto labels = item->getTimeAndLocation(canvas);
    // Each day is labelled at its start, but times appear only on the last day: 12:00 at 660 + 150
    // and 16:00 at 660 + 330, the right edge.
    const std::vector<std::pair<std::string, double>> expected = {
        {"01/02", 0}, {"01/03", 330}, {"01/04", 660}, {"12:00", 810}, {"16:00", 990}};
    ASSERT_EQ(labels.size(), expected.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].date, expected[i].first);
        EXPECT_DOUBLE_EQ(labels[i].x, item->m_ux() + expected[i].second) << labels[i].date;
    }

    item->drawBusinessGraph(canvas);
    const auto lines = canvas.of(RecordingCanvas::Kind::Polyline);
    ASSERT_EQ(lines.size(), 6u) << "a price and an average line per day, none joining two days";
    // Index 1 is already the second day's line, so one kind of line is drawn for all days before
    // the other kind.
    EXPECT_DOUBLE_EQ(lines[1]->points.front().x, item->m_ux() + 330);
    EXPECT_EQ(canvas.of(RecordingCanvas::Kind::Gradient).size(), 3u);

    // 150.5 points into the second day falls within minute 150, which is 13:00. The pane's left
    // edge itself counts as outside and gives no data.
    const auto hovered = item->getShowDataWithX(static_cast<float>(item->m_ux() + 330 + 150.5));
    ASSERT_TRUE(hovered);
    EXPECT_EQ(hovered->date(), 20240103);
    EXPECT_EQ(hovered->time(), 130000);
    EXPECT_FALSE(item->getShowDataWithX(static_cast<float>(item->m_ux())));

    item->setMousePoint({500, 10});
    EXPECT_TRUE(item->moveLeft());
    EXPECT_DOUBLE_EQ(item->mousePoint().x, 499);
}

// Eight days of 330 minutes on 990 points: the volume bars are narrower than a pixel, so they are drawn on
// whole pixels (a plain fill), and the frame's geometry is made once until the pane changes.
TEST(KlineItemMultipleFSTest, DenseVolumeBarsStandOnWholePixels) {
    std::vector<KlineItemFS::Points> days;
    for (int d = 0; d < 8; ++d) {
        // Each day gets 990 / 8 = 123.75 points, 0.375 a minute. Prices cycle through 10, 10.1 and
        // 10.2, so the range is not flat.
        days.push_back(hongKongDay(20240102 + d, 10 + 0.1f * static_cast<float>(d % 3)));
    }
    auto item = threeDays(std::move(days));
    item->setJszbType(KlineItemFS::kJszbVolume);
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    size_t bars = 0;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::FillRects)) {
        for (const ChartRect& rect : call->rects) {
            ++bars;
            EXPECT_DOUBLE_EQ(rect.x, std::floor(rect.x));
            EXPECT_DOUBLE_EQ(rect.width, std::floor(rect.width));
            EXPECT_GE(rect.width, 1);
            EXPECT_DOUBLE_EQ(rect.y, std::floor(rect.y));
            EXPECT_DOUBLE_EQ(rect.height, std::floor(rect.height));
        }
    }
    EXPECT_GT(bars, 0u);
    // Drawn again on the same pane: the same picture.
    RecordingCanvas again;
    item->drawBusinessGraph(again);
    ASSERT_EQ(again.calls.size(), canvas.calls.size());
    EXPECT_EQ(again.of(RecordingCanvas::Kind::Polyline)[3]->points.size(),
              canvas.of(RecordingCanvas::Kind::Polyline)[3]->points.size());
}

// The lines and bars are kept between frames: each change that moves them is drawn from its new values.
TEST(KlineItemMultipleFSTest, KeptStrokesFollowTheirInputs) {
    auto item =
        threeDays({hongKongDay(20240102, 10), hongKongDay(20240103, 10.2f), hongKongDay(20240104, 10.1f)});
    item->setJszbType(KlineItemFS::kJszbVolume);
    // Recalculates before drawing, as the setters below change what the range depends on. EXPECT
    // is needed here: ASSERT returns without a value, which a lambda returning a canvas does not
    // allow.
    const auto draw = [&item] {
        EXPECT_TRUE(item->calculateData());
        RecordingCanvas canvas;
        item->drawBusinessGraph(canvas);
        return canvas;
    };
    // Reads the start of the first day's price line. It returns a number, not a pointer into the
    // canvas, so it may outlive the canvas.
    const auto firstY = [](const RecordingCanvas& canvas) {
        return canvas.of(RecordingCanvas::Kind::Polyline).front()->points.front().y;
    };
    const auto firstBar = [](const RecordingCanvas& canvas) {
        return canvas.of(RecordingCanvas::Kind::FillRects).front()->color;
    };
    const RecordingCanvas first = draw();
    const RecordingCanvas repaint = draw();
    EXPECT_EQ(firstY(repaint), firstY(first));

    // A higher first day moves the range and so every line.
    item->setFsDatas(std::make_shared<const KlineItemMultipleFS::Days>(KlineItemMultipleFS::Days{
        hongKongDay(20240102, 10.3f), hongKongDay(20240103, 10.2f), hongKongDay(20240104, 10.1f)}));
    const RecordingCanvas higher = draw();
    // y grows downwards, so the higher price has the smaller y; the maximum sits at m_uy and the
    // minimum at the pane's bottom.
    EXPECT_LT(firstY(higher), firstY(first));
    EXPECT_NEAR(firstY(higher), item->m_uy() + (item->maxValue() - 10.3) /
                                                    (item->maxValue() - item->minValue()) * item->m_uheight(),
                1e-3);

    // The first bar takes its colour against the previous close.
    item->setPrevClose(10.4f);
    EXPECT_EQ(firstBar(draw()), KlineItem::fallColor());
    item->setPrevClose(10.2f);
    EXPECT_EQ(firstBar(draw()), KlineItem::riseColor());

    // A taller pane stretches the lines.
    const EdgeInsets& inset = item->edgeInset();
    item->setHostBounds(ChartSize{990 + inset.left + inset.right, 500 + 18 + inset.top + inset.bottom});
    const RecordingCanvas taller = draw();
    EXPECT_NEAR(firstY(taller), item->m_uy() + (item->maxValue() - 10.3) /
                                                   (item->maxValue() - item->minValue()) * item->m_uheight(),
                1e-3);
}

TEST(KlineItemMultipleFSTest, TwoDaysWithOneDateDrawNothing) {
    auto item = threeDays({hongKongDay(20240102, 10), hongKongDay(20240102, 10), hongKongDay(20240104, 10)});
    // Time objects go by date, so three days of data have only two. With the counts apart
    // calculateData returns false, and drawing and labels stay empty.
    EXPECT_EQ(item->timeObjects().size(), 2u);
    EXPECT_FALSE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(item->getTimeAndLocation(canvas).empty());
}

TEST(KlineItemMultipleFSTest, FlatDaysAreWidenedByTheMarginOnly) {
    auto item = threeDays({hongKongDay(20240102, 10), hongKongDay(20240103, 10), hongKongDay(20240104, 10)});
    item->setPrevClose(9.5f);
    ASSERT_TRUE(item->calculateData());
    // The bounds lie 1 on either side of the flat price 10. The previous close of 9.5 does not
    // enter the range, or they would not be even about 10.
    EXPECT_NEAR(item->minValue(), 9.0, 1e-5);
    EXPECT_NEAR(item->maxValue(), 11.0, 1e-5);
}

TEST(KlineItemMultipleFSTest, ADayWithoutTradesDrawsNoLine) {
    auto item =
        threeDays({hongKongDay(20240102, 10), hongKongDay(20240103, 0), hongKongDay(20240104, 10.1f)});
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto lines = canvas.of(RecordingCanvas::Kind::Polyline);
    // Two lines for each day with prices. The day at price 0 adds none but keeps its 330-point
    // slot, so index 1 starts at 660.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[1]->points.front().x, item->m_ux() + 660) << "the last day still draws";
}

TEST(KlineItemMultipleFSTest, NoSessionsNoSteps) {
    // A default-built item has neither days nor sessions, so there is no minute to step by and no
    // range; both calls return false.
    KlineItemMultipleFS item;
    EXPECT_FALSE(item.moveLeft());
    EXPECT_FALSE(item.calculateData());
}

}  // namespace
}  // namespace kq
