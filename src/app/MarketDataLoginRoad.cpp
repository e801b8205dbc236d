#include "app/MarketDataLoginRoad.h"

#include "app/VQDownloadFileViewController.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/HistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"

#include <memory>
#include <utility>

namespace kq {

namespace {

// Data levels of the connection life: 0 real-time, 1 basic quotes, 2 delayed.
constexpr int64_t kLevelBasic = 1;
constexpr int64_t kLevelDelayed = 2;

KQConnectionLifeHooks loginHooks(const std::shared_ptr<AppLoginObject>& login) {
    std::weak_ptr<AppLoginObject> weakLogin = login;
    KQConnectionLifeHooks hooks;
    hooks.reLogin = [weakLogin](bool afresh) {
        if (const auto owner = weakLogin.lock()) {
            owner->vezLoginObj()->reLogin(afresh);
        }
    };
    hooks.sitesOfDataLevel = [weakLogin](int64_t level) {
        const auto owner = weakLogin.lock();
        if (!owner) {
            return VEZChooseSite::ServerList{};
        }
        const auto& chooser = *owner->vezChooseSiteObj();
        switch (level) {
        case kLevelBasic:
            return chooser.bmpSites();
        case kLevelDelayed:
            return chooser.delaySites();
        default:
            return chooser.realSites();
        }
    };
    hooks.testSpeedOfDataLevel = [weakLogin](int64_t level) {
        const auto owner = weakLogin.lock();
        if (!owner) {
            return;
        }
        auto& chooser = *owner->vezChooseSiteObj();
        switch (level) {
        case kLevelBasic:
            chooser.testSpeedBMPSiteWithComplition({});
            break;
        case kLevelDelayed:
            chooser.testSpeedDelaySiteWithComplition({});
            break;
        default:
            chooser.testSpeedRealSiteWithComplition({});
            break;
        }
    };
    return hooks;
}

}  // namespace

MarketDataLoginRoad::MarketDataLoginRoad(std::function<bool()> mainWindowVisible)
    : m_mainWindowVisible(std::move(mainWindowVisible)) {}

void MarketDataLoginRoad::prepare() {
    // The login window is made again after a log-out: the session objects are joined once.
    if (m_prepared) {
        return;
    }
    m_prepared = true;
    CHistoryFile::install(std::make_shared<HistoryServices>());

    const std::shared_ptr<KQRDSDataManager>& manager = KQRDSDataManager::defaultManager();
    KQRDSRequestProxy::shareProxy()->setDataManager(manager);
    const auto login = AppLoginObject::shared();
    login->installOn(*VEZProxy::shareProxy());

    KQConnectionLifeHooks hooks = loginHooks(login);
    hooks.mainWindowVisible = m_mainWindowVisible ? m_mainWindowVisible : [] { return false; };
    std::weak_ptr<KQRDSDataManager> weakManager = manager;
    hooks.showResetWindow = [weakManager] {
        VQDownloadFileViewController::runResetDownload(
            [weakManager](const VQDownloadFileViewController::ProgressHandler& progress) {
                if (const auto owner = weakManager.lock()) {
                    owner->downloadAllFilesWithCallBack(
                        [progress](const std::string& text, float fraction) { progress(text, fraction); });
                }
            });
    };
    manager->setConnectionLifeHooks(std::move(hooks));
}

}  // namespace kq
