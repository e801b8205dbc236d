/*
 * Paints a button's fill, image and title from the cell's stored colours and pictures plus the
 * DrawState passed with each call. The drawing methods are const and first ask a small chooser
 * (fillColor, titleColor, imageForState) what applies now, treating an invalid colour or null
 * image as not set. Painter changes are wrapped in save and restore so that one step does not
 * affect the next.
 */
#include "ui/controls/XQButtonCell.h"

#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace kq {

// While a selected colour applies, hover changes to backgroundColor do not show in the fill.
QColor XQButtonCell::fillColor() const {
    return selected && selectedColor.isValid() ? selectedColor : backgroundColor;
}

void XQButtonCell::drawBezelWithFrame(QPainter& painter, const QRectF& frame, const DrawState& state) const {
    const QColor fill = fillColor();
    QPainterPath rounded;
    rounded.addRoundedRect(frame, cornerRadius, cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, cornerRadius > 0);
    // The fills below are plain rectangles; this clip is what rounds their corners.
    painter.setClipPath(rounded);
    // Pressed is tested first and returns, so a pressed fill gets neither veil nor outline.
    if (state.highlighted && fill.isValid()) {
        painter.fillRect(frame, ThemeColors::darkenColorByValue(fill, static_cast<float>(kPressedDarken)));
        painter.restore();
        return;
    }
    if (fill.isValid()) {
        painter.fillRect(frame, fill);
    }
    if (!state.enabled && fill.isValid()) {
        painter.fillRect(frame, kDisabledVeil);
        painter.restore();
        return;
    }
    // Judged on the normal or hover fill even while a selected colour shows; the clip keeps only the inner
    // half of the line, as thin as a hair.
    if (border && backgroundColor.isValid() && ThemeColors::isLightColor(backgroundColor)) {
        QPen pen(ThemeColors::colorWithName(kOutlineKey));
        pen.setWidthF(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded);
    }
    painter.restore();
}

// Disabled outranks selected, so a disabled selected button shows kDisabledTitle.
QColor XQButtonCell::titleColor(const DrawState& state) const {
    if (!state.enabled) {
        return kDisabledTitle;
    }
    if (selected && selectedTitleColor.isValid()) {
        return selectedTitleColor;
    }
    return normalColor;
}

void XQButtonCell::drawTitle(QPainter& painter, const AttributedString& title, const QRectF& frame,
                             const DrawState& state) const {
    if (title.isEmpty()) {
        return;
    }
    // Recolouring works on a copy, leaving the caller's title as it was. The first character's
    // attributes are spread over the whole length, so a title with mixed runs becomes uniform once
    // a state colour applies.
    AttributedString drawn = title;
    if (const QColor color = titleColor(state); color.isValid()) {
        TextAttributes attributes = drawn.attributesAt(0);
        attributes.foregroundColor = color;
        drawn.setAttributes(attributes, 0, drawn.length());
    }
    QTextLayout layout(drawn.string(), drawn.fontAt(0));
    layout.setFormats(drawn.formats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // No line width is set, so ending the layout is what gives the line its text; its width and
    // height must be read after this.
    layout.endLayout();
    if (!line.isValid()) {
        return;
    }
    const double width = line.naturalTextWidth();
    // Left is the fallback. For a text 40 wide in a frame 100 wide, x is 60 from the left edge
    // when right-aligned and 30 when centred; a centred text 120 wide starts at -10 and overhangs
    // both sides.
    double x = frame.left();
    if (alignment & Qt::AlignRight) {
        x = frame.right() - width;
    } else if (alignment & Qt::AlignHCenter) {
        x = frame.left() + (frame.width() - width) / 2;
    }
    const double y = frame.top() + (frame.height() - line.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A title without a colour of its own is drawn in the application's text colour.
    painter.setPen(ThemeColors::colorWithName(ThemeColor::kAppColor));
    layout.draw(&painter, QPointF(x, y));
    painter.restore();
}

QImage XQButtonCell::imageForState(const QImage& image, const DrawState& state) const {
    QImage chosen = image;
    if (selected && !selectedImage.isNull()) {
        chosen = selectedImage;
    }
    if (state.highlighted && !highlightImage.isNull()) {
        chosen = highlightImage;
    }
    return chosen;
}

void XQButtonCell::drawImage(QPainter& painter, const QImage& image, const QRectF& frame,
                             const DrawState& state) const {
    const QImage chosen = imageForState(image, state);
    if (chosen.isNull()) {
        return;
    }
    // The image keeps its pixel size and is not fitted to the frame: 16 by 16 in a frame of 40 by
    // 30 at the origin lands at (12, 7).
    const QSizeF size = chosen.size();
    painter.drawImage(QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size), chosen);
}

}  // namespace kq
