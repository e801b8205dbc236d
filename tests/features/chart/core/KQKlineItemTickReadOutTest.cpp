/*
 * Draws the hover read-out of a tick chart onto a recording canvas and searches the recorded calls
 * for texts, colours, the cross-hair and the dot. makeItem prepares a chart ready to draw; a test
 * then sets the mouse state and calls drawShowData, which picks the hovered tick from the mouse
 * point. The cases cover trade sides, the counterpart seat, the mouse being away, empty slots and
 * a missing previous close.
 */
#include "features/chart/core/KQKlineItemTick.h"
#include "RecordingCanvas.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

bool sameColor(const ThemeColor& a, const ThemeColor& b) {
    return a.red255() == b.red255() && a.green255() == b.green255() && a.blue255() == b.blue255();
}

// The tick chart's hover read-out, with the terminal's own colour tables so that rise and fall differ.
class KQKlineItemTickReadOutTest : public ::testing::Test {
protected:
    // The path is set through a static call and outlives the fixture object, so TearDown puts it
    // back to empty; otherwise later tests in the same program would start with these resources.
    // Four levels up from this directory is the top of the source tree.
    void SetUp() override {
        Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / "../../../../resources");
    }
    void TearDown() override { Bundle::setResourcesPath({}); }

    // Ticks at 10.0, 10.5, 9.5, … every two seconds from 09:30 on 17 December 2026, the sides given in turn.
    static std::unique_ptr<KQKlineItemTick> makeItem(const std::string& code, float prevClose,
                                                     const std::vector<int16_t>& sides, int32_t mode = 0) {
        auto ticks = std::make_shared<KQKlineItemTick::Ticks>();
        for (size_t i = 0; i < sides.size(); ++i) {
            auto tick = std::make_shared<ItemTradeTick>();
            tick->setDate(20261217);
            tick->setTime(static_cast<int32_t>(93000 + 2 * i));
            // Even ticks climb by half a point per index and odd ones stay at 9.5, so four ticks
            // are 10, 9.5, 11 and 9.5.
            tick->setPrice(i % 2 == 0 ? 10.0f + 0.5f * static_cast<float>(i) : 9.5f);
            tick->setShares(100 * static_cast<int32_t>(i + 1));
            tick->setTurnover(1000.0 * static_cast<double>(i + 1));
            tick->setInOutFlag(sides[i]);
            tick->setWBrokerNo(static_cast<int32_t>(1000 + i));
            ticks->push_back(std::move(tick));
        }
        auto item = std::make_unique<KQKlineItemTick>(code, mode);
        // Size and previous close are in place before the ticks arrive, and calculateData runs
        // last so that the item can be drawn at once.
        item->setHostBounds(ChartSize{800, 500});
        item->setPrevClose(prevClose);
        item->setTickDataWithData(ticks, false);
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
        EXPECT_TRUE(item->calculateData());
        return item;
    }
    // k counts slots from the left edge of the chart. The few ticks here start there, so it is the
    // tick index too, and a k past the last tick points at an empty slot.
    static double slotCentre(const KQKlineItemTick& item, size_t k) {
        return item.m_x() + static_cast<double>(k) * item.stepWidth() + item.stepWidth() / 2;
    }
    // Gives the first text call that matches exactly, or null, so the result serves both as a yes
    // or no and as a way to the colour.
    static const RecordingCanvas::Call* text(const RecordingCanvas& canvas, const std::string& value) {
        for (const auto* call : canvas.of(RecordingCanvas::Kind::Text)) {
            if (call->text == value) {
                return call;
            }
        }
        return nullptr;
    }
};

TEST_F(KQKlineItemTickReadOutTest, HoveredTickShowsItsBandCrossHairDotAndBoxes) {
    auto item = makeItem("SH600000", 10, {-1, 1, 0, -1});
    item->setMouseInside(true);
    item->setMousePoint({slotCentre(*item, 2), 100});
    RecordingCanvas canvas;
    // The index is worked out while drawing, so it is checked after this call.
    item->drawShowData(canvas);
    EXPECT_EQ(item->currentIndex(), 2);

    // Tick 2: 11.0 against a previous close of 10, no side.
    for (const char* label : {"价格", "涨幅", "涨跌", "量", "额", "盘型"}) {
        EXPECT_TRUE(text(canvas, label)) << label;
    }
    EXPECT_FALSE(text(canvas, "对手席位")) << "mainland ticks have no counterpart seat";
    const std::string price = ReportBase::formatPrice("SH600000", 11.0);
    ASSERT_TRUE(text(canvas, price)) << price;
    EXPECT_TRUE(sameColor(text(canvas, price)->color, KlineItem::riseColor()));
    // (11 - 10) / 10 is 10 percent, with an explicit plus for a rise.
    EXPECT_TRUE(text(canvas, "+10.00%"));
    EXPECT_TRUE(text(canvas, "+" + ReportBase::formatPrice(1.0, "SH600000")));
    ASSERT_TRUE(text(canvas, "不明盘"));
    EXPECT_TRUE(sameColor(text(canvas, "不明盘")->color, ThemeColor::colorWithName(ThemeColor::kAppColor)));
    EXPECT_TRUE(text(canvas, "12/17 09:30")) << "the time box";

    // The dashed cross-hair from the top of the price pane to the bottom of the sub-charts, the dot.
    bool crossHair = false;
    // Other segments may be on the canvas, so the search looks for a two-point line at exactly the
    // slot centre.
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Segments)) {
        if (call->points.size() == 2 && call->points[0].x == slotCentre(*item, 2) &&
            call->points[0].y == item->m_uy() && call->points[1].y == item->m_dmaxY()) {
            crossHair = true;
        }
    }
    EXPECT_TRUE(crossHair);
    const auto dots = canvas.of(RecordingCanvas::Kind::FilledEllipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_DOUBLE_EQ(dots[0]->rects[0].width, KQKlineItemTick::kHoverDotDiameter);
}

