#pragma once

#include <QColor>
#include <QMetaObject>

#include <functional>

class QAbstractButton;

namespace kq {

// Button operations the screens share. Main thread.
class ButtonHelpers {
public:
    // The title drawn in `color`, in every state.
    static void setButtonTitleColor(QAbstractButton* button, const QColor& color);
    // Runs `action` on every click; the connection ends with the button.
    static QMetaObject::Connection addTarget(QAbstractButton* button, std::function<void()> action);
};

}  // namespace kq
