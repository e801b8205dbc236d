#pragma once

#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

#include "marketdata/login/VEZLinkKeeper.h"
#include "platform/NotificationCenter.h"

namespace kq {

// A small mark in the main window's toolbar that says when the market data are not live: "reconnecting"
// with the time the link has been down, or "silent" while the link is up but nothing arrives. Hidden while
// the link is connected (or nobody is logged in). It looks at the link's state when the keeper says it
// changed, once a second while it counts the time down, and once at the moment a connected link would turn
// silent.
class KQLinkStateMark : public QLabel {
public:
    using StatusProvider = std::function<VEZLinkKeeper::Status()>;
    using Now = std::function<Clock::TimePoint()>;
    static constexpr int kTickMilliseconds = 1000;

    // `now` is the clock the states' times are on (empty: the system clock).
    explicit KQLinkStateMark(StatusProvider status, Now now = {});

    // The state shown: "connected" (hidden), "reconnecting", "silent" or "offline" (hidden).
    const char* stateName() const;
    // Reads the state again at once.
    void refresh();
    // When the mark looks again by itself, in milliseconds; -1 while it waits for the keeper's word only.
    int nextLookMilliseconds() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

private:
    StatusProvider m_status;
    Now m_now;
    VEZLinkKeeper::LinkState m_shown = VEZLinkKeeper::LinkState::Offline;
    QTimer m_timer;
    ObserverToken m_stateObserver;
};

}  // namespace kq
