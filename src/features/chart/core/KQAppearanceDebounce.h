#pragma once

namespace kq {

// The embedded charts keep their subscription and channel while they are taken off screen and put back at
// once (a cell reused by a grid, a card moved by its page): leaving the screen only schedules the stop, and
// coming back within the delay cancels it. Hosts that track visibility themselves stop at once.
//
// Times are seconds on any steady clock the caller reads.
class KQAppearanceDebounce {
public:
    static constexpr double kDisappearDelay = 0.2;

    // The view entered a window: cancels a scheduled stop; true when the chart must start (it was not live).
    bool viewWillAppear();
    // The view left its window at `now`: schedules the stop when live; true when one was scheduled.
    bool viewWillDisappear(double now);
    // Whether the scheduled stop is due at `now`; the caller then stops and calls disappeared().
    bool isDue(double now) const { return m_pending && now >= m_dueAt; }
    void appeared() { m_displayed = true; }
    void disappeared() {
        m_displayed = false;
        m_pending = false;
    }

    bool isDisplayed() const { return m_displayed; }
    bool isPending() const { return m_pending; }
    double dueAt() const { return m_dueAt; }

private:
    bool m_displayed = false;
    bool m_pending = false;
    double m_dueAt = 0;
};

}  // namespace kq
