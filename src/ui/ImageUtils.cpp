/*
 * Loads themed images and reworks pictures, with one process-wide cache behind the loading. A key
 * becomes an asset name through the skin's string table, and imageNamed() turns that into a
 * picture, read from disk when the cache has no entry. Pictures of outside files sit in a second
 * map and take three steps: readPictureFile() gives bytes and digest, keptPictureOfFile() looks
 * for a match, and keepPictureOfFile() files what the caller decoded. One mutex guards both maps
 * and is not held while files are read. The resizing, joining and flipping methods share no state.
 */
#include "ui/ImageUtils.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "platform/BundlePath.h"
#include "platform/Crypto.h"
#include "platform/Immortal.h"
#include "platform/Log.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kq {

namespace {

// Handed out whole by imageKeys(). The lookups below do not consult it, so a key missing here
// still resolves.
constexpr std::string_view kImageKeys[] = {
    "Bottom_radar_click",
    "Bottom_radar_default",
    "C_stock",
    "Facebook",
    "ImgLoadFaild",
    "Login_broler_blue",
    "Login_broler_gray",
    "P_stock",
    "QQIcon",
    "QQ_hover",
    "Sample",
    "Vestrel",
    "V_stock",
    "a_stock",
    "add_normal_new",
    "add_pressed_new",
    "anpanfullscreen",
    "apply_lv2",
    "arror_delayed",
    "arror_trial",
    "arrow_down",
    "arrow_right",
    "b_eye",
    "box_unselection",
    "characteristic_blue",
    "characteristic_green",
    "characteristic_orange",
    "characteristic_red",
    "down_arrow",
    "facebook_hover",
    "fast_Features",
    "h_stock",
    "jianshou",
    "jiashou",
    "marketArrowDown",
    "marketArrowUP",
    "mima",
    "moveToLeft",
    "moveToLeftClick",
    "moveToRight",
    "moveToRightClick",
    "name",
    "nominal_gu",
    "nominal_rong",
    "nominal_tong",
    "personnalIcon",
    "slogan",
    "stockShare",
    "titleView_left",
    "titleView_right",
    "unbind_lock",
    "wechatIcon",
    "weibo",
    "weibo_hover",
    "weixin_hover",
    "zhandian",
    "夜间",
    "日间",
    "标签",
    "标签2",
    "档位1",
    "档位10",
    "档位5",
    "自选",
    "自选2",
};

// A picture decoded from a file that came from outside, with the digest of the bytes it came from.
struct KeptPicture {
    // Compared on lookup, so a picture is not handed out for changed bytes under the same path.
    std::string digest;
    QImage picture;
};

struct ImageCache {
    std::mutex mutex;
    std::map<std::string, QImage, std::less<>> images;  // by file path; guarded by mutex
    std::map<std::string, KeptPicture, std::less<>> kept;  // by file path; guarded by mutex
};

ImageCache& imageCache() {
    // Never destroyed: pictures decoded on the pool may still be filed here while static destructors run at
    // exit.
    static ImageCache& cache = makeImmortal<ImageCache>();
    return cache;
}

QImage blankImage(QSize size) {
    // A new QImage holds uninitialised pixels, and a joined image is not painted all over, so the
    // fill is needed.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

std::span<const std::string_view> ImageUtils::imageKeys() {
    return kImageKeys;
}

std::string_view ImageUtils::imageTableForSkin(int64_t skinType) {
    return skinType <= AppSetting::kSkinWhite ? kWhiteImageTable : kBlackImageTable;
}

std::string ImageUtils::assetNameForKey(std::string_view key) {
    return assetNameForKey(key, AppSetting::defaultSetting().skinType());
}

std::string ImageUtils::assetNameForKey(std::string_view key, int64_t skinType) {
    std::string name = Bundle::localizedString(key, imageTableForSkin(skinType));
    return name.empty() ? std::string(key) : name;
}

QImage ImageUtils::imageWithName(std::string_view key) {
    return imageNamed(assetNameForKey(key));
}

QImage ImageUtils::imageNamed(std::string_view assetName) {
    if (assetName.empty()) {
        return {};
    }
    // Looked up by the file it would be before asking the file system: screens ask for their images at
    // every paint, and an image read once is kept. So is the want of one (a null image): a skin without the
    // file is not asked again at each paint, until the cache is cleared.
    const std::string file = bundleResourcePath(assetName, kImageExtension, kImagesFolder).string();
    auto& cache = imageCache();
    {
        std::lock_guard lock(cache.mutex);
        if (const auto hit = cache.images.find(file); hit != cache.images.end()) {
            return hit->second;
        }
    }
    QImage image;
    if (const auto path = Bundle::pathForResource(assetName, kImageExtension, kImagesFolder)) {
        image = QImage(QString::fromStdString(path->string()));
        if (image.isNull()) KQ_LOG_WARN("image asset {} cannot be read", file);
    }
    std::lock_guard lock(cache.mutex);
    // The lock was free during the load, so another thread may have filed the same asset
    // meanwhile. emplace() keeps the entry already there, and both callers get that picture.
    return cache.images.emplace(file, image).first->second;
}

void ImageUtils::clearImageCache() {
    auto& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    cache.images.clear();
    cache.kept.clear();
}

std::optional<ImageUtils::PictureFile> ImageUtils::readPictureFile(const std::string& path, size_t maxBytes) {
    std::optional<Bytes> bytes = PictureDecoder::readFile(path, maxBytes);
    if (!bytes) {
        auto& cache = imageCache();
        std::lock_guard lock(cache.mutex);
        if (const auto gone = cache.kept.find(path); gone != cache.kept.end()) cache.kept.erase(gone);
        return std::nullopt;
    }
    std::string digest = Crypto::sha256Hex(*bytes);
    return PictureFile{std::move(*bytes), std::move(digest)};
}

std::optional<QImage> ImageUtils::keptPictureOfFile(const std::string& path, const std::string& digest) {
    auto& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    // An entry with another digest is left in place here; the next keepPictureOfFile() for the
    // path overwrites it.
    if (const auto hit = cache.kept.find(path); hit != cache.kept.end() && hit->second.digest == digest) {
        return hit->second.picture;
    }
    return std::nullopt;
}

void ImageUtils::keepPictureOfFile(const std::string& path, std::string digest, QImage picture) {
    auto& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    cache.kept.insert_or_assign(path, KeptPicture{std::move(digest), std::move(picture)});
}

double ImageUtils::compressionFactor(size_t dataSize, int64_t aimKB) {
    // A KB is 1000 bytes here: 2,000,000 bytes with an aim of 500 give 500 × 1000 ÷ 2,000,000 =
    // 0.25, which becomes JPEG quality 25. Empty data gives 1 rather than a division by zero.
    return dataSize == 0 ? 1.0 : static_cast<double>(aimKB) * 1000.0 / static_cast<double>(dataSize);
}

int ImageUtils::jpegQualityForFactor(double factor) {
    // Written as a negation so that NaN, which fails the comparison, also ends at 0 instead of
    // reaching lround().
    if (!(factor > 0)) {
        return 0;
    }
    // Factors above 1 are capped first: 1.7 gives 100, while 0.256 rounds to 26.
    return static_cast<int>(std::lround(std::min(factor, 1.0) * kJpegBestQuality));
}

std::optional<Bytes> ImageUtils::compressImgData(const std::optional<Bytes>& data, int64_t aimKB) {
    if (!data) {
        return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(data->data(), static_cast<int>(data->size()))) {
        return std::nullopt;
    }
    return compressedImageDataWithImg(image, compressionFactor(data->size(), aimKB));
}

std::optional<Bytes> ImageUtils::compressedImageDataWithImg(const QImage& image, double rate) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: transparent parts come out white rather than black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded, so all drawing is finished by
        // then.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    if (!opaque.save(&buffer, "JPEG", jpegQualityForFactor(rate))) {
        KQ_LOG_WARN("JPEG encoding of a {}×{} image failed", image.width(), image.height());
        return std::nullopt;
    }
    return Bytes(encoded.begin(), encoded.end());
}

