#include "ui/PictureDecoder.h"

#include "support/PictureBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kq {
namespace {

constexpr PictureBounds kBounds{size_t{64} << 10, 300};

TEST(PictureDecoderTest, BoundsRefuseBytesAndHeadersBeforeTheDecode) {
    Bytes padded = test::solidPng(QSize(40, 40));
    padded.resize(kBounds.maxBytes, 0);  // PNG readers stop at the end chunk
    Bytes pastTheBytes = padded;
    pastTheBytes.push_back(0);
    const Bytes whole = test::solidPng(QSize(40, 40));
    // Its header whole, its pixels cut short.
    const Bytes cutShort(whole.begin(), whole.end() - 20);
    static constexpr uint8_t kTallGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x00,
                                           0xff, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                                           0xff, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                           0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    enum class Outcome { Decoded, RefusedBeforeTheDecode, RefusedByTheDecode };
    using enum Outcome;
    const struct {
        const char* what;
        Bytes bytes;
        Outcome outcome;
    } cases[] = {
        {"a small picture", whole, Decoded},
        {"the largest sides", test::solidPng(QSize(kBounds.maxSide, kBounds.maxSide)), Decoded},
        {"the most bytes", padded, Decoded},
        {"one byte more", pastTheBytes, RefusedBeforeTheDecode},
        {"one pixel too wide", test::solidPng(QSize(kBounds.maxSide + 1, 1)), RefusedBeforeTheDecode},
        {"one pixel too high", test::solidPng(QSize(1, kBounds.maxSide + 1)), RefusedBeforeTheDecode},
        {"5,700 a side in a few kilobytes", test::hugeSidedPng(5700, 5700), RefusedBeforeTheDecode},
        {"nothing", Bytes(), RefusedBeforeTheDecode},
        {"no picture", Bytes(64, 0x5a), RefusedBeforeTheDecode},
        {"a file cut short", cutShort, RefusedByTheDecode},
        // A 1 by 1 frame on a logical screen 65,280 pixels high.
        {"a GIF taller than its frame", Bytes(std::begin(kTallGif), std::end(kTallGif)), RefusedByTheDecode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = PictureDecoder::decodes();
        const QImage picture = PictureDecoder::decode(c.bytes, kBounds);
        EXPECT_EQ(!picture.isNull(), c.outcome == Decoded);
        EXPECT_EQ(PictureDecoder::decodes() - before, c.outcome == RefusedBeforeTheDecode ? 0u : 1u);
    }
}

TEST(PictureDecoderTest, AFileIsReadOnlyWithinItsBytes) {
    test::TempDir dir;
    const Bytes picture = test::solidPng(QSize(8, 8));
    test::writeFile(dir / "logo.png", std::string(picture.begin(), picture.end()));
    EXPECT_EQ(PictureDecoder::readFile((dir / "logo.png").string(), picture.size()), picture);
    EXPECT_FALSE(PictureDecoder::readFile((dir / "logo.png").string(), picture.size() - 1));
    EXPECT_FALSE(PictureDecoder::readFile((dir / "none.png").string(), picture.size()));
}

}  // namespace
}  // namespace kq
