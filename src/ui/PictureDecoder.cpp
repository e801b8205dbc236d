#include "ui/PictureDecoder.h"

#include "platform/PickedFile.h"
#include "ui/GifWork.h"
#include "ui/PictureHeaders.h"

#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstring>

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

// The picture's bytes as a reader takes them, a chunk at a time and unbuffered, so that a stop asked midway
// ends the decode at its next chunk: Qt's readers cannot be stopped otherwise.
class CutReader final : public QIODevice {
public:
    CutReader(ByteView data, std::stop_token stop) : m_data(data), m_stop(std::move(stop)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(m_data.size()); }

protected:
    qint64 readData(char* out, qint64 most) override {
        if (m_stop.stop_requested()) return -1;
        const auto at = static_cast<size_t>(pos());
        if (at >= m_data.size()) return 0;
        const size_t count = std::min(static_cast<size_t>(most), m_data.size() - at);
        std::memcpy(out, m_data.data() + at, count);
        return static_cast<qint64>(count);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const ByteView m_data;
    const std::stop_token m_stop;
};

// What the headers of each format promise against what its data would cost the decoder.
bool headersHold(PictureFormat format, ByteView data, int maxSide) {
    switch (format) {
    case PictureFormat::Jpeg:
        // Each scan of a progressive JPEG is a pass over every block of the picture.
        return PictureHeaders::jpegScans(data) <= PictureDecoder::kMaxJpegScans;
    case PictureFormat::Ico:
        return PictureHeaders::icoEntriesAgree(data);
    case PictureFormat::Gif: {
        // Every frame is decoded to the logical screen, whatever sides its own descriptor states, and every
        // code is followed to its end, whatever the frame holds.
        const QSize screen = PictureHeaders::gifScreen(data);
        const auto side = static_cast<uint64_t>(maxSide);
        return screen.width() <= maxSide && screen.height() <= maxSide &&
               GifWork::withinBound(data, PictureDecoder::kMaxGifScreens * side * side);
    }
    case PictureFormat::Png:
    case PictureFormat::Bmp:
        // One pass over the pixels their sides state.
        return true;
    }
    return false;
}

}  // namespace

QImage PictureDecoder::decode(ByteView data, PictureBounds bounds, std::stop_token stop, QSize shown) {
    if (data.empty() || data.size() > bounds.maxBytes) {
        return {};
    }
    const std::optional<PictureFormat> format = PictureHeaders::formatOf(data);
    if (!format || !headersHold(*format, data, bounds.maxSide)) {
        return {};
    }
    holdQtsAllocationLimit();
    CutReader bytes(data, stop);
    // Only the reader of the format the first bytes say, never one Qt would guess from the rest.
    QImageReader reader(&bytes, PictureHeaders::qtFormatName(*format));
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!within(size, bounds.maxSide)) {
        return {};
    }
    if (shown.isValid() && (shown.width() < size.width() || shown.height() < size.height())) {
        reader.setScaledSize(size.boundedTo(shown));
    }
    g_decodes.fetch_add(1, std::memory_order_relaxed);
    QImage picture = reader.read();
    if (stop.stop_requested()) return {};
    return within(picture.size(), bounds.maxSide) ? picture : QImage();
}

size_t PictureDecoder::decodingBytes(ByteView data, PictureBounds bounds, QSize shown) {
    const std::optional<PictureFormat> format = PictureHeaders::formatOf(data);
    if (data.size() > bounds.maxBytes || !format) return 0;
    CutReader bytes(data, {});
    QImageReader reader(&bytes, PictureHeaders::qtFormatName(*format));
    reader.setAutoDetectImageFormat(false);
    QSize size = reader.size();
    if (!within(size, bounds.maxSide)) return 0;
    // PNG's and JPEG's readers decode straight to the size asked; the others read whole, then scale.
    const bool scaledWhileRead = *format == PictureFormat::Png || *format == PictureFormat::Jpeg;
    if (shown.isValid() && scaledWhileRead) {
        const int factor = *format == PictureFormat::Jpeg ? 2 : 1;
        size = size.boundedTo(shown * factor);
    }
    return size_t{4} * static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
}

std::optional<Bytes> PictureDecoder::readFile(const std::string& path, size_t maxBytes) {
    auto read = PickedFile::read(path, maxBytes);
    if (Bytes* bytes = std::get_if<Bytes>(&read)) return std::move(*bytes);
    return std::nullopt;
}

uint64_t PictureDecoder::decodes() {
    return g_decodes.load(std::memory_order_relaxed);
}

}  // namespace kq
