// The indicators as the chart view paints them on the test skin: a day chart with the Bollinger band and four
// sub-charts, a minute chart with the stop-and-reverse marks and the relative strength. Each pane is probed
// for the colours its lines, columns and marks must leave there.
#include "ScreenTest.h"

#include "features/chart/core/KQKlineBaseJSZB.h"
#include "features/chart/core/KlineItemMultiMinutes.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/ui/KlineView.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kq {
namespace {

constexpr int kPictureWidth = 900;
constexpr int kPictureHeight = 640;

// Makes the same random walk on every run, because the seed is fixed and unsigned arithmetic wraps
// by definition. The pixel counts below therefore see the same bars each time.
std::shared_ptr<const ChartSeries> indicatorWalk(size_t count, bool minutes) {
    std::vector<DayBarDiao> bars(count);
    float close = 20;
    uint32_t state = 20261218;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the quotient lies in [0, 1) and the move between -3% and
        // +3%. A shifted value of 12582912 gives 0.75, a move of 0.015, and an open of 20 closes
        // at 20.3.
        const float move = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 0.06f;
        const float open = close;
        // The floor of 1 keeps prices positive however long the walk falls.
        close = std::max(1.0f, open * (1 + move));
        DayBarDiao& bar = bars[i];
        // In the minute series 48 bars share a date: bar 50 falls on 20261202, the second day.
        bar.setDate(minutes ? 20261201 + static_cast<int32_t>(i / 48) : 20200101 + static_cast<int32_t>(i));
        bar.setTime(minutes ? 93000 + static_cast<int32_t>(i % 48) * 500 : 0);
        bar.setOpen(open);
        // High and low reach 1% past the body, so a bar has a range even when it closes where it
        // opened.
        bar.setHigh(std::max(open, close) * 1.01f);
        bar.setLow(std::min(open, close) * 0.99f);
        bar.setClose(close);
        bar.setShare(1000 + static_cast<double>(state % 100000));
    }
    return ChartSeries::make(bars);
}

class IndicatorPictureTest : public test::ScreenTest {
protected:
    // Draws the item through a view of exactly the picture's size at scale 1, so the item's frames
    // can be used directly as pixel coordinates. The view is gone on return, while the caller's
    // item stays for its frames to be read.
    QImage paint(const std::shared_ptr<KlineItemKline>& item, const char* name) {
        KlineView view(KlineItem::kModeFull);
        view.resize(kPictureWidth, kPictureHeight);
        view.setKlineItem(item);
        QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        view.drawPass(painter, 1);
        // The painter must let go of the image before it is saved and returned.
        painter.end();
        // Pictures are written only when this variable is set, into the folder it names, which has
        // to exist already.
        if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
            image.save(QString(keep) + "/" + name);
        }
        return image;
    }

    // Pixels inside `frame` within `tolerance` of `color` on every channel.
    static int count(const QImage& image, const ChartRect& frame, const QColor& color, int tolerance) {
        int found = 0;
        // Starts one pixel inside and stops before the far edge, so border lines are not counted:
        // a frame from 10 to 50 is read from 11 to 49.
        for (int y = static_cast<int>(frame.y) + 1; y < static_cast<int>(frame.maxY()); ++y) {
            for (int x = static_cast<int>(frame.x) + 1; x < static_cast<int>(frame.maxX()); ++x) {
                found += sameRgb(image.pixelColor(x, y), color, tolerance) ? 1 : 0;
            }
        }
        return found;
    }
};

// Any two of these differ by over 150 on some channel, so at a tolerance of 24 no pixel can count
// for two lines.
const QColor kLineBlue(55, 146, 251);
const QColor kLineOrange(253, 156, 51);
const QColor kLinePurple(207, 100, 229);

