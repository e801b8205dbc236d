#pragma once

#include "ui/FlashAnimation.h"

#include <QColor>

#include <cstdint>
#include <unordered_map>

namespace kq {

// The running flashes of a table's cells, by row and column. Flashes start when data changes and are
// dropped once over when the next one starts; painting only reads them, at the time it is given, so a
// repaint never moves a flash on.
class FlashTracker {
public:
    void flash(int64_t row, int64_t column, const QColor& color, Clock::TimePoint now);
    // The cell's flash colour at `now`; invalid when none runs.
    QColor colorAt(int64_t row, int64_t column, Clock::TimePoint now) const;
    // When the last running flash ends; the epoch when none was started.
    Clock::TimePoint lastEnd() const { return m_lastEnd; }
    // Flashes kept, over ones not yet dropped included.
    size_t size() const { return m_flashes.size(); }
    // Forgets every flash (rows moved: old positions mean nothing any more).
    void clear() { m_flashes.clear(); }

private:
    static uint64_t key(int64_t row, int64_t column) {
        return (static_cast<uint64_t>(row) << 20) ^ static_cast<uint64_t>(column);
    }
    void dropFinished(Clock::TimePoint now);

    std::unordered_map<uint64_t, FlashAnimation> m_flashes;
    Clock::TimePoint m_lastEnd{};
    Clock::TimePoint m_lastSweep{};
};

}  // namespace kq
