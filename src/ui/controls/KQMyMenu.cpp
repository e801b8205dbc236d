/*
 * Enables each item again just before the menu shows, so an item disabled earlier does not stay
 * so.
 */
#include "ui/controls/KQMyMenu.h"

#include <QAction>

namespace kq {

KQMyMenu::KQMyMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

bool KQMyMenu::validateMenuItem(const QAction*) const {
    return true;
}

void KQMyMenu::showEvent(QShowEvent* event) {
    for (QAction* item : actions()) {
        item->setEnabled(validateMenuItem(item));
    }
    QMenu::showEvent(event);
}

}  // namespace kq
