#pragma once

#include "ui/controls/NSTrackingButton.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>

namespace kq {

// A title-only button sized to its title: the hover-tracking buttons give no size of their own, and draw
// their title in the font of its attributes, not in the widget's.
inline void fitTitleButton(QAbstractButton* button, const QString& title) {
    QFont font = button->font();
    if (const auto* tracking = dynamic_cast<const NSTrackingButton*>(button)) {
        if (const auto& drawn = tracking->attributedNormalString(); drawn && drawn->length() > 0) {
            font = drawn->fontAt(0);
        }
    }
    const QFontMetrics metrics(font);
    button->resize(metrics.horizontalAdvance(title) + 6, metrics.height() + 4);
}

}  // namespace kq
