#pragma once

#include "platform/Bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace kq::test {

// A PNG of one colour, as an encoder writes it.
inline Bytes solidPng(QSize size, const QColor& color = Qt::black) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return Bytes(png.begin(), png.end());
}

// A PNG of `width` × `height` grey pixels, all black: a few kilobytes that decode to width × height bytes
// and more. The rows are deflated one at a time, so the picture is never held whole.
inline Bytes hugeSidedPng(uint32_t width, uint32_t height) {
    const auto appendBigEndian = [](Bytes& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(value >> shift));
    };
    const auto appendChunk = [&](Bytes& out, std::string_view type, const Bytes& body) {
        appendBigEndian(out, static_cast<uint32_t>(body.size()));
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), body.begin(), body.end());
        out.insert(out.end(), typed.begin(), typed.end());
        appendBigEndian(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    };
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter, no interlace

    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const Bytes row(size_t{width} + 1, 0);  // the filter byte, then the pixels
    Bytes deflated;
    Bytes chunk(1 << 16);
    for (uint32_t y = 0; y < height; ++y) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            deflated.insert(deflated.end(), chunk.begin(), chunk.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace kq::test
