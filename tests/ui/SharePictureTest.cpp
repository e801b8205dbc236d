/*
 * Checks the picture made for sharing a view: the snapshot with a white band 80 pixels high added
 * below it, which holds a logo, two lines of text and a QR code. One test goes through a view, one
 * hands in a ready image, and one cuts a rectangle out of a view with another address set. The
 * parts of the band are placed by coordinates that count upward from the bottom edge, turned into
 * image rows, and then checked by pixel colour, by the extent of their ink or by decoding the
 * code. The address is static state, so the test that changes it resets it.
 */
#include "ui/SharePicture.h"

#include "ui/Fonts.h"
#include "ui/TextMeasure.h"
#include "ui/ViewHelpers.h"
#include "ScreenTest.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kq {
namespace {

const QColor kSnapshotColor(0x33, 0x66, 0x99);
const std::string kAddress = "https://download.kqterminal.example/share?from=test";

class SharePictureTest : public test::ScreenTest {
protected:
    // A y-up rectangle of the picture, as designed, in QImage coordinates.
    static QRectF fromYUp(double x, double y, double w, double h, double pictureHeight) {
        // Image rows count downward, so the top row is the height less the rectangle's upper edge:
        // y = 16 and h = 48 in a picture 380 high give 380 - 16 - 48 = 316.
        return QRectF(x, pictureHeight - y - h, w, h);
    }

    // The smallest rectangle round the pixels that are not pure white, null when the area is
    // blank. The area has to lie inside the image, since each of its pixels is read.
    static QRect inkBounds(const QImage& image, const QRect& area) {
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    bounds |= QRect(x, y, 1, 1);
                }
            }
        }
        return bounds;
    }
};

TEST_F(SharePictureTest, SnapshotOf400By300GetsTheBandWithLogoQrAndTexts) {
    QWidget view;
    view.resize(400, 300);
    ViewHelpers::setBackgroundColor(&view, kSnapshotColor);
    const QImage picture = SharePicture::imageFromView(&view);
    ASSERT_EQ(picture.size(), QSize(400, 380));
    const double height = 380;

    // The snapshot above the band, the band white.
    EXPECT_EQ(picture.pixelColor(5, 5).rgb(), kSnapshotColor.rgb());
    EXPECT_EQ(picture.pixelColor(395, 299).rgb(), kSnapshotColor.rgb());
    EXPECT_EQ(picture.pixelColor(5, 300).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(395, 379).rgb(), qRgb(255, 255, 255));

    // Logo 48 × 48 at (13, 16), y up.
    const QRect logo = fromYUp(13, 16, 48, 48, height).toRect();
    EXPECT_EQ(logo, QRect(13, 316, 48, 48));
    for (const QPoint& p : {logo.topLeft(), logo.bottomRight(), logo.center()}) {
        EXPECT_EQ(picture.pixelColor(p).rgb(), kLogoColor.rgb()) << p.x() << "," << p.y();
    }
    // right() and bottom() of a QRect are the last pixels inside it. The logo covers rows 316 to
    // 363, so row 364 must be white again.
    EXPECT_EQ(picture.pixelColor(logo.left() - 1, logo.center().y()).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(logo.center().x(), logo.bottom() + 1).rgb(), qRgb(255, 255, 255));

    // QR 60 × 60 at (330, 10), y up; upright, so it scans.
    const QRect qr = fromYUp(330, 10, 60, 60, height).toRect();
    EXPECT_EQ(qr, QRect(330, 310, 60, 60));
    // Uniting the ink with the QR rectangle leaves the rectangle unchanged only if no ink lies
    // outside it. A blank area would pass as well; the decoding on the next line rules that out.
    EXPECT_EQ(inkBounds(picture, QRect(320, 300, 80, 80)).united(qr), qr);
    EXPECT_EQ(decodeQR(picture.copy(qr)), kAddress);

    // The texts sit at x = 71: the slogan with its bottom at y = 45, the caption with its top at y = 35.
    const QSizeF slogan =
        TextMeasure::sizeOfFont(QStringLiteral("Trade everywhere"), Fonts::labelFontOfSize(13));
    const QSizeF caption =
        TextMeasure::sizeOfFont(QStringLiteral("From the test terminal"), Fonts::labelFontOfSize(11));
    const QRectF sloganBox = fromYUp(71, 45, slogan.width(), slogan.height(), height);
    const QRectF captionBox = fromYUp(71, 35 - caption.height(), caption.width(), caption.height(), height);
    // From right of the logo, whose last column is 60, up to column 329, just before the QR code,
    // so that text is the only ink measured.
    const QRect textArea(62, 300, 330 - 62, 80);
    const QRect ink = inkBounds(picture, textArea);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(sloganBox.united(captionBox).adjusted(-1, -1, 1, 1).contains(QRectF(ink)))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "×" << ink.height();
    EXPECT_FALSE(inkBounds(picture, sloganBox.toAlignedRect() & textArea).isNull());
    EXPECT_FALSE(inkBounds(picture, captionBox.toAlignedRect() & textArea).isNull());
    // The first glyph's anti-aliased edge may touch the pixel before.
    EXPECT_GE(ink.left(), 70);
    EXPECT_LE(ink.left(), 73);
}

TEST_F(SharePictureTest, WidePicturesGetTheLargeLogo) {
    QImage snapshot(420, 100, QImage::Format_ARGB32);
    snapshot.fill(kSnapshotColor);
    const QImage picture = SharePicture::addAppInfoForImage(snapshot);
    ASSERT_EQ(picture.size(), QSize(420, 180));
    const QRect logo = fromYUp(13, 12, 56, 56, 180).toRect();
    EXPECT_EQ(picture.pixelColor(logo.topLeft()).rgb(), kLogoColor.rgb());
    EXPECT_EQ(picture.pixelColor(logo.bottomRight()).rgb(), kLogoColor.rgb());
    EXPECT_EQ(picture.pixelColor(logo.right() + 1, logo.center().y()).rgb(), qRgb(255, 255, 255));
    const QRect ink = inkBounds(picture, QRect(72, 100, 420 - 70 - 72, 80));
    // The text keeps its distance of 10 from the logo: 13 + 56 + 10 = 79 here against 13 + 48 + 10
    // = 71 in the picture 400 wide, so both limits move by 8.
    EXPECT_GE(ink.left(), 78);
    EXPECT_LE(ink.left(), 81);
    EXPECT_EQ(decodeQR(picture.copy(fromYUp(350, 10, 60, 60, 180).toRect())), kAddress);
}

TEST_F(SharePictureTest, RectOfAViewAndASetAddress) {
    QWidget view;
    view.resize(400, 200);
    ViewHelpers::setBackgroundColor(&view, kSnapshotColor);
    SharePicture::setDownloadPageAddress("https://elsewhere.example/app");
    const QImage picture = SharePicture::imageFromView(&view, QRect(10, 10, 300, 120));
    // Reset before the assertions: a failing ASSERT leaves the test at once and would carry the
    // other address into later tests.
    SharePicture::setDownloadPageAddress({});
    ASSERT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(decodeQR(picture.copy(fromYUp(300 - 70, 10, 60, 60, 200).toRect())),
              "https://elsewhere.example/app");
    EXPECT_EQ(SharePicture::downloadPageAddress(), kAddress);
    EXPECT_TRUE(SharePicture::addAppInfoForImage(QImage()).isNull());
}

}  // namespace
}  // namespace kq
