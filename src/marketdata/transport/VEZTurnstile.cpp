/*
 * Keeps the taken keys in a set under one mutex; leaving wakes all waiters, because they may wait
 * for different keys.
 */
#include "marketdata/transport/VEZTurnstile.h"

namespace kq {

VEZTurnstile::Turn VEZTurnstile::enter(int64_t key) {
    std::unique_lock lock(m_mutex);
    m_left.wait(lock, [&] { return m_taken.count(key) == 0; });
    m_taken.insert(key);
    return Turn(*this, key);
}

void VEZTurnstile::leave(int64_t key) {
    {
        std::lock_guard guard(m_mutex);
        m_taken.erase(key);
    }
    m_left.notify_all();
}

}  // namespace kq
