#pragma once

#include "platform/NotificationCenter.h"

#include <QObject>

#include <memory>

class QWidget;

namespace kq {

class KQPreferencesWindow;
class KQRDSDataManager;
class KQStockAbnormalNoticeViewController;

// The windows the shell opens on demand, one of each, made at their first opening and kept while the shell
// runs. The shell's owner holds them and frees them in its stop, before the application object goes, open or
// not: no window of the shell is left for the static destructors. Main thread only.
class AppWindows {
public:
    // The radar's engine is made over `service` at the first opening.
    explicit AppWindows(std::shared_ptr<KQRDSDataManager> service);
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    // The radar window at the lower right of `mainWindow` (none: at the screen's top left), left of the stock
    // page's right column, brought to the front, the radar started.
    void openRadar(QWidget* mainWindow);
    // The preferences window, the same panes at every opening until a log-out, after which the next user's
    // login type decides the security pane's tabs.
    void openPreferences();

private:
    std::shared_ptr<KQRDSDataManager> m_service;
    std::shared_ptr<KQStockAbnormalNoticeViewController> m_radar;
    std::unique_ptr<KQPreferencesWindow> m_preferences;
    ObserverToken m_logout;
    // What is queued for these windows ends with them.
    QObject m_queue;
};

}  // namespace kq
