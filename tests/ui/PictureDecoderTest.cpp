/*
 * Feeds encoded, hand-built and hostile picture bytes to PictureDecoder and checks how far they
 * got as well as what came back. The running count of PictureDecoder::decodes() tells a refusal
 * made from the bytes and headers, which leaves it still, from a failure inside the decode, which
 * moves it by one. Tables of inputs go through expectOutcomes, which compares both signs under one
 * small set of bounds. Other tests look at pixels, sizes, processor time and file reading, or ask
 * PictureHeaders directly for a JPEG's number of scans.
 */
#include "ui/PictureDecoder.h"

#include "peers/HostilePictures.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"
#include "ui/PictureHeaders.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <iterator>

namespace kq {
namespace {

// 65,536 bytes and 300 pixels a side: low enough that inputs exactly at a bound and one past it
// stay cheap to make.
constexpr PictureBounds kBounds{size_t{64} << 10, 300};

using peers::HostilePictures;

// Both refusals give a null picture; only the count of decodes separates them. A case expected as
// RefusedBeforeTheDecode therefore fails if a decoder was started, even though nothing came of it.
enum class Outcome { Decoded, RefusedBeforeTheDecode, RefusedByTheDecode };

struct PictureCase {
    const char* what;
    Bytes bytes;
    Outcome outcome;
};

void expectOutcomes(const std::vector<PictureCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on across cases and tests, so only its difference says anything about
        // this one.
        const uint64_t before = PictureDecoder::decodes();
        const QImage picture = PictureDecoder::decode(c.bytes, kBounds);
        EXPECT_EQ(!picture.isNull(), c.outcome == Outcome::Decoded);
        EXPECT_EQ(PictureDecoder::decodes() - before, c.outcome == Outcome::RefusedBeforeTheDecode ? 0u : 1u);
    }
}

Bytes encoded(const QImage& picture, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function has
    // one to return. After a failed write the caller still gets whatever bytes were written.
    EXPECT_TRUE(writer.write(picture)) << format;
    return Bytes(bytes.begin(), bytes.end());
}

QImage solid(QSize size) {
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage of a given size has uninitialised pixels; without the fill the encoded bytes
    // could differ from run to run.
    picture.fill(Qt::darkBlue);
    return picture;
}

// A literal's bytes, the zero bytes inside it too.
template <size_t N>
Bytes bytesOf(const char (&text)[N]) {
    // N counts the zero that ends the literal, so one is taken off. Going by N instead of looking
    // for a zero keeps the whole of the WebP sample, which has zeros within its first eight bytes.
    return Bytes(text, text + N - 1);
}

TEST(PictureDecoderTest, BoundsRefuseBytesAndHeadersBeforeTheDecode) {
    Bytes padded = test::solidPng(QSize(40, 40));
    padded.resize(kBounds.maxBytes, 0);  // PNG readers stop at the end chunk
    // The two copies differ by one trailing zero, 65,536 bytes against 65,537, so their different
    // outcomes can only come from the byte bound.
    Bytes pastTheBytes = padded;
    pastTheBytes.push_back(0);
    // Also the source of the shortened copy: as the whole file decodes, the missing end alone
    // explains the other's failure.
    const Bytes whole = test::solidPng(QSize(40, 40));
    // Its header whole, its pixels cut short.
    const Bytes cutShort(whole.begin(), whole.end() - 20);
    static constexpr uint8_t kTallGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x00,
                                           0xff, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
                                           0xff, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                           0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    using enum Outcome;
    // Width and height are held separately and inclusively: 300 by 300 passes with 90,000 pixels,
    // while 301 by 1 is refused with 301. The file cut short is the one case to reach the decoder
    // and fail there, since its header gives no cause for refusal.
    expectOutcomes({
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
        // A 1 by 1 frame on a logical screen 65,280 pixels high, to which the frame would be decoded.
        {"a GIF taller than its frame", Bytes(std::begin(kTallGif), std::end(kTallGif)),
         RefusedBeforeTheDecode},
    });
}

TEST(PictureDecoderTest, OnlyTheFormatsServersServeReachADecoder) {
    static constexpr uint8_t kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x2c, 0x00, 0x00, 0x00, 0x00,
                                       0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    Bytes cursor = encoded(solid(QSize(16, 16)), "ico");
    // An ICO file keeps its type in bytes 2 and 3, low byte first: 1 for an icon, 2 for a cursor.
    // The images stay as they were, so the type alone brings the refusal.
    cursor[2] = 2;  // the same directory as a cursor's
    using enum Outcome;
    // A null picture would not be enough for the refused formats: Qt also gives one when it has no
    // plugin for a format. The unmoved count shows that they were turned away before a decoder was
    // asked.
    expectOutcomes({
        {"PNG", test::solidPng(QSize(8, 8)), Decoded},
        {"JPEG", encoded(solid(QSize(8, 8)), "jpeg"), Decoded},
        {"GIF", Bytes(std::begin(kGif), std::end(kGif)), Decoded},
        {"BMP", encoded(solid(QSize(8, 8)), "bmp"), Decoded},
        {"ICO", encoded(solid(QSize(16, 16)), "ico"), Decoded},
        // Formats Qt reads, which no server serves.
        {"PPM", bytesOf("P6\n2 2\n255\n\1\2\3\1\2\3\1\2\3\1\2\3"), RefusedBeforeTheDecode},
        {"PGM", bytesOf("P2\n2 2\n255\n0 1 2 3\n"), RefusedBeforeTheDecode},
        {"XBM", bytesOf("#define p_width 8\n#define p_height 1\nstatic char p_bits[] = {0x01};\n"),
         RefusedBeforeTheDecode},
        {"XPM", bytesOf("/* XPM */\nstatic const char* p[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n"),
         RefusedBeforeTheDecode},
        {"an ICO cursor", cursor, RefusedBeforeTheDecode},
        {"WebP", bytesOf("RIFF\x1a\0\0\0WEBPVP8L\x0d\0\0\0\x2f\0\0\0\x10\x07\x10\x11\x11\x88\x88\xfe\x07\0"),
         RefusedBeforeTheDecode},
        // A PNG behind a byte of something else, which Qt would find by its content.
        {"a PNG one byte in",
         [] {
             Bytes shifted{0x00};
             const Bytes png = test::solidPng(QSize(8, 8));
             shifted.insert(shifted.end(), png.begin(), png.end());
             return shifted;
         }(),
         RefusedBeforeTheDecode},
    });
}

// Processor time of the calling thread, not time on the clock, so a busy machine does not fail the
// limit. Work handed to another thread would not show in it.
std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

TEST(PictureDecoderTest, AGifWhoseCodesAskBillionsOfPixelsIsRefusedAtOnce) {
    // An activity's bounds, which the bomb is within.
    constexpr PictureBounds kServed{size_t{4} << 20, 4096};
    // The limit below stays the same while the bytes grow fourfold. The largest, 4 << 20 =
    // 4,194,304 bytes, is exactly the byte bound and still within it.
    for (const size_t mebibytes : {1, 2, 4}) {
        SCOPED_TRACE(mebibytes);
        const Bytes bomb = HostilePictures::lzwBombGif(4096, mebibytes << 20);
        ASSERT_LE(bomb.size(), mebibytes << 20);
        // Keeps the input honest: for one mebibyte it must have between 1,047,553 and 1,048,576
        // bytes. A generator that fell far short would make the time limit easy to meet.
        ASSERT_GT(bomb.size(), (mebibytes << 20) - 1024);
        const uint64_t before = PictureDecoder::decodes();
        const auto start = threadCpuTime();
        EXPECT_TRUE(PictureDecoder::decode(bomb, kServed).isNull());
        const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(threadCpuTime() - start);
        EXPECT_LT(spent, std::chrono::milliseconds(100));
        EXPECT_EQ(PictureDecoder::decodes(), before);
        // The size is part of the name because a property recorded twice under one name keeps only
        // its last value.
        RecordProperty("cpuMicroseconds" + std::to_string(mebibytes) + "MiB", std::to_string(spent.count()));
    }
}

TEST(PictureDecoderTest, GifsAreHeldToThePixelsTheirCodesAsk) {
    // One level for each pixel of the frame, then `extra` more that its area has no room for. The
    // width is widened first, so the product is not worked out in 32 bits.
    const auto grey = [](uint32_t width, uint32_t height, uint8_t level, size_t extra = 0) {
        return std::vector<uint8_t>(size_t{width} * height + extra, level);
    };
    using Frame = HostilePictures::GifFrame;
    const Bytes small = HostilePictures::gifOf(3, 2, {Frame{0, 0, 3, 2, grey(3, 2, 0x40)}});
    const Bytes animated = HostilePictures::gifOf(
        64, 48,
        {Frame{0, 0, 64, 48, grey(64, 48, 0x80)}, Frame{8, 8, 16, 16, grey(16, 16, 0x10)},
         Frame{0, 0, 64, 48, grey(64, 48, 0x20)}});
    const Bytes interlaced = HostilePictures::gifOf(40, 30, {Frame{0, 0, 40, 30, grey(40, 30, 0x60), true}});
    // A frame whose codes run one longest code past its pixels, as an encoder's last code may, and more.
    const Bytes justPast = HostilePictures::gifOf(20, 20, {Frame{0, 0, 20, 20, grey(20, 20, 0x30, 4096)}});
    // 400 pixels and 4,097 more, against 4,096 more in the frame above: one pixel decides between
    // the two outcomes.
    const Bytes farPast = HostilePictures::gifOf(20, 20, {Frame{0, 0, 20, 20, grey(20, 20, 0x30, 4097)}});
    // Frames within their own areas that together ask more than a few pictures of the largest side.
    const auto screens = [&](size_t count) {
        // Each frame covers the full 300 by 300, so a count of n asks for n times 90,000 pixels
        // although no single frame leaves its area.
        return HostilePictures::gifOf(300, 300,
                                      std::vector<Frame>(count, Frame{0, 0, 300, 300, grey(300, 300, 0x30)}));
    };
    const Bytes fewScreens = screens(PictureDecoder::kMaxGifScreens);
    const Bytes manyScreens = screens(PictureDecoder::kMaxGifScreens + 1);
    using enum Outcome;
    expectOutcomes({
        {"a small GIF", small, Decoded},
        {"an animated GIF", animated, Decoded},
        {"an interlaced GIF", interlaced, Decoded},
        {"a frame's codes one code past its pixels", justPast, Decoded},
        {"a frame's codes further past", farPast, RefusedBeforeTheDecode},
    });
    EXPECT_EQ(PictureDecoder::decode(small, kBounds).pixelColor(2, 1), QColor(0x40, 0x40, 0x40));
    // The point (10, 10) lies in all three frames, which have different levels. Reading 0x80 there
    // shows that the first frame is the one returned, with no later one drawn over it.
    EXPECT_EQ(PictureDecoder::decode(animated, kBounds).pixelColor(10, 10), QColor(0x80, 0x80, 0x80));
    // The last pixel of the 40 by 30 picture. Its row, 29, is the last that interlacing delivers,
    // so the final pass has to have arrived.
    EXPECT_EQ(PictureDecoder::decode(interlaced, kBounds).pixelColor(39, 29), QColor(0x60, 0x60, 0x60));
    // Not the bytes: the pixels asked stop the one of more screens.
    EXPECT_FALSE(PictureDecoder::decode(fewScreens, {manyScreens.size(), kBounds.maxSide}).isNull());
    EXPECT_TRUE(PictureDecoder::decode(manyScreens, {manyScreens.size(), kBounds.maxSide}).isNull());
}

TEST(PictureDecoderTest, APictureIsDecodedAtTheSizeItIsShown) {
    const Bytes png = test::solidPng(QSize(200, 100), Qt::green);
    const Bytes jpeg = encoded(solid(QSize(200, 100)), "jpeg");
    // The 20,000 levels are the frame's 200 times 100 pixels.
    const Bytes gif = HostilePictures::gifOf(200, 100, {{0, 0, 200, 100, std::vector<uint8_t>(20000, 9)}});
    for (const Bytes* picture : {&png, &jpeg, &gif}) {
        // Each side becomes the smaller of the picture's own and the one asked for: 200 by 100
        // shown at 400 by 50 comes out as 200 by 50. Proportions are not kept, and nothing is
        // enlarged. The empty braces are a stop token that never asks for a stop.
        EXPECT_EQ(PictureDecoder::decode(*picture, kBounds, {}, QSize(50, 50)).size(), QSize(50, 50));
        EXPECT_EQ(PictureDecoder::decode(*picture, kBounds, {}, QSize(400, 50)).size(), QSize(200, 50));
        EXPECT_EQ(PictureDecoder::decode(*picture, kBounds, {}, QSize(400, 400)).size(), QSize(200, 100));
    }
    // A decode asked to stop before it starts gives nothing.
    std::stop_source stop;
    // Requested before the call, so the result does not hang on timing. The same PNG decoded in
    // the loop above, which leaves the token as the reason for the null picture.
    stop.request_stop();
    EXPECT_TRUE(PictureDecoder::decode(png, kBounds, stop.get_token()).isNull());
}

TEST(PictureDecoderTest, AJpegOfMoreScansThanAnyEncoderWritesIsRefused) {
    // Qt's own progressive writer (libjpeg's simple progression): several scans, one picture.
    const Bytes written = encoded(solid(QSize(64, 64)), "jpeg", true);
    // Makes sure the writer did produce a progressive file; with a single scan its row in the
    // table would show nothing about counting them.
    EXPECT_GT(PictureHeaders::jpegScans(written), 1u);
    // The hand-made JPEG's first two scans, then its refinements.
    constexpr size_t kFirstScans = 2;
    // progressiveJpeg makes two scans and then one for each refinement asked for, so this number
    // lands exactly on kMaxJpegScans and one more goes past it.
    constexpr size_t kMostRefinements = PictureDecoder::kMaxJpegScans - kFirstScans;
    const Bytes bomb =
        HostilePictures::progressiveJpeg(256, HostilePictures::refinementsWithin(256, kBounds.maxBytes));
    // With its bytes and its 256 pixels a side both within bounds, only the number of scans is
    // left to refuse it.
    ASSERT_LE(bomb.size(), kBounds.maxBytes);
    EXPECT_GT(PictureHeaders::jpegScans(bomb), 4000u);
    using enum Outcome;
    expectOutcomes({
        {"a progressive JPEG Qt wrote", written, Decoded},
        {"a progressive JPEG of three scans", HostilePictures::progressiveJpeg(64, 1), Decoded},
        {"the most scans", HostilePictures::progressiveJpeg(64, kMostRefinements), Decoded},
        {"one scan more", HostilePictures::progressiveJpeg(64, kMostRefinements + 1), RefusedBeforeTheDecode},
        {"a refinement repeated to the bound of bytes", bomb, RefusedBeforeTheDecode},
    });
    // Confirms the sum that kMostRefinements rests on: two first scans and one refinement make
    // three.
    EXPECT_EQ(PictureHeaders::jpegScans(HostilePictures::progressiveJpeg(64, 1)), 3u);
}

TEST(PictureDecoderTest, ScansAreCountedOverTheirEntropyCodedData) {
    // Puts the start-of-image marker in front and joins the parts unchanged. An end marker is
    // there only if the row adds one, which lets rows stop in the middle of a segment.
    const auto jpeg = [](std::initializer_list<Bytes> parts) {
        Bytes bytes{0xFF, 0xD8};
        for (const Bytes& part : parts)
            bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    // A start of scan and its header, as a scan of one component has it; the end of image.
    const Bytes scan{0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x10};
    const Bytes end{0xFF, 0xD9};
    // Inside a scan's data, 0xFF starts a new segment unless 0x00 or a restart marker, 0xD0 to
    // 0xD7, follows it. In the restart row, 0xDA comes after 0xD0 and not after 0xFF, so it is
    // plain data. Outside the data, a segment's length covers its own two bytes: the comment of
    // length 4 hides the two bytes 0xFF 0xDA, which must not count.
    const struct {
        const char* what;
        Bytes bytes;
        // A scan counts from its header on, even with no data behind it, but not when its length
        // is cut in half. Scans after the end of image do not count.
        size_t scans;
    } cases[] = {
        {"one scan", jpeg({scan, {0x12, 0x34}, end}), 1},
        {"two scans", jpeg({scan, {0x12}, scan, {0x34}, end}), 2},
        {"a stuffed 0xFF before the bytes of a start of scan",
         jpeg({scan, {0xFF, 0x00, 0xDA, 0x00, 0x08}, end}), 1},
        {"restart markers inside the data", jpeg({scan, {0x12, 0xFF, 0xD0, 0xDA, 0xFF, 0xD7, 0x00}, end}), 1},
        {"fill bytes before the next marker", jpeg({scan, {0x12, 0xFF, 0xFF}, scan, end}), 2},
        {"a start of scan inside a comment", jpeg({{0xFF, 0xFE, 0x00, 0x04, 0xFF, 0xDA}, scan, end}), 1},
        {"a comment's length past the end", jpeg({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xDA}}), 0},
        // The decoder skips what stands between segments, and a stuffed 0xFF00 there.
        {"bytes between segments", jpeg({{0x00, 0x11, 0xFF, 0x00}, scan, end}), 1},
        {"a length shorter than its field", jpeg({{0xFF, 0xE0, 0x00, 0x00}, scan, end}), 1},
        {"scans after the end of image", jpeg({scan, {0x12}, end, scan, end}), 1},
        {"a scan whose data is cut", jpeg({scan}), 1},
        {"a marker cut after its 0xFF", jpeg({{0xFF}}), 0},
        {"a length cut in half", jpeg({{0xFF, 0xDA, 0x00}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureHeaders::jpegScans(c.bytes), c.scans);
    }
    // Every prefix is read within its bytes, and holds no more scans than the whole.
    const Bytes whole = HostilePictures::progressiveJpeg(16, 4);
    const size_t scans = PictureHeaders::jpegScans(whole);
    // Runs from the empty input to the whole file, so the cut falls once at every position,
    // including inside markers and lengths.
    for (size_t length = 0; length <= whole.size(); ++length) {
        // A copy of exactly this length, not a view into the whole, so that a memory checker can
        // notice a read past its end.
        const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_LE(PictureHeaders::jpegScans(prefix), scans);
    }
}

TEST(PictureDecoderTest, AnIconIsHeldToTheSidesOfItsOwnPictures) {
    // The directory states 16 pixels a side while the PNG inside has 4,000. The check has to open
    // the held picture's own header, as the stated sides are within bounds.
    const Bytes lying = HostilePictures::icoHolding(test::hugeSidedPng(4000, 4000), 16);
    ASSERT_LE(lying.size(), kBounds.maxBytes);
    const Bytes written = encoded(solid(QSize(16, 16)), "ico");
    Bytes pastItsBytes = written;
    // The icon's header takes 6 bytes and its first entry 16. The length stands 8 bytes into the
    // entry, so its low byte is at 6 + 8 = 14.
    pastItsBytes[14] = 0xFF;  // the image's length
    Bytes widerBitmap = written;
    // The first image follows at 6 + 16 = 22, and a BMP header has its width after a size field of
    // 4 bytes. The entry still says 16.
    widerBitmap[22 + 4] = 17;  // the BMP header's width
    Bytes noImages = written;
    // The low byte of the number of images, which makes a file of one image claim none.
    noImages[4] = 0;
    using enum Outcome;
    // Held and stated sides must be equal, not merely small enough: 16 by 15 in a 16 by 16 entry
    // is refused like 17 by 16. An entry has one byte for a side, so 256 is stored as 0 and has to
    // be read back as 256. Cut at 12 bytes, the directory ends 6 bytes into its first entry.
    expectOutcomes({
        {"an icon Qt wrote", written, Decoded},
        {"a PNG of the stated sides", HostilePictures::icoHolding(test::solidPng(QSize(16, 16)), 16),
         Decoded},
        {"a PNG of 256 as a side of 0", HostilePictures::icoHolding(test::solidPng(QSize(256, 256)), 256),
         Decoded},
        {"16 × 16 holding 4,000 × 4,000", lying, RefusedBeforeTheDecode},
        {"16 × 16 holding 17 × 16", HostilePictures::icoHolding(test::solidPng(QSize(17, 16)), 16),
         RefusedBeforeTheDecode},
        {"16 × 16 holding 16 × 15", HostilePictures::icoHolding(test::solidPng(QSize(16, 15)), 16),
         RefusedBeforeTheDecode},
        {"a BMP wider than stated", widerBitmap, RefusedBeforeTheDecode},
        {"an image past the icon's bytes", pastItsBytes, RefusedBeforeTheDecode},
        {"no images", noImages, RefusedBeforeTheDecode},
        {"a directory cut short", Bytes(written.begin(), written.begin() + 12), RefusedBeforeTheDecode},
    });
}

TEST(PictureDecoderTest, AFileIsReadOnlyWithinItsBytes) {
    test::TempDir dir;
    const Bytes picture = test::solidPng(QSize(8, 8));
    test::writeFile(dir / "logo.png", std::string(picture.begin(), picture.end()));
    // A file of exactly the bound is read in full. One byte less gives no value at all rather than
    // a shortened picture, and a file that does not exist gives the same empty answer.
    EXPECT_EQ(PictureDecoder::readFile((dir / "logo.png").string(), picture.size()), picture);
    EXPECT_FALSE(PictureDecoder::readFile((dir / "logo.png").string(), picture.size() - 1));
    EXPECT_FALSE(PictureDecoder::readFile((dir / "none.png").string(), picture.size()));
}

}  // namespace
}  // namespace kq
