/*
 * Holds, archives and restores the user's column order, with every access to it under one mutex.
 */
#include "foundation/MarketSetting.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <utility>

namespace kq {

std::vector<std::string> MarketSetting::columsOrder(const std::vector<std::string>& defaults) const {
    std::lock_guard lock(m_mutex);
    if (!m_columsOrder) {
        m_columsOrder = defaults;
    }
    // Returns a copy made under the lock, so the caller's list is unaffected by a later change
    // from another thread.
    return *m_columsOrder;
}

void MarketSetting::setColumsOrder(std::optional<std::vector<std::string>> value) {
    std::lock_guard lock(m_mutex);
    m_columsOrder = std::move(value);
}

void MarketSetting::encodeWithCoder(KeyedArchiver& coder) const {
    std::lock_guard lock(m_mutex);
    if (m_columsOrder) {
        coder.encodeStringArray(*m_columsOrder, "columsOrder");
    }
}

bool MarketSetting::initWithCoder(const KeyedUnarchiver& coder) {
    // Decoding happens before locking, which keeps the lock to the assignment alone.
    auto order = coder.decodeStringArray("columsOrder");
    std::lock_guard lock(m_mutex);
    m_columsOrder = std::move(order);
    return true;
}

}  // namespace kq
