/*
 * Reappearing clears a scheduled stop and leaving sets its due time; the live flag changes only
 * through appeared() and disappeared().
 */
#include "features/chart/core/KQAppearanceDebounce.h"

namespace kq {

bool KQAppearanceDebounce::viewWillAppear() {
    m_pending = false;
    return !m_displayed;
}

bool KQAppearanceDebounce::viewWillDisappear(double now) {
    if (!m_displayed) {
        return false;
    }
    m_pending = true;
    m_dueAt = now + kDisappearDelay;
    return true;
}

}  // namespace kq
