/*
 * Turns text into a QR code image in two stages: libqrencode builds the module matrix, which is
 * painted at one pixel per module inside a white margin, and that small image is then stretched to
 * the requested size. An unknown level, a failed encoding or an empty size comes back as a null
 * image, so callers test isNull(). No state is kept between calls.
 */
#include "ui/QRCode.h"

#include "platform/Log.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>
#include <optional>

namespace kq {

namespace {

std::optional<QRecLevel> levelFromName(std::string_view name) {
    if (name == "L")
        return QR_ECLEVEL_L;
    if (name == "M")
        return QR_ECLEVEL_M;
    if (name == "Q")
        return QR_ECLEVEL_Q;
    if (name == "H")
        return QR_ECLEVEL_H;
    return std::nullopt;
}

// The encoder's result has to go back through QRcode_free(), not delete. As the unique_ptr's
// deleter this covers every return.
struct QRcodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

QImage QRCode::symbolWithInfo(std::string_view text, std::string_view level) {
    const auto ecLevel = levelFromName(level);
    if (!ecLevel) {
        KQ_LOG_WARN("QR code: unknown error-correction level \"{}\"", level);
        return {};
    }
    // Version 0 lets the encoder pick the smallest symbol that holds the data.
    const std::unique_ptr<QRcode, QRcodeFree> code(QRcode_encodeData(
        static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, *ecLevel));
    if (!code) {
        KQ_LOG_WARN("QR code: cannot encode {} bytes at level {}", text.size(), level);
        return {};
    }
    const int modules = code->width;
    // The margin counts on both sides: the smallest symbol has 21 modules, so with a margin of 1
    // its image is 23 pixels wide.
    const int side = modules + 2 * kQuietZoneModules;
    QImage symbol(side, side, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    // Row 0 of the encoder's matrix is the symbol's top row; a QImage's row 0 is its top row too, so the
    // symbol lands upright without any flip.
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // Only the lowest bit is the module's colour, 1 for black; the higher bits describe
            // its role and must be masked off.
            if (code->data[y * modules + x] & 1) {
                symbol.setPixel(x + kQuietZoneModules, y + kQuietZoneModules, qRgb(0, 0, 0));
            }
        }
    }
    return symbol;
}

QImage QRCode::generateQRCodeWithInfo(std::string_view text, QSize size, std::string_view level) {
    const QImage symbol = symbolWithInfo(text, level);
    if (symbol.isNull() || size.isEmpty()) {
        return {};
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Smoothing would blur module edges into grey. With 23 modules across 100 pixels, the blocks
    // come out 4 or 5 pixels wide.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), size), symbol);
    return image;
}

QImage QRCode::generateQRCodeWithInfo(std::string_view text, QSize size) {
    return generateQRCodeWithInfo(text, size, "L");
}

}  // namespace kq
