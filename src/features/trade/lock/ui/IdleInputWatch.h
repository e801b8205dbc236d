#pragma once

#include "features/trade/lock/core/JQWSystemIdleLocker.h"

#include <QObject>

#include <functional>

namespace kq {

// Watches the application's own input for the idle locker: left and right clicks, key presses, scrolls and
// the pointer entering a widget, in any window of the application. Moves, drags, releases and key releases
// do not count. Each watched event only calls `onInput`; the event goes on unchanged.
class IdleInputWatch : public QObject {
public:
    explicit IdleInputWatch(std::function<void()> onInput, QObject* parent = nullptr);
    ~IdleInputWatch() override;

    void install();
    void remove();
    bool isInstalled() const { return m_installed; }

    // The locker's monitor hooks bound to this watch, which must outlive the locker's use of them.
    JQWSystemIdleLocker::InputMonitor monitor();

    static bool isWatchedEvent(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onInput;
    bool m_installed = false;
};

}  // namespace kq
