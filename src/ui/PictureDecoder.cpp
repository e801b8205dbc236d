#include "ui/PictureDecoder.h"

#include "ui/PictureHeaders.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <atomic>
#include <mutex>

namespace kq {

namespace {

std::atomic<uint64_t> g_decodes{0};

void holdQtsAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(PictureDecoder::kAllocationLimitMB); });
}

bool within(QSize size, int maxSide) {
    return size.isValid() && size.width() <= maxSide && size.height() <= maxSide;
}

// What the headers of each format promise against what its data would cost the decoder.
bool headersHold(PictureFormat format, ByteView data, int maxSide) {
    switch (format) {
    case PictureFormat::Jpeg:
        // Each scan of a progressive JPEG is a pass over every block of the picture.
        return PictureHeaders::jpegScans(data) <= PictureDecoder::kMaxJpegScans;
    case PictureFormat::Ico:
        return PictureHeaders::icoEntriesAgree(data);
    case PictureFormat::Gif: {
        // Every frame is decoded to the logical screen, whatever sides its own descriptor states.
        const QSize screen = PictureHeaders::gifScreen(data);
        return screen.width() <= maxSide && screen.height() <= maxSide;
    }
    case PictureFormat::Png:
    case PictureFormat::Bmp:
        return true;
    }
    return false;
}

}  // namespace

QImage PictureDecoder::decode(ByteView data, PictureBounds bounds) {
    if (data.empty() || data.size() > bounds.maxBytes) {
        return {};
    }
    const std::optional<PictureFormat> format = PictureHeaders::formatOf(data);
    if (!format || !headersHold(*format, data, bounds.maxSide)) {
        return {};
    }
    holdQtsAllocationLimit();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                               static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only the reader of the format the first bytes say, never one Qt would guess from the rest.
    QImageReader reader(&buffer, PictureHeaders::qtFormatName(*format));
    reader.setAutoDetectImageFormat(false);
    if (!within(reader.size(), bounds.maxSide)) {
        return {};
    }
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    QImage picture = reader.read();
    return within(picture.size(), bounds.maxSide) ? picture : QImage();
}

std::optional<Bytes> PictureDecoder::readFile(const std::string& path, size_t maxBytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(maxBytes)) {
        return std::nullopt;
    }
    // One byte past the bound shows a file that grew since it was measured.
    const QByteArray data = file.read(static_cast<qint64>(maxBytes) + 1);
    if (static_cast<size_t>(data.size()) > maxBytes) {
        return std::nullopt;
    }
    return Bytes(data.begin(), data.end());
}

uint64_t PictureDecoder::decodes() {
    return g_decodes.load(std::memory_order_relaxed);
}

}  // namespace kq
