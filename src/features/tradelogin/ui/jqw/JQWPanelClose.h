#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace kq {

// Whether the panel's owner holds back a close: the close button or Escape on `panel`, asked of the owner's
// windowShouldClose(). The event is ignored when the owner refuses.
template <typename Owner>
bool jqwPanelRefusesClose(Owner& owner, const QObject* panel, const QObject* watched, QEvent* event) {
    if (panel == nullptr || watched != panel) {
        return false;
    }
    const bool escape =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if ((event->type() == QEvent::Close || escape) && !owner.windowShouldClose()) {
        event->ignore();
        return true;
    }
    return false;
}

}  // namespace kq
