#include "app/LoginScreenServices.h"

#include "app/AppDelegate.h"
#include "app/DisclaimerView.h"
#include "app/MainScreens.h"
#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/KQAppAccount.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "foundation/AppUser.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <utility>

namespace kq {

namespace {

std::optional<std::string> chooseBrokerOrg() {
    KQBrokerCerefRecord picked;
    KQBrokerCerefListViewController::runChooser(
        [&picked](const KQBrokerCerefRecord& record) { picked = record; });
    if (!picked) {
        return std::nullopt;
    }
    const std::string org =
        TraderTools::getInstitutionNumFromBrokerCeref(picked->ceref.value_or(std::string()));
    if (org.empty()) {
        XQPromptView::showError(localizedText("Search_gjgzbzcdljy"));
        return std::nullopt;
    }
    return org;
}

}  // namespace

KQBaseLoginViewController::Services loginScreenServices(std::function<void()> handOverServers,
                                                        std::function<void()> showMainWindow,
                                                        std::string ipZoneBaseUrl) {
    KQBaseLoginViewController::Services services;
    services.handOverServers = std::move(handOverServers);
    services.httpLogin = [](std::function<void(bool)> done) {
        HttpLoginObject::shared()->loginWithSuccessBlock([done](auto&&...) { done(true); },
                                                         [done](auto&&...) { done(false); });
    };
    services.downloadAllFiles = [](KQBaseLoginViewController::Progress progress,
                                   std::function<void(bool)> done) {
        DispatchQueue::blocking()->async([progress = std::move(progress), done = std::move(done)] {
            const bool success = KQRDSDataManager::defaultManager()->downloadAllFilesWithCallBack(progress);
            MainQueue::shared().async([done, success] { done(success); });
        });
    };
    services.loadFilesSystem = [](KQBaseLoginViewController::Progress progress, std::function<void()> done) {
        DispatchQueue::blocking()->async([progress = std::move(progress), done = std::move(done)] {
            KQRDSDataManager::defaultManager()->loadFilesSystem(progress);
            MainQueue::shared().async(done);
        });
    };
    services.ping = [] { KQRDSRequestProxy::shareProxy()->ping(); };
    services.showMainWindow = std::move(showMainWindow);
    services.chooseBroker = chooseBrokerOrg;
    services.changeLoginWindowToOtherWithOrg = [](const std::string& org) {
        // After the click's own handling: the switch ends the screen whose button asked for it.
        MainQueue::shared().async([org] {
            if (AppDelegate* app = AppDelegate::application()) {
                app->changeLoginWindowToOtherWithOrg(org);
            }
        });
    };
    services.ipZoneBaseUrl = std::move(ipZoneBaseUrl);
    services.accounts = &KQAppAccount::defaultAccount();
    return services;
}

std::function<void()> showMainWindowOnTrading(std::function<void()> showMainWindow) {
    return [showMainWindow = std::move(showMainWindow)] {
        if (showMainWindow) {
            showMainWindow();
        }
        const AppUser& user = AppUser::defaultUser();
        if (user.loginType() != AppUser::kLoginBroker ||
            user.currTradeOrg().value_or(std::string()).empty()) {
            return;
        }
        if (MainScreens* screens = MainScreens::installed()) {
            screens->modeBar().changeSelectedWithIdentifier(ModeNavigationViewController::kIdentifierTrade);
        }
    };
}

BrokerLoginViewController::Road brokerLoginRoad() {
    BrokerLoginViewController::Road road;
    road.loginByOneStep = [](BrokerLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOneStepWithCompletion(std::move(completion));
    };
    road.loginByOnlyVEZ = [](BrokerLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOnlyVEZWithCompletion(std::move(completion));
    };
    road.showDisclaimer = [](const std::string& org) { DisclaimerView::showDisclaimerView(org); };
    return road;
}

}  // namespace kq