TEST_F(KQKlineItemTickReadOutTest, TradeSidesAndTheHongKongSeat) {
    struct Case {
        size_t tick;
        const char* side;
        ThemeColor color;
    };
    // A flag of -1 reads as 外盘 in the rise colour and 1 as 内盘 in the fall colour.
    auto item = makeItem("E00700", 10, {-1, 1, 0, -1});
    item->setBrokerNameHandler([](int32_t broker, bool) -> std::optional<std::string> {
        // Tick 0 carries broker 1000 and gets a name; tick 1 has 1001, for which the handler gives
        // none and the read-out shows two dashes.
        return broker == 1000 ? std::optional<std::string>("Seat A") : std::nullopt;
    });
    for (const Case& c : {Case{0, "外盘", KlineItem::riseColor()}, Case{1, "内盘", KlineItem::fallColor()}}) {
        item->setMouseInside(true);
        // Clears the tick chosen in the pass before, so the index must come from the new mouse
        // point.
        item->setCurrentIndex(KQKlineItemTick::kNoIndex);
        item->setMousePoint({slotCentre(*item, c.tick), 100});
        RecordingCanvas canvas;
        item->drawShowData(canvas);
        ASSERT_TRUE(text(canvas, c.side)) << c.side;
        EXPECT_TRUE(sameColor(text(canvas, c.side)->color, c.color)) << c.side;
        EXPECT_TRUE(text(canvas, "对手席位"));
        EXPECT_TRUE(text(canvas, c.tick == 0 ? "Seat A" : "--"));
    }
}

TEST_F(KQKlineItemTickReadOutTest, MouseAwayShowsLastTickEmptySlotsShowNothing) {
    auto item = makeItem("SH600000", 10, {-1, 1, 0, -1});
    // The mouse was not put inside, so the band falls back to tick 3: price 9.5 and side -1.
    RecordingCanvas away;
    item->drawShowData(away);
    EXPECT_EQ(item->currentIndex(), KQKlineItemTick::kNoIndex);
    EXPECT_TRUE(text(away, ReportBase::formatPrice("SH600000", 9.5))) << "the band of the last visible tick";
    EXPECT_TRUE(text(away, "外盘"));
    EXPECT_TRUE(away.of(RecordingCanvas::Kind::FilledEllipse).empty()) << "no dot, no boxes";
    EXPECT_FALSE(text(away, "12/17 09:30"));

    // Right of the last tick: nothing at all.
    item->setMouseInside(true);
    // The four ticks fill slots 0 to 3, so slot 10 is empty.
    item->setMousePoint({slotCentre(*item, 10), 100});
    RecordingCanvas empty;
    item->drawShowData(empty);
    EXPECT_TRUE(empty.calls.empty());

    // A small chart shows no band with the mouse away.
    auto small = makeItem("SH600000", 10, {-1, 1}, KlineItem::kModeSmall);
    RecordingCanvas none;
    small->drawShowData(none);
    EXPECT_FALSE(text(none, "价格"));
}

TEST_F(KQKlineItemTickReadOutTest, NoPreviousCloseMeasuresPercentFromScaleMiddle) {
    auto item = makeItem("SH600000", 0, {0, 0, 0});
    // Takes the place of the previous close, which is 0 here and can't be a divisor.
    const double middle = (static_cast<double>(item->maxPrice()) + item->minPrice()) / 2;
    item->setMouseInside(true);
    item->setMousePoint({slotCentre(*item, 0), 100});
    RecordingCanvas canvas;
    item->drawShowData(canvas);
    char percent[32];
    const double value = (10.0 - middle) / middle * 100;
    // A negative value brings its own minus sign, so a plus is added just above zero; a middle of
    // 10.25, say, would give -2.44%.
    std::snprintf(percent, sizeof percent, value > 0 ? "+%.2f%%" : "%.2f%%", value);
    EXPECT_TRUE(text(canvas, percent)) << percent;
    const std::string whole = ReportBase::formatPrice(10.0, "SH600000");
    EXPECT_TRUE(text(canvas, value > 0 ? "+" + whole : whole)) << "the change shows the whole price";
}

}  // namespace
}  // namespace kq
