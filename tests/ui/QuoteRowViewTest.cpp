#include "ui/MarketTableRowView.h"
#include "ui/QuoteCellColors.h"
#include "ui/VQQuartzTableCellView.h"

#include "ScreenTest.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class QuoteRowViewTest : public ScreenTest {
protected:
    // A 40 x 20 row painted by `paint` over white.
    template <typename Paint>
    static QImage paintRow(Paint paint) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter);
        return image;
    }
};

TEST_F(QuoteRowViewTest, BandsGrowOnePointAndTheQuoteSelectionStopsAboveTheEdge) {
    MarketTableRowView row;
    row.setValues({{QColor(10, 20, 30), QRectF(10, 5, 10, 10)}});
    const QImage banded = paintRow(
        [&](QPainter& painter) { row.drawBackgroundInRect(painter, QRectF(0, 0, 40, 20), Qt::gray); });
    EXPECT_TRUE(sameRgb(pixel(banded, 9, 4), QColor(10, 20, 30)));
    EXPECT_TRUE(sameRgb(pixel(banded, 20, 15), QColor(10, 20, 30)));
    EXPECT_TRUE(sameRgb(pixel(banded, 8, 4), QColor(Qt::gray)));

    const QColor stroke = skinColor("market-selectionStrokeColor", 0);
    for (const bool other : {false, true}) {
        row.setIsOther(other);
        const QImage selected =
            paintRow([&](QPainter& painter) { row.drawSelectionInRect(painter, QRectF(0, 0, 40, 20)); });
        // The frame's bottom line: the row's last point for other tables, one above it for quote tables.
        EXPECT_EQ(sameRgb(pixel(selected, 20, 19), stroke), other) << other;
        EXPECT_EQ(sameRgb(pixel(selected, 20, 18), stroke), !other) << other;
        EXPECT_TRUE(sameRgb(pixel(selected, 0, 10), stroke));
    }
}

TEST_F(QuoteRowViewTest, FlashesFollowTheConventionAndColoursAreKeptPerPaint) {
    settings().setGreenUP(false);
    EXPECT_EQ(VQQuartzTableCellView::riseColor(), VQQuartzTableCellView::kWhiteSkinRedFlash);
    EXPECT_EQ(VQQuartzTableCellView::fallColor(), VQQuartzTableCellView::kWhiteSkinGreenFlash);
    settings().setGreenUP(true);
    EXPECT_EQ(VQQuartzTableCellView::riseColor(), VQQuartzTableCellView::kWhiteSkinGreenFlash);

    QuoteCellColors colors;
    const QColor white = colors.colorWithName("g-red");
    EXPECT_TRUE(sameRgb(white, skinColor("g-red", 0)));
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_EQ(colors.colorWithName("g-red"), white);  // kept until the paint ends
    colors.clear();
    EXPECT_TRUE(sameRgb(colors.colorWithName("g-red"), skinColor("g-red", 1)));
}

}  // namespace
}  // namespace kq::test
