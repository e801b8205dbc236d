/*
 * Creates the shell's radar and preferences windows lazily and shows the existing one on later
 * calls. The radar stays until this object goes, while the preferences window is also dropped at
 * log-out and rebuilt at the next opening. A single log-out observer serves every preferences
 * window made here.
 */
#include "app/AppWindows.h"

#include "app/AppCharts.h"
#include "app/AppPreferences.h"
#include "app/MainViewController.h"
#include "features/account/ui/KQPreferencesWindow.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/radar/ui/KQStockAbnormalNoticeViewController.h"
#include "features/radar/ui/RadarDingSound.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "ui/Panel.h"

#include <QWidget>

namespace kq {

namespace {

constexpr int kGapToRightColumn = 8;

}  // namespace

AppWindows::AppWindows(std::shared_ptr<KQRDSDataManager> service) : m_service(std::move(service)) {}

AppWindows::~AppWindows() = default;

void AppWindows::openRadar(QWidget* mainWindow) {
    if (!m_radar) {
        auto engine = KQRadarManager::create(m_service);
        // The sound has to be set before the engine is moved into the controller below, which
        // leaves this pointer empty.
        engine->setSound(std::make_shared<RadarDingSound>());
        KQStockAbnormalNoticeView::Hooks hooks;
        hooks.chart = makeRadarChartMaker(m_service);
        hooks.showStock = [](const std::string& code) {
            MainViewController::shareInstance().showStock(code);
        };
        m_radar = std::make_shared<KQStockAbnormalNoticeViewController>(std::move(engine), m_service,
                                                                        std::move(hooks));
    }
    // Clear of the stock page's right column, whose alert bell and quick-trade button it would cover.
    m_radar->openRadarWindow(mainWindow, PortfolioContainerViewController::kRightWidth + kGapToRightColumn);
}

void AppWindows::openPreferences() {
    if (!m_preferences) {
        m_preferences = makePreferencesWindow();
    }
    // Registered at the first opening only. The observer outlasts the window it was made for, so a
    // log-out may find no window and then does nothing.
    if (!m_logout.isActive()) {
        m_logout = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationLogout), [this](const Notification&) {
                if (!m_preferences) return;
                // Hidden at once, so the old user's panes disappear even though the object is
                // freed a little later.
                m_preferences->window()->hide();
                // Dropped outside the notification, which a pane's own action may be running.
                QMetaObject::invokeMethod(
                    &m_queue, [this] { m_preferences.reset(); }, Qt::QueuedConnection);
            });
    }
    m_preferences->show();
}

}  // namespace kq
