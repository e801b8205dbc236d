/*
 * Keeps one flag, current from the start, that a disconnect notification clears and any noted
 * update sets again.
 */
#include "marketdata/service/QuoteFreshness.h"

#include "foundation/MarketLinkNotifications.h"
#include "platform/DispatchQueue.h"

#include <string>

namespace kq {

QuoteFreshness::QuoteFreshness(NotificationCenter& center, std::function<void(bool current)> onChange)
    : m_onChange(std::move(onChange)) {
    m_lost = center.addObserver(std::string(kNotificationDidDisconnect), DispatchQueue::main(),
                                [this](const Notification&) { set(false); });
}

void QuoteFreshness::noteUpdate() {
    set(true);
}

void QuoteFreshness::set(bool current) {
    // Updates arrive far more often than the state changes; this keeps repeats from reaching the
    // callback.
    if (m_current == current) {
        return;
    }
    m_current = current;
    if (m_onChange) {
        m_onChange(current);
    }
}

}  // namespace kq
