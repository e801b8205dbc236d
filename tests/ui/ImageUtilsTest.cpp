#include "ui/ImageUtils.h"

#include "ScreenTest.h"
#include "platform/Bundle.h"
#include "platform/StringsTable.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

class ImageUtilsTest : public test::ScreenTest {
protected:
    static QImage solid(QSize size, const QColor& color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    // Three vertical stripes: red, green, blue, each a third of the width.
    static QImage stripes(QSize size) {
        QImage image = solid(size, Qt::red);
        QPainter painter(&image);
        painter.fillRect(size.width() / 4, 0, size.width() / 2, size.height(), Qt::green);
        painter.fillRect(size.width() * 3 / 4, 0, size.width() / 4, size.height(), Qt::blue);
        return image;
    }
    static Bytes encoded(const QImage& image, const char* format) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return Bytes(data.begin(), data.end());
    }
};

TEST_F(ImageUtilsTest, KeysResolveThroughTheSkinsImageTable) {
    struct Case {
        int64_t skin;
        QColor color;
    };
    for (const Case& c :
         {Case{0, kWhiteUpColor}, Case{-1, kWhiteUpColor}, Case{1, kBlackUpColor}, Case{2, kBlackUpColor}}) {
        settings().setSkinType(c.skin);
        const QImage image = ImageUtils::imageWithName("marketArrowUP");
        ASSERT_FALSE(image.isNull()) << "skin " << c.skin;
        EXPECT_EQ(image.pixelColor(5, 5).rgb(), c.color.rgb()) << "skin " << c.skin;
    }
    EXPECT_EQ(ImageUtils::imageTableForSkin(2), "BlackImage");
    EXPECT_EQ(ImageUtils::imageTableForSkin(0), "WhiteImage");
    EXPECT_EQ(ImageUtils::imageTableForSkin(-1), "WhiteImage");

    // A key no table holds is its own asset name, in every skin.
    for (int64_t skin : {0, 1}) {
        settings().setSkinType(skin);
        const QImage arrow = ImageUtils::imageWithName("down_arrow");
        ASSERT_EQ(arrow.size(), QSize(10, 8));
        EXPECT_EQ(arrow.pixelColor(1, 1).rgb(), kDownArrowColor.rgb());
    }
    // A table entry whose asset is missing, and an unknown key: nothing.
    EXPECT_TRUE(ImageUtils::imageWithName("slogan").isNull());
    EXPECT_TRUE(ImageUtils::imageWithName("no_such_image").isNull());
}

TEST(ImageUtilsResources, EveryKeyHasAnAssetInBothTables) {
    for (std::string_view table : {ImageUtils::kWhiteImageTable, ImageUtils::kBlackImageTable}) {
        const auto strings =
            StringsTable::load(Bundle::resourcesPath() / "strings" / (std::string(table) + ".strings"));
        ASSERT_TRUE(strings) << table;
        for (std::string_view key : ImageUtils::imageKeys()) {
            const std::string* asset = strings->find(key);
            ASSERT_NE(asset, nullptr) << table << " lacks " << key;
            EXPECT_FALSE(ImageUtils::imageNamed(*asset).isNull()) << table << ": " << key << " → " << *asset;
        }
    }
    EXPECT_FALSE(ImageUtils::imageNamed("KTHShareSloganIcon").isNull());
}

// Pictures the screens name by their asset, with no table between: the prompt's icons, the remember-password
// box ticked and unticked and the order-fills toggle of today's orders.
TEST(ImageUtilsResources, AssetsNamedDirectlyAreBundled) {
    for (std::string_view asset : {"yeah", "oops", "remind_password_normal", "remind_password_selected",
                                   "hidorderdetail", "showorderdetail"}) {
        EXPECT_FALSE(ImageUtils::imageNamed(asset).isNull()) << asset;
    }
    // The unticked box is a box: its edge drawn, its inside clear, where the ticked one is filled.
    const QImage normal = ImageUtils::imageNamed("remind_password_normal");
    const QImage selected = ImageUtils::imageNamed("remind_password_selected");
    ASSERT_EQ(normal.size(), selected.size());
    EXPECT_GT(normal.pixelColor(4, 12).alpha(), 128);
    EXPECT_GT(normal.pixelColor(19, 12).alpha(), 128);
    EXPECT_EQ(normal.pixelColor(12, 12).alpha(), 0);
    EXPECT_GT(selected.pixelColor(12, 6).alpha(), 128);
}

// Screens ask for their images at every paint: a file the skin lacks is looked for once, and again only once
// the cache is cleared, as it is when the skin's files change.
TEST_F(ImageUtilsTest, AMissingImageIsLookedForOnceUntilTheCacheIsCleared) {
    EXPECT_TRUE(ImageUtils::imageNamed("fixture_late_image").isNull());
    writeImage("fixture_late_image", QSize(6, 6), Qt::red);
    EXPECT_TRUE(ImageUtils::imageNamed("fixture_late_image").isNull());
    ImageUtils::clearImageCache();
    const QImage found = ImageUtils::imageNamed("fixture_late_image");
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.size(), QSize(6, 6));
}

