/*
 * Paints candles into an in-memory image and compares single pixels with the skin's colours, then
 * takes a ChartViewController from a day file on disk through live quotes to showing and hiding
 * its view. render() builds a new view and item on each call and keeps them in the fixture. The
 * probe helpers read their coordinates from that item, so they work only after render() and fit
 * only its latest image. The empty-chart and controller tests build their own objects and do not
 * call render().
 */
#include "ScreenTest.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineView.h"
#include "support/QuietPort.h"

#include "foundation/FileManager.h"
#include "foundation/KlineSetting.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "platform/AtomicFile.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <optional>

namespace kq {
namespace {

// Prices come in the order open, high, low, close, all as floats, so a swapped pair compiles
// without complaint.
DayBarDiao makeBar(int32_t date, float open, float high, float low, float close, double share = 1000) {
    DayBarDiao bar;
    bar.setDate(date);
    bar.setOpen(open);
    bar.setHigh(high);
    bar.setLow(low);
    bar.setClose(close);
    bar.setShare(share);
    return bar;
}

// Candle pixel probes on the test skin, where every colour key has a colour of its own.
class KlineViewTest : public test::ScreenTest {
protected:
    // Wide enough that cutting a coordinate down to a whole pixel does not push a probe out of the
    // candle's body.
    static constexpr float kSlot = 40;

