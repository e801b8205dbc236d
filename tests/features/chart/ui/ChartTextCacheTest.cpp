#include "features/chart/ui/ChartTextCache.h"
#include "features/chart/ui/QtChartCanvas.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <string>

namespace kq {
namespace {

QImage blank() {
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The leftmost, topmost, rightmost and bottommost inked pixels.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A label laid out once draws where the painter's own text drawing puts it, top left at the point given, and
// measures as the font does, from the cache as on its first drawing.
TEST(ChartTextCacheTest, LabelsDrawAndMeasureAsTheFontDoes) {
    const ThemeColor ink = ThemeColor::fromRGB(0x20, 0x40, 0x80);
    for (const double size : {9.0, 12.0}) {
        for (const std::string text : {"20.15", "09:30", "-1.25%", "成交量"}) {
            SCOPED_TRACE(text + " " + std::to_string(size));
            const QFont font = Fonts::systemFontOfSize(size);
            const QFontMetricsF metrics(font);
            QImage expected = blank();
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(ThemeColors::toQColor(ink));
                painter.drawText(QPointF(6, 5 + metrics.ascent()), QString::fromStdString(text));
            }
            for (int pass = 0; pass < 2; ++pass) {
                QImage drawn = blank();
                QPainter painter(&drawn);
                QtChartCanvas canvas(painter, 1);
                canvas.drawText(text, {6, 5}, ink, size);
                const ChartSize measured = canvas.textSize(text, size);
                painter.end();
                EXPECT_EQ(inkOf(drawn), inkOf(expected)) << "pass " << pass;
                EXPECT_DOUBLE_EQ(measured.width, metrics.horizontalAdvance(QString::fromStdString(text)));
                EXPECT_DOUBLE_EQ(measured.height, metrics.height());
            }
        }
    }
}

// Full, the cache starts afresh rather than growing with every price a chart ever showed.
TEST(ChartTextCacheTest, StaysWithinItsCapacity) {
    auto& cache = ChartTextCache::shared();
    const QFont font = Fonts::systemFontOfSize(10);
    for (size_t i = 0; i < ChartTextCache::kCapacity + 10; ++i) {
        cache.entry(font, 40, std::to_string(i));
        ASSERT_LE(cache.size(), ChartTextCache::kCapacity);
    }
    // Another font of the same key is laid out again, not taken for the first.
    const QFont bold = Fonts::boldSystemFontOfSize(10);
    const double plainWidth = cache.entry(font, 40, "88888.888").width;
    EXPECT_DOUBLE_EQ(cache.entry(bold, 40, "88888.888").width,
                     QFontMetricsF(bold).horizontalAdvance(QStringLiteral("88888.888")));
    EXPECT_DOUBLE_EQ(cache.entry(font, 40, "88888.888").width, plainWidth);
}

}  // namespace
}  // namespace kq
