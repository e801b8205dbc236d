/*
 * Turns the link's status into a red text mark, shown while the link is Reconnecting or Silent and
 * hidden otherwise. The work is done in refresh(), which the constructor, the state-change
 * notification and the timer call. Each pass either arms the single-shot m_timer for the next look
 * or stops it, so looking goes on only as long as refresh() asks for it.
 */
#include "app/KQLinkStateMark.h"

#include "foundation/MarketLinkNotifications.h"
#include "platform/SystemClock.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace kq {

KQLinkStateMark::KQLinkStateMark(StatusProvider status, Now now)
    : m_status(std::move(status)), m_now(now ? std::move(now) : [] { return SystemClock::shared()->now(); }) {
    setObjectName(QStringLiteral("linkStateMark"));
    setStyleSheet(QStringLiteral("color: %1;").arg(ThemeColors::colorWithName("g-red").name()));
    hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { refresh(); });
    // Posted on the main thread, where the mark lives.
    m_stateObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationLinkStateChanged), [this](const Notification&) { refresh(); });
    // The observer hears only of changes, so the state at construction is read here, once
    // provider, clock and timer are in place.
    refresh();
}

const char* KQLinkStateMark::stateName() const {
    switch (m_shown) {
    case VEZLinkKeeper::LinkState::Connected:
        return "connected";
    case VEZLinkKeeper::LinkState::Reconnecting:
        return "reconnecting";
    case VEZLinkKeeper::LinkState::Silent:
        return "silent";
    case VEZLinkKeeper::LinkState::Offline:
        return "offline";
    }
    return "offline";
}

void KQLinkStateMark::refresh() {
    const VEZLinkKeeper::Status status = m_status ? m_status() : VEZLinkKeeper::Status{};
    m_shown = status.state;
    const bool down = status.state == VEZLinkKeeper::LinkState::Reconnecting ||
                      status.state == VEZLinkKeeper::LinkState::Silent;
    if (!down) {
        hide();
        if (status.state == VEZLinkKeeper::LinkState::Connected && status.silentFrom) {
            // Silence comes with no word from the keeper: look again when it would begin.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*status.silentFrom - m_now());
            // Rounding up and adding 1 ms puts the look after the moment, not just before it: 2.4
            // ms gives 3, then 4. A moment already past gives 0, and a wait too long for the
            // timer's int is capped.
            m_timer.start(static_cast<int>(std::clamp<long long>(wait.count() + 1, 0, INT_MAX)));
        } else {
            m_timer.stop();
        }
        return;
    }
    m_timer.start(kTickMilliseconds);  // the seconds shown
    // Whole seconds, cut down: 2.9 s shows 2. A clock behind status.since would give a negative
    // count, which is shown as 0.
    const auto seconds =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(m_now() - status.since).count());
    const QString what = status.state == VEZLinkKeeper::LinkState::Reconnecting ? localizedText("行情重连中")
                                                                                : localizedText("行情无数据");
    setText(QStringLiteral("● %1 %2s").arg(what).arg(seconds));
    setToolTip(localizedText(status.state == VEZLinkKeeper::LinkState::Reconnecting
                                 ? "行情连接已断开，正在重连；显示的价格不是实时价格"
                                 : "行情连接没有收到数据；显示的价格可能不是实时价格"));
    show();
}

}  // namespace kq
