#pragma once

#include "ui/ThemeColors.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <string_view>

namespace kq::dishroadkit {

inline void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A plain label of the new-listing views: no frame, no background, not selectable.
inline QLabel* plainLabel(QWidget* parent, const QFont& font, std::string_view colourKey) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label, ThemeColors::colorWithName(colourKey));
    return label;
}

// Places `label` at its text's size with its centre on (x, y).
inline void centreLabel(QLabel* label, int x, int y) {
    const QSize size = label->sizeHint();
    label->setGeometry(x - size.width() / 2, y - size.height() / 2, size.width(), size.height());
}

}  // namespace kq::dishroadkit
