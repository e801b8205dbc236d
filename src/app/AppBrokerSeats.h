#pragma once

#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/chart/ui/KLineNoticNewsF10ContainerViewController.h"

#include <functional>
#include <memory>

namespace kq {

class KQRDSDataManager;
class ModeNavigationViewController;

// The stock page's broker-seats tab, in its one-tab strip for the middle pane's information slot: a double
// click on a seat goes to the specialty area's broker tracking, the covers' release to the level-2 page and
// the settings button to the seat settings.
struct AppBrokerSeats {
    std::unique_ptr<EconomySeatsViewController> tab;
    KLineNoticNewsF10ContainerViewController::InfoTabs infoTabs;

    // `navigation` is asked for at each double click: it may come later than the tab.
    static AppBrokerSeats make(const std::shared_ptr<KQRDSDataManager>& manager,
                               std::function<ModeNavigationViewController*()> navigation,
                               std::function<void()> openLV2);
};

}  // namespace kq