    // Draws the bars at 1 device pixel per point with slots of kSlot points.
    QImage render(const std::vector<DayBarDiao>& bars, int16_t style, int32_t anpanDate = 0) {
        m_view = std::make_unique<KlineView>(KlineItem::kModeFull);
        m_view->resize(800, 500);
        m_item = std::make_shared<KlineItemRK>("B600000", KlineItem::kModeFull, style);
        m_item->setAnpanDate(anpanDate);
        // Keeps only the hide flag. render() does not clear m_signHidden, so the value of an
        // earlier call stays until the handler runs again.
        m_item->setAnPanSignHandler([this](bool hide, bool, float, float, float) { m_signHidden = hide; });
        m_view->setKlineItem(m_item);
        m_item->setKlineDataWithData(bars, false);
        m_item->setHostBounds(ChartSize{800, 500});
        EXPECT_TRUE(m_item->calculateData());
        // Set after calculateData(), so that the drawing and the probes share kSlot whatever width
        // the calculation settled on.
        m_item->klineWindow()->setCurrentW(kSlot);
        QImage image(800, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        // At scale 1 a chart point is one image pixel, so the helpers can use item coordinates on
        // the image unconverted.
        m_view->drawPass(painter, 1);
        return image;
    }

    // The centre of bar i's body, a point inside its wick above the body, and its body's edges.
    QPoint bodyCentre(size_t i) const {
        // Slot i starts 40 * i to the right of m_x(), and the body is 2 narrower than its slot.
        // Bar 2 starts at 80 and has its centre at 99.
        const float x = static_cast<float>(m_item->m_x()) + kSlot * static_cast<float>(i);
        const float y = m_item->getYcoordinateWithKlineUnits(i);
        const float h = m_item->getHeightWithUnits(i);
        return QPoint(static_cast<int>(x + (kSlot - 2) / 2), static_cast<int>(y + h / 2));
    }
    // Takes the point halfway between the high and the top of the body, so the bar needs a high
    // above both open and close.
    QPoint wickAboveBody(size_t i) const {
        const float x = static_cast<float>(m_item->m_x()) + kSlot * static_cast<float>(i);
        const float top = m_item->getHighPriceYcoordinateWithKlineUnits(i);
        const float body = m_item->getYcoordinateWithKlineUnits(i);
        return QPoint(static_cast<int>(x + (kSlot - 2) / 2), static_cast<int>((top + body) / 2));
    }
    // Which colour stands for a rise is a setting, so riseKey() and fallKey() swap together and
    // the tests hold under either choice.
    QColor riseKey() const { return skinColor(settings().isGreenUP() ? "g-green" : "g-red", 0); }
    QColor fallKey() const { return skinColor(settings().isGreenUP() ? "g-red" : "g-green", 0); }

    // Whether a pixel of `color` lies in the box.
    static bool anyPixel(const QImage& image, const QRect& box, const QColor& color) {
        // QRect::bottom() and right() are the last row and column inside the box, hence the <= in
        // both loops. An empty box finds nothing.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                // The bounds come first because pixelColor() must not be asked for a point outside
                // the image. Parts of a box beyond the edge are skipped.
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                    sameRgb(image.pixelColor(x, y), color, 8)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<KlineView> m_view;
    std::shared_ptr<KlineItemRK> m_item;
    // Empty until the handler has run, which keeps "never called" apart from "called with false".
    std::optional<bool> m_signHidden;
};

// Each bar has a wick at both ends, so wickAboveBody() works for all of them: bar 1 has its body
// from 14 down to 11 and its wick from 15 to 9.
const std::vector<DayBarDiao> kBars = {
    makeBar(20240102, 10, 13, 8, 12),   // rises
    makeBar(20240103, 14, 15, 9, 11),   // falls
    makeBar(20240104, 12, 14, 10, 12),  // doji
    makeBar(20240105, 11, 17, 9, 15),   // rises
};

TEST_F(KlineViewTest, SolidCandlesInRiseAndFallColours) {
    const QImage image = render(kBars, KlineSetting::kAllSolid);
    EXPECT_TRUE(sameRgb(pixel(image, bodyCentre(0).x(), bodyCentre(0).y()), riseKey()));
    EXPECT_TRUE(sameRgb(pixel(image, bodyCentre(1).x(), bodyCentre(1).y()), fallKey()));
    EXPECT_TRUE(sameRgb(pixel(image, wickAboveBody(1).x(), wickAboveBody(1).y()), fallKey()));
}

TEST_F(KlineViewTest, DojiIsAFlatLineInTheFlatColourWithItsWick) {
    const QImage image = render(kBars, KlineSetting::kAllSolid);
    const float x = static_cast<float>(m_item->m_x()) + kSlot * 2;
    const int y = static_cast<int>(m_item->getYcoordinateWithKlineUnits(2));
    const QColor flat = skinColor("g-appColor", 0);
    // Probes 3 pixels into the slot, far from the wick near 19, so a hit comes from the flat line.
    // Three rows allow for rounding.
    EXPECT_TRUE(anyPixel(image, QRect(static_cast<int>(x) + 3, y - 1, 1, 3), flat));
    // Three pixels above the midpoint, further away from the flat line, so that the wick itself is
    // what gets tested.
    EXPECT_TRUE(sameRgb(pixel(image, wickAboveBody(2).x(), wickAboveBody(2).y() - 3), flat));
}

TEST_F(KlineViewTest, HollowRisingCandleKeepsItsWickOutOfTheBody) {
    const QImage image = render(kBars, KlineSetting::kHollowRising);
    const QColor background = skinColor("g-background1", 0);
    // The body's centre lies in the same column as the wick, so background here shows that the
    // wick is not drawn through the hollow body.
    EXPECT_TRUE(sameRgb(pixel(image, bodyCentre(3).x(), bodyCentre(3).y()), background)) << "hollow body";
    EXPECT_TRUE(sameRgb(pixel(image, wickAboveBody(3).x(), wickAboveBody(3).y()), riseKey())) << "upper wick";
    const float x = static_cast<float>(m_item->m_x()) + kSlot * 3;
    // At half the body's height, so only the side of the outline can match and not its top or
    // bottom.
    const QRect leftEdge(static_cast<int>(x) - 1, bodyCentre(3).y(), 3, 1);
    EXPECT_TRUE(anyPixel(image, leftEdge, riseKey())) << "outline";
    EXPECT_TRUE(sameRgb(pixel(image, bodyCentre(1).x(), bodyCentre(1).y()), fallKey()))
        << "falling stays solid";
}

TEST_F(KlineViewTest, HighestAndLowestMarks) {
    const QImage image = render(kBars, KlineSetting::kAllSolid);
    const QColor mark = skinColor("g-appSecondColor", 0);
    // The highest high (17) is bar 3's: a circle just above its wick; the lowest low (8) bar 0's, below.
    const int x3 = static_cast<int>(m_item->m_x() + kSlot * 3);
    const int top = static_cast<int>(m_item->getHighPriceYcoordinateWithKlineUnits(3));
    // With kSlot at 40 the box covers the rows from top - 42 to top - 3 and so stays clear of the
    // wick.
    EXPECT_TRUE(anyPixel(
        image, QRect(x3, top - static_cast<int>(kSlot) - 2, static_cast<int>(kSlot), static_cast<int>(kSlot)),
        mark));
    const int x0 = static_cast<int>(m_item->m_x());
    // The high's y plus the height from high to low gives the y of the low, where the lower wick
    // ends.
    const int bottom = static_cast<int>(m_item->getHighPriceYcoordinateWithKlineUnits(0) +
                                        m_item->getHighLowPriceHeightWithUnits(0));
    EXPECT_TRUE(
        anyPixel(image, QRect(x0, bottom + 1, static_cast<int>(kSlot), static_cast<int>(kSlot)), mark));
}

TEST_F(KlineViewTest, GreyMarketBarIsGreyAndPlacesTheSign) {
    const QImage image = render(kBars, KlineSetting::kAllSolid, 20240103);
    // Bar 0 is dated 20240102, before the given 20240103. Its grey is a fixed colour and not a
    // skin key.
    EXPECT_TRUE(sameRgb(pixel(image, bodyCentre(0).x(), bodyCentre(0).y()), QColor(127, 127, 127)));
    ASSERT_TRUE(m_signHidden.has_value());
    EXPECT_FALSE(*m_signHidden);
    // No bar is earlier than this date. The flag was false after the first render, so the handler
    // has to run again to turn it true.
    render(kBars, KlineSetting::kAllSolid, 20240102);
    EXPECT_TRUE(m_signHidden.value_or(false)) << "no grey-market bar at the left edge hides the sign";
}

TEST_F(KlineViewTest, NoBarsDrawsFrameAndGridOnly) {
    KlineView view(KlineItem::kModeFull);
    view.resize(400, 300);
    auto item = std::make_shared<KlineItemRK>("B600000");
    view.setKlineItem(item);
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    // The item has had neither bars nor a calculateData() call, so drawing has to cope with an
    // item that holds no results.
    view.drawPass(painter, 1);
    EXPECT_TRUE(sameRgb(pixel(image, 100, 5), skinColor("kline-showdata", 0)));
    EXPECT_TRUE(sameRgb(pixel(image, 62, 100), skinColor("kline-frameboard", 0)));
}

// The controller on a real day file in the data root, then a live quote.
TEST_F(KlineViewTest, ControllerLoadsTheDayFileAndFollowsTheQuote) {
    const auto path = KQHistoryBarCache::dayFilePath("B600000");
    ASSERT_TRUE(path);
    std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
    // 36-byte records written field by field: int32 date, four floats, two doubles, little-endian.
    Bytes file;
    // Writes as many bytes as the argument's type has, so the types at the calls matter: close -
    // 0.5 would be a double and add 8 bytes instead of 4. Writing the fields singly also avoids
    // the padding a struct could get before its doubles.
    const auto put = [&file](const auto& value) {
        uint8_t bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        file.insert(file.end(), bytes, bytes + sizeof(value));
    };
    for (int i = 0; i < 120; ++i) {
        const float close = 10.0f + static_cast<float>(i % 9);
        // Uses 28 days a month, so all dates are real: i = 28 gives 20240201 and the last, i =
        // 119, gives 20240508.
        put(int32_t{20240101 + (i / 28) * 100 + i % 28});
        put(close - 0.5f);
        put(close + 1);
        put(close - 1);
        put(close);
        put(1000.0 + i);
        put((1000.0 + i) * close);
    }
    ASSERT_TRUE(AtomicFile::write(*path, file));

    ChartViewController controller(test::quietPort());
    controller.klineView()->resize(800, 500);
    // Connected before setStock(), so that the signal cannot be missed.
    QSignalSpy loaded(&controller, &ChartViewController::dayBarsLoaded);
    controller.setStock("B600000");
    // Runs the event loop until the signal arrives and fails after 30 seconds.
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_EQ(loaded.takeFirst().at(0).toInt(), 120);
    ASSERT_EQ(controller.item()->kline_data()->size(), 120u);
    controller.item()->setHostBounds(ChartSize{800, 500});
    ASSERT_TRUE(controller.item()->calculateData());
    ASSERT_EQ(controller.klineView()->klineWindow(), controller.item()->klineWindow()) << "the view keeps it";

    ItemReport report;
    // Later than the file's last day, 20240508, so the quote adds a bar instead of changing the
    // last one.
    report.setDate(20240601);
    report.setOpen(12);
    report.setHigh(13);
    report.setLow(11);
    report.setNominal(12.5f);
    report.setShares(5000);
    EXPECT_TRUE(controller.applyQuote(report.report()));
    EXPECT_FALSE(controller.applyQuote(report.report())) << "nothing changed";
    report.setNominal(12.75f);
    EXPECT_TRUE(controller.applyQuote(report.report()));
    const auto& series = *controller.item()->kline_data();
    // Three quotes for one day add a single bar: 120 from the file plus one. The changed price
    // went into that bar.
    ASSERT_EQ(series.size(), 121u);
    // 12.75 has an exact float value, so plain equality works.
    EXPECT_EQ(series.close(120), 12.75f);
    ASSERT_TRUE(controller.item()->calculateData());
    EXPECT_EQ(controller.klineView()->klineWindow()->rightCursor(), 120)
        << "the window follows the newest bar";

    // The live read runs only while the chart is on screen.
    EXPECT_FALSE(controller.isReadingLive()) << "never shown";
    controller.klineView()->show();
    // show() only requests the window. Exposure comes later through events, so the test waits
    // before it looks at the live read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.klineView()));
    EXPECT_TRUE(controller.isReadingLive());
    // Hiding has to stop the live read at once, as the check follows with no wait.
    controller.klineView()->hide();
    EXPECT_FALSE(controller.isReadingLive());
}

}  // namespace
}  // namespace kq
