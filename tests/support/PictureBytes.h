#pragma once

#include "peers/HostilePictures.h"
#include "platform/Bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdint>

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

// A PNG of `width` × `height` grey pixels, all black, in a few kilobytes.
inline Bytes hugeSidedPng(uint32_t width, uint32_t height) {
    return peers::HostilePictures::hugeSidedPng(width, height);
}

}  // namespace kq::test
