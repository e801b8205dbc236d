#pragma once

#include "platform/Bytes.h"
#include "ui/PictureDecoder.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Themed images and plain image work: the image-key lookup, JPEG re-encoding before uploads, resizing,
// joining and flipping. Every operation makes a new image and leaves its input alone.
//
// An image key resolves through an unlocalized string table chosen by the skin ("WhiteImage" for skin 0 and
// below, "BlackImage" above, so the black skin and dark mode share one) to an asset name, the file
// resources/images/<asset>.png. A key that no table holds is taken as the asset name itself.
//
// Sizes are in pixels; positions follow QImage (origin top left, y down).
class ImageUtils {
public:
    static constexpr std::string_view kWhiteImageTable = "WhiteImage";
    static constexpr std::string_view kBlackImageTable = "BlackImage";
    static constexpr std::string_view kImagesFolder = "images";
    static constexpr std::string_view kImageExtension = "png";
    static constexpr int kJpegBestQuality = 100;

    // Every image key the screens name; both tables hold all of them.
    static std::span<const std::string_view> imageKeys();

    static std::string_view imageTableForSkin(int64_t skinType);
    static std::string assetNameForKey(std::string_view key);
    static std::string assetNameForKey(std::string_view key, int64_t skinType);
    // The key's image in the current skin; null when its asset does not exist.
    static QImage imageWithName(std::string_view key);
    // The asset itself, loaded once per file and kept; null when there is no such asset.
    static QImage imageNamed(std::string_view assetName);
    // Forgets the loaded assets and the kept pictures of files.
    static void clearImageCache();
    // A file that came from outside, as its picture is kept: its bytes and their digest.
    struct PictureFile {
        Bytes bytes;
        std::string digest;
    };
    // The file's bytes when it holds at most `maxBytes`; nothing, and its kept picture forgotten, when there
    // is no file or a larger one. Blocks on the file: not on the main thread.
    static std::optional<PictureFile> readPictureFile(const std::string& path, size_t maxBytes);
    // The picture kept for the file while it holds the bytes of `digest`: a null one for bytes refused
    // before, so that they are not decoded again; nothing when none is kept. Any thread.
    static std::optional<QImage> keptPictureOfFile(const std::string& path, const std::string& digest);
    // Keeps the file's picture of the bytes of `digest`; a null picture marks them refused. Any thread.
    static void keepPictureOfFile(const std::string& path, std::string digest, QImage picture);

    // Decodes `data` and encodes it once as JPEG with the factor (aimKB × 1000) ÷ size: no loop, no check of
    // the result, and a factor above 1 (data already below the aim) means the best quality. Nothing for
    // absent data or data that is not a decodable image.
    static std::optional<Bytes> compressImgData(const std::optional<Bytes>& data, int64_t aimKB);
    static double compressionFactor(size_t dataSize, int64_t aimKB);
    // JPEG with a compression factor from 0 (smallest) to 1 (best); nothing for a null image.
    static std::optional<Bytes> compressedImageDataWithImg(const QImage& image, double rate);
    // The JPEG quality (0–100) a factor stands for.
    static int jpegQualityForFactor(double factor);

    // Stretched over the whole size; the aspect ratio is not kept.
    static QImage resizeImage(const QImage& image, QSize size);
    // Scaled to fill the size and cropped to its middle.
    static QImage resizeImage1(const QImage& image, QSize size);
    // Scaled to cover the size (each side of the scaled image rounded up) and centred in an image of the
    // size, so the overflow is cut evenly from both sides.
    static QImage resizeImage2(const QImage& image, QSize size);
    // Side by side in list order, bottoms aligned; as wide as all together, as high as the highest.
    static QImage jointedImageWithImages(const std::vector<QImage>& images);
    // `horizontal` true: upside down (rows reversed, columns kept); false: mirrored left to right. Null for a
    // null or empty source.
    static QImage turnUpsideDownAndMirrorSourceImage(const QImage& source, bool horizontal);
};

}  // namespace kq
