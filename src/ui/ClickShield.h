#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <functional>

namespace kq {

// What a window that just closed leaves behind for a moment: the rest of a quick double or triple click on
// it, or the same key struck again, must not land on whatever lay beneath or took the focus after it (a row
// that loads an order, a ticket whose Return places one). Until a double-click interval has passed since the
// last input it swallowed (the close counts as the first), key presses and releases anywhere and mouse
// presses, releases and double clicks inside the window's former frame change nothing; each one swallowed
// holds the shield up for another interval, so a slow third click is caught as the second was.
// Main thread only.
class ClickShield : public QObject {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Shields `globalFrame` from now on; the shield removes itself when its time is up.
    static void afterClose(const QRect& globalFrame);
    // Shields still up (tests).
    static int activeCount();
    // The clock the intervals are counted on; null: the steady clock. Tests step a clock of their own.
    static void setClock(Clock clock);
    // Takes every shield down now (between tests: the next one starts with its input its own).
    static void liftAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    ClickShield(const QRect& frame, std::chrono::milliseconds interval);
    ~ClickShield() override;
    static TimePoint now();
    bool expired() const { return now() >= m_until; }
    // Comes down once the clock has passed the end, looking again when the timer says it may have.
    void comeDownWhenDue();
    void comeDown();

    QRect m_frame;
    std::chrono::milliseconds m_interval;
    TimePoint m_until;
    QTimer m_due;
};

}  // namespace kq
