/*
 * Checks the intraday chart item: its price range, the mapping between time and x, its labels, and
 * what it draws. A test sets up a KlineItemFS, hands it a shared list of minute points, calls
 * calculateData() to get the range, and then draws into a RecordingCanvas whose calls it inspects.
 * Pane sizes are chosen so that a trading minute is a whole number of points in most position
 * checks, which lets expected coordinates be worked out by hand. Label and position look-ups need
 * the sessions and bounds but no calculateData().
 */
#include "features/chart/core/KlineItemFS.h"
#include "RecordingCanvas.h"

#include "marketdata/model/records/ReportBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

// Times are HHMMSS integers. The two sessions last 150 and 180 minutes, 330 together, so a pane
// 330 wide gives one point a minute.
const FSTimeObject::SessionList kHongKong = {{93000, 120000}, {130000, 160000}};

VQMinutesData point(int32_t time, float price, float avg, float volume = 100) {
    VQMinutesData p;
    p.setTime(time);
    p.setPrice(price);
    p.setAvg(avg);
    p.setVolume(volume);
    return p;
}

std::shared_ptr<const KlineItemFS::Points> points(std::vector<VQMinutesData> list) {
    return std::make_shared<const KlineItemFS::Points>(std::move(list));
}

// A full-mode item whose price pane is `width` wide and 250 high (no lower pane).
std::unique_ptr<KlineItemFS> paneItem(double width = 330, int32_t mode = KlineItem::kModeFull) {
    // The 18 and the insets are added on top of the wanted size because the item takes them off
    // the host bounds again. With the sub-chart rate at 0 the remaining 250 points go to the price
    // pane.
    auto item = std::make_unique<KlineItemFS>("SH600000", mode);
    item->setOpenCloseTime(kHongKong);
    item->setTaiHeightRate(0);
    const EdgeInsets& inset = item->edgeInset();
    item->setHostBounds(ChartSize{width + inset.left + inset.right, 250 + 18 + inset.top + inset.bottom});
    return item;
}

TEST(KlineItemFSTest, PriceRanges) {
    // The margin is a tenth of the range on either side. "plain" spans 10.2 to 10.5, so 0.03 is
    // added and the close at 10 stays outside. "symmetric" takes the largest distance from the
    // close, 0.5, giving 9.5 to 10.5 and then 9.4 to 10.6. A flat day at the close opens by a
    // tenth of the price both ways, to 9 and 11, and gets the extra 0.2 only when symmetric.
    const struct {
        const char* name;
        float prevClose;
        std::vector<VQMinutesData> list;
        bool symmetric;
        double low;
        double high;
    } cases[] = {
        {"plain", 10, {point(93000, 10.2f, 10.2f), point(93100, 10.5f, 10.3f)}, false, 10.17, 10.53},
        {"symmetric", 10, {point(93000, 10.2f, 10.2f), point(93100, 10.5f, 10.3f)}, true, 9.4, 10.6},
        {"flat at the close", 10, {point(93000, 10, 10), point(93100, 10, 10)}, false, 9.0, 11.0},
        {"flat at the close, symmetric", 10, {point(93000, 10, 10)}, true, 8.8, 11.2},
        // A flat day opens towards the previous close by a tenth of the price, no farther than the close.
        {"flat above a close nearer than a tenth", 9.5f, {point(93000, 10, 10)}, false, 9.45, 10.05},
        {"flat above a close farther than a tenth", 8, {point(93000, 10, 10)}, false, 8.9, 10.1},
        {"flat a tick under the close",
         5.12f,
         {point(93000, 5.11f, 5.11f), point(93100, 5.11f, 5.11f)},
         false,
         5.109,
         5.121},
        {"flat under a close farther than a tenth", 12, {point(93000, 10, 10)}, false, 9.9, 11.1},
        {"no close, flat", 0, {point(93000, 10, 10)}, false, 8.9, 10.1},
        {"no close, flat, symmetric", 0, {point(93000, 10, 10)}, true, 8.8, 11.2},
    };
    // A previous close of 0 counts as no close: a flat price of 10 then gives 8.9 to 10.1, the
    // same as for a close far below it, and the symmetric range is centred on the price instead.
    for (const auto& c : cases) {
        auto item = paneItem();
        item->setPrevClose(c.prevClose);
        item->setSymmetricFigure(c.symmetric);
        item->setFsData(points(c.list));
        ASSERT_TRUE(item->calculateData()) << c.name;
        EXPECT_NEAR(item->minValue(), c.low, 1e-4) << c.name;
        EXPECT_NEAR(item->maxValue(), c.high, 1e-4) << c.name;
        EXPECT_FALSE(item->isDirty()) << c.name;
    }
}

