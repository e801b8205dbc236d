#pragma once

#include <QColor>
#include <QProxyStyle>

#include <functional>
#include <optional>

namespace kq {

// Draws scroll bars, header sections and radio buttons from pixmaps kept in the pixmap cache, one for
// each size, content and state drawn, over the style it wraps. The lists' bars, headers and filters
// are repainted whenever the panel they sit in is moved or resized, though they look as before; the
// style draws the bars with fills that the raster engine hands to its thread pool, and lays out each text
// anew. Bars and header sections cover their rectangle with an opaque fill first; a radio button is
// cached only on a widget that fills itself with an opaque colour, and its pixmap starts with that colour.
// Either way the pixmap drawn over the widget gives the same pixels as drawing in place.
class CachedControlsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // One for the application's lists, going with the application.
    static QStyle* shared();

private:
    // Draws through `draw` into the cached pixmap for `key` (drawing it first when it is not there), or in
    // place when the painter would not put a pixmap on the same pixels.
    // A pixmap of a control that does not fill its rectangle starts with the `background` it is drawn over.
    void drawCached(const QString& key, const QStyleOption& option, QPainter* painter,
                    const std::function<void(QPainter*)>& draw,
                    const std::optional<QColor>& background = std::nullopt) const;
};

}  // namespace kq
