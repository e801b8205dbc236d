/*
 * Feeds made-up tick lists to the tick chart and checks its price scale, drawing, live updates,
 * sub-charts and navigation. The usual path is setTickDataWithData, then calculateData, which
 * settles the visible range and scale, then drawBusinessGraph on a recording canvas. After a
 * change of data or window position the tests run calculateData again before they look at the
 * result. The longest test compares indicator bars after a live update with those a fresh item
 * builds from the same list.
 */
#include "features/chart/core/KQKlineItemTick.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

// Builds new records on each call, so two lists made here never share a record even when their
// prices agree. Sides are 0 but for the last tick, which takes lastSide.
std::shared_ptr<const KQKlineItemTick::Ticks> makeTicks(const std::vector<float>& prices, int16_t lastSide = 0) {
    auto ticks = std::make_shared<KQKlineItemTick::Ticks>();
    for (size_t i = 0; i < prices.size(); ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setDate(20261217);
        tick->setTime(static_cast<int32_t>(93000 + 2 * i));
        tick->setPrice(prices[i]);
        tick->setShares(100);
        tick->setInOutFlag(i + 1 == prices.size() ? lastSide : 0);
        ticks->push_back(std::move(tick));
    }
    return ticks;
}

// Leaves calculateData to the caller, so that a test can check its answer.
std::unique_ptr<KQKlineItemTick> makeItem(const std::vector<float>& prices, int16_t lastSide = 0) {
    auto item = std::make_unique<KQKlineItemTick>("SH600000", KlineItem::kModeFull);
    item->setHostBounds(ChartSize{800, 500});
    item->setPrevClose(10);
    item->setTickDataWithData(makeTicks(prices, lastSide), false);
    return item;
}

TEST(KQKlineItemTickTest, ReachesTheRightEdge) {
    KQKlineItemTick item("SH600000", KlineItem::kModeFull);
    item.setHostBounds(ChartSize{800, 500});
    EXPECT_DOUBLE_EQ(item.edgeInset().right, 0);
    EXPECT_DOUBLE_EQ(item.viewFrame().maxX(), 800);
}

TEST(KQKlineItemTickTest, OnePriceLevelScalesByATenth) {
    // A single level has no spread, so the scale opens by a tenth both ways, from 9 to 11.
    auto item = makeItem(std::vector<float>(30, 10.0f));
    ASSERT_TRUE(item->calculateData());
    EXPECT_NEAR(item->maxPrice(), 11.0, 1e-4);
    EXPECT_NEAR(item->minPrice(), 9.0, 1e-4);
    EXPECT_FLOAT_EQ(item->nowPrice(), 10.0f);
}

TEST(KQKlineItemTickTest, AllZeroPricesCollapseAndDrawNoLine) {
    // A tenth of 0 is still 0, so the scale has no height on which a line could be placed;
    // calculateData answers true all the same.
    auto item = makeItem(std::vector<float>(10, 0.0f));
    ASSERT_TRUE(item->calculateData());
    EXPECT_FLOAT_EQ(item->maxPrice(), 0);
    EXPECT_FLOAT_EQ(item->minPrice(), 0);
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    EXPECT_TRUE(canvas.of(RecordingCanvas::Kind::Polyline).empty());
    EXPECT_TRUE(canvas.of(RecordingCanvas::Kind::Gradient).empty());
}

TEST(KQKlineItemTickTest, ZeroPriceDrawnAtThePriceBeforeButNotWrittenBack) {
    // The drawn prices are 10, 10 and 11 in slots 1 to 3: the third tick borrows the 10 before it,
    // while the first has nothing to borrow.
    auto item = makeItem({0, 10, 0, 11});
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto lines = canvas.of(RecordingCanvas::Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const auto& points = lines[0]->points;
    ASSERT_EQ(points.size(), 3u) << "the leading zero leaves its slot empty";
    const double w = item->stepWidth();
    // 1.5 steps from the left is the centre of slot 1.
    EXPECT_NEAR(points[0].x, item->m_ux() + 1.5 * w, 1e-6) << "the first drawn tick keeps its own slot";
    EXPECT_NEAR(points[1].y, points[0].y, 1e-9) << "drawn at the price before";
    EXPECT_FLOAT_EQ((*item->tickData())[2]->price(), 0) << "the shared record keeps its zero";
}

TEST(KQKlineItemTickTest, MarkerOnlyAtTheNewestTick) {
    // 2000 ticks are more than the chart shows at once, which leaves room to scroll.
    std::vector<float> prices;
    for (int i = 0; i < 2000; ++i) {
        prices.push_back(10.0f + static_cast<float>(i % 13) * 0.01f);
    }
    auto item = makeItem(prices, ItemTradeTick::kOuter);
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto dots = canvas.of(RecordingCanvas::Kind::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0]->color, KlineItem::riseColor()) << "an outer trade is drawn as a rise";

    ASSERT_TRUE(item->klineWindow()->scrollToLeft(50));
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas scrolled;
    item->drawBusinessGraph(scrolled);
    EXPECT_TRUE(scrolled.of(RecordingCanvas::Kind::Ellipse).empty());
    EXPECT_FALSE(scrolled.of(RecordingCanvas::Kind::Segments).empty()) << "the now-price line stays";
}

