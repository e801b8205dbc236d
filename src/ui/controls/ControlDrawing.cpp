#include "ui/controls/ControlDrawing.h"

#include "foundation/AppSetting.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>

namespace kq {

namespace {

struct Line {
    QTextLayout layout;
    QTextLine line;
};

void layOutLine(QTextLayout& layout, const AttributedString& text) {
    layout.setText(text.string());
    layout.setFont(text.fontAt(0));
    layout.setFormats(text.formats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

QSizeF naturalSize(const QTextLayout& layout) {
    if (layout.lineCount() == 0) {
        return QSizeF(0, 0);
    }
    const QTextLine line = layout.lineAt(0);
    return QSizeF(line.naturalTextWidth(), line.height());
}

}  // namespace

QSizeF ControlDrawing::lineSize(const AttributedString& text) {
    if (text.isEmpty()) {
        return QSizeF(0, 0);
    }
    QTextLayout layout;
    layOutLine(layout, text);
    return naturalSize(layout);
}

void ControlDrawing::drawLine(QPainter& painter, const AttributedString& text, QPointF origin,
                              const QColor& fallback) {
    if (text.isEmpty()) {
        return;
    }
    QTextLayout layout;
    layOutLine(layout, text);
    painter.save();
    painter.setPen(fallback);
    layout.draw(&painter, origin);
    painter.restore();
}

void ControlDrawing::drawCentredLine(QPainter& painter, const AttributedString& text, const QRectF& frame,
                                     const QColor& fallback) {
    if (text.isEmpty()) {
        return;
    }
    // Laid out once and drawn from that layout: the buttons and tabs call this at every paint.
    QTextLayout whole;
    layOutLine(whole, text);
    QSizeF size = naturalSize(whole);
    QTextLayout elidedLayout;
    QTextLayout* shown = &whole;
    if (size.width() > frame.width()) {
        const QString elided =
            QFontMetricsF(text.fontAt(0)).elidedText(text.string(), Qt::ElideRight, frame.width());
        if (elided.isEmpty()) {
            return;
        }
        layOutLine(elidedLayout, AttributedString(elided, text.attributesAt(0)));
        size = naturalSize(elidedLayout);
        shown = &elidedLayout;
    }
    painter.save();
    painter.setPen(fallback);
    shown->draw(&painter, QPointF(frame.left() + (frame.width() - size.width()) / 2,
                                  frame.top() + (frame.height() - size.height()) / 2));
    painter.restore();
}

void ControlDrawing::applyFontSmoothing(QPainter& painter) {
    if (AppSetting::defaultSetting().skinType() > AppSetting::kSkinWhite) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
}

AttributedString ControlDrawing::recoloured(const AttributedString& text, const QColor& color) {
    AttributedString copy = text;
    for (qsizetype i = 0; i < copy.length(); ++i) {
        TextAttributes attributes = copy.attributesAt(i);
        attributes.foregroundColor = color;
        copy.setAttributes(attributes, i, 1);
    }
    return copy;
}

void ControlDrawing::makeBorderless(QLineEdit& field) {
    field.setFrame(false);
    field.setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
    field.setAutoFillBackground(false);
}

}  // namespace kq
