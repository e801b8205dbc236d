/*
 * Draws two or three hand-made records through KQKlineVol onto a recording canvas and checks the
 * rectangles and colours that come out. Each test goes through draw(), which gives a fresh volume
 * pane its series, window and frame, draws once and passes the recorded fills to columnsOf().
 * Sorting by left edge there makes column i belong to record i, which the index-based checks rely
 * on. The tests cover ticks, time sharing and bars, which differ in colour rule, column width and
 * place in the slot.
 */
#include "RecordingCanvas.h"

#include "features/chart/core/ChartSeries.h"
#include "features/chart/core/KLineWindow.h"
#include "features/chart/core/KQKlineVol.h"
#include "marketdata/model/records/DayBarDiao.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

DayBarDiao volumeBar(float open, float close, double share) {
    DayBarDiao bar;
    bar.setOpen(open);
    bar.setClose(close);
    bar.setHigh(std::max(open, close));
    bar.setLow(std::min(open, close));
    bar.setShare(share);
    return bar;
}

// One column per record, in drawing order whatever batch it went into, with its colour.
struct Column {
    ChartRect rect;
    ThemeColor color;
};
std::vector<Column> columnsOf(const RecordingCanvas& canvas) {
    std::vector<Column> columns;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::FillRects)) {
        for (const auto& rect : call->rects) {
            columns.push_back({rect, call->color});
        }
    }
    // A fill call carries one colour, so neighbours of different colours come from different
    // calls; the left edge is what restores the record order.
    std::sort(columns.begin(), columns.end(),
              [](const Column& a, const Column& b) { return a.rect.x < b.rect.x; });
    return columns;
}

std::vector<Column> draw(int16_t kind, float viewWidth, const std::vector<DayBarDiao>& bars,
                         const std::vector<int16_t>& directions = {}, float prevClose = 0) {
    KQKlineVol volume;
    const auto window = std::make_shared<KLineWindow>(static_cast<int64_t>(bars.size()), viewWidth, kind);
    volume.setIsFS(kind);
    volume.setPrevClose(prevClose);
    volume.setKline_data(ChartSeries::make(bars, directions));
    volume.setKlineWindow(window);
    volume.setCurrent_data(0, bars.size());
    // Top 20 and height 100 put the bottom edge at 120, so a column placed without regard to the
    // frame's top would fail the check on the bottom edge.
    volume.setFrame({0, 20, viewWidth, 100});
    RecordingCanvas canvas;
    volume.draw(canvas);
    return columnsOf(canvas);
}

TEST(VolumeSubChartTest, TicksAreMidSlotHairlinesColouredByTradeDirection) {
    const auto columns =
        draw(KLineWindow::kKindTicks, 300,
             {volumeBar(10, 10, 100), volumeBar(10, 10, 50), volumeBar(10, 10, 25)}, {-1, 1, 0});
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].color, KQKlineBaseJSZB::riseColor()) << "an up-tick";
    EXPECT_EQ(columns[1].color, KQKlineBaseJSZB::fallColor()) << "a down-tick";
    EXPECT_EQ(columns[2].color, ThemeColor::colorWithName("g-appColor")) << "no direction";
    // All columns have the same width and offset in their slots, so the distance between two left
    // edges is the slot's width.
    const double slot = columns[1].rect.x - columns[0].rect.x;
    for (const auto& column : columns) {
        EXPECT_DOUBLE_EQ(column.rect.width, std::min(slot, 1.0));
    }
    EXPECT_DOUBLE_EQ(columns[0].rect.x, (slot - columns[0].rect.width) / 2);
    // The first record has the largest share, 100, so its column fills the frame's whole height.
    EXPECT_DOUBLE_EQ(columns[0].rect.height, 100);
    EXPECT_DOUBLE_EQ(columns[0].rect.y + columns[0].rect.height, 120) << "columns stand on the bottom edge";
}

TEST(VolumeSubChartTest, TimeSharingPointsAreColouredAgainstThePointBefore) {
    struct Case {
        const char* name;
        float viewWidth;  // over three points: slots of 3 and of 0.5
        double expectedLeftOfSecond;
        double expectedWidth;
    };
    // A column is at most 1 wide and ends at its slot's right edge: the second slot of 3 spans 3
    // to 6, so the column starts at 5, while a slot of 0.5 is filled from 0.5 to 1.
    const Case cases[] = {{"wide slots", 9, 3 + 2, 1}, {"narrow slots", 1.5, 0.5, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first point against the previous close, then each against the one before.
        const auto columns =
            draw(KLineWindow::kKindTimeSharing, c.viewWidth,
                 {volumeBar(11, 11, 10), volumeBar(11, 11, 20), volumeBar(9, 9, 30)}, {}, 10);
        ASSERT_EQ(columns.size(), 3u);
        EXPECT_EQ(columns[0].color, KQKlineBaseJSZB::riseColor());
        EXPECT_EQ(columns[1].color, ThemeColor::fromRGB(102, 102, 102));
        EXPECT_EQ(columns[2].color, KQKlineBaseJSZB::fallColor());
        EXPECT_FLOAT_EQ(static_cast<float>(columns[1].rect.x), static_cast<float>(c.expectedLeftOfSecond));
        EXPECT_FLOAT_EQ(static_cast<float>(columns[1].rect.width), static_cast<float>(c.expectedWidth));
    }
}

TEST(VolumeSubChartTest, BarsAreCandleColouredAndALevelCandleRises) {
    const auto columns = draw(KLineWindow::kKindBars, 700, {volumeBar(10, 10, 5), volumeBar(10, 9, 5)});
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].color, KQKlineBaseJSZB::riseColor());
    EXPECT_EQ(columns[1].color, KQKlineBaseJSZB::fallColor());
    // Two pixels of the slot stay clear between bars, unlike the hairlines of the other kinds.
    EXPECT_DOUBLE_EQ(columns[0].rect.width, columns[1].rect.x - columns[0].rect.x - 2);
}

}  // namespace
}  // namespace kq