TEST(KQKlineItemTickTest, LiveUpdateFollowsTheNewestOnlyWhenShown) {
    std::vector<float> prices(2000, 10.0f);
    auto item = makeItem(prices);
    ASSERT_TRUE(item->calculateData());
    // Keeps the first 2000 prices and adds ten at 10.5.
    prices.resize(2010, 10.5f);
    item->setTickDataWithData(makeTicks(prices), true);
    ASSERT_TRUE(item->calculateData());
    // First plus count is one past the last visible tick, so 2010 means that the newest is shown.
    EXPECT_EQ(item->currentFirst() + item->currentCount(), 2010u);

    ASSERT_TRUE(item->klineWindow()->scrollToLeft(100));
    const int64_t left = item->klineWindow()->leftCursor();
    prices.resize(2020, 10.5f);
    item->setTickDataWithData(makeTicks(prices), true);
    // Scrolled 100 back, the window no longer shows the newest tick, and the ten new ones don't
    // move it.
    EXPECT_EQ(item->klineWindow()->leftCursor(), left);
}

// A live update hands over a fresh list. When it starts with the very records of the list before, the bars
// the indicators read are that lineage with the new ticks appended; any other list makes them again. Either
// way they hold what a fresh item makes of the same list.
TEST(KQKlineItemTickTest, ALiveUpdateOfTheSameRecordsAppendsTheirBars) {
    // Each call makes a new record, so the same number twice gives equal values in different
    // objects. Copying a list copies its pointers, which is what makes the records of two lists
    // the very same.
    const auto tick = [](int i) {
        auto record = std::make_shared<ItemTradeTick>();
        record->setDate(20261217);
        record->setTime(93000 + i);
        record->setPrice(10.0f + static_cast<float>(i % 7) * 0.01f);
        record->setShares(100 + 13 * i);
        record->setTurnover(1000.0f + static_cast<float>(i));
        record->setInOutFlag(static_cast<int16_t>(i % 3) - 1);
        return std::shared_ptr<const ItemTradeTick>(std::move(record));
    };
    struct Case {
        const char* name;
        int added;
        bool replaceOne;
        // Whether the updated series should still have the lineage of the one before.
        bool sameLineage;
    };
    // The third row adds two ticks and swaps an old record; the fourth goes five over kTailLimit.
    // Either is enough to have the bars made again.
    const Case cases[] = {
        {"three new ticks", 3, false, true},
        {"no new tick", 0, false, true},
        {"a record replaced", 2, true, false},
        {"more new ticks than a tail holds", static_cast<int>(ChartSeries::kTailLimit) + 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KQKlineItemTick::Ticks before;
        for (int i = 0; i < 600; ++i) {
            before.push_back(tick(i));
        }
        KQKlineItemTick item("SH600000", KlineItem::kModeFull);
        // A sub-chart must exist for its series to be read through JSZBObjs()[0] below.
        item.setJszbType(KQKlineBaseJSZB::kSubChartVOL);
        item.setTickDataWithData(std::make_shared<const KQKlineItemTick::Ticks>(before), false);
        const auto series = item.JSZBObjs()[0]->kline_data();
        KQKlineItemTick::Ticks now = before;
        for (int i = 0; i < c.added; ++i) {
            now.push_back(tick(600 + i));
        }
        if (c.replaceOne) {
            // tick(10000) differs from the old record at 10 in identity and in values, which the
            // length of the list doesn't show.
            now[10] = tick(10000);
        }
        item.setTickDataWithData(std::make_shared<const KQKlineItemTick::Ticks>(now), true);
        const auto updated = item.JSZBObjs()[0]->kline_data();
        EXPECT_EQ(updated->lineage() == series->lineage(), c.sameLineage);

        // Builds its bars from the whole list in one go and serves as the reference for both ways
        // of updating.
        KQKlineItemTick fresh("SH600000", KlineItem::kModeFull);
        fresh.setJszbType(KQKlineBaseJSZB::kSubChartVOL);
        fresh.setTickDataWithData(std::make_shared<const KQKlineItemTick::Ticks>(now), false);
        const auto& expected = *fresh.JSZBObjs()[0]->kline_data();
        ASSERT_EQ(updated->size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(updated->time(i), expected.time(i)) << i;
            ASSERT_EQ(updated->close(i), expected.close(i)) << i;
            ASSERT_EQ(updated->high(i), expected.high(i)) << i;
            ASSERT_EQ(updated->share(i), expected.share(i)) << i;
            ASSERT_EQ(updated->turnover(i), expected.turnover(i)) << i;
            ASSERT_EQ(updated->direction(i), expected.direction(i)) << i;
        }
    }
}

TEST(KQKlineItemTickTest, SubChartsKeepTheirObjectsAndShare) {
    auto item = makeItem({10, 11});
    item->setJszbType(KQKlineBaseJSZB::kSubChartVOL);
    ASSERT_EQ(item->JSZBObjs().size(), 1u);
    // Setting the same type again must keep this very object, so its address is remembered for the
    // comparison.
    const KQKlineBaseJSZB* first = item->JSZBObjs()[0].get();
    item->setJszbType(KQKlineBaseJSZB::kSubChartVOL);
    EXPECT_EQ(item->JSZBObjs()[0].get(), first);
    EXPECT_DOUBLE_EQ(item->taiHeightRate(), 0.3);
    EXPECT_EQ(first->isFS(), KLineWindow::kKindTicks);
    // Type 0 leaves no sub-chart, and the height rate drops from 0.3 to 0.2.
    item->setJszbType(0);
    EXPECT_TRUE(item->JSZBObjs().empty());
    EXPECT_DOUBLE_EQ(item->taiHeightRate(), 0.2);
}

TEST(KQKlineItemTickTest, LabelIntervalByStepWidth) {
    struct Case {
        double width;
        int64_t interval;
    };
    // The limits 1.5, 3 and 4 belong to the wider step: 1.49 gives 50 and 1.5 gives 40. Narrower
    // steps need more ticks between labels.
    for (const Case& c : {Case{1, 50}, Case{1.49, 50}, Case{1.5, 40}, Case{2.9, 40}, Case{3, 30}, Case{3.9, 30},
                          Case{4, 20}, Case{12, 20}}) {
        EXPECT_EQ(KQKlineItemTick::labelInterval(c.width), c.interval) << c.width;
    }
}

TEST(KQKlineItemTickTest, NavigationAnswers) {
    std::vector<float> prices(2000, 10.0f);
    auto item = makeItem(prices);
    ASSERT_TRUE(item->calculateData());
    // Drag distances are given in steps, since the step width depends on the chart's size and
    // zoom.
    const double w = item->stepWidth();
    EXPECT_FALSE(item->mouseDragged(w * 0.5, 1)) << "less than one step: wait for more";
    EXPECT_TRUE(item->mouseDragged(w * 3, 1));
    EXPECT_FALSE(item->scrollWheelWithDeltaX(0));
    EXPECT_FALSE(item->magnifyWithDeltaZ(0));
    EXPECT_TRUE(item->magnifyWithDeltaZ(1));
    EXPECT_FALSE(item->moveLeft()) << "keys move the cursor only with the pointer inside";
    item->setMouseInside(true);
    EXPECT_TRUE(item->moveLeft());
    // After mouseMoved there is no chosen index, even though moveLeft ran just before.
    EXPECT_TRUE(item->mouseMoved(100));
    EXPECT_EQ(item->currentIndex(), KQKlineItemTick::kNoIndex);
}

TEST(KQKlineItemTickTest, ShortListAfterScrollAnswersNo) {
    std::vector<float> prices(2000, 10.0f);
    auto item = makeItem(prices);
    ASSERT_TRUE(item->calculateData());
    // Puts the right cursor past the last tick, index 1999; calculateData then answers false and
    // leaves nothing visible.
    item->klineWindow()->setRightCursor(2100);
    EXPECT_FALSE(item->calculateData());
    EXPECT_EQ(item->currentCount(), 0u);
}

}  // namespace
}  // namespace kq
