/*
 * An event filter parented to the view it observes holds the layout callback, so the filter and
 * the callback go away together with the view.
 */
#include "features/brokertrack/ui/BrokerTrackResize.h"

#include "ui/QtOwnership.h"

#include <QEvent>
#include <QWidget>

#include <memory>

namespace kq {

void BrokerTrackResize::watch(QWidget* view, std::function<void()> apply) {
    if (!view) return;
    auto* watcher = adoptByParent(std::make_unique<BrokerTrackResize>(view, std::move(apply)), view);
    view->installEventFilter(watcher);
    watcher->m_apply();
}

BrokerTrackResize::BrokerTrackResize(QWidget* view, std::function<void()> apply)
    : m_view(view), m_apply(std::move(apply)) {}

bool BrokerTrackResize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Resize && m_apply) m_apply();
    // Returning false lets the view go on to handle its own resize.
    return false;
}

}  // namespace kq
