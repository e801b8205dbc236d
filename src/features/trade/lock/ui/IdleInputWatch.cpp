#include "features/trade/lock/ui/IdleInputWatch.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace kq {

IdleInputWatch::IdleInputWatch(std::function<void()> onInput, QObject* parent)
    : QObject(parent), m_onInput(std::move(onInput)) {}

IdleInputWatch::~IdleInputWatch() {
    remove();
}

void IdleInputWatch::install() {
    if (m_installed || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(this);
    m_installed = true;
}

void IdleInputWatch::remove() {
    if (!m_installed) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    m_installed = false;
}

JQWSystemIdleLocker::InputMonitor IdleInputWatch::monitor() {
    return {[this] { install(); }, [this] { remove(); }};
}

bool IdleInputWatch::isWatchedEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<const QMouseEvent*>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton;
    }
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Enter:
        return true;
    default:
        return false;
    }
}

bool IdleInputWatch::eventFilter(QObject* watched, QEvent* event) {
    // An event reaches the filter once for each object it is delivered to (the window, the widget, its
    // parents): each call only moves the same fire date again.
    if (isWatchedEvent(event) && m_onInput) m_onInput();
    return QObject::eventFilter(watched, event);
}

}  // namespace kq
