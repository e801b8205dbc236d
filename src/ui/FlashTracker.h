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
    // Calls `cell(row, column)` for every flash that was still running at `since` (it runs, or it ended
    // after then and its cell still shows it until repainted).
    template <class Cell>
    void forEachRunningSince(Clock::TimePoint since, Cell&& cell) const {
        if (m_flashes.empty() || since >= m_lastEnd) {
            return;
        }
        for (const auto& [key, flash] : m_flashes) {
            if (flash.startTime() + FlashAnimation::kDuration > since) {
                cell(static_cast<int64_t>(key >> kColumnBits), static_cast<int64_t>(key & kColumnMask));
            }
        }
    }
    // Forgets every flash (rows moved: old positions mean nothing any more).
    void clear() { m_flashes.clear(); }

private:
    static constexpr int kColumnBits = 20;
    static constexpr uint64_t kColumnMask = (uint64_t{1} << kColumnBits) - 1;
    static uint64_t key(int64_t row, int64_t column) {
        return (static_cast<uint64_t>(row) << kColumnBits) | (static_cast<uint64_t>(column) & kColumnMask);
    }
    void dropFinished(Clock::TimePoint now);

    std::unordered_map<uint64_t, FlashAnimation> m_flashes;
    Clock::TimePoint m_lastEnd{};
    Clock::TimePoint m_lastSweep{};
};

}  // namespace kq
