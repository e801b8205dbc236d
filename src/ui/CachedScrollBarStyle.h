#pragma once

#include <QProxyStyle>

namespace kq {

// Draws scroll bars from pixmaps kept in the pixmap cache, one for each size, position and state a bar has
// been drawn in, over the style it wraps. A bar is repainted whenever the panel it sits in is moved or
// resized, though it looks as before; the style draws its groove and slider with fills that the raster
// engine hands to its thread pool. The style's bar covers its whole rectangle with an opaque groove first,
// so the pixmap drawn over the widget gives the same pixels as drawing in place.
class CachedScrollBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // One for the application's lists, going with the application.
    static QStyle* shared();
};

}  // namespace kq