TEST(KlineItemFSTest, DataAndDirtiness) {
    auto item = paneItem();
    EXPECT_FALSE(item->calculateData()) << "no points";
    item->setPrevClose(10);
    item->setFsData(points({point(93000, 10.2f, 10.2f)}));
    ASSERT_TRUE(item->calculateData());
    const float top = item->maxValue();
    item->setPrevClose(5);
    EXPECT_FALSE(item->isDirty()) << "the previous close alone asks for no new range";
    // An empty list is ignored as a whole: neither the points nor the range nor the dirty flag
    // changes, so the last good chart stays up.
    item->setFsData(points({}));
    EXPECT_EQ(item->fsData()->size(), 1u) << "an empty list keeps the old points";
    EXPECT_FALSE(item->isDirty());
    EXPECT_EQ(item->maxValue(), top);

    // No height yet: the margin is not finite, so the item stays dirty and draws nothing.
    KlineItemFS bare("SH600000", KlineItem::kModeFull);
    bare.setTaiHeightRate(0);
    bare.setHostBounds(ChartSize{452, 18 + 22});
    bare.setFsData(points({point(93000, 10.2f, 10.2f)}));
    EXPECT_FALSE(bare.calculateData());
    EXPECT_TRUE(bare.isDirty());
}

TEST(KlineItemFSTest, SubChartMaskAndRate) {
    KlineItemFS item;
    // The rate is 0.2 plus 0.1 for each sub chart counted: mask 3 has two bits and gives 0.4. Bit
    // 9 (512) adds nothing, so 513 gives the same 0.3 as 1.
    const std::pair<int64_t, double> cases[] = {{1, 0.3}, {3, 0.4},   {2, 0.3},
                                                {0, 0.2}, {512, 0.2}, {513, 0.3}};
    for (const auto& [mask, rate] : cases) {
        item.setJszbType(mask);
        EXPECT_NEAR(item.taiHeightRate(), rate, 1e-12) << mask;
    }
}

TEST(KlineItemFSTest, PositionsAndLookUps) {
    auto item = paneItem(660);  // two points a minute
    const double left = item->m_ux();
    // The lunch break takes no width: 12:00, 12:30 and 13:00 all fall on 300, which is 150 minutes
    // at 2 points. Times outside the sessions are held at the pane's edges.
    const std::pair<int32_t, double> xs[] = {
        {93000, 0},    {93100, 2},    {115900, 298},
        {120000, 300}, {123000, 300}, {130000, 300},
        {160000, 660}, {170000, 660}, {90000, 0} /* an auction print before the open stays in the pane */,
    };
    for (const auto& [time, x] : xs) {
        EXPECT_DOUBLE_EQ(item->getXPositonByTime(time), left + x) << time;
    }
    item->setFsData(points({point(93000, 10, 10), point(93100, 0, 0), point(93300, 10.3f, 10.1f)}));
    // A minute's slot includes its right edge but not its left one. Offset 4 therefore still
    // belongs to 9:31, offset 6 to 9:32, and offset 0 to no minute at all.
    EXPECT_FALSE(item->getShowDataWithX(static_cast<float>(left)));
    EXPECT_EQ(item->getShowDataWithX(static_cast<float>(left + 1))->time(), 93000);
    const auto second = item->getShowDataWithX(static_cast<float>(left + 4));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->time(), 93100);
    EXPECT_FLOAT_EQ(second->price(), 10) << "the read-out carries the price forward";
    EXPECT_FALSE(item->getShowDataWithX(static_cast<float>(left + 6))) << "a minute without a point";
    // The index look-up wants an exact time; 9:32 has no point and does not fall back to a
    // neighbour.
    EXPECT_EQ(item->indexOfTime(93300), 2);
    EXPECT_EQ(item->indexOfTime(93200), KlineItemFS::kNotFound);
}

