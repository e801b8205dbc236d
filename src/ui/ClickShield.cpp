#include "ui/ClickShield.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace kq {
namespace {
int g_active = 0;
}  // namespace

ClickShield::ClickShield(const QRect& frame, int milliseconds)
    : QObject(qApp), m_frame(frame), m_milliseconds(milliseconds) {
    m_since.start();
    ++g_active;
    qApp->installEventFilter(this);
}

void ClickShield::afterClose(const QRect& globalFrame) {
    if (!qApp || globalFrame.isEmpty()) return;
    const int interval = QApplication::doubleClickInterval();
    auto* shield = new ClickShield(globalFrame, interval);
    QTimer::singleShot(interval, shield, [shield] {
        qApp->removeEventFilter(shield);
        --g_active;
        shield->deleteLater();
    });
}

int ClickShield::activeCount() {
    return g_active;
}

bool ClickShield::eventFilter(QObject*, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return false;
    }
    // The timer may be late on a busy queue; the time is what counts.
    if (expired()) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return m_frame.contains(mouse->globalPosition().toPoint());
}

}  // namespace kq
