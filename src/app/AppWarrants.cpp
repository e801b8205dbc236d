#include "app/AppWarrants.h"

#include "features/navigation/core/SpecialtyTabs.h"
#include "features/warrant/ui/VQWarrantSearchView.h"
#include "features/warrant/ui/WarrantSpecialtyViewController.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/UserDefaults.h"

namespace kq {

namespace {

// The user-defaults key of the CBBC tip's issuers' page; without it the tip links nowhere.
constexpr std::string_view kWarrantIssuerPageKey = "WarrantIssuerPageAddress";

}  // namespace

void addWarrantScreens(std::map<std::string, std::unique_ptr<ViewController>, std::less<>>& screens) {
    const auto manager = KQRDSDataManager::defaultManager();
    screens.emplace(std::string(SpecialtyTabs::kWarrant), std::make_unique<WarrantSpecialtyViewController>(
                                                              VQWarrantSearchView::kWarrantType, manager));
    screens.emplace(std::string(SpecialtyTabs::kBullbear), std::make_unique<WarrantSpecialtyViewController>(
                                                               VQWarrantSearchView::kBullBearType, manager));
}

}  // namespace kq
