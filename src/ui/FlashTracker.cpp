/*
 * Keeps one flash per cell in a hash map; starting one first sweeps out the finished ones, while
 * colour lookups leave the map as it is.
 */
#include "ui/FlashTracker.h"

#include <algorithm>

namespace kq {

void FlashTracker::flash(int64_t row, int64_t column, const QColor& color, Clock::TimePoint now) {
    if (now != m_lastSweep) {  // one sweep per burst of changes
        dropFinished(now);
        m_lastSweep = now;
    }
    m_flashes[key(row, column)].start(QColor(Qt::transparent), color, now);
    // The latest end only moves forward, so colorAt() can answer without a lookup once `now`
    // reaches it.
    m_lastEnd = std::max(m_lastEnd, now + FlashAnimation::kDuration);
}

QColor FlashTracker::colorAt(int64_t row, int64_t column, Clock::TimePoint now) const {
    if (m_flashes.empty() || now >= m_lastEnd) {
        return {};
    }
    auto it = m_flashes.find(key(row, column));
    return it == m_flashes.end() ? QColor() : it->second.colorAt(now);
}

void FlashTracker::dropFinished(Clock::TimePoint now) {
    std::erase_if(m_flashes, [now](const auto& entry) { return !entry.second.isRunning(now); });
}

}  // namespace kq