TEST_F(ImageUtilsTest, JpegReencodingUsesTheRatioOfAimToSize) {
    EXPECT_NEAR(ImageUtils::compressionFactor(300000, 100), 1.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(ImageUtils::compressionFactor(50000, 100), 2.0);
    EXPECT_EQ(ImageUtils::jpegQualityForFactor(2.0), 100);  // above 1: the best quality
    EXPECT_EQ(ImageUtils::jpegQualityForFactor(1.0 / 3), 33);
    EXPECT_EQ(ImageUtils::jpegQualityForFactor(-1), 0);

    EXPECT_EQ(ImageUtils::compressImgData(std::nullopt, 100), std::nullopt);
    EXPECT_EQ(ImageUtils::compressImgData(toBytes("not an image"), 100), std::nullopt);
    EXPECT_EQ(ImageUtils::compressedImageDataWithImg(QImage(), 0.5), std::nullopt);

    QImage photo(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        }
    }
    const Bytes png = encoded(photo, "PNG");
    const auto small = ImageUtils::compressImgData(png, 1);
    const auto best = ImageUtils::compressImgData(png, 10000);
    ASSERT_TRUE(small && best);
    EXPECT_LT(small->size(), best->size());
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(small->data(), static_cast<int>(small->size()), "JPEG"));
    EXPECT_EQ(decoded.size(), photo.size());
}

TEST_F(ImageUtilsTest, ResizeFillAndCrop) {
    const QImage stretched = ImageUtils::resizeImage(stripes(QSize(200, 100)), QSize(50, 80));
    ASSERT_EQ(stretched.size(), QSize(50, 80));
    EXPECT_EQ(stretched.pixelColor(2, 40).rgb(), QColor(Qt::red).rgb());

    // 200 × 100 to 100 × 100: the middle square, which is all green.
    for (const QImage& square : {ImageUtils::resizeImage1(stripes(QSize(200, 100)), QSize(100, 100)),
                                 ImageUtils::resizeImage2(stripes(QSize(200, 100)), QSize(100, 100))}) {
        ASSERT_EQ(square.size(), QSize(100, 100));
        for (const QPoint& p : {QPoint(2, 2), QPoint(50, 50), QPoint(97, 97)}) {
            EXPECT_TRUE(sameRgb(square.pixelColor(p), Qt::green, 8)) << p.x() << "," << p.y();
        }
    }
    // 100 × 200 to 100 × 100: the middle band across.
    QImage tall = solid(QSize(100, 200), Qt::red);
    QPainter(&tall).fillRect(0, 50, 100, 100, Qt::green);
    const QImage band = ImageUtils::resizeImage1(tall, QSize(100, 100));
    EXPECT_TRUE(sameRgb(band.pixelColor(50, 2), Qt::green, 8));
    EXPECT_TRUE(sameRgb(band.pixelColor(50, 97), Qt::green, 8));
    EXPECT_TRUE(ImageUtils::resizeImage(QImage(), QSize(5, 5)).isNull());
}

TEST_F(ImageUtilsTest, JoiningSitsImagesOnACommonBottom) {
    const QImage joined =
        ImageUtils::jointedImageWithImages({solid(QSize(10, 20), Qt::red), solid(QSize(5, 10), Qt::blue)});
    ASSERT_EQ(joined.size(), QSize(15, 20));
    EXPECT_EQ(joined.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(joined.pixelColor(12, 15).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(joined.pixelColor(12, 5).alpha(), 0);  // above the shorter image
    EXPECT_TRUE(ImageUtils::jointedImageWithImages({}).isNull());
}

TEST_F(ImageUtilsTest, FlippingTurnsOrMirrors) {
    QImage source = solid(QSize(4, 3), Qt::white);
    source.setPixelColor(0, 0, Qt::red);  // top-left corner
    const QImage upsideDown = ImageUtils::turnUpsideDownAndMirrorSourceImage(source, true);
    EXPECT_EQ(upsideDown.pixelColor(0, 2).rgb(), QColor(Qt::red).rgb());  // top row became the bottom row
    const QImage mirrored = ImageUtils::turnUpsideDownAndMirrorSourceImage(source, false);
    EXPECT_EQ(mirrored.pixelColor(3, 0).rgb(), QColor(Qt::red).rgb());  // left column became the right one
    EXPECT_TRUE(ImageUtils::turnUpsideDownAndMirrorSourceImage(QImage(), true).isNull());
    EXPECT_TRUE(
        ImageUtils::turnUpsideDownAndMirrorSourceImage(QImage(0, 5, QImage::Format_ARGB32), false).isNull());
}

}  // namespace
}  // namespace kq
