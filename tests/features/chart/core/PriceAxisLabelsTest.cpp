#include "RecordingCanvas.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/core/KlineItemKline.h"

#include "marketdata/model/records/ReportBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

// A warrant priced at 0.255 moves by one price step a day: its rows lie closer together than the price's
// last digit, so each price label is shown once, never twice down the axis.
constexpr const char* kWarrantCode = "E13579";

std::vector<std::string> priceLabels(const RecordingCanvas& canvas) {
    std::vector<std::string> prices;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Text)) {
        if (call->text.find('%') == std::string::npos) prices.push_back(call->text);
    }
    return prices;
}

void expectEachOnce(const std::vector<std::string>& prices) {
    ASSERT_GE(prices.size(), 2u) << "the axis keeps its distinct labels";
    const std::set<std::string> distinct(prices.begin(), prices.end());
    EXPECT_EQ(distinct.size(), prices.size()) << ::testing::PrintToString(prices);
}

VQMinutesData minute(int32_t time, float price) {
    VQMinutesData p;
    p.setTime(time);
    p.setPrice(price);
    p.setAvg(price);
    p.setVolume(100);
    return p;
}

DayBarDiao day(int32_t date, float low, float high) {
    DayBarDiao bar;
    bar.setDate(date);
    bar.setOpen(low);
    bar.setHigh(high);
    bar.setLow(low);
    bar.setClose(high);
    bar.setShare(100);
    return bar;
}

// The previous close at the top of the range, and in its middle with its own labelled row.
TEST(PriceAxisLabelsTest, TimeSharingAxisShowsEachPriceTextOnce) {
    struct Case {
        float prevClose;
        float low;
        float high;
    };
    for (const Case& c : {Case{0.255f, 0.250f, 0.255f}, Case{0.255f, 0.250f, 0.260f}}) {
        SCOPED_TRACE(c.high);
        KlineItemFS item(kWarrantCode, KlineItem::kModeFull);
        item.setOpenCloseTime({{93000, 120000}, {130000, 160000}});
        item.setTaiHeightRate(0);
        const EdgeInsets& inset = item.edgeInset();
        item.setHostBounds(ChartSize{330 + inset.left + inset.right, 300 + 18 + inset.top + inset.bottom});
        item.setPrevClose(c.prevClose);
        item.setFsData(std::make_shared<const KlineItemFS::Points>(
            KlineItemFS::Points{minute(93000, c.high), minute(100000, c.low), minute(110000, c.high)}));
        ASSERT_TRUE(item.calculateData());
        RecordingCanvas canvas;
        item.drawHorizontalText(canvas);
        expectEachOnce(priceLabels(canvas));
    }
}

std::vector<std::string> percentLabels(const RecordingCanvas& canvas) {
    std::vector<std::string> percents;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Text)) {
        if (call->text.find('%') != std::string::npos) percents.push_back(call->text);
    }
    return percents;
}

// Early in the session a stock 1.83 % up has moved a few price steps: its prices differ row by row while
// their percentages round alike. The small chart's axis shows each percentage once.
TEST(PriceAxisLabelsTest, SmallTimeSharingAxisShowsEachPercentTextOnce) {
    struct Case {
        float prevClose;
        float low;
        float high;
    };
    for (const Case& c : {Case{84.0f, 85.535f, 85.55f}, Case{84.0f, 84.0f, 84.01f}}) {
        SCOPED_TRACE(c.low);
        KlineItemFS item("E00700", KlineItem::kModeSmall);
        item.setOpenCloseTime({{93000, 120000}, {130000, 160000}});
        const EdgeInsets& inset = item.edgeInset();
        item.setHostBounds(ChartSize{330 + inset.left + inset.right, 220 + inset.top + inset.bottom});
        item.setPrevClose(c.prevClose);
        item.setFsData(std::make_shared<const KlineItemFS::Points>(
            KlineItemFS::Points{minute(93000, c.high), minute(93100, c.low), minute(93200, c.high)}));
        ASSERT_TRUE(item.calculateData());
        RecordingCanvas canvas;
        item.drawHorizontalText(canvas);
        expectEachOnce(percentLabels(canvas));
        expectEachOnce(priceLabels(canvas));
    }
}

TEST(PriceAxisLabelsTest, BarChartAxisShowsEachPriceTextOnce) {
    KlineItemKline item(kWarrantCode, KlineItem::kModeFull);
    item.setHostBounds(ChartSize{800, 600});
    item.setKlineDataWithData(
        std::vector<DayBarDiao>{day(20261217, 0.250f, 0.255f), day(20261218, 0.250f, 0.255f)}, false);
    ASSERT_TRUE(item.calculateData());
    RecordingCanvas canvas;
    item.drawHorizontalTextWithContext(canvas);
    expectEachOnce(priceLabels(canvas));
}

}  // namespace
}  // namespace kq