TEST_F(IndicatorPictureTest, DayChartWithBandAndFourSubCharts) {
    auto item = std::make_shared<KlineItemRK>("E00700", KlineItem::kModeFull);
    item->setKlineDataWithData(indicatorWalk(400, false), false);
    item->setKlineZBType(KQKlineBaseJSZB::kOverlayBOLL);
    // The flags combine into one mask, and each one set adds a pane. The indexes below rely on the
    // order MACD, KDJ, DMI, Mtm.
    item->setJszbType(KQKlineBaseJSZB::kSubChartMACD | KQKlineBaseJSZB::kSubChartKDJ |
                      KQKlineBaseJSZB::kSubChartDMI | KQKlineBaseJSZB::kSubChartMtm);
    const QImage image = paint(item, "indicators-day.png");
    // Stops the test here on a wrong count, before panes are indexed up to 3.
    ASSERT_EQ(item->JSZBObjs().size(), 4u);

    const ChartRect price = item->upFrame();
    EXPECT_GT(count(image, price, kLineBlue, 24), 40) << "the band's middle line";
    EXPECT_GT(count(image, price, kLineOrange, 24), 40) << "its upper line";
    EXPECT_GT(count(image, price, kLinePurple, 24), 40) << "its lower line";

    const auto& panes = item->JSZBObjs();
    const ChartRect macd = panes[0]->frame();
    // A tolerance of 0 accepts only the exact skin colour, so blended edge pixels do not count.
    EXPECT_GT(count(image, macd, skinColor("g-red", 0), 0), 40) << "histogram above the zero line";
    EXPECT_GT(count(image, macd, skinColor("g-green", 0), 0), 40) << "histogram below it";
    EXPECT_GT(count(image, macd, kLinePurple, 24), 20) << "DIF";
    // Starts at 1 because pane 0, with its histogram, has its own checks above.
    for (size_t pane = 1; pane < 4; ++pane) {
        const ChartRect frame = panes[pane]->frame();
        EXPECT_GT(count(image, frame, kLineBlue, 24), 40) << "the first line of pane " << pane;
        EXPECT_GT(count(image, frame, kLinePurple, 24), 40) << "the second line of pane " << pane;
        EXPECT_GT(count(image, frame, skinColor("kline-frameboard", 0), 40), 20) << "guides of pane " << pane;
    }
    EXPECT_GT(count(image, panes[1]->frame(), kLineOrange, 24), 40) << "KDJ's D line";
    EXPECT_GT(count(image, panes[2]->frame(), kLineOrange, 24), 40) << "DMI's ADX line";
    // The four title rows read their indicators.
    for (size_t pane = 0; pane < 4; ++pane) {
        // The title sits in the 18 pixels above its pane: a pane starting at y 300 has its title
        // row from 282.
        const ChartRect row{panes[pane]->frame().x, panes[pane]->frame().y - 18, 60, 18};
        EXPECT_GT(count(image, row, skinColor("g-appColor", 0), 60), 3) << "title of pane " << pane;
    }
}

TEST_F(IndicatorPictureTest, MinuteChartWithStopAndReverseAndRelativeStrength) {
    auto item = std::make_shared<KlineItemMultiMinutes>("E00700", KlineItem::kModeFull);
    item->setPeriod(5);
    item->setKlineDataWithData(indicatorWalk(300, true), false);
    item->setKlineZBType(KQKlineBaseJSZB::kOverlaySAR);
    item->setJszbType(KQKlineBaseJSZB::kSubChartRSI);
    const QImage image = paint(item, "indicators-minutes.png");
    const ChartRect price = item->upFrame();
    // The two mark colours are 228 apart in red, so a tolerance of 60 cannot count one pixel
    // twice. Only their sum is checked, so the split between trends does not matter.
    const int rising = count(image, price, QColor(235, 79, 75), 60);
    const int falling = count(image, price, QColor(7, 170, 63), 60);
    EXPECT_GT(rising + falling, 15) << "marks under rising and over falling trends";
    EXPECT_GT(count(image, price, skinColor("kline-GrayColor", 0), 60), 3) << "the start mark";
    // Only one flag was set, so the front pane is the relative strength's.
    const ChartRect rsi = item->JSZBObjs().front()->frame();
    EXPECT_GT(count(image, rsi, kLineBlue, 24), 40) << "RSI6";
    EXPECT_GT(count(image, rsi, kLineOrange, 24), 40) << "RSI12";
    EXPECT_GT(count(image, rsi, kLinePurple, 24), 40) << "RSI24";
}

}  // namespace
}  // namespace kq
