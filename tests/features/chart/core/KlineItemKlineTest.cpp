/*
 * Builds candlestick items on made-up day bars and compares panes, window, price scale and drawing
 * with figures worked out by hand. Cases that scale or draw follow one path: the host bounds give
 * the panes, setKlineDataWithData hands over the bars, calculateData derives window and price
 * range, and a draw call goes to a RecordingCanvas whose calls are then read. Where window or
 * scale is read, calculateData must have succeeded first, hence the ASSERT_TRUE around it. Each
 * case builds its own items, so none depends on another.
 */
#include "RecordingCanvas.h"
#include "features/chart/core/KlineItemKline.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "marketdata/model/records/ReportBase.h"

#include "foundation/AppSetting.h"
#include "foundation/ThemeColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

DayBarDiao makeBar(int32_t date, float open, float high, float low, float close, double share = 100) {
    DayBarDiao bar;
    bar.setDate(date);
    bar.setOpen(open);
    bar.setHigh(high);
    bar.setLow(low);
    bar.setClose(close);
    bar.setShare(share);
    return bar;
}

// Opens run from 10 to 16 and start over every seven bars; each bar closes 0.5 above its open, so
// all bars rise and neighbouring closes differ. The dates merely increase: from the 32nd bar on
// (20240132) they are not calendar days, so month labels need a list of their own.
std::vector<DayBarDiao> ramp(int count) {
    std::vector<DayBarDiao> bars;
    for (int i = 0; i < count; ++i) {
        const auto base = static_cast<float>(10 + i % 7);
        bars.push_back(makeBar(20240101 + i, base, base + 1, base - 1, base + 0.5f));
    }
    return bars;
}

// The tolerance absorbs rounding: 478 * 0.7 and 478 - 478 * 0.3 need not be the same double.
bool sameRect(const ChartRect& r, double x, double y, double w, double h) {
    return std::fabs(r.x - x) < 1e-9 && std::fabs(r.y - y) < 1e-9 && std::fabs(r.width - w) < 1e-9 &&
           std::fabs(r.height - h) < 1e-9;
}

TEST(KlineItemPanesTest, ModesAndRates) {
    KlineItem full("SH600000", KlineItem::kModeFull);
    EXPECT_TRUE(sameRect(full.viewFrame(), 0, 0, 0, 0)) << "no host: zero panes";
    full.setHostBounds(ChartSize{800, 500});
    // Full mode keeps 62 points on the left, 60 on the right, 21 above and 1 below: 800 - 122 =
    // 678 and 500 - 22 = 478.
    EXPECT_TRUE(sameRect(full.viewFrame(), 62, 21, 678, 478));
    // At an indicator share of 0.3 the price pane gets 478 - 143.4 - 18 = 316.6 points; the lower
    // pane starts at 21 + 334.6 = 355.6 and gets 143.4 - 20 = 123.4.
    EXPECT_TRUE(sameRect(full.upFrame(), 62, 21, 678, 478 - 478 * 0.3 - 18));
    EXPECT_TRUE(sameRect(full.downFrame(), 62, 21 + 478 * 0.7, 678, 0.3 * 478 - 20));

    KlineItem small("SH600000", KlineItem::kModeSmall);
    small.setHostBounds(ChartSize{300, 200});
    EXPECT_TRUE(sameRect(small.viewFrame(), 42, 21, 210, 178));
    small.setTaiHeightRate(0);
    EXPECT_DOUBLE_EQ(small.upFrame().height, 178 - 18);
    // A share of 0 is not clamped, so users of downFrame() must expect a negative height.
    EXPECT_DOUBLE_EQ(small.downFrame().height, -20);
    small.setHostBounds(ChartSize{0, 200});
    EXPECT_TRUE(sameRect(small.viewFrame(), 0, 0, 0, 200));
}

