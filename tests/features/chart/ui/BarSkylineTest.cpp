/*
 * Compares, pixel by pixel, what QtChartCanvas::fillRects() paints with what QPainter paints for
 * the same bars. Each comparison renders the list twice onto equal white images, once through the
 * canvas and once through a plain painter, and requires the images to be equal.
 * BarSkyline::stripsOf() is also asked directly which lists it accepts: whole-pixel bars on one
 * baseline give strips, others give no value. The bars come from fixed seeds.
 */
#include "features/chart/ui/BarSkyline.h"
#include "features/chart/ui/QtChartCanvas.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace kq {
namespace {

// The random volume bars are under 100 high, so on a baseline of 110 their tops stay at 11 or
// lower in the pane.
constexpr int kPaneWidth = 400;
constexpr int kPaneHeight = 120;
constexpr int kBarsBaseline = 110;

// The bars as the painter fills them one by one, and as the canvas fills them.
QImage filledOneByOne(const std::vector<ChartRect>& bars, const QColor& colour) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const ChartRect& bar : bars) {
        // The casts to int lose nothing, since the tests pass only whole-pixel bars here.
        painter.fillRect(QRect(static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(bar.width),
                               static_cast<int>(bar.height)),
                         colour);
    }
    return image;
}

QImage throughTheCanvas(const std::vector<ChartRect>& bars, const ThemeColor& colour) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, 1);
    canvas.setAntialiasing(false);
    canvas.fillRects(bars, colour);
    return image;
}

// Bars of random heights on one baseline, `width` pixels wide every `step` pixels (overlapping when the step
// is the smaller, with gaps when it is the larger).
std::vector<ChartRect> randomVolumeBars(int count, int width, int step, uint32_t seed) {
    std::vector<ChartRect> bars;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same bars on
        // every platform. The low bits of such a generator repeat quickly, hence the shift before
        // the remainder; heights run from 0 to 99.
        seed = seed * 1664525u + 1013904223u;
        const double height = (seed >> 8) % 100;
        bars.push_back(
            {static_cast<double>(10 + i * step), kBarsBaseline - height, static_cast<double>(width), height});
    }
    return bars;
}

TEST(BarSkylineTest, StripsCoverTheSamePixelsAsTheBars) {
    struct Case {
        const char* name;
        std::vector<ChartRect> bars;
    };
    std::vector<ChartRect> staircase;
    for (int i = 0; i < 40; ++i) {
        // Rises by 4 a bar from 0 to 80 at i = 20, then falls by 4 to end at 4, so every neighbour
        // differs in height.
        const double height = i < 20 ? i * 4 : (40 - i) * 4;
        staircase.push_back({static_cast<double>(20 + i), kBarsBaseline - height, 1, height});
    }
    std::vector<ChartRect> outOfOrder = randomVolumeBars(50, 2, 3, 7);
    // The bar at x = 157 now comes first and the one at x = 10 last, so the list is no longer
    // sorted by x.
    std::swap(outOfOrder.front(), outOfOrder.back());
    const Case cases[] = {
        {"one pixel wide, side by side", randomVolumeBars(300, 1, 1, 1)},
        {"two pixels wide, with gaps", randomVolumeBars(120, 2, 3, 2)},
        {"overlapping", randomVolumeBars(150, 3, 2, 3)},
        {"up and down a staircase", staircase},
        {"out of order", outOfOrder},
        {"some of no height", randomVolumeBars(200, 1, 1, 4)},
    };
    const ThemeColor colour = ThemeColor::fromRGB(0xc0, 0x20, 0x30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the pixel check could pass on bars that were never turned into strips.
        ASSERT_TRUE(BarSkyline::stripsOf(c.bars).has_value());
        EXPECT_EQ(throughTheCanvas(c.bars, colour), filledOneByOne(c.bars, ThemeColors::toQColor(colour)));
    }
}

TEST(BarSkylineTest, BarsThatAreNotWholePixelsOnOneBaselineAreLeftAlone) {
    std::vector<ChartRect> twoBaselines = randomVolumeBars(20, 1, 1, 5);
    // Each list from here on breaks a single condition. Moving one top up by 1 with the height
    // kept ends that bar at 109 instead of 110.
    twoBaselines[3].y -= 1;
    std::vector<ChartRect> fractional = randomVolumeBars(20, 1, 1, 6);
    fractional[5].x += 0.5;
    std::vector<ChartRect> negative = randomVolumeBars(20, 1, 1, 8);
    negative[2].width = -1;
    // The second bar starts kMaxSpread pixels after the first, so with its own width the pair
    // spans one pixel more than that.
    std::vector<ChartRect> tooWide = randomVolumeBars(2, 1, BarSkyline::kMaxSpread, 9);
    std::vector<ChartRect> tooTall = randomVolumeBars(20, 1, 1, 11);
    tooTall[4].height = 1e12;
    // A double holds 1e12 exactly, so the bar still ends on 110 and only its size can be the
    // reason for refusal.
    tooTall[4].y = kBarsBaseline - 1e12;
    std::vector<ChartRect> infinite = randomVolumeBars(20, 1, 1, 12);
    infinite[0].width = std::numeric_limits<double>::infinity();
    for (const auto& bars :
         {twoBaselines, fractional, negative, tooWide, tooTall, infinite, std::vector<ChartRect>{}}) {
        EXPECT_FALSE(BarSkyline::stripsOf(bars).has_value());
    }
}

