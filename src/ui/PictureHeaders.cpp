#include "ui/PictureHeaders.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kq {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kIcoHeaderBytes = 6;
constexpr size_t kIcoEntryBytes = 16;
// A BMP in an icon carries a BITMAPINFOHEADER, the only header Qt's icon reader takes.
constexpr size_t kBitmapInfoHeaderBytes = 40;

bool startsWith(ByteView data, std::initializer_list<uint8_t> prefix) {
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

bool startsWithPngSignature(ByteView data) {
    return data.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), data.begin());
}

// The callers check that `at` and the bytes read from it lie within `data`.
uint32_t littleEndian16(ByteView data, size_t at) {
    return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8;
}

uint32_t littleEndian32(ByteView data, size_t at) {
    return littleEndian16(data, at) | littleEndian16(data, at + 2) << 16;
}

uint32_t bigEndian16(ByteView data, size_t at) {
    return uint32_t{data[at]} << 8 | data[at + 1];
}

uint32_t bigEndian32(ByteView data, size_t at) {
    return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 |
           data[at + 3];
}

constexpr uint8_t kJpegStartOfScan = 0xDA;
constexpr uint8_t kJpegEndOfImage = 0xD9;

bool isRestartMarker(uint8_t marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// Markers that stand alone, with no length after them.
bool standsAlone(uint8_t marker) {
    return marker == 0x01 || marker == 0xD8 || isRestartMarker(marker);
}

// The next marker at or after `at`, as the decoder takes it: bytes before an 0xFF are skipped, and so are
// fill bytes of 0xFF and a stuffed 0xFF00. Nothing when the data ends first.
std::optional<uint8_t> nextJpegMarker(ByteView data, size_t& at) {
    for (;;) {
        while (at < data.size() && data[at] != 0xFF)
            ++at;
        while (at < data.size() && data[at] == 0xFF)
            ++at;
        if (at >= data.size()) return std::nullopt;
        const uint8_t marker = data[at++];
        if (marker != 0) return marker;
    }
}

// Moves `at` over a scan's entropy-coded data to the 0xFF of the marker that ends it.
void skipEntropyCodedData(ByteView data, size_t& at) {
    while (at < data.size()) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        size_t next = at + 1;
        while (next < data.size() && data[next] == 0xFF)
            ++next;
        if (next >= data.size() || (data[next] != 0 && !isRestartMarker(data[next]))) {
            at = next - 1;
            return;
        }
        at = next + 1;
    }
}

bool icoEntryAgrees(ByteView data, size_t entry) {
    // A side of 0 in the directory is 256.
    const uint32_t width = data[entry] == 0 ? 256 : data[entry];
    const uint32_t height = data[entry + 1] == 0 ? 256 : data[entry + 1];
    const uint64_t bytes = littleEndian32(data, entry + 8);
    const uint64_t offset = littleEndian32(data, entry + 12);
    if (offset > data.size() || bytes > data.size() - offset) return false;
    const ByteView image = data.subspan(static_cast<size_t>(offset), static_cast<size_t>(bytes));
    if (startsWithPngSignature(image)) {
        // The IHDR chunk comes first: its length, its type, then the width and height.
        static constexpr std::array<uint8_t, 4> kHeaderChunk{'I', 'H', 'D', 'R'};
        return image.size() >= 24 &&
               std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), image.begin() + 12) &&
               bigEndian32(image, 16) == width && bigEndian32(image, 20) == height;
    }
    if (image.size() < kBitmapInfoHeaderBytes) return false;
    // A BMP's height counts its colour rows and the mask's rows below them, twice the icon's.
    const uint32_t bitmapHeight = littleEndian32(image, 8);
    return littleEndian32(image, 4) == width && (bitmapHeight == height * 2 || bitmapHeight == height);
}

}  // namespace

std::optional<PictureFormat> PictureHeaders::formatOf(ByteView data) {
    if (startsWithPngSignature(data)) return PictureFormat::Png;
    if (startsWith(data, {0xFF, 0xD8, 0xFF})) return PictureFormat::Jpeg;
    if (startsWith(data, {'G', 'I', 'F', '8', '7', 'a'}) || startsWith(data, {'G', 'I', 'F', '8', '9', 'a'}))
        return PictureFormat::Gif;
    if (startsWith(data, {'B', 'M'})) return PictureFormat::Bmp;
    // An icon's directory: reserved, type 1 (a cursor is type 2, which no server serves).
    if (startsWith(data, {0x00, 0x00, 0x01, 0x00})) return PictureFormat::Ico;
    return std::nullopt;
}

const char* PictureHeaders::qtFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Ico:
        return "ico";
    }
    return "";
}

size_t PictureHeaders::jpegScans(ByteView data) {
    size_t scans = 0;
    size_t at = 2;  // past the start of image
    while (const std::optional<uint8_t> marker = nextJpegMarker(data, at)) {
        if (*marker == kJpegEndOfImage) break;
        if (standsAlone(*marker)) continue;
        if (data.size() - at < 2) break;
        // The decoder goes on after the length field even when the length says less than the field.
        const size_t length = std::max<size_t>(bigEndian16(data, at), 2);
        at += std::min(length, data.size() - at);
        if (*marker == kJpegStartOfScan) {
            ++scans;
            skipEntropyCodedData(data, at);
        }
    }
    return scans;
}

bool PictureHeaders::icoEntriesAgree(ByteView data) {
    if (data.size() < kIcoHeaderBytes) return false;
    const size_t count = littleEndian16(data, 4);
    if (count == 0 || count > (data.size() - kIcoHeaderBytes) / kIcoEntryBytes) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!icoEntryAgrees(data, kIcoHeaderBytes + i * kIcoEntryBytes)) return false;
    }
    return true;
}

QSize PictureHeaders::gifScreen(ByteView data) {
    if (data.size() < 10) return {};
    return {static_cast<int>(littleEndian16(data, 6)), static_cast<int>(littleEndian16(data, 8))};
}

}  // namespace kq