// The candlestick item in both modes with 0 to 4 sub-charts: the indicator pane's share and the panes the
// sub-charts get.
TEST(KlineItemPanesTest, SubChartPanesForBothModesAndZeroToFourSubCharts) {
    for (const int32_t mode : {KlineItem::kModeFull, KlineItem::kModeSmall}) {
        for (int n = 0; n <= 4; ++n) {
            KlineItemKline item("SH600000", mode);
            item.setHostBounds(ChartSize{800, 600});
            int64_t mask = 0;
            // Sets the n lowest bits, one per sub-chart type: n = 3 gives 1 + 2 + 4 = 7.
            for (int i = 0; i < n; ++i) {
                mask |= int64_t{1} << i;
            }
            item.setJszbType(mask);
            EXPECT_DOUBLE_EQ(item.taiHeightRate(), 0.2 + 0.1 * static_cast<double>(item.JSZBObjs().size()));
            EXPECT_DOUBLE_EQ(item.viewFrame().x, mode == KlineItem::kModeFull ? 62 : 42);
            // Unlike the plain KlineItem, this item keeps no space on the right: 738 points in
            // full mode, 758 in small.
            EXPECT_DOUBLE_EQ(item.viewFrame().width, 800 - (mode == KlineItem::kModeFull ? 62 : 42));
            item.setKlineDataWithData(ramp(50), false);
            ASSERT_TRUE(item.calculateData());
            RecordingCanvas canvas;
            item.drawRK_JSZB(canvas);
            const size_t shown = item.JSZBObjs().size();
            if (shown == 0) {
                continue;
            }
            // Gaps of 18 lie only between sub-charts, one fewer than the panes: a height of 198
            // for two gives (198 - 18) / 2 = 90 each, the second starting 108 below the first.
            const double pane =
                (item.m_dheight() - 18.0 * static_cast<double>(shown - 1)) / static_cast<double>(shown);
            double y = item.m_dy();
            for (const auto& indicator : item.JSZBObjs()) {
                EXPECT_TRUE(sameRect(indicator->frame(), item.m_dx(), y, item.m_dwidth(), pane));
                y += pane + 18;
            }
        }
    }
}

TEST(KlineItemKlineTest, SubChartListKeepsOrderAndState) {
    KlineItemKline item("SH600000", KlineItem::kModeFull);
    item.setJszbType(1);
    const KQKlineBaseJSZB* volume = item.JSZBObjs().front().get();
    // No sub-chart is registered for bit 1024, so it adds no entry.
    item.setJszbType(1 | 1024);
    ASSERT_EQ(item.JSZBObjs().size(), 1u);
    EXPECT_EQ(item.JSZBObjs().front().get(), volume) << "a sub-chart that stays keeps its object";
    item.setJszbType(0);
    EXPECT_TRUE(item.JSZBObjs().empty());
    EXPECT_DOUBLE_EQ(item.taiHeightRate(), 0.2);
}

// Overlay types are plain numbers with 0 a valid one, while sub-chart types are single bits: 3
// sets two bits and names none. An unknown type yields an empty title or a null object, so callers
// must test the pointer.
TEST(KlineItemKlineTest, Registry) {
    EXPECT_EQ(KQKlineBaseJSZB::overlayTitle(0), "SMA");
    EXPECT_EQ(KQKlineBaseJSZB::overlayTitle(5), "SARv");
    EXPECT_EQ(KQKlineBaseJSZB::overlayTitle(1000), "");
    EXPECT_EQ(KQKlineBaseJSZB::subChartTitle(64), "%R");
    EXPECT_EQ(KQKlineBaseJSZB::subChartTitle(3), "");
    for (const int64_t type : {int64_t{6}, int64_t{-1}, int64_t{1000}}) {
        EXPECT_FALSE(KQKlineBaseJSZB::klineZBObjectWithType(type));
    }
    for (const int64_t type : {int64_t{0}, int64_t{3}, int64_t{512}}) {
        EXPECT_FALSE(KQKlineBaseJSZB::jszbObjectWithType(type));
    }
    EXPECT_EQ(KQKlineBaseJSZB::jszbObjectWithType(1)->jszbType(), 1);
    EXPECT_EQ(KQKlineBaseJSZB::klineZBObjectWithType(0)->jszbType(), 0);
}

TEST(KlineItemKlineTest, ScaleAddsThirtyFivePointsOfMargin) {
    KlineItemKline item("SH600000", KlineItem::kModeFull);
    // A price pane 350 points high: drawing area 350 + 18 over 0.7.
    item.setTaiHeightRate(0.3);
    const double area = (350 + 18) / 0.7;
    // The 22 points are the insets above and below; area * 0.7 - 18 then leaves the price pane its
    // 350.
    item.setHostBounds(ChartSize{800, area + 22});
    std::vector<DayBarDiao> bars = {makeBar(20240102, 12, 20, 10, 15), makeBar(20240103, 15, 18, 11, 12)};
    item.setKlineDataWithData(bars, false);
    ASSERT_TRUE(item.calculateData());
    // The bars span 10 to 20, so 35 of 350 points are worth 1.0 and the scale runs from 9 to 21.
    // highestPrice and lowestPrice stay the bars' own extremes, without the margin.
    EXPECT_NEAR(item.highestKline(), 21.0f, 1e-4);
    EXPECT_NEAR(item.lowestKline(), 9.0f, 1e-4);
    EXPECT_EQ(item.highestPrice(), 20.0f);
    EXPECT_EQ(item.lowestPrice(), 10.0f);
}

