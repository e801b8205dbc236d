/*
 * Registers factories for the holdings tab and the account column, and links the column to the
 * holdings page through a shared pointer cell that the page's factory fills.
 */
#include "features/trade/account/ui/AccountTradeWindowParts.h"

#include <QPointer>

#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/TradeHoldingViewController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeWindowParts.h"

namespace kq {

void addAccountTradeWindowParts(MainTradeViewController& window, std::shared_ptr<MarketDataPort> port,
                                std::shared_ptr<OrderListSession> session,
                                std::function<void(const std::string& org)> showDisclaimer) {
    // The column asks the holdings for their totals; both live as long as the window's view.
    auto holdings = std::make_shared<QPointer<TradeHoldingViewController>>();
    // The factories run later, so they capture this pointer by value; the window must outlive
    // them.
    MainTradeViewController* target = &window;
    window.parts().setLowerTabPage(
        "holdings",
        [target, port, holdings, session](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
            auto* page =
                new TradeHoldingViewController(parent, selection, target, *session, port, target->user());
            *holdings = page;
            // Each widget holds the session, which its constructor takes only by reference.
            return keepingAlive(page, session);
        });
    window.parts().set(
        TradeWindowSlot::AccountColumn,
        [target, holdings, session, showDisclaimer](QWidget* parent, TradeWindowSelection&) -> QWidget* {
            HoldingBaseInforViewController::Hooks hooks;
            // The cell is read at each call, so the column may be built before the page. QPointer
            // turns null when the page is destroyed, and the request then does nothing.
            hooks.calculateMarketValue = [holdings] {
                if (*holdings) (*holdings)->controller().CalculateMarketvalue();
            };
            hooks.showDisclaimer = showDisclaimer;
            return keepingAlive(new HoldingBaseInforViewController(parent, *target, *session, hooks),
                                session);
        });
}

}  // namespace kq
