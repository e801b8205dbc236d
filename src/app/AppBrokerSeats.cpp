/*
 * Connects the broker-queue screens with navigation, search and charts. A double click in the
 * seats tab travels as a Jump through the navigation controller to the specialty area, which
 * receives it under the tab's identifier. The queue windows get one set of hooks, built once and
 * copied into each panel. The factories share the data manager by shared_ptr, so it lives as long
 * as any of them.
 */
#include "app/AppBrokerSeats.h"

#include "app/AppCharts.h"
#include "features/brokerqueue/ui/EconomySeatsViewController.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/brokerqueue/ui/KQDalishiWindowControllerManager.h"
#include "features/brokerqueue/ui/KQMultipleDalishiViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/NSSearchStockCodeField.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {
namespace {

// Index of the mode tab whose controller is the specialty screen; the same value selects the tab
// and fetches its controller, so both uses must agree.
constexpr int64_t kSpecialtyMode = 2;

void openBrokerTracking(ModeNavigationViewController* navigation, const EconomySeatsClicks::Jump& jump) {
    if (!navigation) return;
    navigation->changeSelectedWithTabIndex(kSpecialtyMode);
    auto* specialty =
        dynamic_cast<VQSepcialtyTabViewController*>(navigation->viewControllerAtIndex(kSpecialtyMode));
    // With another kind of controller at that index the mode has already been switched, but no
    // page is filled in.
    if (!specialty) return;
    using Kind = EconomySeatsClicks::Jump::Kind;
    // A broker jump carries broker, seat and stock code, while a search jump passes only its seat,
    // through the parameter otherwise meant for a stock code. Any other kind ends with the mode
    // switch alone.
    if (jump.kind == Kind::kBroker) {
        specialty->onItemChangeWithUserInfo(
            {{"broker", jump.broker}, {"seat", jump.seat}, {"stockCode", jump.stockCode}},
            specialty->indexOfIdentifier(SpecialtyTabs::kBroker));
    } else if (jump.kind == Kind::kSearch) {
        specialty->onItemChangeWithStockCode(jump.seat,
                                             specialty->indexOfIdentifier(SpecialtyTabs::kBrokerSearch));
    }
}

// The title bar's search: every market, so that a code of another one is answered by the panel.
class DalishiSearchField : public NSSearchStockCodeField, private NSSearchStockCodeFieldDelegate {
public:
    using Chosen = std::function<void(const std::string& code, const std::string& name)>;
    // The field is its own delegate, which is why it inherits the delegate interface privately: a
    // chosen security comes back to the override below and goes on to `chosen`.
    DalishiSearchField(const ReferencePort& reference, Chosen chosen)
        : NSSearchStockCodeField(reference.securities(), reference.brokerMaster()),
          m_chosen(std::move(chosen)) {
        setDelegate(this);
        setGlobal(true);
        setMarketType(SearchMarketFilter::kMarketAll);
    }

private:
    void getChooseStockBaseInfor(const StockBaseInfor& security) override {
        if (m_chosen) m_chosen(security.stockCode, security.stockName);
    }

    Chosen m_chosen;
};

}  // namespace

KQDalishiTitleView::SearchFieldMaker AppBrokerSeats::dalishiSearchField(
    std::shared_ptr<const ReferencePort> reference) {
    // The maker shares ownership of the reference port, but the fields it makes are built from
    // plain references into it. Something must keep the port alive for as long as a field exists.
    return [reference = std::move(reference)](DalishiSearchField::Chosen chosen) {
        auto* field = new DalishiSearchField(*reference, std::move(chosen));  // adopted by the title bar
        // The second member empties the field through a bare pointer, so it may be called only
        // while the title bar still has the field.
        return KQDalishiTitleView::SearchField{field, [field] { field->setStringValue(QString()); }};
    };
}

std::unique_ptr<KQDalishiWindowControllerManager> AppBrokerSeats::dalishiWindows(
    std::shared_ptr<KQRDSDataManager> manager, std::function<void()> openLV2,
    std::function<QWidget*()> mainWindow) {
    KQDalishiViewController::Hooks hooks;
    // `openLV2` is copied into the chart maker here and moved only on the next line; swapping the
    // two would give the chart an empty function. `manager` is likewise copied until the final
    // lambda takes it.
    hooks.chart = makeDalishiChartMaker(manager, openLV2);
    hooks.openLV2 = std::move(openLV2);
    hooks.mainWindow = std::move(mainWindow);
    hooks.tickList = makeDalishiTickListMaker(manager);
    hooks.searchField = dalishiSearchField(manager);
    return std::make_unique<KQDalishiWindowControllerManager>(
        [manager = std::move(manager), hooks = std::move(hooks)] {
            return std::make_unique<KQMultipleDalishiViewController>(manager, AppUser::defaultUser(),
                                                                     AppSetting::defaultSetting(), hooks);
        });
}

NewsNoticYanBaoFinancialAndF10ViewController::TabMaker AppBrokerSeats::maker(
    std::shared_ptr<KQRDSDataManager> manager, std::function<ModeNavigationViewController*()> navigation,
    std::function<void()> openLV2) {
    return [manager = std::move(manager), navigation = std::move(navigation), openLV2 = std::move(openLV2)] {
        EconomySeatsViewController::Hooks hooks;
        // The navigation controller is fetched at the click, and an unset getter counts as no
        // controller, so the jump is then dropped.
        hooks.openTracking = [navigation](const EconomySeatsClicks::Jump& jump) {
            openBrokerTracking(navigation ? navigation() : nullptr, jump);
        };
        hooks.openLV2 = openLV2;
        auto tab = std::make_unique<EconomySeatsViewController>(
            manager, AppUser::defaultUser(), AppSetting::defaultSetting(), std::move(hooks));
        // Taken before the tab is moved into the result; the two callbacks use it and are valid
        // only while the pane keeps the tab.
        EconomySeatsViewController* seats = tab.get();
        using Pane = NewsNoticYanBaoFinancialAndF10ViewController;
        return Pane::TabChild{std::move(tab),
                              [seats](const Pane::Security& security) {
                                  // An empty security leaves the tab on the stock it already
                                  // shows; clearing is left to the other callback.
                                  if (security) seats->changeStockItem(security->stockCode);
                              },
                              [seats] { seats->clean(); }};
    };
}

}  // namespace kq