// A flat range gets the time-sharing chart's padding instead of a scale without height.
TEST(KlineItemKlineTest, FlatRangeIsPadded) {
    struct Case {
        float price;
        float top;
        float bottom;
    };
    // Price 10 is widened by 1 on both sides; price 0 only upwards, so the bottom does not fall
    // below zero. The 35-point margin is not added as well, or the bounds would lie further out.
    for (const Case& c : {Case{10, 11, 9}, Case{0, 1, 0}}) {
        KlineItemKline item("SH600000", KlineItem::kModeFull);
        item.setHostBounds(ChartSize{800, 500});
        item.setKlineDataWithData(
            std::vector<DayBarDiao>{makeBar(20240102, c.price, c.price, c.price, c.price)}, false);
        ASSERT_TRUE(item.calculateData());
        EXPECT_NEAR(item.highestKline(), c.top, 1e-5);
        EXPECT_NEAR(item.lowestKline(), c.bottom, 1e-5);
        RecordingCanvas canvas;
        item.drawRKLZ(canvas);
        EXPECT_FALSE(canvas.of(RecordingCanvas::Kind::Segments).empty()) << "the doji is drawn";
    }
}

TEST(KlineItemKlineTest, WindowPastTheDataDrawsNothing) {
    KlineItemKline item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{800, 500});
    item.setKlineDataWithData(ramp(100), false);
    ASSERT_TRUE(item.calculateData());
    // Cursors are bar indexes with both ends included: 40 to 99 is 60 bars. A right cursor of 100
    // is one past the last of 100 bars, and calculateData refuses it.
    item.klineWindow()->setLeftCursor(40);
    item.klineWindow()->setRightCursor(99);
    ASSERT_TRUE(item.calculateData());
    EXPECT_EQ(item.currentFirst(), 40u);
    EXPECT_EQ(item.currentCount(), 60u);
    item.klineWindow()->setRightCursor(100);
    EXPECT_FALSE(item.calculateData());
}

TEST(KlineItemKlineTest, CandlesAreBatchedOneCallPerColour) {
    KlineItemKline item("SH600000", KlineItem::kModeFull, KlineItemKline::kHollowFalling + 1);
    item.setHostBounds(ChartSize{1062, 500});
    item.setKlineDataWithData(ramp(1000), false);
    ASSERT_TRUE(item.calculateData());
    RecordingCanvas canvas;
    item.drawRKLZ(canvas);
    // Every bar rises: one fill for the bodies, one stroke for the wicks, the two marks.
    const auto fills = canvas.of(RecordingCanvas::Kind::FillRects);
    // Bodies drawn one by one would give as many fills as visible bars. The ASSERT also guards
    // front() below against an empty list.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills.front()->rects.size(), item.currentCount());
    EXPECT_EQ(canvas.of(RecordingCanvas::Kind::Segments).size(), 1u);
    EXPECT_EQ(canvas.of(RecordingCanvas::Kind::Ellipse).size(), 2u);
}

TEST(KlineItemKlineTest, PreviousCloseAndNavigation) {
    KlineItemKline item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{762, 500});  // 700-point drawing area: 100 slots of 7
    item.setKlineDataWithData(ramp(300), false);
    ASSERT_TRUE(item.calculateData());
    EXPECT_EQ(item.klineWindow()->leftCursor(), 200);
    // The index counts from the window's left edge, and the price is compared with the close of
    // the bar before it: index 0 is bar 200, so bar 199 (close 13.5) gives 6.5; index 3 is bar
    // 203, so bar 202 (close 16.5) gives 3.5.
    EXPECT_FLOAT_EQ(item.compareWithYesterdayCloseWithPrice(20, 0), 20 - item.kline_data()->close(199));
    EXPECT_FLOAT_EQ(item.compareWithYesterdayCloseWithPrice(20, 3), 20 - item.kline_data()->close(202));

    EXPECT_FALSE(item.moveLeft()) << "pointer outside";
    item.setMouseInside(true);
    // Index 99 is the last of the 100 slots, bar 299, so a step to the right is refused.
    item.setCurrentIndex(99);
    EXPECT_FALSE(item.moveRight()) << "at the newest bar";
    EXPECT_TRUE(item.moveLeft());
    EXPECT_EQ(item.currentIndex(), 98);
    EXPECT_TRUE(item.scrollWheelWithDeltaX(3));
    EXPECT_EQ(item.klineWindow()->leftCursor(), 194);
    EXPECT_FALSE(item.scrollWheelWithDeltaX(0));
    // A drag moves whole slots: 21 points over 7 is three bars, from 194 to 197, while 6 points
    // are less than a slot and move nothing.
    EXPECT_TRUE(item.mouseDragged(-21, -1));
    EXPECT_EQ(item.klineWindow()->leftCursor(), 197);
    EXPECT_FALSE(item.mouseDragged(6, 1));
    EXPECT_TRUE(item.magnifyWithDeltaZ(0.5));
    EXPECT_FALSE(item.magnifyWithDeltaZ(0));
}

