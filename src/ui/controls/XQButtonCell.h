#pragma once

#include "ui/AttributedString.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <string_view>

class QPainter;

namespace kq {

// Draws what makes a themed button: a rounded fill in a theme colour, darker while pressed, under a grey veil
// while disabled, with a thin "g-seperator" outline on light fills; the title in its colour per state; and
// the image, with its own pictures for the selected and pressed states. Its selection flag is its own: only
// the owner changes it. The button's setters forward here and redraw; the cell's own setters do not.
class XQButtonCell {
public:
    static constexpr double kPressedDarken = 0.12;
    static constexpr std::string_view kOutlineKey = "g-seperator";
    // The veil over a disabled fill.
    static inline const QColor kDisabledVeil =
        QColor::fromRgbF(136 / 255.0f, 146 / 255.0f, 158 / 255.0f, 0.65f);
    static inline const QColor kDisabledTitle = QColor(255, 255, 255);

    // What the owner tells the cell about the moment of drawing.
    struct DrawState {
        bool highlighted = false;  // pressed
        bool enabled = true;
    };

    QColor normalColor;
    // The current fill (the button writes its normal or hover colour here); invalid for none.
    QColor backgroundColor;
    double cornerRadius = 0;
    QImage highlightImage;
    bool selected = false;
    QColor selectedColor;
    QColor selectedTitleColor;
    QImage selectedImage;
    bool border = false;
    Qt::Alignment alignment = Qt::AlignHCenter;

    bool isSelected() const { return selected; }

    // The fill the bezel uses now: the selected colour while selected (when set), else the current fill.
    QColor fillColor() const;
    void drawBezelWithFrame(QPainter& painter, const QRectF& frame, const DrawState& state) const;
    // The title with its colour per state and the cell's alignment, centred vertically in `frame`.
    void drawTitle(QPainter& painter, const AttributedString& title, const QRectF& frame,
                   const DrawState& state) const;
    // The image for the state (pressed wins over selected), centred in `frame`.
    void drawImage(QPainter& painter, const QImage& image, const QRectF& frame, const DrawState& state) const;
    QImage imageForState(const QImage& image, const DrawState& state) const;
    // The title's colour now; invalid when the title keeps its own.
    QColor titleColor(const DrawState& state) const;
};

}  // namespace kq
