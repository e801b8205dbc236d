#include "ui/ClickShield.h"

#include <QApplication>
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

ClickShield::Clock& installedClock() {
    static ClickShield::Clock clock;
    return clock;
}
}  // namespace

ClickShield::ClickShield(const QRect& frame, std::chrono::milliseconds interval)
    : QObject(qApp), m_frame(frame), m_interval(interval), m_until(now() + interval) {
    shieldsUp().push_back(this);
    qApp->installEventFilter(this);
    m_due.setSingleShot(true);
    connect(&m_due, &QTimer::timeout, this, [this] { comeDownWhenDue(); });
    m_due.start(m_interval);
}

ClickShield::~ClickShield() {
    std::erase(shieldsUp(), this);
}

void ClickShield::afterClose(const QRect& globalFrame) {
    if (!qApp || globalFrame.isEmpty()) return;
    new ClickShield(globalFrame, std::chrono::milliseconds(QApplication::doubleClickInterval()));
}

int ClickShield::activeCount() {
    return static_cast<int>(shieldsUp().size());
}

void ClickShield::setClock(Clock clock) {
    installedClock() = std::move(clock);
}

ClickShield::TimePoint ClickShield::now() {
    const auto& clock = installedClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

void ClickShield::comeDownWhenDue() {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_until - now());
    if (left.count() > 0) {
        // Held up by what it swallowed meanwhile (or a clock that runs apart from the timer's).
        m_due.start(std::min(left, m_interval));
        return;
    }
    comeDown();
}

void ClickShield::comeDown() {
    m_due.stop();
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
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (!m_frame.contains(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint()))
            return false;
        break;
    default:
        return false;
    }
    // The timer may be late on a busy queue; the clock is what counts.
    if (expired()) return false;
    m_until = now() + m_interval;
    return true;
}

}  // namespace kq
