#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace kq {

// A title-only button sized to its title: the hover-tracking buttons give no size of their own.
inline void fitTitleButton(QAbstractButton* button, const QString& title) {
    const QFontMetrics metrics(button->font());
    button->resize(metrics.horizontalAdvance(title) + 6, metrics.height() + 4);
}

}  // namespace kq
