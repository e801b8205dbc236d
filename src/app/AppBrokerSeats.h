#pragma once

#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/news/ui/NewsNoticYanBaoFinancialAndF10ViewController.h"

#include <functional>
#include <memory>

class QWidget;

namespace kq {

class KQDalishiWindowControllerManager;
class KQRDSDataManager;
class ModeNavigationViewController;
class ReferencePort;

// The stock information pane's broker-seats tab: a double click on a seat goes to the specialty area's
// broker tracking, the covers' release to the level-2 page.
struct AppBrokerSeats {
    // `navigation` is asked for at each double click: it may come later than the tab.
    static NewsNoticYanBaoFinancialAndF10ViewController::TabMaker maker(
        std::shared_ptr<KQRDSDataManager> manager, std::function<ModeNavigationViewController*()> navigation,
        std::function<void()> openLV2);
    // The search field of a panel's title bar, over the security masters of `reference`, which outlives the
    // fields.
    static KQDalishiTitleView::SearchFieldMaker dalishiSearchField(
        std::shared_ptr<const ReferencePort> reference);
    // The broker-queue window, its panels' title bars searching the security master and their tick blocks and
    // pinned charts from the chart screens; their settings panels are centred on `mainWindow`.
    static std::unique_ptr<KQDalishiWindowControllerManager> dalishiWindows(
        std::shared_ptr<KQRDSDataManager> manager, std::function<void()> openLV2,
        std::function<QWidget*()> mainWindow);
};

}  // namespace kq