TEST(KlineItemFSTest, GridRows) {
    for (const auto mode : {KlineItem::kModeFull, KlineItem::kModeSmall}) {
        auto item = paneItem(330, mode);
        RecordingCanvas canvas;
        item->drawHorizontalSeperatorLine(canvas);
        ASSERT_FALSE(canvas.of(RecordingCanvas::Kind::Segments).empty());
        const auto& ends = canvas.of(RecordingCanvas::Kind::Segments).front()->points;
        std::vector<double> rows;
        // The grid is recorded as one Segments call with two points per line, so every second
        // point gives one row.
        for (size_t i = 0; i < ends.size(); i += 2) {
            rows.push_back(ends[i].y - item->m_uy());
        }
        // Rows are 38 points apart in full mode and 28 in small mode, and stop before the pane's
        // height of 250: the next ones would be at 266 and 252.
        const std::vector<double> expected = mode == KlineItem::kModeFull
                                                 ? std::vector<double>{38, 76, 114, 152, 190, 228}
                                                 : std::vector<double>{28, 56, 84, 112, 140, 168, 196, 224};
        EXPECT_EQ(rows, expected) << mode;
    }
}

TEST(KlineItemFSTest, FullTimeLabels) {
    auto item = paneItem(660);
    RecordingCanvas canvas;  // 7 points a byte: every "HH:mm" is 35 wide
    const auto labels = item->getTimeAndLocation(canvas);
    // Half an hour is 60 points here. 12:00 and 13:00 share x 300, so one label stands for both
    // and the next is 13:30.
    const std::vector<std::pair<std::string, double>> expected = {
        {"09:30", 0},   {"10:00", 60},  {"10:30", 120}, {"11:00", 180}, {"11:30", 240}, {"12:00", 300},
        {"13:30", 360}, {"14:00", 420}, {"14:30", 480}, {"15:00", 540}, {"15:30", 600}, {"16:00", 660},
    };
    ASSERT_EQ(labels.size(), expected.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].date, expected[i].first);
        EXPECT_DOUBLE_EQ(labels[i].x, item->m_ux() + expected[i].second) << labels[i].date;
        EXPECT_FALSE(labels[i].isHidden());
    }
    // Half as wide: a mark 30 points after the last one does not clear 35 + 4.
    const auto narrow = paneItem(330)->getTimeAndLocation(canvas);
    std::vector<std::string> texts;
    for (const auto& label : narrow) {
        texts.push_back(label.date);
    }
    // The distance is measured from the last label kept, not from the last mark tried. 10:00 is
    // dropped, so 10:30 is 60 points from 09:30 and fits, while 16:00 is lost for being 30 points
    // after 15:30.
    EXPECT_EQ(texts, (std::vector<std::string>{"09:30", "10:30", "11:30", "13:30", "14:30", "15:30"}));
}

