#include "features/chart/ui/BarSkyline.h"
#include "features/chart/ui/QtChartCanvas.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <limits>
#include <vector>

namespace kq {
namespace {

constexpr int kPaneWidth = 400;
constexpr int kPaneHeight = 120;
constexpr int kBarsBaseline = 110;

// The bars as the painter fills them one by one, and as the canvas fills them.
QImage filledOneByOne(const std::vector<ChartRect>& bars, const QColor& colour) {
    QImage image(kPaneWidth, kPaneHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const ChartRect& bar : bars) {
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
        const double height = i < 20 ? i * 4 : (40 - i) * 4;
        staircase.push_back({static_cast<double>(20 + i), kBarsBaseline - height, 1, height});
    }
    std::vector<ChartRect> outOfOrder = randomVolumeBars(50, 2, 3, 7);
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
        ASSERT_TRUE(BarSkyline::stripsOf(c.bars).has_value());
        EXPECT_EQ(throughTheCanvas(c.bars, colour), filledOneByOne(c.bars, ThemeColors::toQColor(colour)));
    }
}

TEST(BarSkylineTest, BarsThatAreNotWholePixelsOnOneBaselineAreLeftAlone) {
    std::vector<ChartRect> twoBaselines = randomVolumeBars(20, 1, 1, 5);
    twoBaselines[3].y -= 1;
    std::vector<ChartRect> fractional = randomVolumeBars(20, 1, 1, 6);
    fractional[5].x += 0.5;
    std::vector<ChartRect> negative = randomVolumeBars(20, 1, 1, 8);
    negative[2].width = -1;
    std::vector<ChartRect> tooWide = randomVolumeBars(2, 1, BarSkyline::kMaxSpread, 9);
    std::vector<ChartRect> tooTall = randomVolumeBars(20, 1, 1, 11);
    tooTall[4].height = 1e12;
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
    const ThemeColor colour = ThemeColor::fromRGB(0x20, 0x60, 0xc0, 0.5);
    EXPECT_EQ(throughTheCanvas(bars, colour), filledOneByOne(bars, ThemeColors::toQColor(colour)));
}

}  // namespace
}  // namespace kq
