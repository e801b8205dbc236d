/*
 * Converts between logical pixels and Qt's point sizes, so that a size set here reads back the
 * same at the screen's DPI.
 */
#include "ui/Fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace kq {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kFallbackDotsPerInch = 96;

// Qt's point is 1/72 inch at the screen's logical DPI; ours is one logical pixel.
double logicalDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : kFallbackDotsPerInch;
    return dpi > 0 ? dpi : kFallbackDotsPerInch;
}

}  // namespace

QFont Fonts::systemFontOfSize(double size) {
    return withSize(QGuiApplication::font(), size);
}

QFont Fonts::boldSystemFontOfSize(double size) {
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont Fonts::labelFontOfSize(double size) {
    return systemFontOfSize(size);
}

QFont Fonts::withSize(QFont font, double size) {
    if (size > 0) {
        // At 96 DPI a size of 13 becomes 13 × 72 ÷ 96 = 9.75 Qt points.
        font.setPointSizeF(size * kPointsPerInch / logicalDotsPerInch());
    }
    return font;
}

double Fonts::sizeOfFont(const QFont& font) {
    // A QFont set in points reports a pixel size of -1 and one set in pixels a point size of -1,
    // so both are tried.
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    if (font.pointSizeF() > 0) {
        return font.pointSizeF() * logicalDotsPerInch() / kPointsPerInch;
    }
    return -1;
}

}  // namespace kq
