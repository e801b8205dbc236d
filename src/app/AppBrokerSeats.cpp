#include "app/AppBrokerSeats.h"

#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "marketdata/reference/StockBaseInfor.h"

namespace kq {
namespace {

constexpr int64_t kSpecialtyMode = 2;

void openBrokerTracking(ModeNavigationViewController* navigation, const EconomySeatsClicks::Jump& jump) {
    if (!navigation) return;
    navigation->changeSelectedWithTabIndex(kSpecialtyMode);
    auto* specialty =
        dynamic_cast<VQSepcialtyTabViewController*>(navigation->viewControllerAtIndex(kSpecialtyMode));
    if (!specialty) return;
    using Kind = EconomySeatsClicks::Jump::Kind;
    if (jump.kind == Kind::kBroker) {
        specialty->onItemChangeWithUserInfo(
            {{"broker", jump.broker}, {"seat", jump.seat}, {"stockCode", jump.stockCode}},
            specialty->indexOfIdentifier(SpecialtyTabs::kBroker));
    } else if (jump.kind == Kind::kSearch) {
        specialty->onItemChangeWithStockCode(jump.seat,
                                             specialty->indexOfIdentifier(SpecialtyTabs::kBrokerSearch));
    }
}

}  // namespace

NewsNoticYanBaoFinancialAndF10ViewController::TabMaker AppBrokerSeats::maker(
    std::shared_ptr<KQRDSDataManager> manager, std::function<ModeNavigationViewController*()> navigation,
    std::function<void()> openLV2) {
    return [manager = std::move(manager), navigation = std::move(navigation), openLV2 = std::move(openLV2)] {
        EconomySeatsViewController::Hooks hooks;
        hooks.openTracking = [navigation](const EconomySeatsClicks::Jump& jump) {
            openBrokerTracking(navigation ? navigation() : nullptr, jump);
        };
        hooks.openLV2 = openLV2;
        auto tab = std::make_unique<EconomySeatsViewController>(manager, std::move(hooks));
        EconomySeatsViewController* seats = tab.get();
        using Pane = NewsNoticYanBaoFinancialAndF10ViewController;
        return Pane::TabChild{std::move(tab),
                              [seats](const Pane::Security& security) {
                                  if (security) seats->changeStockItem(security->stockCode);
                              },
                              [seats] { seats->clean(); }};
    };
}

}  // namespace kq
