/*
 * Compares each submission's clock reading with the last accepted one and moves that mark only on
 * acceptance, so refused repeats never extend the window.
 */
#include "features/trade/core/TradeOrderTicketRepeatGuard.h"

namespace kq {

TradeOrderTicketRepeatGuard::TradeOrderTicketRepeatGuard(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) {
        m_clock = [] { return std::chrono::steady_clock::now(); };
    }
}

bool TradeOrderTicketRepeatGuard::refuse() {
    const auto now = m_clock();
    // After an acceptance at 0 ms, 500 ms is refused and 501 ms passes.
    if (!m_recentlyClickTime || now - *m_recentlyClickTime > kWindow) {
        m_recentlyClickTime = now;
        return false;
    }
    ++m_refused;
    return true;
}

}  // namespace kq
