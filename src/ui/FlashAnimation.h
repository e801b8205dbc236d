#pragma once

#include "platform/Clock.h"

#include <QColor>

#include <chrono>

namespace kq {

// A colour flash on a cell or a view: from one colour to another in 0.4 s and back in 0.4 s, then nothing.
// Its colour is a function of the clock's time, so painting reads it without moving it: a repaint on
// expose or hover shows the same colour as the frame before it. Only start() and remove() change it.
class FlashAnimation {
public:
    static constexpr Clock::Duration kHalfDuration = std::chrono::milliseconds(400);
    static constexpr Clock::Duration kDuration = 2 * kHalfDuration;

    FlashAnimation() = default;

    // Starts over from `from`, replacing a flash still running.
    void start(const QColor& from, const QColor& to, Clock::TimePoint now);
    void remove() { m_running = false; }

    // Started and not yet over at `now`.
    bool isRunning(Clock::TimePoint now) const;
    // The colour at `now`; invalid when no flash runs then.
    QColor colorAt(Clock::TimePoint now) const;
    const QColor& toColor() const { return m_to; }
    Clock::TimePoint startTime() const { return m_start; }

private:
    QColor m_from;
    QColor m_to;
    Clock::TimePoint m_start{};
    bool m_running = false;
};

}  // namespace kq
