// The main window controller's mini window, and the application delegate's way to it.
#include "app/AppDelegate.h"
#include "app/ClassOperations.h"
#include "app/KQMiniViewController.h"
#include "app/KQMiniWindowController.h"
#include "app/MainWindowController2.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

namespace {

// The watchlist screen as the mini window's first list: its chosen rows reach the mini view with their
// figures, and the rotation steps through its rows.
class MiniWatchlistPane : public PortfolioLeftPane {
public:
    // The callback and the pane refer to both controllers without owning them, so the two must
    // live as long as they are used here.
    MiniWatchlistPane(JZVFavorContractViewController& screen, KQMiniViewController& mini) : m_screen(screen) {
        // A chosen code without a row still reaches the mini view, with zero for all three
        // figures.
        m_screen.setSecurityChosen([&mini](const std::string& code, const std::shared_ptr<JZVFavorContractModel>& row) {
            mini.selectRowForStockCode(code, row ? row->nominal() : 0.0f, row ? row->zdf() : 0.0f,
                                       row ? row->zde() : 0.0f);
        });
    }
    void onItemChangeWithStockCode(const std::string& code) override { m_screen.onItemChangeWithStockCode(code); }
    bool canScrollWheelNext(bool forward) override { return m_screen.canScrollWheelNext(forward); }
    void onScrollWheelNext(bool forward) override { m_screen.onScrollWheelNext(forward); }

private:
    JZVFavorContractViewController& m_screen;
};

}  // namespace

// The window and its contents are built on the first call and kept, so later calls only show the
// same window again, with its state.
void MainWindowController2::showMiniWindow() {
    if (!m_miniWindowController) {
        const auto& manager = m_marketData;
        auto mini = std::make_unique<KQMiniViewController>(manager);
        auto watchlist = std::make_unique<JZVFavorContractViewController>(
            JZVFavorContractViewController::defaultEnvironment(
                shell::JZVFavorContractService::shareInstance(), manager, AppUser::defaultUser(),
                AppSetting::defaultSetting()));
        // Made while both pointers still own their objects. The moves below pass on ownership but
        // leave the objects at their addresses, so the references inside the pane stay valid.
        auto pane = std::make_unique<MiniWatchlistPane>(*watchlist, *mini);
        // The mini view takes the watchlist and its pane together, and the window controller then
        // takes the mini view.
        mini->setWatchlist(std::move(watchlist), std::move(pane));
        m_miniWindowController = std::make_unique<KQMiniWindowController>(std::move(mini));
    }
    m_miniWindowController->showWindow();
}

void AppDelegate::showMiniWindow() {
    // Before there is a main window controller the request is dropped.
    if (MainWindowController2* controller = mainWindowvc()) {
        controller->showMiniWindow();
    }
}

}  // namespace kq
