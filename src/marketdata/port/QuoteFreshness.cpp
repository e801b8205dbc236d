/*
 * Keeps one flag from two link notifications and the screen's own updates: a disconnect clears it,
 * a re-login only runs the callback, and noteUpdate() sets it again.
 */
#include "marketdata/port/QuoteFreshness.h"

#include "foundation/MarketLinkNotifications.h"
#include "platform/DispatchQueue.h"

#include <string>

namespace kq {

QuoteFreshness::QuoteFreshness(NotificationCenter& center, std::function<void()> onLinkBack)
    : m_onLinkBack(std::move(onLinkBack)) {
    m_lost = center.addObserver(std::string(kNotificationDidDisconnect), DispatchQueue::main(),
                                [this](const Notification&) { set(false); });
    m_back = center.addObserver(std::string(kNotificationDidReLogin), DispatchQueue::main(),
                                [this](const Notification&) {
                                    // A re-login while still current asks for nothing.
                                    if (!m_current && m_onLinkBack) m_onLinkBack();
                                });
}

void QuoteFreshness::noteUpdate() {
    set(true);
}

void QuoteFreshness::set(bool current) {
    // Repeated updates or disconnects end here, so m_onChange hears transitions only.
    if (m_current == current) {
        return;
    }
    // Stored first, so isCurrent() already agrees inside the callback.
    m_current = current;
    if (m_onChange) {
        m_onChange(current);
    }
}

}  // namespace kq
