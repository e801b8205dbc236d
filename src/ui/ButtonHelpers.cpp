/*
 * Recolours button titles through the palette and ties callbacks to clicks; a null button is
 * ignored.
 */
#include "ui/ButtonHelpers.h"

#include <QAbstractButton>
#include <QPalette>

#include <utility>

namespace kq {

void ButtonHelpers::setButtonTitleColor(QAbstractButton* button, const QColor& color) {
    if (!button) {
        return;
    }
    // Works on a copy of the current palette, so the other roles keep their colours.
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Styles draw a button's title in ButtonText, a flat or check button's in WindowText.
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::WindowText, color);
    }
    button->setPalette(palette);
}

// An empty action gives an invalid connection instead of throwing on a click. Repeated calls add
// up: two calls run two actions per click.
QMetaObject::Connection ButtonHelpers::addTarget(QAbstractButton* button, std::function<void()> action) {
    if (!button || !action) {
        return {};
    }
    return QObject::connect(button, &QAbstractButton::clicked, button,
                            [action = std::move(action)] { action(); });
}

}  // namespace kq