// Double-clicked on, the cross-hair draws its lines, the bar's strip and its date; off, only the indicators'
// title rows follow.
TEST(KlineItemKlineTest, CrossHairDrawsItsLinesStripAndDateOnlyWhenOn) {
    KlineItemRK item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{762, 500});
    item.setKlineDataWithData(ramp(300), false);
    ASSERT_TRUE(item.calculateData());
    // The middle of the slot at window index 10; half a slot in, rounding cannot pick a neighbour.
    // The bar looked up later is therefore currentFirst() + 10.
    const double barX = item.viewFrame().x + 10.5 * item.klineWindow()->currentW();
    const double priceY = item.upFrame().y + item.upFrame().height / 2;
    item.setMouseInside(true);
    item.setMousePoint({barX, priceY});
    // Strokes of another colour do not count, and each cross-hair line has to be a call of its own
    // to reach two.
    const auto crossHairLines = [](const RecordingCanvas& canvas) {
        size_t lines = 0;
        for (const auto* call : canvas.of(RecordingCanvas::Kind::Segments)) {
            lines += call->color == ThemeColor::fromRGB(48, 143, 255) ? 1 : 0;
        }
        return lines;
    };
    {
        RecordingCanvas canvas;
        item.drawShowData(canvas);
        EXPECT_EQ(crossHairLines(canvas), 0u) << "cross-hair off";
        EXPECT_FALSE(canvas.hasText("开"));
    }
    item.setIsDoubeClicked(true);
    RecordingCanvas canvas;
    item.drawShowData(canvas);
    EXPECT_EQ(crossHairLines(canvas), 2u) << "the vertical line through the bar and the price line";
    const size_t bar = item.currentFirst() + 10;
    for (const char* label : {"开", "高", "低", "收", "量"}) {
        EXPECT_TRUE(canvas.hasText(label)) << label;
    }
    EXPECT_TRUE(canvas.hasText(ReportBase::formatPrice("SH600000", item.kline_data()->close(bar))));
    EXPECT_TRUE(canvas.hasText(KlineItemPeriod::getMouseInsideDateString(item.kline_data()->date(bar))));
    // The pointer below the price pane: no price line.
    item.setMousePoint({barX, item.upFrame().maxY() + 5});
    RecordingCanvas below;
    item.drawShowData(below);
    EXPECT_EQ(crossHairLines(below), 1u);
}

TEST(KlineItemKlineTest, LiveUpdateFollowsTheNewestBar) {
    KlineItemKline item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{762, 500});
    auto bars = ramp(300);
    item.setKlineDataWithData(bars, false);
    ASSERT_TRUE(item.calculateData());
    // The new bar gets index 300. The window showed the newest bar, 299, and moves along: right
    // cursor 300, first plus count 301.
    auto series = item.kline_data()->appending(makeBar(20250101, 10, 11, 9, 10.5f));
    item.setKlineDataWithData(series, true);
    ASSERT_TRUE(item.calculateData());
    EXPECT_EQ(item.klineWindow()->rightCursor(), 300);
    EXPECT_EQ(item.currentFirst() + item.currentCount(), 301u);
}

TEST(KlineItemKlineTest, DayAxisLabelsTheFirstBarOfEveryMonth) {
    KlineItemRK item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{2000, 500});
    std::vector<DayBarDiao> bars;
    for (const int32_t date :
         {20231128, 20231129, 20231201, 20231215, 20240102, 20240103, 20240201, 20240205}) {
        bars.push_back(makeBar(date, 10, 11, 9, 10.5f));
    }
    item.setKlineDataWithData(bars, false);
    ASSERT_TRUE(item.calculateData());
    item.klineWindow()->setCurrentW(30);  // room for every label
    RecordingCanvas canvas;
    const auto labels = item.getDateAndLocation(canvas);
    // Months start at bars 0, 2, 4 and 6. The year is written on the first label and again where
    // it changes, so December is a bare 12 and January 2024-01.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].date, "2023-11");
    EXPECT_EQ(labels[1].date, "12");
    EXPECT_EQ(labels[2].date, "2024-01");
    EXPECT_EQ(labels[3].date, "02");
    const float slot = item.klineWindow()->currentW();
    // December starts at bar 2, so its label stands at that slot's left edge: 62 + 2 * 30 = 122
    // for a slot of 30.
    EXPECT_FLOAT_EQ(labels[1].x, 62 + 2 * slot);
}

}  // namespace
}  // namespace kq
