#include "ui/ClickShield.h"

#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace kq {
namespace {
// The shields up, in the order they went up.
std::vector<ClickShield*>& shieldsUp() {
    static std::vector<ClickShield*> shields;
    return shields;
}

double seconds(Clock::Duration duration) {
    return std::chrono::duration<double>(duration).count();
}
}  // namespace

ClickShield::ClickShield(const QRegion& frame)
    : QObject(qApp), m_frame(frame), m_pointerInside(frame.contains(QCursor::pos())) {
    shieldsUp().push_back(this);
    qApp->installEventFilter(this);
    holdUp();
    m_due = OwnerTimers::after(seconds(kQuietInterval), this, [this] { comeDownWhenDue(); });
}

ClickShield::~ClickShield() {
    std::erase(shieldsUp(), this);
}

void ClickShield::raise(const QRegion& globalFrame) {
    if (!qApp || globalFrame.isEmpty()) return;
    new ClickShield(globalFrame);
}

int ClickShield::activeCount() {
    return static_cast<int>(shieldsUp().size());
}

Clock::TimePoint ClickShield::now() {
    return OwnerTimers::clock()->now();
}

void ClickShield::holdUp() {
    m_until = now() + kQuietInterval;
}

void ClickShield::comeDownWhenDue() {
    // Whole milliseconds: a remainder lost in the delay's seconds would fall due again at once, for ever.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_until - now());
    if (left.count() > 0) {
        // Held up by what it swallowed meanwhile.
        m_due = OwnerTimers::after(seconds(left), this, [this] { comeDownWhenDue(); });
        return;
    }
    comeDown();
}

void ClickShield::comeDown() {
    OwnerTimers::cancel(m_due);
    qApp->removeEventFilter(this);
    std::erase(shieldsUp(), this);
    deleteLater();
}

void ClickShield::liftAll() {
    if (!qApp) return;
    for (ClickShield* shield : std::vector(shieldsUp()))
        shield->comeDown();
}

bool ClickShield::eventFilter(QObject*, QEvent* event) {
    // The due call may be late on a busy queue; the clock is what counts.
    if (expired()) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        break;
    case QEvent::MouseMove: {
        // A hand that has moved off the frame is no longer finishing its click there.
        const bool inside =
            m_frame.contains(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint());
        if (inside) {
            m_pointerInside = true;
        } else if (m_pointerInside) {
            comeDown();
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (!m_frame.contains(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint()))
            return false;
        m_pointerInside = true;
        break;
    default:
        return false;
    }
    holdUp();
    return true;
}

}  // namespace kq
