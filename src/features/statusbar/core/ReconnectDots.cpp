/*
 * Rebuilds the text from the bare message each tick, so dots never pile up.
 */
#include "features/statusbar/core/ReconnectDots.h"

namespace kq {

void ReconnectDots::setContentString(std::optional<std::string> message) {
    m_message = std::move(message);
    m_text = m_message.value_or(std::string());
}

void ReconnectDots::onTimer() {
    if (!m_message) {
        return;
    }
    // Wraps after kMaxDots: 2 becomes 3, then 3 becomes 0.
    m_count = m_count + 1 > kMaxDots ? 0 : m_count + 1;
    m_text = *m_message + std::string(static_cast<size_t>(m_count), '.');
}

}  // namespace kq
