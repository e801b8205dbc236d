#include "app/AppWarrants.h"

#include "features/navigation/core/SpecialtyTabs.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "features/warrant/ui/WarrantFeatureViewController.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/UserDefaults.h"

namespace kq {

namespace {

// The user-defaults key of the CBBC tip's issuers' page; without it the tip links nowhere.
constexpr std::string_view kWarrantIssuerPageKey = "WarrantIssuerPageAddress";
// The user-defaults key of the seconds a condition search may go unanswered; without it, 10.
constexpr std::string_view kWarrantSearchTimeoutKey = "WarrantSearchTimeoutSeconds";
constexpr int64_t kDefaultSearchTimeoutSeconds = 10;

}  // namespace

void addWarrantScreens(
    VQSepcialtyTabViewController::Environment& environment, const std::shared_ptr<KQRDSDataManager>& manager,
    std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots, int64_t index)>
        openStock) {
    auto warrants =
        std::make_unique<WarrantFeatureViewController>(VQWarrantSearchView::kWarrantType, manager);
    auto bullBears =
        std::make_unique<WarrantFeatureViewController>(VQWarrantSearchView::kBullBearType, manager);
    const int64_t seconds = UserDefaults::standardUserDefaults().integerForKey(kWarrantSearchTimeoutKey);
    const std::chrono::seconds timeout{seconds > 0 ? seconds : kDefaultSearchTimeoutSeconds};
    warrants->setOpenStock(openStock);
    bullBears->setOpenStock(openStock);
    warrants->setSearchTimeout(timeout);
    bullBears->setSearchTimeout(timeout);
    bullBears->setIssuerPageAddress(
        UserDefaults::standardUserDefaults().stringForKey(kWarrantIssuerPageKey).value_or(std::string()));
    // The tabs live in the environment's screens as long as these hooks.
    WarrantFeatureViewController* warrantPage = warrants.get();
    WarrantFeatureViewController* bullBearPage = bullBears.get();
    environment.warrantStockCode = [warrantPage](const std::string& code) {
        warrantPage->onItemChangeWithStockCode(code);
    };
    environment.bullbearStockCode = [bullBearPage](const std::string& code) {
        bullBearPage->onItemChangeWithStockCode(code);
    };
    environment.screens.emplace(std::string(SpecialtyTabs::kWarrant), std::move(warrants));
    environment.screens.emplace(std::string(SpecialtyTabs::kBullbear), std::move(bullBears));
}

}  // namespace kq
