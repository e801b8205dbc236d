#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QRegion>

#include <chrono>
#include <cstdint>

namespace kq {

// What a window that just closed, or a question that just opened over one, must not take: the rest of a
// quick or slow double or triple click, or the same key struck again, meant for the window that was there
// (a row beneath that loads an order, a ticket whose Return places one, a question's OK). While it is up,
// key presses and releases anywhere and mouse presses, releases and double clicks inside its frame change
// nothing. It comes down once the pointer has left the frame, or once it has seen no input for a quiet
// second; each input it swallows starts that second again, so however slowly a hand goes on clicking where
// it clicked, nothing beneath takes it. Time is the screens' one clock (OwnerTimers), which tests step by
// hand. Main thread only.
class ClickShield : public QObject {
public:
    // How long the shield stays up after its rise or the last input it swallowed.
    static constexpr std::chrono::milliseconds kQuietInterval{1000};

    // Shields `globalFrame` (screen coordinates) from now on.
    static void raise(const QRegion& globalFrame);
    // Shields still up (tests).
    static int activeCount();
    // Takes every shield down now (between tests: the next one starts with its input its own).
    static void liftAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickShield(const QRegion& frame);
    ~ClickShield() override;
    static Clock::TimePoint now();
    bool expired() const { return now() >= m_until; }
    // Holds the shield up for another quiet interval from now.
    void holdUp();
    // Comes down once the clock has passed the end, looking again when the due call says it may have.
    void comeDownWhenDue();
    void comeDown();

    QRegion m_frame;
    Clock::TimePoint m_until;
    // Whether the pointer has been seen inside the frame: only then can it leave it.
    bool m_pointerInside = false;
    uint64_t m_due = 0;
};

}  // namespace kq
