#include "app/AppPreferences.h"

#include "app/AppDelegate.h"
#include "features/account/ui/KQApplyPkgInfoViewController.h"
#include "features/account/ui/KQApplyPkgViewController.h"
#include "features/account/ui/KQPreferencesWindow.h"
#include "features/account/ui/KQQuickSetupViewController.h"
#include "features/login/core/KQAppAccount.h"
#include "features/login/core/KQApplyLv2Ruler.h"
#include "features/login/core/PermisionLogic.h"
#include "features/login/ui/LoginViewController.h"
#include "features/tradelogin/ui/ModifyTradePasswordViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/Panel.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace kq {

namespace {

PreferenceServices appPreferenceServices() {
    PreferenceServices services;
    services.user = &AppUser::defaultUser();
    services.setting = &AppSetting::defaultSetting();
    services.needPasswordInOrder = [](const std::string& org) {
        return TraderTools::needPasswordInOrder(org);
    };
    // The trade password's form changes it over the trade log-in of the application's owner; without the
    // application the pane shows its title alone.
    AppDelegate* app = AppDelegate::application();
    services.tradePasswordForm = [tradeLogin = app ? std::optional(app->tradeLogin()) : std::nullopt](
                                     const std::string& title, const std::string& resetType) {
        if (!tradeLogin) return std::unique_ptr<ViewController>();
        auto form = std::make_unique<ModifyTradePasswordViewController>(*tradeLogin);
        form->setCreateType(3);
        form->setResetType(resetType);
        form->setTitle(title);
        return std::unique_ptr<ViewController>(std::move(form));
    };
    services.restart = [] { AppDelegate::rebootApp(); };
    services.setStatusItems = [](bool shown) {
        AppDelegate* app = AppDelegate::application();
        if (!app) return;
        if (shown) {
            app->addStatusItem();
        } else {
            app->removeStatusItem();
        }
    };
    services.forgetRememberedPassword = [] { forgetRememberedLoginPassword(KQAppAccount::defaultAccount()); };
    return services;
}

}  // namespace

void forgetRememberedLoginPassword(KQAppAccount& store) {
    const auto account = AppUser::defaultUser().account();
    if (!account || account->empty()) return;
    const std::string org = KQBaseLoginViewController::orgOfUser();
    const auto saved = store.queryAllAccountForOrg(org, KQAppAccount::kTypePassport);
    if (!saved || std::find(saved->begin(), saved->end(), *account) == saved->end()) return;
    store.saveAccount(*account, std::nullopt, org, KQAppAccount::kTypePassport);
}

std::unique_ptr<KQPreferencesWindow> makePreferencesWindow() {
    return std::make_unique<KQPreferencesWindow>(appPreferenceServices());
}

LoginViewController::QuickSetupMaker makeQuickSetupMaker() {
    return [](std::function<void()> done) {
        auto setup = std::make_unique<KQQuickSetupViewController>(AppSetting::defaultSetting());
        setup->setCompletionHandle(std::move(done));
        return std::unique_ptr<ViewController>(std::move(setup));
    };
}

PackageOfferStrip::Maker makePackageOfferStripMaker(std::shared_ptr<KQRDSRequestProxy> requestProxy) {
    return [requestProxy = std::move(requestProxy)] {
        PackageOfferServices services;
        services.user = &AppUser::defaultUser();
        services.applyFreePackage = [](const std::string& number, AccountBlock success, AccountBlock failed) {
            PermisionLogic::requestRenewServiceWithPackageCode(
                std::string(KQApplyPkgInfoViewController::kFreePackageCode), number, std::move(success),
                std::move(failed));
        };
        services.canApplyNum = [] { return KQApplyLv2Ruler::defaultRuler().canApplyNum(); };
        services.dropMarketDataLink = [requestProxy] {
            if (requestProxy) {
                requestProxy->simulateDisConnectServer();
            }
        };
        services.openLV2 = [] { AppDelegate::openLV2(); };
        return std::unique_ptr<PackageOfferStrip>(
            std::make_unique<KQApplyPkgViewController>(std::move(services)));
    };
}

}  // namespace kq
