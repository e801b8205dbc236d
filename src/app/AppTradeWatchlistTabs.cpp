#include "app/AppTradeWatchlistTabs.h"

#include "app/AppWatchlistPane.h"
#include "app/ClassOperations.h"
#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"

#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace kq {

namespace {

class TradeWatchlistTabs : public QWidget, public PortfolioTabBarControllerDelegate {
public:
    TradeWatchlistTabs(QWidget* parent, TradeWindowSelection& selection, std::shared_ptr<MarketDataPort> port,
                       std::shared_ptr<RecentlyViewedStore> store)
        : QWidget(parent), m_selection(selection), m_tabs(port, std::move(store)) {
        m_tabs.setIdentifier(std::string(PortfolioTabBarController::kTradeIdentifier));
        m_tabs.setDelegate(this);
        auto watchlist = std::make_unique<JZVFavorContractViewController>(
            JZVFavorContractViewController::defaultEnvironment(
                shell::JZVFavorContractService::shareInstance(), port, AppUser::defaultUser(),
                AppSetting::defaultSetting()));
        // A chosen row is the window's pick.
        watchlist->setSecurityChosen(
            [this](const std::string& code, const std::shared_ptr<JZVFavorContractModel>&) { pick(code); });
        m_pane = std::make_unique<AppWatchlistPane>(*watchlist);
        m_tabs.setPortfolioViewController(std::move(watchlist), m_pane.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_tabs.view());
        // A security imported from elsewhere (order lists, holdings, the ticket) is shown in the lists too; a
        // row picked here is where the selection came from already.
        m_token = m_selection.observe([this] {
            const std::string& code = m_selection.stockCode();
            if (!m_picking && !code.empty() && code != m_shown) {
                m_shown = code;
                m_tabs.onItemChangeWithStockCode(code);
            }
        });
    }
    ~TradeWatchlistTabs() override { m_tabs.setDelegate(nullptr); }

    // The recently viewed list reports a row in each of the delegate's forms; the snapshot form is the one
    // the window answers.
    void selectRowForStockCode(const std::string& code, const std::shared_ptr<SnapShotInternet>&) override {
        pick(code);
    }

private:
    void pick(const std::string& code) {
        if (code.empty()) return;
        m_picking = true;
        m_shown = code;
        m_selection.setStockCode(code);
        m_picking = false;
    }

    TradeWindowSelection& m_selection;
    // Before the tab bar, which points at it until the end.
    std::unique_ptr<AppWatchlistPane> m_pane;
    PortfolioTabBarController m_tabs;
    ObserverToken m_token;
    std::string m_shown;
    bool m_picking = false;
};

}  // namespace

TradeWindowPartMaker makeAppTradeWatchlistTabs(std::shared_ptr<MarketDataPort> port,
                                               std::shared_ptr<RecentlyViewedStore> store) {
    return [port = std::move(port), store = std::move(store)](QWidget* parent,
                                                              TradeWindowSelection& selection) -> QWidget* {
        return new TradeWatchlistTabs(parent, selection, port, store);
    };
}

}  // namespace kq
