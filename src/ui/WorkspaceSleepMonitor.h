#pragma once

#include <QObject>

#include <memory>

namespace kq {

class NotificationCenter;

// Turns the login manager's sleep signal into the workspace notices the core observes: PrepareForSleep(true)
// on the system bus posts kNotificationWorkspaceWillSleep, PrepareForSleep(false)
// kNotificationWorkspaceDidWake, on the given centre (the default one when none is given) and on the thread
// the monitor lives on, which is the main thread. Without a system bus or a login manager it watches nothing
// and posts nothing.
class WorkspaceSleepMonitor : public QObject {
    Q_OBJECT

public:
    explicit WorkspaceSleepMonitor(std::shared_ptr<NotificationCenter> center = nullptr,
                                   QObject* parent = nullptr);
    ~WorkspaceSleepMonitor() override;

    // Whether the login manager's signal is connected.
    bool isWatching() const { return m_watching; }

public slots:
    // The login manager's PrepareForSleep: true before the machine sleeps, false once it has woken.
    void prepareForSleep(bool sleeping);

private:
    std::shared_ptr<NotificationCenter> m_center;
    bool m_watching = false;
};

}  // namespace kq
