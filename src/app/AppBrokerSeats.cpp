#include "app/AppBrokerSeats.h"

#include "features/brokerqueue/ui/EconomySeatsInfoStrip.h"
#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"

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

AppBrokerSeats AppBrokerSeats::make(const std::shared_ptr<KQRDSDataManager>& manager,
                                    std::function<ModeNavigationViewController*()> navigation,
                                    std::function<void()> openLV2) {
    EconomySeatsViewController::Hooks hooks;
    hooks.openTracking = [navigation](const EconomySeatsClicks::Jump& jump) {
        openBrokerTracking(navigation ? navigation() : nullptr, jump);
    };
    hooks.openLV2 = std::move(openLV2);
    AppBrokerSeats made;
    made.tab = std::make_unique<EconomySeatsViewController>(manager, std::move(hooks));
    EconomySeatsViewController* tab = made.tab.get();
    made.infoTabs.view = new EconomySeatsInfoStrip(tab->view());  // adopted by the middle pane
    made.infoTabs.changeStockItem = [tab](const std::string& code) { tab->changeStockItem(code); };
    return made;
}

}  // namespace kq