TEST(KlineItemFSTest, CompactAndHiddenTimeLabels) {
    // At 7 points a byte "12:00/13:00" is 77 wide and the outer labels are 35. A pane of 100 has
    // no room for the middle one beside the others, and a pane of 30 is narrower than a single
    // label.
    const struct {
        double width;
        bool middleHidden;
        bool lastHidden;
    } cases[] = {{330, false, false}, {100, true, false}, {30, true, true}};
    for (const auto& c : cases) {
        auto item = paneItem(c.width, KlineItem::kModeSmall);
        RecordingCanvas canvas;
        const auto labels = item->getTimeAndLocation(canvas);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[0].date, "09:30");
        EXPECT_FALSE(labels[0].isHidden());
        EXPECT_EQ(labels[1].date, "12:00/13:00");
        EXPECT_NEAR(labels[1].x, item->m_ux() + c.width * 150 / 330, 1e-4);
        EXPECT_EQ(labels[1].isHidden(), c.middleHidden) << c.width;
        EXPECT_EQ(labels[2].date, "16:00");
        EXPECT_DOUBLE_EQ(labels[2].x, item->m_maxX());
        EXPECT_EQ(labels[2].isHidden(), c.lastHidden) << c.width;

        // A hidden label draws no text but keeps its session separator.
        item->setFsData(points({point(93000, 10, 10)}));
        ASSERT_TRUE(item->calculateData());
        // The separator is expected to be the first Segments call, at the x of the middle label
        // even when that label is hidden.
        item->drawHorizontalText(canvas);
        EXPECT_EQ(canvas.hasText("12:00/13:00"), !c.middleHidden);
        const auto segments = canvas.of(RecordingCanvas::Kind::Segments);
        ASSERT_FALSE(segments.empty());
        EXPECT_NEAR(segments.front()->points.front().x, labels[1].x, 1e-4);
    }
}

TEST(KlineItemFSTest, ZeroPricesAreCarriedForTheDrawingOnly) {
    auto item = paneItem(330);
    item->setPrevClose(10);
    // The first zero has no price before it to carry and is skipped, although a previous close is
    // set. The zero at 9:32 takes 10.2 from 9:31. That leaves three of the four points on the
    // line.
    const auto shared = points(
        {point(93000, 0, 0), point(93100, 10.2f, 10.2f), point(93200, 0, 0), point(93300, 10.4f, 10.3f)});
    item->setFsData(shared);
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto lines = canvas.of(RecordingCanvas::Kind::Polyline);
    // The two lines are the price and the average.
    ASSERT_EQ(lines.size(), 2u);
    const auto& price = lines[0]->points;
    ASSERT_EQ(price.size(), 3u) << "the line starts at the first traded minute";
    EXPECT_DOUBLE_EQ(price[0].x, item->m_ux() + 1);
    EXPECT_DOUBLE_EQ(price[1].y, price[0].y) << "a zero is drawn at the price before it";
    EXPECT_EQ(canvas.of(RecordingCanvas::Kind::Gradient).size(), 1u);
    EXPECT_EQ((*shared)[2].price(), 0) << "the shared records are never written";
    EXPECT_EQ((*shared)[2].avg(), 0);
}

// Unlike a missing height, a range of no extent still counts as calculated. Drawing must then cope
// with having no traded minute to start a line from.
TEST(KlineItemFSTest, AllZeroDayDrawsNoLine) {
    auto item = paneItem(330);
    item->setFsData(points({point(93000, 0, 0), point(93100, 0, 0)}));
    ASSERT_TRUE(item->calculateData()) << "0 to 0 is a finite range";
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    EXPECT_TRUE(canvas.of(RecordingCanvas::Kind::Polyline).empty());
    EXPECT_TRUE(canvas.of(RecordingCanvas::Kind::Gradient).empty());
}

// A security that has not traded yet (an IPO before its first day) has no previous close and no price: the
// per-cent axis reads "--", never "-nan%".
TEST(KlineItemFSTest, ADayWithoutPricesOrAPreviousCloseWritesNoNan) {
    auto item = paneItem(330);
    item->setPrevClose(0);
    item->setFsData(points({point(93000, 0, 0), point(93100, 0, 0)}));
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawHorizontalLabels(canvas);
    const auto texts = canvas.of(RecordingCanvas::Kind::Text);
    ASSERT_FALSE(texts.empty());
    for (const auto* call : texts)
        EXPECT_EQ(call->text.find("nan"), std::string::npos) << call->text;
}