QImage ImageUtils::resizeImage(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) {
        return {};
    }
    QImage result = blankImage(size);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return result;
}

QImage ImageUtils::resizeImage1(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) {
        return {};
    }
    const double w = image.width();
    const double h = image.height();
    const double sx = size.width() / w;
    const double sy = size.height() / h;
    // The larger factor fills both sides, and the crop is worked out in source pixels. For 400×200
    // into 100×100, sx is 0.25 and sy 0.5, so f is 0.5, the source part is 200×200, x is (400 -
    // 200) ÷ 2 = 100 and y is 0.
    const double f = sx > sy ? sx : sy;
    const double sourceWidth = size.width() / f;
    const double sourceHeight = size.height() / f;
    // The crop is centred on whichever side overflows, so it reads the same with y up or down.
    const double x = sx <= sy ? (w - sourceWidth) / 2 : 0;
    const double y = sx < sy ? 0 : (h - sourceHeight) / 2;
    QImage result = blankImage(size);
    QPainter painter(&result);
    // Source mode stores the picture's pixels, alpha included, instead of blending them with the
    // background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, size.width(), size.height()), image,
                      QRectF(x, y, sourceWidth, sourceHeight));
    return result;
}

QImage ImageUtils::resizeImage2(const QImage& image, QSize size) {
    if (image.isNull() || size.isEmpty()) {
        return {};
    }
    // Unlike resizeImage1(), this places the whole scaled picture and lets the target cut it. For
    // 301×200 into 100×100, f is 0.5, the scaled size is 150.5 rounded up to 151 by 100, and the
    // offset is -25.5 by 0.
    const double f = std::max(static_cast<double>(size.width()) / image.width(),
                              static_cast<double>(size.height()) / image.height());
    const QSize scaled(static_cast<int>(std::ceil(image.width() * f)),
                       static_cast<int>(std::ceil(image.height() * f)));
    QImage result = blankImage(size);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Zero or negative on each side, as the scaled picture is at least as large as the target; the
    // painter clips what falls outside.
    const QPointF offset((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0);
    painter.drawImage(QRectF(offset, QSizeF(scaled)), image);
    return result;
}

QImage ImageUtils::jointedImageWithImages(const std::vector<QImage>& images) {
    int width = 0;
    int height = 0;
    // Null images measure 0×0, so they add nothing to the width or the height.
    for (const QImage& image : images) {
        width += image.width();
        height = std::max(height, image.height());
    }
    if (width == 0 || height == 0) {
        return {};
    }
    // Images of 10×8 and 20×12 give a 30×12 result: the first is drawn at x 0 and y 4, the second
    // at x 10 and y 0, and the area above the first stays transparent.
    QImage result = blankImage(QSize(width, height));
    QPainter painter(&result);
    int x = 0;
    for (const QImage& image : images) {
        // Each sits on the common bottom edge.
        painter.drawImage(x, height - image.height(), image);
        x += image.width();
    }
    return result;
}

// mirrored() takes its flags as horizontal, then vertical, so `horizontal` here, which names the
// axis of the flip, sets the second flag and not the first.
QImage ImageUtils::turnUpsideDownAndMirrorSourceImage(const QImage& source, bool horizontal) {
    if (source.isNull() || source.width() == 0 || source.height() == 0) {
        return {};
    }
    // A half turn then a mirror: across the vertical axis leaves the rows reversed, across the horizontal
    // axis leaves the columns reversed.
    return horizontal ? source.mirrored(false, true) : source.mirrored(true, false);
}

}  // namespace kq