TEST(BarSkylineTest, TranslucentBarsAreStillFilledOneByOne) {
    // Where bars overlap, a translucent colour is laid on twice; their union would lay it on once.
    const std::vector<ChartRect> bars = randomVolumeBars(100, 3, 2, 10);
    // Three pixels wide every two, the bars at 10 and 12 both cover pixel column 12, where half
    // opacity applied twice differs from once.
    const ThemeColor colour = ThemeColor::fromRGB(0x20, 0x60, 0xc0, 0.5);
    EXPECT_EQ(throughTheCanvas(bars, colour), filledOneByOne(bars, ThemeColors::toQColor(colour)));
}

// Fractional bars without antialiasing: as the painter's own rectangle fill lays them, and through the
// canvas, which fills the same pixels as whole ones.
QImage fractionalThroughThePainter(const std::vector<ChartRect>& bars, const QColor& colour) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QVector<QRectF> list;
    for (const ChartRect& bar : bars) {
        list.append(QRectF(bar.x, bar.y, bar.width, bar.height));
    }
    // With a pen, drawRects() would also outline each bar and touch pixels outside the fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(list.constData(), static_cast<int>(list.size()));
    return image;
}

QImage fractionalThroughTheCanvas(const std::vector<ChartRect>& bars, const ThemeColor& colour) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtChartCanvas canvas(painter, 1);
    canvas.setAntialiasing(false);
    canvas.fillRects(bars, colour);
    return image;
}

TEST(BarSkylineTest, FractionalBarsFillThePixelsThePainterFills) {
    struct Case {
        const char* name;
        std::vector<ChartRect> bars;
    };
    // Hairlines half a pixel into their slots with tops anywhere, as a tick chart's volume pane draws them.
    std::vector<ChartRect> hairlines;
    // Edges on quarters and halves (a pixel's centre), sizes down to nothing, anywhere on the pane.
    std::vector<ChartRect> edges;
    // Bars that reach past the pane, which the painter fills itself.
    std::vector<ChartRect> past = {
        {-3.25, 10, 4.5, 20}, {390.5, 50, 20, 10}, {100.5, -7.25, 1, 30}, {200.25, 100.5, 1, 40}};
    uint32_t seed = 21;
    // Holds the seed by reference, so each call moves the sequence on. It returns a double, so
    // that dividing by 4 or 97 keeps the fraction.
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>((seed >> 8) % range);
    };
    for (int i = 0; i < 190; ++i) {
        // At most 9999 / 97, about 103.1, which leaves the top near 6.9 and inside the pane.
        const double height = next(10000) / 97.0;
        hairlines.push_back({10.5 + 2 * i, kBarsBaseline - height, 1, height});
    }
    for (int i = 0; i < 3000; ++i) {
        // The right edge reaches at most 376.75 + 10.749 and the bottom 76.75 + 39.999, so these
        // bars stay within 400 by 120.
        const double x = 2 + next(1500) / 4;
        const double y = 2 + next(300) / 4;
        // Every fifth bar is under 1/64 of a pixel wide, possibly 0, and so may cover no pixel
        // centre at all.
        const double width = i % 5 == 0 ? next(64) / 4096 : next(40) / 4 + next(1000) / 1000;
        const double height = i % 3 == 0 ? next(80) / 2 : next(40000) / 1000;
        edges.push_back({x, y, width, std::min(height, kPaneHeight - 1 - y)});
    }
    // The four bars of the last case cross the left, right, top and bottom edges in turn; the
    // second, for one, runs from 390.5 to 410.5 on a pane 400 wide.
    const Case cases[] = {{"hairlines", hairlines}, {"edges", edges}, {"past the pane", past}};
    const ThemeColor colour = ThemeColor::fromRGB(0xc0, 0x20, 0x30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bar is drawn alone first, so that a mismatch names the bar; in the full list an
        // overlapping neighbour could hide it.
        for (const ChartRect& bar : c.bars) {
            const std::vector<ChartRect> one = {bar};
            ASSERT_EQ(fractionalThroughTheCanvas(one, colour),
                      fractionalThroughThePainter(one, ThemeColors::toQColor(colour)))
                << bar.x << " " << bar.y << " " << bar.width << " " << bar.height;
        }
        EXPECT_EQ(fractionalThroughTheCanvas(c.bars, colour),
                  fractionalThroughThePainter(c.bars, ThemeColors::toQColor(colour)));
    }
}

}  // namespace
}  // namespace kq
