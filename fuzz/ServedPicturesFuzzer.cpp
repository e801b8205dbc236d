// A picture a server serves or a broker's configuration names, through the one bounded decoder: under each
// reader's bounds and under far tighter ones, and through each reader as it reads its bytes (the account's
// served and chosen pictures, an activity's card picture, a broker's logo kept in the cache folder, which is
// decoded once for the same bytes). The header checks the decoder makes first (the format, a JPEG's scans,
// an icon's entries, the pixels a GIF's codes ask for) also read every input whatever its first bytes say, so
// that the walks over markers, directories and codes meet the whole of it. Only the checks are instrumented:
// the decoders are Qt's.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/account/ui/AccountPictures.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "foundation/FileManager.h"
#include "platform/Immortal.h"
#include "ui/GifWork.h"
#include "ui/ImageViewHelpers.h"
#include "ui/PictureDecoder.h"
#include "ui/PictureHeaders.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

using namespace kq;

namespace {

constexpr PictureBounds kServedPictureBounds[] = {
    ImageViewHelpers::kPictureBounds,
    {AccountPictures::kMaxServedBytes, AccountPictures::kMaxServedSide},
    {ActivityPictureCache::kMaxPictureBytes, ActivityPictureCache::kMaxPictureSide},
    {size_t{2} << 20, 2048},  // the users' group picture
    {4096, 64},
};
constexpr const char* kServedLogoFile = "served-logo";

bool pictureWithin(const QImage& picture, size_t size, PictureBounds bounds) {
    return picture.isNull() || (size <= bounds.maxBytes && picture.width() <= bounds.maxSide &&
                                picture.height() <= bounds.maxSide);
}

fuzz::NamedMemoryFile& servedLogoFile() {
    static fuzz::NamedMemoryFile& file = []() -> fuzz::NamedMemoryFile& {
        fuzz::scratchCacheFolder("kq-fuzz-pictures");
        std::filesystem::create_directories(FileManager::cachePath());
        return makeImmortal<fuzz::NamedMemoryFile>(ImageViewHelpers::cachedFilePath(kServedLogoFile));
    }();
    return file;
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(ServedPictures) {
    const ByteView input(data, size);
    const std::optional<PictureFormat> format = PictureHeaders::formatOf(input);
    // A JPEG's scans lie past its start of image, and a scan is at least a marker and its length.
    KQ_FUZZ_CHECK(PictureHeaders::jpegScans(input) <= size / 4);
    // An icon that agrees holds its directory and an entry.
    KQ_FUZZ_CHECK(!PictureHeaders::icoEntriesAgree(input) || size >= 6 + 16);
    KQ_FUZZ_CHECK(PictureHeaders::gifScreen(input).isValid() == (size >= 10));
    // No bound is below nothing asked, and a looser one holds whatever a tighter one does.
    KQ_FUZZ_CHECK(!GifWork::withinBound(input, 0) || GifWork::withinBound(input, UINT64_MAX));
    for (const PictureBounds& bounds : kServedPictureBounds) {
        const uint64_t before = PictureDecoder::decodes();
        KQ_FUZZ_CHECK(pictureWithin(PictureDecoder::decode(input, bounds), size, bounds));
        // Nothing of a format the servers do not serve, of more scans than an encoder writes, or of more
        // pixels than a GIF's frames hold, is decoded.
        const auto side = static_cast<uint64_t>(bounds.maxSide);
        // What the worker holds a decode to is never more than a picture of the largest sides.
        KQ_FUZZ_CHECK(PictureDecoder::decodingBytes(input, bounds) <= 4 * side * side);
        KQ_FUZZ_CHECK(PictureDecoder::decodingBytes(input, bounds, QSize(64, 32)) <= 4 * side * side);
        KQ_FUZZ_CHECK(PictureDecoder::decodes() == before ||
                      (format &&
                       (format != PictureFormat::Jpeg ||
                        PictureHeaders::jpegScans(input) <= PictureDecoder::kMaxJpegScans) &&
                       (format != PictureFormat::Gif ||
                        GifWork::withinBound(input, PictureDecoder::kMaxGifScreens * side * side))));
    }
    const Bytes bytes(input.begin(), input.end());
    const std::optional<QImage> served = AccountPictures::decode(bytes);
    KQ_FUZZ_CHECK(
        !served ||
        pictureWithin(*served, size, {AccountPictures::kMaxServedBytes, AccountPictures::kMaxServedSide}));
    const std::optional<QImage> chosen = AccountPictures::decodeChosen(bytes);
    KQ_FUZZ_CHECK(
        !chosen ||
        pictureWithin(*chosen, size, {AccountPictures::kMaxChosenBytes, AccountPictures::kMaxChosenSide}));
    KQ_FUZZ_CHECK(
        pictureWithin(ActivityPictureCache::decodeChecked(input), size,
                      {ActivityPictureCache::kMaxPictureBytes, ActivityPictureCache::kMaxPictureSide}));

    servedLogoFile().replace(input);
    const QImage logo = ImageViewHelpers::cachedPicture(kServedLogoFile);
    KQ_FUZZ_CHECK(pictureWithin(logo, size, ImageViewHelpers::kPictureBounds));
    // The same bytes again are the kept picture, not a second decode.
    const uint64_t decodes = PictureDecoder::decodes();
    KQ_FUZZ_CHECK(ImageViewHelpers::cachedPicture(kServedLogoFile).cacheKey() == logo.cacheKey());
    KQ_FUZZ_CHECK(PictureDecoder::decodes() == decodes);
    return 0;
}
