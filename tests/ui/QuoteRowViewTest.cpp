/*
 * Checks how a table row paints its bands, selection and frame, and how flash and cell colours
 * follow the settings. The painting tests draw into a small white image and compare pixels or
 * whole pictures, without a widget on screen. The colour test changes the settings between reads
 * to see which values follow at once and which are kept.
 */
#include "ui/MarketTableRowView.h"
#include "ui/QuoteCellColors.h"
#include "ui/quotes/VQQuartzTableCellView.h"

#include "ScreenTest.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class QuoteRowViewTest : public ScreenTest {
protected:
    // A 40 x 20 row painted by `paint` over white.
    template <typename Paint>
    static QImage paintRow(Paint paint) {
        // The format has no alpha, so translucent strokes are blended with the white and the
        // comparisons see the final colours.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter);
        return image;
    }
};

TEST_F(QuoteRowViewTest, BandsGrowOnePointAndTheQuoteSelectionStopsAboveTheEdge) {
    MarketTableRowView row;
    // The band covers x 10 to 19 and y 5 to 14. Grown by one point on each side it covers 9 to 20
    // and 4 to 15, so (9, 4) and (20, 15) are its corners and (8, 4) is still background.
    row.setValues({{QColor(10, 20, 30), QRectF(10, 5, 10, 10)}});
    const QImage banded = paintRow(
        [&](QPainter& painter) { row.drawBackgroundInRect(painter, QRectF(0, 0, 40, 20), Qt::gray); });
    EXPECT_TRUE(sameRgb(pixel(banded, 9, 4), QColor(10, 20, 30)));
    EXPECT_TRUE(sameRgb(pixel(banded, 20, 15), QColor(10, 20, 30)));
    EXPECT_TRUE(sameRgb(pixel(banded, 8, 4), QColor(Qt::gray)));

    const QColor stroke = skinColor("market-selectionStrokeColor", 0);
    // The lowest row of the frame's bottom line, in the middle column.
    const auto bottomLine = [&](bool other) {
        row.setIsOther(other);
        const QImage selected =
            paintRow([&](QPainter& painter) { row.drawSelectionInRect(painter, QRectF(0, 0, 40, 20)); });
        // Stays -1 when the stroke is not found. Otherwise the last match going down wins, so the
        // frame's top line does not count once the bottom one is met.
        int lowest = -1;
        for (int y = 0; y < selected.height(); ++y) {
            if (sameRgb(pixel(selected, 20, y), stroke)) lowest = y;
        }
        EXPECT_FALSE(sameRgb(pixel(selected, 20, 10), QColor(Qt::white)));  // filled inside
        return lowest;
    };
    const int quote = bottomLine(false);
    const int other = bottomLine(true);
    // Rules out a missing frame (-1) and a match on the top line alone, either of which would make
    // the comparison below meaningless.
    EXPECT_GE(quote, 17);
    // The quote tables' frame stops one point above the row's bottom; the others' frames the whole row.
    EXPECT_EQ(other, quote + 1);
}

TEST_F(QuoteRowViewTest, SelectionFrameIsThePensOneFrameOnEveryRowShape) {
    // The stroke is translucent, so a corner filled twice would come out darker than the pen's and
    // fail the exact comparison.
    const QColor stroke(0, 90, 200, 140);
    struct Case {
        QRect rect;
        bool antialiased;
    };
    const Case cases[] = {
        {{0, 0, 40, 20}, false}, {{3, 2, 30, 15}, false}, {{0, 0, 40, 3}, false},
        {{0, 0, 40, 20}, true},  {{5, 4, 9, 9}, true},
    };
    for (const Case& c : cases) {
        const auto frame = [&](auto draw) {
            return paintRow([&](QPainter& painter) {
                painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
                draw(painter);
            });
        };
        // What the pen draws: a one-point line on the rectangle's edge, inside it.
        const QImage pen = frame([&](QPainter& painter) {
            painter.setPen(QPen(stroke, 1));
            painter.setBrush(Qt::NoBrush);
            // A one-point pen is centred on its path. Moving the path in by half a point makes the
            // line cover whole pixels: for a width of 40 it runs from 0.5 to 39.5 and fills
            // columns 0 and 39.
            painter.drawRect(QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        });
        const QImage fills =
            frame([&](QPainter& painter) { MarketTableRowView::fillFrame(painter, c.rect, stroke); });
        EXPECT_EQ(fills, pen) << c.rect.x() << "," << c.rect.y() << " " << c.rect.width() << "x"
                              << c.rect.height() << (c.antialiased ? " antialiased" : "");
    }
}

TEST_F(QuoteRowViewTest, FlashesFollowTheConventionAndColoursAreKeptPerPaint) {
    settings().setGreenUP(false);
    EXPECT_EQ(VQQuartzTableCellView::riseColor(), VQQuartzTableCellView::kWhiteSkinRedFlash);
    EXPECT_EQ(VQQuartzTableCellView::fallColor(), VQQuartzTableCellView::kWhiteSkinGreenFlash);
    settings().setGreenUP(true);
    EXPECT_EQ(VQQuartzTableCellView::riseColor(), VQQuartzTableCellView::kWhiteSkinGreenFlash);

    QuoteCellColors colors;
    // This first lookup stores the colour under its name. The skin change below therefore has no
    // effect on it until clear() is called, which keeps one paint from mixing two skins.
    const QColor white = colors.colorWithName("g-red");
    EXPECT_TRUE(sameRgb(white, skinColor("g-red", 0)));
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_EQ(colors.colorWithName("g-red"), white);  // kept until the paint ends
    colors.clear();
    EXPECT_TRUE(sameRgb(colors.colorWithName("g-red"), skinColor("g-red", 1)));
}

}  // namespace
}  // namespace kq::test
