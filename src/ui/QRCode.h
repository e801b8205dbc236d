#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace kq {

// QR codes (ISO/IEC 18004) of text, drawn upright so that they scan.
class QRCode {
public:
    // Modules of white margin around the symbol, so the code scans on any background.
    static constexpr int kQuietZoneModules = 1;

    // The symbol of `text`'s UTF-8 bytes in byte mode at error-correction level "L", "M", "Q" or "H", one
    // pixel per module, black on white, with the quiet zone. A null image for an unknown level or a text
    // too long for any symbol.
    static QImage symbolWithInfo(std::string_view text, std::string_view level = "L");
    // The symbol stretched to `size` (width and height independently) with every module a sharp block.
    static QImage generateQRCodeWithInfo(std::string_view text, QSize size, std::string_view level);
    static QImage generateQRCodeWithInfo(std::string_view text, QSize size);
};

}  // namespace kq
