/*
 * Draws the grey-market badges and the market icon into images and checks them by size, by pixel
 * and against the measured text. textBounds finds where the text landed by comparing pixels with
 * the background, and the layout and skin tests build on it. The skin is set before a badge is
 * drawn, as its translucency follows the setting in force at that moment.
 */
#include "ui/AnpanBadge.h"

#include "ui/Fonts.h"
#include "ui/TextMeasure.h"
#include "ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kq {
namespace {

class AnpanBadgeTest : public test::ScreenTest {
protected:
    // Bounds of the pixels that differ from the badge's background (sampled in its middle row's left end,
    // clear of the rounded corners and the text).
    static QRect textBounds(const QImage& image) {
        // The sample lies in the scanned range, which leaves out 8 columns at either side: 8 to
        // 231 for a width of 240. If nothing differs, the rectangle stays null.
        const QRgb background = image.pixel(10, image.height() / 2);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 8; x < image.width() - 8; ++x) {
                if (image.pixel(x, y) != background) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    }
};

// A negative side gives no image at all, while a zero size gives a result holding a null image.
// The larger fonts start at exactly 200, so 199 and 200 pin the edge.
TEST_F(AnpanBadgeTest, SizesDecideNothingEmptyOrFonts) {
    EXPECT_EQ(AnpanBadge::drawAnpanLogo(std::nullopt, QSizeF(-1, 50)), std::nullopt);
    EXPECT_EQ(AnpanBadge::drawAnpanopenTime("16:15", QSizeF(50, -1)), std::nullopt);
    const auto empty = AnpanBadge::drawAnpanLogo("x", QSizeF(0, 0));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isNull());

    EXPECT_EQ(AnpanBadge::logoFontSizes(199).title, 18);
    EXPECT_EQ(AnpanBadge::logoFontSizes(199).line, 11);
    EXPECT_EQ(AnpanBadge::logoFontSizes(200).title, 24);
    EXPECT_EQ(AnpanBadge::logoFontSizes(200).line, 13);
    EXPECT_EQ(AnpanBadge::openTimeFontSizes(199).title, 14);
    EXPECT_EQ(AnpanBadge::openTimeFontSizes(200).line, 18);
}

TEST_F(AnpanBadgeTest, LogoLinesSitAboveAndBelowTheMiddle) {
    const QSizeF size(240, 100);
    const auto badge = AnpanBadge::drawAnpanLogo(std::nullopt, size);
    ASSERT_TRUE(badge);
    ASSERT_EQ(badge->size(), QSize(240, 100));
    // Title bottom at h/2 − 4 (y up), the second line ("Source:--" without a source) 8 below the middle.
    const QSizeF title = TextMeasure::sizeOfFont(QStringLiteral("GREY MARKET"), Fonts::labelFontOfSize(24));
    const QSizeF line = TextMeasure::sizeOfFont(QStringLiteral("Source:--"), Fonts::labelFontOfSize(13));
    // Turns y up into y down as height − y − box height: the title's bottom lands at 100 − 46 = 54
    // and the second line's top at 58, whatever the fonts measure.
    const QRectF titleBox((240 - title.width()) / 2, 100 - (50 - 4) - title.height(), title.width(),
                          title.height());
    const QRectF lineBox((240 - line.width()) / 2, 100 - (50 - line.height() - 8) - line.height(),
                         line.width(), line.height());
    const QRect ink = textBounds(*badge);
    ASSERT_FALSE(ink.isNull());
    // One pixel of slack takes in smoothed edges. Ink above 54 and below 58 then shows that both
    // lines were drawn.
    EXPECT_TRUE(titleBox.united(lineBox).adjusted(-1, -1, 1, 1).contains(QRectF(ink)));
    EXPECT_LT(ink.top(), titleBox.bottom());
    EXPECT_GT(ink.bottom(), lineBox.top());
    // Both lines centred.
    EXPECT_NEAR(ink.center().x(), 120, 2);
}

TEST_F(AnpanBadgeTest, TranslucencyAndTextColourFollowTheSkin) {
    struct Case {
        int64_t skin;
        int backgroundAlpha;
    };
    for (const Case& c : {Case{0, 31}, Case{1, 51}, Case{2, 51}}) {
        settings().setSkinType(c.skin);
        const auto badge = AnpanBadge::drawAnpanopenTime("16:15-18:30", QSizeF(200, 80));
        ASSERT_TRUE(badge);
        const QColor background = badge->pixelColor(10, 40);
        EXPECT_NEAR(background.alpha(), c.backgroundAlpha, 1) << "skin " << c.skin;
        EXPECT_EQ(background.red(), 0);
        // The text is lighter than the background: white at 0.7 on the white skin, a faint grey otherwise.
        int strongest = 0;
        // With no text the rectangle is null, its bottom and right are −1, the loops do not run,
        // and `strongest` stays 0 and fails the check below.
        const QRect ink = textBounds(*badge);
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            for (int x = ink.left(); x <= ink.right(); ++x) {
                strongest = std::max(strongest, badge->pixelColor(x, y).alpha());
            }
        }
        EXPECT_GT(strongest, c.backgroundAlpha) << "skin " << c.skin;
        // Text at 0.7 over a background alpha of 31 comes to about 178.5 + 0.3 × 31 ≈ 188, just
        // above the bound of 180.
        if (c.skin == 0) {
            EXPECT_GT(strongest, 180);
        } else {
            EXPECT_LT(strongest, 120);
        }
    }
}

TEST_F(AnpanBadgeTest, MarketIconFitsItsTextWhenGivenNoSize) {
    const QSizeF text = TextMeasure::sizeOfFont(QStringLiteral("Grey"), Fonts::labelFontOfSize(12));
    EXPECT_EQ(AnpanBadge::marketIconSizeForText("Grey"), QSizeF(text.width() + 4, text.height() + 2));
    const QImage icon = AnpanBadge::drawAnPanMarketIcon("Grey", QSizeF(0, 0), 3);
    // Fractions round up so the text is not cut: a fitted width of 27.4 would give 28 pixels.
    EXPECT_EQ(icon.size(), QSize(static_cast<int>(std::ceil(text.width() + 4)),
                                 static_cast<int>(std::ceil(text.height() + 2))));
    // rgb() leaves the alpha out, so only the colour is compared here.
    EXPECT_EQ(icon.pixelColor(1, icon.height() / 2).rgb(), QColor(253, 156, 51).rgb());
    EXPECT_LT(icon.pixelColor(0, 0).alpha(), 64);  // a rounded corner

    settings().setSkinType(1);
    // A given size is used as it stands, and a last argument of 0 leaves the corner square, so
    // pixel (0, 0) has the full colour.
    const QImage sized = AnpanBadge::drawAnPanMarketIcon("Grey", QSizeF(60, 20), 0);
    EXPECT_EQ(sized.size(), QSize(60, 20));
    EXPECT_EQ(sized.pixelColor(0, 0).rgb(), QColor(253, 156, 51).rgb());
}

}  // namespace
}  // namespace kq
