/*
 * Fills the launcher's environment with borrowed pointers and with closures over the program's
 * screens, main controller and market-data service. The screens and the controller are held by
 * reference and must outlive the environment, while the service is kept alive by shared ownership.
 * The grey-market answers are looked up at each call; the edition flag is fixed when the
 * environment is built.
 */
#include "app/AppLauncherEnvironment.h"

#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <string_view>

namespace kq {

namespace {

// The code the Hong Kong market's grey-market calendar and date are kept under.
constexpr std::string_view kGreyMarketIndex = "EHSI";

}  // namespace

KQNavgatorViewController::Environment appLauncherEnvironment(MainScreens& screens, MainViewController& main,
                                                             std::shared_ptr<KQRDSDataManager> manager) {
    KQNavgatorViewController::Environment environment;
    environment.modes = &screens.modeBar();
    environment.user = &AppUser::defaultUser();
    environment.setting = &AppSetting::defaultSetting();
    environment.openDalishi = [&main] { main.openDalishi(); };
    environment.openDalishiWithStockCode = [&main](const std::string& code) {
        main.openDalishiWithStockCode(code);
    };
    environment.selectMarket = [&screens](int market) {
        screens.marketScreen().selectMarket(static_cast<size_t>(market));
    };
    // Copies the opener now, so one the shell gets later is not seen here; an empty one makes the
    // call do nothing.
    environment.openWebPage = [show = screens.shell().showWebPage](const std::string& address,
                                                                   const std::string& title) {
        if (show) {
            show(address, title,
                 QSize(KQNavgatorViewController::kWebPageWidth, KQNavgatorViewController::kWebPageHeight),
                 true);
        }
    };
    // Null without a service or a cache, so the caller must be ready for no calendar.
    environment.darkPool = [manager] {
        const auto cache = manager ? manager->cache() : nullptr;
        return cache ? cache->darkPoolWithStockCode(std::string(kGreyMarketIndex)) : nullptr;
    };
    // Without a service or a cache the date is 0.
    environment.marketDate = [manager] {
        const auto cache = manager ? manager->cache() : nullptr;
        return cache ? cache->marketDateWithStockCode(std::string(kGreyMarketIndex)) : 0;
    };
    environment.publicEdition = AppUser::defaultUser().isLedrinox();
    return environment;
}

}  // namespace kq