TEST(KlineItemFSTest, VolumeBarsColouredAgainstTheMinuteBefore) {
    auto item = std::make_unique<KlineItemFS>("SH600000", KlineItem::kModeFull);
    item->setOpenCloseTime(kHongKong);
    item->setJszbType(KlineItemFS::kJszbVolume);
    item->setHostBounds(ChartSize{452, 500});
    item->setPrevClose(10);
    item->setFsData(points(
        {point(93000, 10.1f, 10.1f, 200), point(93100, 10.0f, 10.0f, 100), point(93200, 10.0f, 10.0f, 50)}));
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto fills = canvas.of(RecordingCanvas::Kind::FillRects);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0]->color, KlineItem::riseColor());
    EXPECT_EQ(fills[1]->color, KlineItem::fallColor());
    EXPECT_EQ(fills[2]->color, KlineItemFS::equalColor());
    EXPECT_DOUBLE_EQ(fills[0]->rects[0].height, item->m_dheight()) << "the largest minute fills the pane";
    EXPECT_DOUBLE_EQ(fills[0]->rects[0].y + fills[0]->rects[0].height, item->m_dmaxY());
}

TEST(KlineItemFSTest, NightSessionDrawsInOrder) {
    auto item = paneItem(465);
    // A session running past midnight has its close written beyond 24 hours, 263000 for 02:30. The
    // three sessions last 330, 75 and 60 minutes, 465 together, so this pane also has one point a
    // minute.
    item->setOpenCloseTime({{210000, 263000}, {90000, 101500}, {103000, 113000}});
    item->setFsData(
        points({point(210000, 10, 10), point(235900, 10.1f, 10), point(1000, 10.2f, 10.1f),
                point(22900, 10.3f, 10.1f), point(90000, 10.2f, 10.1f), point(112900, 10, 10.1f)}));
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawBusinessGraph(canvas);
    const auto& line = canvas.of(RecordingCanvas::Kind::Polyline).front()->points;
    // Times after midnight count on from the evening: 1000 is 00:10, 190 minutes after 21:00. 9:00
    // follows the night session directly at 330, and 11:29 falls on 330 + 75 + 59 = 464.
    const std::vector<double> expected = {0, 179, 190, 329, 330, 464};
    ASSERT_EQ(line.size(), expected.size());
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_DOUBLE_EQ(line[i].x, item->m_ux() + expected[i]) << i;
    }
}

TEST(KlineItemFSTest, PriceLabelsAroundThePreviousClose) {
    auto item = paneItem(330);
    item->setPrevClose(10);
    item->setSymmetricFigure(true);
    item->setFsData(points({point(93000, 10.2f, 10.2f), point(93100, 10.5f, 10.3f)}));
    ASSERT_TRUE(item->calculateData());
    RecordingCanvas canvas;
    item->drawHorizontalText(canvas);
    // The range is 9.4 to 10.6 around a close of 10, so the top label is 10.6 and its per cent is
    // 0.6 / 10 = 6.00%.
    EXPECT_TRUE(canvas.hasText(ReportBase::formatPrice("SH600000", 10.6)));
    EXPECT_TRUE(canvas.hasText("6.00%"));
    EXPECT_TRUE(canvas.hasText(ReportBase::formatPrice("SH600000", 10.0)));
    EXPECT_TRUE(canvas.hasText("0.00%"));
    // The previous close sits in the middle of a symmetric range.
    bool closeLine = false;
    // The line is looked for by position: 125 is half of the pane's 250 points. The tolerance is
    // there because the range is kept in float.
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Segments)) {
        if (call->points.size() == 2 && std::fabs(call->points[0].y - (item->m_uy() + 125)) < 1e-3) {
            closeLine = true;
        }
    }
    EXPECT_TRUE(closeLine);
}

}  // namespace
}  // namespace kq
